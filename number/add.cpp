// Signed addition, negation and subtraction of digit vectors.
#include <talvex/treal.h>

#include <climits>

#include "number/columns.h"
#include "number/common_radix.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex {

using detail::Cut;

namespace {

// An operand cut to P places, placed on the columns: its digit i stands in column i + shift
// (place value radix^(column - low), low the columns' count of fraction places).
struct Column {
    const Cut& c;
    int32_t shift;  // low - c.frac: columns below the operand's last digit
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

// The exponent (place relative to the point) of the lowest nonzero digit of a cut that is not
// zero.
int64_t lowest_place(const Cut& c) {
    int32_t i = 0;
    while (c.d[i] == 0) ++i;
    return static_cast<int64_t>(i) - c.frac;
}

// A lower bound on the digits of the sum of two cuts that are not both zero, as its record
// holds them: the integer digits (at least one) and the fraction digits down to the lowest
// nonzero one. It lets a sum far beyond the digit bound be refused before its columns exist.
// - The top of a sum of like signs is at least the higher top; a difference may cancel any
//   number of top digits, so only its one integer digit is sure.
// - Where the lowest nonzero digits of the two differ in place, the lower one is alone in its
//   column with nothing carried in, so the sum's lowest nonzero digit is there. Where they
//   share a place, a sum of like signs may leave 0 there and in each column above that its
//   carry reaches, but each of those columns needs a nonzero digit of an operand; a difference
//   leaves 0 up to the first place where the two differ, which lies within the longer
//   operand. Either way the sum's lowest nonzero digit is at most count_a + count_b places up.
int64_t fewest_sum_digits(const Cut& a, const Cut& b, bool like_signs) {
    auto digits = [](int64_t hi, int64_t lo) { return std::max<int64_t>(hi + 1, 1) + std::max<int64_t>(-lo, 0); };
    const int32_t ta = detail::top_nonzero(a), tb = detail::top_nonzero(b);
    if (ta < 0) return digits(static_cast<int64_t>(tb) - b.frac, lowest_place(b));
    if (tb < 0) return digits(static_cast<int64_t>(ta) - a.frac, lowest_place(a));
    const int64_t hi = like_signs ? std::max(static_cast<int64_t>(ta) - a.frac, static_cast<int64_t>(tb) - b.frac) : INT64_MIN / 2;
    const int64_t la = lowest_place(a), lb = lowest_place(b);
    const int64_t lo = la != lb ? std::min(la, lb) : la + a.count + b.count;
    return digits(hi, lo);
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
    const int32_t sa = detail::sign_of(A), sb = detail::sign_of(B);
    // A zero sum (equal magnitudes of opposite signs, or two zeros) has sign +1; it is built
    // without laying out the columns, which a point far above the digits would make many.
    const int cmp = detail::compare_cuts(ca, cb);
    if (cmp == 0 && (sa != sb || detail::top_nonzero(ca) < 0)) return detail::make_number(u.radix, me->m_fp, 1, 0, {0});
    // The columns begin at the lowest digit an operand that is not zero holds: places below
    // it would hold only zeros, which normalisation removes. A zero operand takes no column.
    // They are counted in 64 bits, as a point near the int32 limit puts a top far above them.
    const Cut za = detail::top_nonzero(ca) < 0 ? Cut{} : ca, zb = detail::top_nonzero(cb) < 0 ? Cut{} : cb;
    const int32_t low = std::max(za.frac, zb.frac);
    const int64_t shift_a = static_cast<int64_t>(low) - za.frac, shift_b = static_cast<int64_t>(low) - zb.frac;
    const int64_t W = std::max({za.count + shift_a, zb.count + shift_b, static_cast<int64_t>(low)});
    if (W + 1 > TReal::kMaxDigits && (fewest_sum_digits(ca, cb, sa == sb) > TReal::kMaxDigits || W >= INT32_MAX))
        return TReal::err(TReal::kErrInvalid);
    const Column xa{za, static_cast<int32_t>(shift_a)}, xb{zb, static_cast<int32_t>(shift_b)};

    // The larger magnitude is laid on the columns and the other added to or taken from it; a
    // difference takes the larger one's sign.
    const Column& big = cmp >= 0 ? xa : xb;
    const Column& small = cmp >= 0 ? xb : xa;
    std::vector<int32_t> d(static_cast<size_t>(W) + 1, 0);
    std::copy(big.c.d, big.c.d + big.c.count, d.begin() + big.shift);
    const int32_t sign = cmp >= 0 ? sa : sb;
    if (sa == sb)
        add_into(d, small, n);
    else
        subtract_from(d, small, n);
    TRealPtr r = detail::make_number(u.radix, me->m_fp, sign, low, std::move(d));
    return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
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
