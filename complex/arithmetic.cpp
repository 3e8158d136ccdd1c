// Comparison and the four arithmetic operators of complex values, with the free operators on
// handles. Arithmetic works in rectangular form; a polar left operand gets a polar result.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

namespace {

using detail::PiCache;

enum class Op { Add, Sub, Mul, Div };

TCplxPtr arithmetic(Op op, const TCplxPtr& me, const TCplxPtr& obj) {
    PiCache pc;
    const TCplxPtr L = me->mc_phasor ? detail::to_orthogonal(me, pc) : me;
    // The same object on both sides converts once.
    const TCplxPtr R = obj.get() == me.get() ? L : obj->mc_phasor ? detail::to_orthogonal(obj, pc) : obj;
    const detail::Pair2 l = detail::parts(L), r = detail::parts(R);
    const TRealPtr &a = l.first, &b = l.second, &c = r.first, &d = r.second;
    TRealPtr re, im;
    switch (op) {
        case Op::Add:
            re = TReal::op_Addition(a, c);
            im = TReal::op_Addition(b, d);
            break;
        case Op::Sub:
            re = TReal::op_Subtraction(a, c);
            im = TReal::op_Subtraction(b, d);
            break;
        case Op::Mul:
            re = TReal::op_Subtraction(TReal::op_Multiply(a, c), TReal::op_Multiply(b, d));
            im = TReal::op_Addition(TReal::op_Multiply(b, c), TReal::op_Multiply(a, d));
            break;
        case Op::Div: {
            const TRealPtr s = TCplx::sqabs(R);
            re = TReal::op_Division(TReal::op_Addition(TReal::op_Multiply(a, c), TReal::op_Multiply(b, d)), s);
            im = TReal::op_Division(TReal::op_Subtraction(TReal::op_Multiply(b, c), TReal::op_Multiply(a, d)), s);
            break;
        }
    }
    TCplxPtr z = detail::make_rect(std::move(*re), im);
    if (!me->mc_phasor) return z;
    // A failed part (a division by a zero divisor) would lose its code in the conversion, which
    // builds new numbers: the value is zero in either form, so it is only marked polar.
    if (z->m_ef != 0 || z->mc_im->m_ef != 0) {
        z->mc_phasor = true;
        return z;
    }
    return detail::to_phasor(z, pc);
}

}  // namespace

bool TCplx::op_Equality(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return TReal::op_Equality(me, obj) && TReal::op_Equality(me->mc_im, obj->mc_im);
}

bool TCplx::op_Inequality(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_Equality(me, obj);
}

namespace {

// The two moduli; one object on both sides is measured once.
struct Moduli {
    TRealPtr a, b;
};
Moduli moduli(const TCplxPtr& me, const TCplxPtr& obj) {
    TRealPtr a = TCplx::abs(me);
    TRealPtr b = obj.get() == me.get() ? a : TCplx::abs(obj);
    return Moduli{std::move(a), std::move(b)};
}

}  // namespace

bool TCplx::op_LessThan(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    return TReal::op_LessThan(m.a, m.b);
}

bool TCplx::op_LessThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    const Moduli m = moduli(me, obj);
    return TReal::op_LessThanOrEqual(m.a, m.b);
}

bool TCplx::op_GreaterThan(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_LessThanOrEqual(me, obj);
}

bool TCplx::op_GreaterThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_LessThan(me, obj);
}

TCplxPtr TCplx::op_Addition(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return arithmetic(Op::Add, me, obj);
}
TCplxPtr TCplx::op_Addition(const TCplxPtr& me, const TRealPtr& obj) {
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
    return arithmetic(Op::Div, me, detail::real_as_complex(obj));
}

TCplxPtr TCplx::op_UnaryNegation(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    PiCache pc;
    const TCplxPtr L = me->mc_phasor ? detail::to_orthogonal(me, pc) : me;
    const detail::Pair2 l = detail::parts(L);
    TRealPtr re = TReal::op_UnaryNegation(l.first);
    TCplxPtr z = detail::make_rect(std::move(*re), TReal::op_UnaryNegation(l.second));
    return me->mc_phasor ? detail::to_phasor(z, pc) : z;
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
TCplxPtr operator^(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_ExclusiveOr(a, b); }
TCplxPtr operator^(const TCplxPtr& a, const TRealPtr& b) { return TCplx::op_ExclusiveOr(a, b); }

bool operator==(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Equality(a, b); }
bool operator!=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_Inequality(a, b); }
bool operator<(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_LessThan(a, b); }
bool operator<=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_LessThanOrEqual(a, b); }
bool operator>(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_GreaterThan(a, b); }
bool operator>=(const TCplxPtr& a, const TCplxPtr& b) { return TCplx::op_GreaterThanOrEqual(a, b); }

}  // namespace talvex
