// The complex operations held against a literal transcription of their steps: every copy the
// steps make, pi obtained anew wherever a step asks for it, each conversion done as written.
// The library skips copies nothing writes to, obtains pi once per precision within one
// operation and converts an operand met on both sides once; the records must come out the same,
// field by field, in both parts. A real step that is refused (the error value) is never read as
// the zero it holds: the transcription notes it, and the operation then answers with that
// refusal in both parts.
#include <gtest/gtest.h>

#include <random>

#include "tests/complex/cx.h"
#include "tests/support/seed.h"

namespace talvex::test {
namespace {

TRealPtr copy(const TRealPtr& x) { return std::make_shared<TReal>(*x); }
TCplxPtr copy(const TCplxPtr& z) { return std::make_shared<TCplx>(*z); }
int32_t prec(const TReal& x) { return x.m_fp < 0 ? 0 : x.m_fp; }

// The code of the first refused step of the operation being transcribed, 0 while there is none.
int32_t refused_code = 0;
// A real step's result, its refusal noted.
TRealPtr step(const TRealPtr& x) {
    if (x->m_ef != 0 && refused_code == 0) refused_code = x->m_ef;
    return x;
}
// One transcribed operation: its value, or its first refused step's code in both parts, in the
// form given.
template <class F>
TCplxPtr transcribed(bool polar, F&& operation) {
    refused_code = 0;
    TCplxPtr z = operation();
    if (refused_code == 0) return z;
    z = std::make_shared<TCplx>(TReal::err(refused_code), TReal::err(refused_code));
    z->mc_phasor = polar;
    return z;
}

TRealPtr pi_at(int32_t f) { return step(f <= 50 ? TReal::PI50(f) : TReal::calcPI(f)); }

// A part that was never given counts as the zero of its sibling's radix and precision.
bool unset(const TReal& x) {
    if (x.m_n >= 2) return false;
    for (int32_t d : x.m_nf)
        if (d != 0) return false;
    return true;
}
TRealPtr part(const TRealPtr& x, const TReal& sibling) {
    if (!unset(*x)) return x;
    if (unset(sibling)) return std::make_shared<TReal>(10, "0", x->m_fp);
    return std::make_shared<TReal>(sibling.m_n <= 36 ? sibling.m_n : 10, "0", sibling.m_fp);
}
TRealPtr first(const TCplxPtr& z) { return part(copy(TRealPtr(z)), *z->mc_im); }
TRealPtr second(const TCplxPtr& z) { return part(copy(z->mc_im), *z); }

struct Settings {
    int32_t f2;
    TRealPtr nn, ee;
};
Settings settings(int32_t f) {
    const int32_t f2 = TReal::m_xor_fp != 0 ? TReal::m_xor_fp : f;
    return Settings{f2, TReal::m_xor_nn ? TReal::m_xor_nn : std::make_shared<TReal>(10, "20", f2),
                    TReal::m_xor_ee ? TReal::m_xor_ee : step(TReal::EPSILON(f2, f2))};
}

void set_theta(const TCplxPtr& me) {
    const int32_t f = prec(*me);
    const TRealPtr r = copy(TRealPtr(me));
    TRealPtr t = second(me);
    const TRealPtr pi = pi_at(f);
    const TRealPtr twopi = step(pi * std::make_shared<TReal>(10, "2", f));
    t = step(t % twopi);
    if (t < step(-pi))
        t = step(twopi + t);
    else if (pi < t)
        t = step(step(-twopi) + t);
    TCplx::opr_eql(me, r);
    me->mc_im = t;
    me->mc_phasor = true;
}

TRealPtr modulus(const TCplxPtr& me) {
    if (me->mc_phasor) return me;
    const TRealPtr re = first(me), im = second(me);
    return step(step(step(re * re) + step(im * im)) ^ std::make_shared<TReal>(10, "0.5", re->m_fp));
}

TCplxPtr to_phasor(const TCplxPtr& me) {
    TCplxPtr c = copy(me);
    if (c->mc_phasor) return c;
    const int32_t f = prec(*c);
    const Settings s = settings(f);
    const TRealPtr pi = pi_at(f);
    const TRealPtr r = modulus(me);
    const TRealPtr t = step(TReal::calcAtan2(first(me), second(me), s.nn, s.ee, f, pi));
    auto z = std::make_shared<TCplx>();
    TCplx::opr_eql(z, r);
    z->mc_im = t;
    z->mc_phasor = false;
    set_theta(z);
    return z;
}

TCplxPtr rect(const TRealPtr& re, const TRealPtr& im) {
    auto z = std::make_shared<TCplx>();
    TCplx::opr_eql(z, re);
    z->mc_im = im;
    return z;
}

TCplxPtr to_orthogonal(const TCplxPtr& me) {
    TCplxPtr c = copy(me);
    if (!c->mc_phasor) return c;
    const int32_t f = prec(*c);
    const Settings s = settings(f);
    const TRealPtr pi = pi_at(f);
    const TRealPtr t = second(me), r = first(me);
    const TRealPtr co = step(TReal::calcCos(t, s.nn, s.ee, f, pi));
    const TRealPtr si = step(TReal::calcSin(t, s.nn, s.ee, f, pi));
    return rect(step(co * r), step(si * r));
}

TCplxPtr real_operand(const TRealPtr& obj) { return rect(copy(obj), std::make_shared<TReal>(obj->m_n, "0", obj->m_fp)); }

TCplxPtr arithmetic(char op, const TCplxPtr& me, const TCplxPtr& obj) {
    TCplxPtr L = copy(me), R = copy(obj);
    if (me->mc_phasor) L = to_orthogonal(L);
    if (obj->mc_phasor) R = to_orthogonal(R);
    const TRealPtr a = first(L), b = second(L), c = first(R), d = second(R);
    TRealPtr re, im;
    if (op == '+') re = step(a + c), im = step(b + d);
    if (op == '-') re = step(a - c), im = step(b - d);
    if (op == '*') re = step(step(a * c) - step(b * d)), im = step(step(b * c) + step(a * d));
    if (op == '/') {
        const TRealPtr s = step(step(c * c) + step(d * d));
        re = step(step(step(a * c) + step(b * d)) / s);
        im = step(step(step(b * c) - step(a * d)) / s);
    }
    TCplxPtr z = rect(re, im);
    if (!me->mc_phasor) return z;
    return to_phasor(z);
}

TCplxPtr negation(const TCplxPtr& me) {
    TCplxPtr L = copy(me);
    if (me->mc_phasor) L = to_orthogonal(L);
    TCplxPtr z = rect(step(-first(L)), step(-second(L)));
    return me->mc_phasor ? to_phasor(z) : z;
}

TCplxPtr power(const TCplxPtr& me, const TCplxPtr& obj) {
    TCplxPtr L = copy(me), E = copy(obj);
    const int32_t f = TReal::m_xor_fp != 0 ? TReal::m_xor_fp : prec(*L);
    const TRealPtr nn = TReal::m_xor_nn ? TReal::m_xor_nn : std::make_shared<TReal>(10, "20", f);
    const TRealPtr ee = TReal::m_xor_ee ? TReal::m_xor_ee : step(TReal::EPSILON(f, f));
    if (!L->mc_phasor) L = to_phasor(L);
    const TRealPtr r = first(L), t = second(L);
    if (E->mc_phasor) E = to_orthogonal(E);
    const TRealPtr c = first(E), d = second(E);
    const TRealPtr g = step(TReal::calcExp(step(t * step(-d)), nn, ee, f));
    // The logarithm of a zero modulus is refused, yet a zero base gives zero, and with a real
    // exponent d ln r is zero whatever ln r is: the logarithm counts only where the term does.
    const TRealPtr zero = std::make_shared<TReal>(10, "0", 0);
    const TRealPtr ln = TReal::calcLog(r, nn, ee, f);
    if (!(r == zero) && !(d == zero)) step(ln);
    const TRealPtr u = step(step(d * ln) + step(c * t));
    const TRealPtr m = step(step(r ^ c) * g);
    auto z = std::make_shared<TCplx>(m, u);
    set_theta(z);
    return me->mc_phasor ? z : to_orthogonal(z);
}

TCplxPtr logarithm(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    TCplxPtr L = copy(me);
    if (!L->mc_phasor) L = to_phasor(L);
    return rect(TReal::calcLog(first(L), copy(n), copy(eps), fp), part(L->mc_im, *L));
}

// Every field of both parts, and the form.
std::string record(const TReal& x) {
    std::string s = std::to_string(x.m_n) + "," + std::to_string(x.m_f) + "," + std::to_string(x.m_s) + "," + std::to_string(x.m_p) + "," +
                    std::to_string(x.m_fp) + "," + std::to_string(x.m_ef) + "," + x.m_str + ",[";
    for (int32_t d : x.m_nf) s += std::to_string(d) + " ";
    return s + "]";
}
std::string record(const TCplxPtr& z) { return record(*z) + " | " + record(*z->mc_im) + (z->mc_phasor ? " polar" : " rect"); }

// A random operand: small decimals, now and then a radix-16 part or an unset one, either form.
TCplxPtr random_value(std::mt19937_64& g) {
    const int32_t fp = static_cast<int32_t>(g() % 9);
    auto digits = [&g](int32_t places) {
        std::string s = (g() % 3 == 0) ? "-" : "";
        s += std::to_string(g() % 4);
        if (places > 0) {
            s += ".";
            for (int32_t i = 0; i < places; ++i) s += static_cast<char>('0' + g() % 10);
        }
        return s;
    };
    auto make = [&](int32_t radix) {
        if (g() % 12 == 0) return std::make_shared<TReal>();
        if (radix == 16) return std::make_shared<TReal>(16, std::to_string(g() % 16), fp);
        return std::make_shared<TReal>(10, digits(std::min<int32_t>(fp, 4)), fp);
    };
    const TRealPtr re = make(g() % 8 == 0 ? 16 : 10), im = make(g() % 8 == 0 ? 16 : 10);
    auto z = std::make_shared<TCplx>(re, im);
    if (g() % 3 == 0) TCplx::setPhasor(z, true);
    return z;
}

// `rounds` random cases from the run's seed salted with `salt`.
void compare_all(const char* salt, int rounds) {
    std::mt19937_64 g(support::seed_for(salt));
    for (int i = 0; i < rounds; ++i) {
        const TCplxPtr a = random_value(g);
        const TCplxPtr b = g() % 5 == 0 ? a : random_value(g);
        const TRealPtr real = std::make_shared<TReal>(10, std::to_string(g() % 5), static_cast<int32_t>(g() % 6));
        SCOPED_TRACE(support::seed_note() + ", case " + std::to_string(i) + ": " + record(a) + " and " + record(b));
        const bool polar = a->mc_phasor;
        EXPECT_EQ(record(TCplx::ToPhasor(a)), record(transcribed(true, [&] { return to_phasor(a); })));
        EXPECT_EQ(record(TCplx::ToOrthogonal(a)), record(transcribed(false, [&] { return to_orthogonal(a); })));
        refused_code = 0;
        const TRealPtr ma = modulus(a);
        EXPECT_EQ(record(*TCplx::abs(a)), record(refused_code == 0 ? *ma : *TReal::err(refused_code)));
        auto t1 = copy(a), t2 = copy(a);
        TCplx::setTheta(t1);
        t2 = transcribed(true, [&] {
            set_theta(t2);
            return t2;
        });
        EXPECT_EQ(record(t1), record(t2));
        EXPECT_EQ(record(a + b), record(transcribed(polar, [&] { return arithmetic('+', a, b); })));
        EXPECT_EQ(record(a - b), record(transcribed(polar, [&] { return arithmetic('-', a, b); })));
        EXPECT_EQ(record(a * b), record(transcribed(polar, [&] { return arithmetic('*', a, b); })));
        EXPECT_EQ(record(a / b), record(transcribed(polar, [&] { return arithmetic('/', a, b); })));
        EXPECT_EQ(record(a * real), record(transcribed(polar, [&] { return arithmetic('*', a, real_operand(real)); })));
        EXPECT_EQ(record(-a), record(transcribed(polar, [&] { return negation(a); })));
        EXPECT_EQ(record(a ^ b), record(transcribed(polar, [&] { return power(a, b); })));
        EXPECT_EQ(record(a ^ real), record(transcribed(polar, [&] { return power(a, real_operand(real)); })));
        const TRealPtr n = std::make_shared<TReal>(10, "20", 0), eps = TReal::EPSILON(6, 6);
        EXPECT_EQ(record(TCplx::calcLog(a, n, eps, 4)), record(transcribed(false, [&] { return logarithm(a, n, eps, 4); })));
        refused_code = 0;
        const bool less = modulus(a) < modulus(b);
        EXPECT_EQ(TCplx::op_LessThan(a, b), refused_code == 0 && less);
        EXPECT_EQ(TCplx::op_Equality(a, b), first(a) == first(b) && second(a) == second(b));
    }
}

TEST(ComplexLiteral, DefaultSettings) { compare_all("complex literal default settings", 60); }

TEST(ComplexLiteral, WithPowerSettings) {
    TReal::setxorcnst(std::make_shared<TReal>(10, "12", 0), TReal::EPSILON(5, 5), 7);
    compare_all("complex literal power settings", 30);
    TReal::setxorcnst(TRealPtr(), TRealPtr(), 0);
}

}  // namespace
}  // namespace talvex::test
