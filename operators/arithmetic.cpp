// The public operators: precisions unified, exact fractions for repeating expansions, one
// division at the end, and a final conversion to the larger radix on every path.
#include <talvex/treal.h>

#include "number/digits.h"
#include "number/radix.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

// The working copies of two operands at the larger of their precisions (digits untouched).
struct Frame {
    TRealPtr x, y;
    int32_t P, R;
};

// Nothing below writes to the working copies, so an operand that already has the precision
// serves as its own copy.
Frame frame(const TRealPtr& me, const TRealPtr& obj) {
    const int32_t P = std::max(me->m_fp, obj->m_fp);
    auto at_precision = [P](const TRealPtr& v) {
        if (v->m_fp == P) return v;
        auto c = std::make_shared<TReal>(*v);
        c->m_fp = P;
        return c;
    };
    return Frame{at_precision(me), at_precision(obj), P, std::max(me->m_n, obj->m_n)};
}

// The frame of / and %: both working copies in radix 10. A refused conversion, or a divisor
// that is zero there, is the result (`failure`), returned before any other work.
struct DivisionFrame {
    TRealPtr x, y, failure;
    int32_t P, R;
};

// An operand in radix 10 for the frame: a radix-10 operand that its conversion would only copy
// serves as it stands (nothing below writes to it). It was checked by the operator, so the
// conversion need not check it again.
TRealPtr decimal_operand(const TRealPtr& v) {
    if (detail::converts_to_itself(*v, 10) && detail::in_normal_form(*v)) return v;
    return detail::cardinal_usable(v, 10);
}

// The divisor is zero exactly when its digits at its own precision are.
DivisionFrame division_frame(const TRealPtr& me, const TRealPtr& obj) {
    const Frame f = frame(me, obj);
    const TRealPtr x = decimal_operand(f.x);
    if (detail::failed(x)) return {nullptr, nullptr, x, f.P, f.R};
    const TRealPtr y = decimal_operand(f.y);
    if (detail::failed(y)) return {nullptr, nullptr, y, f.P, f.R};
    if (detail::cut(*y, detail::prec(*y)).zero()) return {nullptr, nullptr, TReal::err(TReal::kErrInvalid), f.P, f.R};
    return {x, y, nullptr, f.P, f.R};
}

// An operand recognised as an exact fraction b / c.
struct Fraction {
    bool exact;
    TRealPtr b, c;
};

// The text scan settles the common case before the parts are allocated.
Fraction fraction_of(const TRealPtr& v) {
    if (!detail::may_repeat(*v)) return {false, nullptr, nullptr};
    Fraction f{false, std::make_shared<TReal>(), std::make_shared<TReal>()};
    f.exact = TReal::fractional(v, f.b, f.c, false);
    return f;
}

// The final conversion of a result to radix R; a step that was refused is passed on. A result
// of the digit routines is canonical, carries m_ef 0 and is a new object of its own, so where
// the conversion is its normalised copy the result itself is returned.
TRealPtr in_radix(const TRealPtr& r, int32_t R) {
    if (detail::failed(r) || detail::converts_to_itself(*r, R)) return r;
    return R < 2 || R > 36 ? TReal::err(TReal::kErrInvalid) : detail::cardinal_usable(r, R);
}

}  // namespace

TRealPtr TReal::op_Addition(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    const Frame f = frame(me, obj);
    const Fraction fx = fraction_of(f.x), fy = fraction_of(f.y);
    TRealPtr r;
    if (!fx.exact && !fy.exact) {
        r = detail::add_usable(f.x, f.y);
    } else if (!fx.exact) {
        r = detail::div_usable(detail::add_usable(detail::mul_usable(f.x, fy.c), fy.b), fy.c, nullptr);
    } else if (!fy.exact) {
        r = detail::div_usable(detail::add_usable(detail::mul_usable(f.y, fx.c), fx.b), fx.c, nullptr);
    } else {
        const TRealPtr L = lcm(fx.c, fy.c);
        r = detail::div_usable(detail::add_usable(detail::mul_usable(fx.b, detail::div_usable(L, fx.c, nullptr)),
                                                  detail::mul_usable(fy.b, detail::div_usable(L, fy.c, nullptr))),
                               L, nullptr);
    }
    return in_radix(r, f.R);
}

TRealPtr TReal::op_Subtraction(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    // A negation that failed is the result, not a zero to add.
    const TRealPtr negated = op_UnaryNegation(obj);
    if (detail::failed(negated)) return negated;
    return op_Addition(me, negated);
}

TRealPtr TReal::op_UnaryNegation(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    return op_Multiply(me, std::make_shared<TReal>(me->m_n, "-1", me->m_fp));
}

TRealPtr TReal::op_Multiply(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    const Frame f = frame(me, obj);
    const Fraction fx = fraction_of(f.x), fy = fraction_of(f.y);
    TRealPtr r;
    if (!fx.exact && !fy.exact)
        r = detail::mul_usable(f.x, f.y);
    else if (!fx.exact)
        r = detail::div_usable(detail::mul_usable(f.x, fy.b), fy.c, nullptr);
    else if (!fy.exact)
        r = detail::div_usable(detail::mul_usable(f.y, fx.b), fx.c, nullptr);
    else
        r = detail::div_usable(detail::mul_usable(fx.b, fy.b), detail::mul_usable(fx.c, fy.c), nullptr);
    return in_radix(r, f.R);
}

TRealPtr TReal::op_Division(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    const DivisionFrame f = division_frame(me, obj);
    if (f.failure) return f.failure;
    const TRealPtr &x = f.x, &y = f.y;
    const Fraction fx = fraction_of(x), fy = fraction_of(y);
    TRealPtr r;
    if (!fx.exact && !fy.exact)
        r = detail::div_usable(x, y, nullptr);
    else if (!fx.exact)
        r = detail::div_usable(detail::mul_usable(x, fy.c), fy.b, nullptr);
    else if (!fy.exact)
        r = detail::div_usable(fx.b, detail::mul_usable(y, fx.c), nullptr);
    else
        r = detail::div_usable(detail::mul_usable(fx.b, fy.c), detail::mul_usable(fx.c, fy.b), nullptr);
    return in_radix(r, f.R);
}

TRealPtr TReal::op_Modulus(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    const DivisionFrame f = division_frame(me, obj);
    if (f.failure) return f.failure;
    const TRealPtr &x = f.x, &y = f.y;
    const Fraction fx = fraction_of(x), fy = fraction_of(y);
    // Only the remainder is formed: the quotient's digits would cost far more than the operands.
    if (!fx.exact && !fy.exact) return in_radix(detail::remainder_usable(x, y), f.R);
    // The dividend enters the last subtraction as its digits stand, not as its fraction.
    TRealPtr t;
    if (!fx.exact) {
        const TRealPtr q = detail::div_usable(detail::mul_usable(x, fy.c), fy.b, nullptr);
        t = abs(detail::div_usable(detail::mul_usable(fy.b, getInteger(q)), fy.c, nullptr));
    } else if (!fy.exact) {
        const TRealPtr q = detail::div_usable(fx.b, detail::mul_usable(y, fx.c), nullptr);
        t = abs(detail::mul_usable(y, getInteger(q)));
    } else {
        const TRealPtr q = detail::div_usable(detail::mul_usable(fx.b, fy.c), detail::mul_usable(fx.c, fy.b), nullptr);
        t = abs(detail::div_usable(detail::mul_usable(fy.b, getInteger(q)), fy.c, nullptr));
    }
    const TRealPtr r = op_LessThan(std::make_shared<TReal>(10, "0", f.P), x) ? opr_sub(x, t) : detail::add_usable(x, t);
    return in_radix(r, f.R);
}

TRealPtr operator+(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Addition(a, b); }
TRealPtr operator-(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Subtraction(a, b); }
TRealPtr operator*(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Multiply(a, b); }
TRealPtr operator/(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Division(a, b); }
TRealPtr operator%(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Modulus(a, b); }
TRealPtr operator-(const TRealPtr& a) { return TReal::op_UnaryNegation(a); }

}  // namespace talvex
