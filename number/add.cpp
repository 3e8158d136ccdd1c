// Signed addition, negation and subtraction of digit vectors.
#include <talvex/treal.h>

#include "number/record.h"

namespace talvex {

namespace detail {

bool usable(const TReal& x) {
    const size_t f = x.m_nf.size();
    if (x.m_f < 0 || static_cast<size_t>(x.m_f) != f || x.m_p < 0) return false;
    if (f == 0) return true;
    if (x.m_n > 36) return false;
    // A digit outside 0..top makes d or top - d negative, so the sign bit of the OR of them all
    // tells (plain integer operations, which vectorise on every x86-64); below radix 2 the top
    // digit is 0.
    const int32_t top = std::max(x.m_n, 1) - 1;
    int32_t acc = 0;
    for (int32_t d : x.m_nf) acc |= d | (top - d);
    return acc >= 0;
}

Pair unify(const TRealPtr& a, const TRealPtr& b) {
    if (a->m_n == b->m_n) return {a, b, a->m_n};
    const int32_t radix = std::max(a->m_n, b->m_n);
    if (radix < 2 || radix > 36) return {a, b, radix};
    // A conversion result with an error code is a refusal: the operand itself is usable here.
    if (a->m_n < b->m_n) {
        TRealPtr c = TReal::cardinal(a, radix);
        return {c, b, radix, c->m_ef != 0};
    }
    TRealPtr c = TReal::cardinal(b, radix);
    return {a, c, radix, c->m_ef != 0};
}

}  // namespace detail

using detail::Cut;

namespace {

// Digit of an operand cut to P places, at column r (place value radix^(r - P)).
struct Column {
    const Cut& c;
    int32_t shift;  // P - c.frac: columns below the operand's last digit
    int32_t at(int32_t r) const {
        const int32_t i = r - shift;
        return (i >= 0 && i < c.count) ? c.d[i] : 0;
    }
    int32_t width() const { return c.count + shift; }
};

}  // namespace

TRealPtr TReal::opr_add(const TRealPtr& me, const TRealPtr& obj) {
    if (!detail::usable(*me) || !detail::usable(*obj)) return err(kErrInvalid);
    const detail::Pair u = detail::unify(me, obj);
    if (u.refused) return err(kErrInvalid);
    const TReal& A = *u.a;
    const TReal& B = *u.b;
    const int32_t n = std::max(u.radix, 2);
    // Both operands are cut toward zero to P fraction digits and aligned on the point.
    const int32_t P = std::min(detail::prec(*me), std::max(A.m_p, B.m_p));
    const Cut ca = detail::cut(A, P), cb = detail::cut(B, P);
    const Column xa{ca, P - ca.frac}, xb{cb, P - cb.frac};
    const int32_t W = std::max({xa.width(), xb.width(), P});
    const int32_t sa = detail::sign_of(A), sb = detail::sign_of(B);

    std::vector<int32_t> d(static_cast<size_t>(W) + 1, 0);
    int32_t sign = 1;
    if (sa == sb) {
        int32_t carry = 0;
        for (int32_t r = 0; r < W; ++r) {
            int32_t s = xa.at(r) + xb.at(r) + carry;
            carry = s >= n;
            d[static_cast<size_t>(r)] = carry ? s - n : s;
        }
        d[static_cast<size_t>(W)] = carry;
        sign = sa;
    } else {
        // Subtract the smaller magnitude from the larger; the sum takes the larger one's sign.
        int cmp = 0;
        for (int32_t r = W - 1; r >= 0 && cmp == 0; --r) cmp = (xa.at(r) > xb.at(r)) - (xa.at(r) < xb.at(r));
        const Column& big = cmp >= 0 ? xa : xb;
        const Column& small = cmp >= 0 ? xb : xa;
        sign = cmp >= 0 ? sa : sb;
        int32_t borrow = 0;
        for (int32_t r = 0; r < W; ++r) {
            int32_t s = big.at(r) - small.at(r) - borrow;
            borrow = s < 0;
            d[static_cast<size_t>(r)] = borrow ? s + n : s;
        }
        if (cmp == 0) sign = 1;
    }
    bool zero = true;
    for (int32_t v : d)
        if (v != 0) {
            zero = false;
            break;
        }
    if (zero) sign = 1;
    return detail::make_number(u.radix, me->m_fp, sign, P, std::move(d));
}

TRealPtr TReal::tmpsub(const TRealPtr& /*me*/, int32_t n, int32_t p, int32_t fp, int32_t f) {
    auto r = std::make_shared<TReal>(n);
    r->m_fp = fp;
    if (f > 0 && static_cast<int64_t>(f) <= kMaxDigits) {
        r->m_nf.assign(static_cast<size_t>(f), 0);
        r->m_nf.back() = 1;
        r->m_f = f;
        r->m_p = std::max(p, 0);
    }
    tostr(*r);
    return r;
}

TRealPtr TReal::opr_mns(const TRealPtr& me) {
    return opr_mul(me, std::make_shared<TReal>(me->m_n, "-1", me->m_fp));
}

TRealPtr TReal::opr_sub(const TRealPtr& me, const TRealPtr& obj) { return opr_add(me, opr_mns(obj)); }

}  // namespace talvex
