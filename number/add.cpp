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
    // In unsigned words a digit outside 0..top sets the high bit of d (a negative digit) or of
    // top - d (one above top, which wraps), so the high bit of the OR of them all tells: plain
    // integer operations, which vectorise on every x86-64, and no signed overflow for any value
    // a caller writes. Below radix 2 the top digit is 0.
    const auto top = static_cast<uint32_t>(std::max(x.m_n, 1) - 1);
    uint32_t acc = 0;
    for (int32_t d : x.m_nf) {
        const auto u = static_cast<uint32_t>(d);
        acc |= u | (top - u);
    }
    return (acc >> 31) == 0;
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

// An operand cut to P places, placed on the columns: its digit i stands in column i + shift
// (place value radix^(column - P)).
struct Column {
    const Cut& c;
    int32_t shift;  // P - c.frac: columns below the operand's last digit
    int32_t width() const { return c.count + shift; }
};

// d += c at its columns, the carry running on upward (d has room for it).
void add_into(std::vector<int32_t>& d, const Column& c, int32_t n) {
    int32_t carry = 0;
    size_t r = static_cast<size_t>(c.shift);
    for (int32_t i = 0; i < c.c.count; ++i, ++r) {
        const int32_t s = d[r] + c.c.d[i] + carry;
        carry = s >= n;
        d[r] = s - (carry ? n : 0);
    }
    for (; carry != 0; ++r) {
        const int32_t s = d[r] + 1;
        carry = s >= n;
        d[r] = carry ? 0 : s;
    }
}

// d -= c at its columns, for d at least c: the borrow runs on upward and dies below d's top.
void subtract_from(std::vector<int32_t>& d, const Column& c, int32_t n) {
    int32_t borrow = 0;
    size_t r = static_cast<size_t>(c.shift);
    for (int32_t i = 0; i < c.c.count; ++i, ++r) {
        const int32_t s = d[r] - c.c.d[i] - borrow;
        borrow = s < 0;
        d[r] = s + (borrow ? n : 0);
    }
    for (; borrow != 0; ++r) {
        const int32_t s = d[r] - 1;
        borrow = s < 0;
        d[r] = borrow ? n - 1 : s;
    }
}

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

    // The larger magnitude is laid on the columns and the other added to or taken from it; a
    // difference takes the larger one's sign.
    const int cmp = detail::compare_cuts(ca, cb);
    const Column& big = cmp >= 0 ? xa : xb;
    const Column& small = cmp >= 0 ? xb : xa;
    std::vector<int32_t> d(static_cast<size_t>(W) + 1, 0);
    std::copy(big.c.d, big.c.d + big.c.count, d.begin() + big.shift);
    int32_t sign = cmp >= 0 ? sa : sb;
    if (sa == sb)
        add_into(d, small, n);
    else
        subtract_from(d, small, n);
    // A zero sum (equal magnitudes of opposite signs, or two zeros) has sign +1.
    if (cmp == 0 && (sa != sb || detail::top_nonzero(ca) < 0)) sign = 1;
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
