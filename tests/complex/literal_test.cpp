// The complex operations held against a literal transcription of their steps: every copy the
// steps make, pi obtained anew wherever a step asks for it, each conversion done as written.
// The library skips copies nothing writes to, obtains pi once per precision within one
// operation and converts an operand met on both sides once; the records must come out the same,
// field by field, in both parts.
#include <gtest/gtest.h>

#include <random>

#include "tests/complex/cx.h"
#include "tests/support/seed.h"

namespace talvex::test {
namespace {

TRealPtr copy(const TRealPtr& x) { return std::make_shared<TReal>(*x); }
TCplxPtr copy(const TCplxPtr& z) { return std::make_shared<TCplx>(*z); }
int32_t prec(const TReal& x) { return x.m_fp < 0 ? 0 : x.m_fp; }

TRealPtr pi_at(int32_t f) { return f <= 50 ? TReal::PI50(f) : TReal::calcPI(f); }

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
                    TReal::m_xor_ee ? TReal::m_xor_ee : TReal::EPSILON(f2, f2)};
}

void set_theta(const TCplxPtr& me) {
    const int32_t f = prec(*me);
    const TRealPtr r = copy(TRealPtr(me));
    TRealPtr t = second(me);
    const TRealPtr pi = pi_at(f);
    const TRealPtr twopi = pi * std::make_shared<TReal>(10, "2", f);
    t = t % twopi;
    if (t < -pi)
        t = twopi + t;
    else if (pi < t)
        t = -twopi + t;
    TCplx::opr_eql(me, r);
    me->mc_im = t;
    me->mc_phasor = true;
}

TRealPtr modulus(const TCplxPtr& me) {
    if (me->mc_phasor) return me;
    const TRealPtr re = first(me), im = second(me);
    return (re * re + im * im) ^ std::make_shared<TReal>(10, "0.5", re->m_fp);
}

TCplxPtr to_phasor(const TCplxPtr& me) {
    TCplxPtr c = copy(me);
    if (c->mc_phasor) return c;
    const int32_t f = prec(*c);
    const Settings s = settings(f);
    const TRealPtr pi = pi_at(f);
    const TRealPtr r = modulus(me);
    const TRealPtr t = TReal::calcAtan2(first(me), second(me), s.nn, s.ee, f, pi);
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
    const TRealPtr co = TReal::calcCos(t, s.nn, s.ee, f, pi);
    const TRealPtr si = TReal::calcSin(t, s.nn, s.ee, f, pi);
    return rect(co * r, si * r);
}

TCplxPtr real_operand(const TRealPtr& obj) { return rect(copy(obj), std::make_shared<TReal>(obj->m_n, "0", obj->m_fp)); }

TCplxPtr arithmetic(char op, const TCplxPtr& me, const TCplxPtr& obj) {
    TCplxPtr L = copy(me), R = copy(obj);
    if (me->mc_phasor) L = to_orthogonal(L);
    if (obj->mc_phasor) R = to_orthogonal(R);
    const TRealPtr a = first(L), b = second(L), c = first(R), d = second(R);
    TRealPtr re, im;
    if (op == '+') re = a + c, im = b + d;
    if (op == '-') re = a - c, im = b - d;
    if (op == '*') re = a * c - b * d, im = b * c + a * d;
    if (op == '/') {
        const TRealPtr s = c * c + d * d;
        re = (a * c + b * d) / s;
        im = (b * c - a * d) / s;
    }
    TCplxPtr z = rect(re, im);
    if (!me->mc_phasor) return z;
    if (re->m_ef != 0 || im->m_ef != 0) {
        z->mc_phasor = true;
        return z;
    }
    return to_phasor(z);
}

TCplxPtr negation(const TCplxPtr& me) {
    TCplxPtr L = copy(me);
    if (me->mc_phasor) L = to_orthogonal(L);
    TCplxPtr z = rect(-first(L), -second(L));
    return me->mc_phasor ? to_phasor(z) : z;
}

TCplxPtr power(const TCplxPtr& me, const TCplxPtr& obj) {
    TCplxPtr L = copy(me), E = copy(obj);
    const int32_t f = TReal::m_xor_fp != 0 ? TReal::m_xor_fp : prec(*L);
    const TRealPtr nn = TReal::m_xor_nn ? TReal::m_xor_nn : std::make_shared<TReal>(10, "20", f);
    const TRealPtr ee = TReal::m_xor_ee ? TReal::m_xor_ee : TReal::EPSILON(f, f);
    if (!L->mc_phasor) L = to_phasor(L);
    const TRealPtr r = first(L), t = second(L);
    if (E->mc_phasor) E = to_orthogonal(E);
    const TRealPtr c = first(E), d = second(E);
    const TRealPtr g = TReal::calcExp(t * -d, nn, ee, f);
    const TRealPtr u = d * TReal::calcLog(r, nn, ee, f) + c * t;
    const TRealPtr m = (r ^ c) * g;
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
        EXPECT_EQ(record(TCplx::ToPhasor(a)), record(to_phasor(a)));
        EXPECT_EQ(record(TCplx::ToOrthogonal(a)), record(to_orthogonal(a)));
        EXPECT_EQ(record(*TCplx::abs(a)), record(*modulus(a)));
        auto t1 = copy(a), t2 = copy(a);
        TCplx::setTheta(t1);
        set_theta(t2);
        EXPECT_EQ(record(t1), record(t2));
        EXPECT_EQ(record(a + b), record(arithmetic('+', a, b)));
        EXPECT_EQ(record(a - b), record(arithmetic('-', a, b)));
        EXPECT_EQ(record(a * b), record(arithmetic('*', a, b)));
        EXPECT_EQ(record(a / b), record(arithmetic('/', a, b)));
        EXPECT_EQ(record(a * real), record(arithmetic('*', a, real_operand(real))));
        EXPECT_EQ(record(-a), record(negation(a)));
        EXPECT_EQ(record(a ^ b), record(power(a, b)));
        EXPECT_EQ(record(a ^ real), record(power(a, real_operand(real))));
        const TRealPtr n = std::make_shared<TReal>(10, "20", 0), eps = TReal::EPSILON(6, 6);
        EXPECT_EQ(record(TCplx::calcLog(a, n, eps, 4)), record(logarithm(a, n, eps, 4)));
        EXPECT_EQ(TCplx::op_LessThan(a, b), modulus(a) < modulus(b));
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
