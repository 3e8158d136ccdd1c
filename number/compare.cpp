// Comparison by value. The digit vectors are read in place; only operands of different
// radices are copied, for the conversion.
#include <talvex/treal.h>

#include <algorithm>

#include "number/record.h"

namespace talvex {

namespace {

using detail::Cut;

// Orders the magnitudes of two cuts of one radix: -1, 0 or +1.
int compare_magnitudes(const Cut& x, const Cut& y) {
    const int32_t tx = detail::top_nonzero(x), ty = detail::top_nonzero(y);
    if (tx < 0 || ty < 0) return (tx >= 0) - (ty >= 0);
    // Place of the leading digit relative to the point decides first.
    const int64_t ex = static_cast<int64_t>(tx) - x.frac, ey = static_cast<int64_t>(ty) - y.frac;
    if (ex != ey) return ex < ey ? -1 : 1;
    int32_t i = tx, j = ty;
    // Aligned digits from the top, a block at a time: equal blocks are passed by one memory
    // comparison, and only the block that differs is walked digit by digit.
    constexpr int32_t kBlock = 64;
    while (i >= kBlock - 1 && j >= kBlock - 1 &&
           std::equal(x.d + i - (kBlock - 1), x.d + i + 1, y.d + j - (kBlock - 1))) {
        i -= kBlock;
        j -= kBlock;
    }
    for (; i >= 0 && j >= 0; --i, --j)
        if (x.d[i] != y.d[j]) return x.d[i] < y.d[j] ? -1 : 1;
    for (; i >= 0; --i)
        if (x.d[i] != 0) return 1;
    for (; j >= 0; --j)
        if (y.d[j] != 0) return -1;
    return 0;
}

// A copy of x cut to its own precision, as the comparison sees it before a conversion.
TRealPtr normalised_copy(const TReal& x) {
    auto c = std::make_shared<TReal>(x);
    TReal::normalization(*c);
    return c;
}

// The value order of a and b: each is cut to its own precision, every zero equals every
// other zero, and an operand of the smaller radix is compared as converted to the larger.
// A record edited into an impossible state compares as a zero of sign +1.
int order(const TRealPtr& a, const TRealPtr& b) {
    const bool ua = detail::usable(*a), ub = detail::usable(*b);
    const Cut ca = ua ? detail::cut(*a, detail::prec(*a)) : Cut{}, cb = ub ? detail::cut(*b, detail::prec(*b)) : Cut{};
    const bool za = ca.zero(), zb = cb.zero();
    if (za && zb) return 0;
    const int32_t sa = ua ? detail::sign_of(*a) : 1, sb = ub ? detail::sign_of(*b) : 1;
    if (sa != sb) return sa < sb ? -1 : 1;
    int mag;
    const int32_t larger = std::max(a->m_n, b->m_n);
    // A digit-less record may carry any radix; into one outside the alphabet nothing converts,
    // and its zero is compared as it stands.
    if (a->m_n == b->m_n || !ua || !ub || larger < 2 || larger > 36) {
        mag = compare_magnitudes(ca, cb);
    } else {
        TRealPtr x = normalised_copy(*a), y = normalised_copy(*b);
        if (a->m_n < b->m_n)
            x = TReal::cardinal(x, larger);
        else
            y = TReal::cardinal(y, larger);
        mag = compare_magnitudes(detail::cut(*x, INT32_MAX), detail::cut(*y, INT32_MAX));
    }
    return sa == 1 ? mag : -mag;
}

}  // namespace

bool TReal::op_Equality(const TRealPtr& me, const TRealPtr& obj) { return order(me, obj) == 0; }
bool TReal::op_Inequality(const TRealPtr& me, const TRealPtr& obj) { return !op_Equality(me, obj); }
bool TReal::op_LessThan(const TRealPtr& me, const TRealPtr& obj) { return order(me, obj) < 0; }
bool TReal::op_LessThanOrEqual(const TRealPtr& me, const TRealPtr& obj) { return order(me, obj) <= 0; }
bool TReal::op_GreaterThan(const TRealPtr& me, const TRealPtr& obj) { return !op_LessThanOrEqual(me, obj); }
bool TReal::op_GreaterThanOrEqual(const TRealPtr& me, const TRealPtr& obj) { return !op_LessThan(me, obj); }

bool operator==(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Equality(a, b); }
bool operator!=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Inequality(a, b); }
bool operator<(const TRealPtr& a, const TRealPtr& b) { return TReal::op_LessThan(a, b); }
bool operator<=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_LessThanOrEqual(a, b); }
bool operator>(const TRealPtr& a, const TRealPtr& b) { return TReal::op_GreaterThan(a, b); }
bool operator>=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_GreaterThanOrEqual(a, b); }

}  // namespace talvex
