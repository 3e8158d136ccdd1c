// Comparison and the four arithmetic operators of complex values, with the free operators on
// handles. Arithmetic works in rectangular form; a polar left operand gets a polar result.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

namespace {

using detail::Steps;

// A new value needs its own case in arithmetic(): re and im start as empty handles, and re is
// dereferenced after the switch.
enum class Op { Add, Sub, Mul, Div };

// Callers rule out hollow operands first, since mc_phasor is read at once. The left operand alone
// settles the form of the answer: rectangular + polar is rectangular, polar + rectangular is
// polar.
TCplxPtr arithmetic(Op op, const TCplxPtr& me, const TCplxPtr& obj) {
    Steps st;
    const bool polar = me->mc_phasor;
    const TCplxPtr L = polar ? detail::to_orthogonal(me, st) : me;
    // The same object on both sides converts once.
    const TCplxPtr R = obj.get() == me.get() ? L : obj->mc_phasor ? detail::to_orthogonal(obj, st) : obj;
    // Once st is refused a conversion hands back no value, so L and R must not be split into parts
    // before this test.
    if (st.refused()) return st.refusal(polar);
    const detail::Pair2 l = detail::parts(L), r = detail::parts(R);
    // Read as (a + bi) op (c + di); the four names are references into l and r, which must outlive
    // them.
    const TRealPtr &a = l.first, &b = l.second, &c = r.first, &d = r.second;
    TRealPtr re, im;
    switch (op) {
        case Op::Add:
            re = st.add(a, c);
            im = st.add(b, d);
            break;
        case Op::Sub:
            re = st.sub(a, c);
            im = st.sub(b, d);
            break;
        // (1 + 2i)(3 + 4i): ac = 3, bd = 8, bc = 6, ad = 4, giving -5 + 10i.
        case Op::Mul: {
            const TRealPtr ac = st.mul(a, c), bd = st.mul(b, d), bc = st.mul(b, c), ad = st.mul(a, d);
            re = st.sub(ac, bd);
            im = st.add(bc, ad);
            break;
        }
        case Op::Div: {
            // A zero divisor is refused by the first quotient, as any other step.
            const TRealPtr s = detail::squared_modulus(R, st);
            // Multiplies by the divisor's conjugate: (1 + 2i) / (3 + 4i) has s = 25, ac + bd = 11
            // and bc - ad = 2, giving 0.44 + 0.08i.
            const TRealPtr ac = st.mul(a, c), bd = st.mul(b, d), bc = st.mul(b, c), ad = st.mul(a, d);
            re = st.div(st.add(ac, bd), s);
            im = st.div(st.sub(bc, ad), s);
            break;
        }
    }
    // One test covers the whole switch, because st makes no step after a refused one. It must
    // precede the move below: after a refusal re is the very error record that st still needs for
    // its code.
    if (st.refused()) return st.refusal(polar);
    TCplxPtr z = detail::make_rect(std::move(*re), im);
    if (!polar) return z;
    // The way back to polar form takes steps of its own, which may be refused too, hence the
    // second test.
    z = detail::to_phasor(z, st);
    return st.refused() ? st.refusal(true) : z;
}

}  // namespace

bool TCplx::op_Equality(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return TReal::op_Equality(me, obj) && TReal::op_Equality(me->mc_im, obj->mc_im);
}

// Not the plain negation of op_Equality: with a hollow operand both answer false.
bool TCplx::op_Inequality(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_Equality(me, obj);
}

namespace {

// The two moduli, as abs gives them; one object on both sides is measured once. When either
// is refused there is no order to tell, and every ordering answers false, as for bad input.
struct Moduli {
    TRealPtr a, b;
    // Carried out as a flag because the Steps that knew it ends with moduli(); when set, a and b
    // are not to be compared.
    bool refused = false;
};
// A polar value already holds its modulus as the inherited part, so its own handle serves, with no
// copy and no step.
TRealPtr measure(const TCplxPtr& z, Steps& st) { return z->mc_phasor ? TRealPtr(z) : detail::modulus(z, st); }
Moduli moduli(const TCplxPtr& me, const TCplxPtr& obj) {
    // One Steps for both operands, so both moduli are taken under the same power settings.
    Steps st;
    TRealPtr a = measure(me, st);
    TRealPtr b = obj.get() == me.get() ? a : measure(obj, st);
    return Moduli{std::move(a), std::move(b), st.refused()};
}

}  // namespace

// Orders by modulus alone: 1 + 2i and 2 + 1i are unequal, yet neither is less and both <= and >=
// hold.
bool TCplx::op_LessThan(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    return !m.refused && TReal::op_LessThan(m.a, m.b);
}

bool TCplx::op_LessThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    return !m.refused && TReal::op_LessThanOrEqual(m.a, m.b);
}

bool TCplx::op_GreaterThan(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    // The refusal is tested outside the negation; negating op_LessThanOrEqual of this class
    // instead would turn its false for bad input into true.
    return !m.refused && !TReal::op_LessThanOrEqual(m.a, m.b);
}

bool TCplx::op_GreaterThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    return !m.refused && !TReal::op_LessThan(m.a, m.b);
}

TCplxPtr TCplx::op_Addition(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Add, me, obj);
}
TCplxPtr TCplx::op_Addition(const TCplxPtr& me, const TRealPtr& obj) {
    // The check comes before real_as_complex, which takes the radix and precision of its zero from
    // obj.
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Add, me, detail::real_as_complex(obj));
}
TCplxPtr TCplx::op_Subtraction(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Sub, me, obj);
}
TCplxPtr TCplx::op_Subtraction(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Sub, me, detail::real_as_complex(obj));
}
TCplxPtr TCplx::op_Multiply(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Mul, me, obj);
}
TCplxPtr TCplx::op_Multiply(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Mul, me, detail::real_as_complex(obj));
}
TCplxPtr TCplx::op_Division(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Div, me, obj);
}
TCplxPtr TCplx::op_Division(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    // A real divisor goes through the full quotient with d = 0: (6 + 4i) / 2 has s = 4, ac = 12,
    // bc = 8, giving 3 + 2i.
    return arithmetic(Op::Div, me, detail::real_as_complex(obj));
}

// A polar value is negated by way of its rectangular form: flipping the signs of modulus and angle
// as stored would give a different number.
TCplxPtr TCplx::op_UnaryNegation(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    Steps st;
    const bool polar = me->mc_phasor;
    const TCplxPtr L = polar ? detail::to_orthogonal(me, st) : me;
    if (st.refused()) return st.refusal(polar);
    const detail::Pair2 l = detail::parts(L);
    const TRealPtr re = st.neg(l.first), im = st.neg(l.second);
    if (st.refused()) return st.refusal(polar);
    // The move empties the record behind re, so it must be a result made here, never a part of the
    // operand.
    TCplxPtr z = detail::make_rect(std::move(*re), im);
    if (!polar) return z;
    z = detail::to_phasor(z, st);
    return st.refused() ? st.refusal(true) : z;
}

TCplxPtr operator+(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Addition(a, b); }
TCplxPtr operator+(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_Addition(a, b); }
TCplxPtr operator-(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Subtraction(a, b); }
TCplxPtr operator-(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_Subtraction(a, b); }
TCplxPtr operator*(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Multiply(a, b); }
TCplxPtr operator*(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_Multiply(a, b); }
TCplxPtr operator/(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Division(a, b); }
TCplxPtr operator/(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_Division(a, b); }
TCplxPtr operator-(const TCplxPtr& a) { return TCplx::op_UnaryNegation(a); }
// C++ binds ^ more loosely than arithmetic and comparison: a ^ b + c means a ^ (b + c), so callers
// need parentheses.
TCplxPtr operator^(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_ExclusiveOr(a, b); }
TCplxPtr operator^(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_ExclusiveOr(a, b); }

// On two handles == compares the values, not the pointers, which is why the identity tests above
// go through get().
bool operator==(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Equality(a, b); }
bool operator!=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Inequality(a, b); }
bool operator<(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_LessThan(a, b); }
bool operator<=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_LessThanOrEqual(a, b); }
bool operator>(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_GreaterThan(a, b); }
bool operator>=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_GreaterThanOrEqual(a, b); }

}  // namespace talvex
