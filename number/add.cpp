// Signed addition, negation and subtraction of digit vectors.
#include <talvex/treal.h>

#include "number/columns.h"
#include "number/common_radix.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex {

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
    int32_t carry = detail::add_columns(d.data() + c.shift, c.c.d, c.c.count, n);
    for (size_t r = static_cast<size_t>(c.shift + c.c.count); carry != 0; ++r) {
        const int32_t s = d[r] + 1;
        carry = s >= n;
        d[r] = carry ? 0 : s;
    }
}

// d -= c at its columns, for d at least c: the borrow runs on upward and dies below d's top.
void subtract_from(std::vector<int32_t>& d, const Column& c, int32_t n) {
    int32_t borrow = detail::subtract_columns(d.data() + c.shift, c.c.d, c.c.count, n);
    for (size_t r = static_cast<size_t>(c.shift + c.c.count); borrow != 0; ++r) {
        const int32_t s = d[r] - 1;
        borrow = s < 0;
        d[r] = borrow ? n - 1 : s;
    }
}

}  // namespace

TRealPtr TReal::opr_add(const TRealPtr& me, const TRealPtr& obj) {
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    return detail::add_usable(me, obj);
}

TRealPtr detail::add_usable(const TRealPtr& me, const TRealPtr& obj) {
    const detail::Pair u = detail::unify(me, obj);
    if (u.failed()) return u.failure;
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

TRealPtr TReal::opr_mns(const TRealPtr& me) { return opr_mul(me, std::make_shared<TReal>(me->m_n, "-1", me->m_fp)); }

TRealPtr TReal::opr_sub(const TRealPtr& me, const TRealPtr& obj) { return opr_add(me, opr_mns(obj)); }

}  // namespace talvex
