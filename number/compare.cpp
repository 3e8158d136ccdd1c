// Comparison by value. The digit vectors are read in place; only operands of different
// radices are copied, for the conversion.
#include <talvex/treal.h>

#include <algorithm>

#include "number/packed.h"
#include "number/radix.h"
#include "number/record.h"

namespace talvex {

namespace {

using detail::Cut;

// The order of the exact values of two cuts in different radices (both 2..36): a / ra^pa
// against b / rb^pb, compared as a * rb^pb and b * ra^pa in a's packing.
int compare_exact(const Cut& x, int32_t rx, const Cut& y, int32_t ry) {
    const kernel::Base& bx = detail::kbase(rx);
    const kernel::Base& by = detail::kbase(ry);
    const kernel::Nat left = kernel::mul(detail::pack_cut(x, rx), kernel::pow_u32(static_cast<uint32_t>(ry), static_cast<uint64_t>(y.frac), bx), bx);
    const kernel::Nat right = kernel::shl_digits(kernel::convert(detail::pack_cut(y, ry), by, bx), static_cast<size_t>(x.frac), bx);
    return kernel::cmp(left, right);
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
        mag = detail::compare_cuts(ca, cb);
    } else {
        // Each is cut to its own precision before the conversion, as the comparison sees it.
        TRealPtr x = detail::normalised_copy(*a), y = detail::normalised_copy(*b);
        if (a->m_n < b->m_n)
            x = TReal::cardinal(x, larger);
        else
            y = TReal::cardinal(y, larger);
        // A conversion to more places than any number may hold is refused; at such a precision
        // it could hardly cut anything, and the exact values are compared instead.
        if (detail::failed(x) || detail::failed(y))
            mag = compare_exact(ca, a->m_n, cb, b->m_n);
        else
            mag = detail::compare_cuts(detail::cut(*x, INT32_MAX), detail::cut(*y, INT32_MAX));
    }
    return sa == 1 ? mag : -mag;
}

}  // namespace

bool TReal::op_Equality(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return order(me, obj) == 0;
}
bool TReal::op_Inequality(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_Equality(me, obj);
}
bool TReal::op_LessThan(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return order(me, obj) < 0;
}
bool TReal::op_LessThanOrEqual(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return order(me, obj) <= 0;
}
bool TReal::op_GreaterThan(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_LessThanOrEqual(me, obj);
}
bool TReal::op_GreaterThanOrEqual(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return false;
    return !op_LessThan(me, obj);
}

bool operator==(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Equality(a, b); }
bool operator!=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Inequality(a, b); }
bool operator<(const TRealPtr& a, const TRealPtr& b) { return TReal::op_LessThan(a, b); }
bool operator<=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_LessThanOrEqual(a, b); }
bool operator>(const TRealPtr& a, const TRealPtr& b) { return TReal::op_GreaterThan(a, b); }
bool operator>=(const TRealPtr& a, const TRealPtr& b) { return TReal::op_GreaterThanOrEqual(a, b); }

}  // namespace talvex
