// The public operators: precisions unified, exact fractions for repeating expansions, one
// division at the end, and a final conversion to the larger radix on every path.
#include <talvex/treal.h>

#include <vector>

#include "number/digits.h"
#include "number/radix.h"
#include "number/record.h"
#include "number/short_steps.h"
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
// that is zero there, is the result (`failure`), returned before any other work. An operand
// marked `plain` is known to be no exact fraction, and its text is not read again.
struct DivisionFrame {
    TRealPtr x, y, failure;
    int32_t P, R;
    bool x_plain = false, y_plain = false;
};

// Whether normalization() leaves the digits, point, sign and error code of the usable record
// x as they are (in_normal_form without the text): its conversion to radix 10, if it is in
// radix 10, then changes at most its text.
bool normal_but_text(const TReal& x) {
    if ((x.m_s != 1 && x.m_s != -1) || x.m_ef != 0) return false;
    const auto& d = x.m_nf;
    const auto f = static_cast<int32_t>(d.size());
    const int32_t p = x.m_p;
    if (f == 0 || f <= p) return true;
    return !(d.back() == 0 && f > p + 1) && p <= detail::prec(x) && !(p > 0 && d[0] == 0);
}

// The fraction test's text scan (may_repeat) read from the digits of such a record, as the
// text its conversion writes shows them: the whole precision, at least 2 places, of fraction
// digits, all one nonzero digit.
bool repeats_in_digits(const TReal& x) {
    const int32_t P = detail::prec(x), p = x.m_p;
    if (P < 2 || p != P) return false;
    const int32_t* d = x.m_nf.data();
    const int32_t top = d[p - 1];
    if (top == 0) return false;
    for (int32_t i = 0; i < p - 1; ++i)
        if (d[i] != top) return false;
    return true;
}

// An operand in radix 10 for the frame. A radix-10 operand that its conversion would only
// copy, or only give a fresh text, serves as it stands (nothing below writes to it, and only
// the fraction test reads a text): it is `plain` when its digits rule out a fraction, and
// otherwise it is taken as it stands only when its text is the one the conversion would write.
// The operand was checked by the operator, so the conversion need not check it again.
TRealPtr decimal_operand(const TRealPtr& v, bool& plain) {
    plain = false;
    if (detail::converts_to_itself(*v, 10) && normal_but_text(*v)) {
        if (!repeats_in_digits(*v)) {
            plain = true;
            return v;
        }
        if (detail::in_normal_form(*v)) return v;
    }
    return detail::cardinal_usable(v, 10);
}

// The divisor is zero exactly when its digits at its own precision are.
DivisionFrame division_frame(const TRealPtr& me, const TRealPtr& obj) {
    const Frame f = frame(me, obj);
    DivisionFrame d{nullptr, nullptr, nullptr, f.P, f.R};
    const TRealPtr x = decimal_operand(f.x, d.x_plain);
    if (detail::failed(x)) {
        d.failure = x;
        return d;
    }
    const TRealPtr y = decimal_operand(f.y, d.y_plain);
    if (detail::failed(y)) {
        d.failure = y;
        return d;
    }
    if (detail::cut(*y, detail::prec(*y)).zero()) {
        d.failure = TReal::err(TReal::kErrInvalid);
        return d;
    }
    d.x = x;
    d.y = y;
    return d;
}

// An operand recognised as an exact fraction b / c.
struct Fraction {
    bool exact;
    TRealPtr b, c;
};

// The text scan settles the common case before the parts are allocated; an operand known to
// be plain is not scanned.
Fraction fraction_of(const TRealPtr& v, bool plain = false) {
    if (plain || !detail::may_repeat(*v)) return {false, nullptr, nullptr};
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

// -x, the product of x by the number -1 of its radix and precision, for an x of radix 2..36
// with digits that the fraction test passes by: that product is x's digits cut to its
// precision with the sign turned, normalised, so the digits are copied rather than multiplied.
// Null where the general product must decide (an operand no routine reads is refused there).
TRealPtr negated_copy(const TRealPtr& x) {
    if (x->m_n < 2 || x->m_n > 36 || x->m_nf.empty() || !detail::usable(*x) || detail::may_repeat(*x)) return nullptr;
    const detail::Cut c = detail::cut(*x, detail::prec(*x));
    const int32_t sign = detail::sign_of(*x) == -1 ? 1 : -1;
    std::vector<int32_t> d;
    int32_t places = 0;
    if (c.zero()) {
        d.assign(1, 0);
    } else {
        // A point far above the digits (a record edited so) is the product's to bound: the
        // zeros up to it are never laid out here.
        if (static_cast<int64_t>(c.frac) > static_cast<int64_t>(c.count) + 128) return nullptr;
        // At least one digit above the point, as the product's digits have.
        d.assign(c.d, c.d + c.count);
        places = c.frac;
        if (d.size() < static_cast<size_t>(places) + 1) d.resize(static_cast<size_t>(places) + 1, 0);
    }
    return in_radix(detail::make_number(x->m_n, x->m_fp, sign, places, std::move(d)), x->m_n);
}

// x + y for operands that are usable (checked by the operator, or built by the library).
TRealPtr sum(const TRealPtr& me, const TRealPtr& obj) {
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
        const TRealPtr L = TReal::lcm(fx.c, fy.c);
        r = detail::div_usable(detail::add_usable(detail::mul_usable(fx.b, detail::div_usable(L, fx.c, nullptr)),
                                                  detail::mul_usable(fy.b, detail::div_usable(L, fy.c, nullptr))),
                               L, nullptr);
    }
    return in_radix(r, f.R);
}

}  // namespace

TRealPtr TReal::op_Addition(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    return sum(me, obj);
}

TRealPtr TReal::op_Subtraction(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    // A negation that failed is the result, not a zero to add.
    const TRealPtr negated = op_UnaryNegation(obj);
    if (detail::failed(negated)) return negated;
    return sum(me, negated);  // me was checked above; the negation is the library's own record
}

TRealPtr TReal::op_UnaryNegation(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr r = negated_copy(me)) return r;
    return op_Multiply(me, std::make_shared<TReal>(me->m_n, "-1", me->m_fp));
}

TRealPtr TReal::op_Multiply(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    const Frame f = frame(me, obj);
    const Fraction fx = fraction_of(f.x), fy = fraction_of(f.y);
    TRealPtr r;
    if (!fx.exact && !fy.exact) {
        // A product by one digit, the step of a series, is one pass over the digits.
        r = detail::product_by_digit(*f.x, *f.y);
        if (!r) r = detail::mul_usable(f.x, f.y);
    } else if (!fx.exact)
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
    const Fraction fx = fraction_of(x, f.x_plain), fy = fraction_of(y, f.y_plain);
    TRealPtr r;
    if (!fx.exact && !fy.exact) {
        // A divisor of one word, the step of a series, is divided in one pass over the digits.
        const uint32_t w = detail::word_divisor(*y);
        if (w != 0) r = detail::divide_by_word(*x, w);
        if (!r) r = detail::div_usable(x, y, nullptr);
    } else if (!fx.exact)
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
    const Fraction fx = fraction_of(x, f.x_plain), fy = fraction_of(y, f.y_plain);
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
