// Comparison by value. The digit vectors are read in place. Operands of different radices are
// ordered from their values where the conversion provably cannot change the answer, and
// copied and converted only where it could.
#include <talvex/treal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Leading digits of a nonzero cut: its magnitude lies in [m, m + 1) r^e, or is m r^e when
// no digit was left out. m holds as many digits as a double carries exactly.
struct Lead {
    double m = 0;
    int64_t e = 0;
    bool whole = false;
};

Lead lead(const Cut& c, int32_t radix) {
    Lead l;
    int32_t i = detail::top_nonzero(c);
    constexpr double kExact = 9007199254740992.0 / 64;  // below 2^53 after one more digit
    for (; i >= 0 && l.m < kExact; --i) l.m = l.m * radix + c.d[i];
    l.e = static_cast<int64_t>(i + 1) - c.frac;
    l.whole = i < 0;
    return l;
}

// Whether the conversion of s (radix rs, precision P) to radix R (R > rs) keeps every digit
// of s: s is a / rs^k (k its places) and a terminating decimal exactly when w^k divides a,
// w being rs without its factors 2 and 5; with P at least 6k the decimal stage holds all the
// places it needs (at most k log2(rs) < 6k), and the value then has as many places in R as
// the number it equals there.
bool terminates_in_decimal(const Cut& s, int32_t rs) {
    uint32_t w = static_cast<uint32_t>(rs);
    while (w % 2 == 0) w /= 2;
    while (w % 5 == 0) w /= 5;
    if (w == 1 || s.frac == 0) return true;
    const kernel::Base& b = detail::kbase(rs);
    kernel::Nat q, r;
    kernel::divmod(detail::pack_cut(s, rs), kernel::pow_u32(w, static_cast<uint64_t>(s.frac), b), q, r, b);
    return r.empty();
}

constexpr int kUndecided = 2;

// The order of the magnitudes of s, as converted to radix R, and l, where that follows from
// the values before the conversion; kUndecided otherwise. s has radix rs < R and precision P;
// both are cut to their own precisions and not both zero.
//
// The conversion cuts s twice toward zero, to P places in radix 10 and then in R, so the
// converted value g lies in (s - eps, s] with eps = 10^-P + R^-P < 2 * 3^-P. Hence s < l
// gives g < l; s > l gives g > l as soon as s - l exceeds eps, and s - l is a multiple of
// 1 / (rs^ks R^kl) (ks, kl the places of each), which exceeds eps once P >= 6 (ks + kl) + 2.
// Equal values stay equal exactly when the conversion keeps every digit; an integer keeps
// them all at any precision.
int order_before_conversion(const Cut& s, int32_t rs, int32_t P, const Cut& l, int32_t R) {
    const bool zs = s.zero(), zl = l.zero();
    if (zs) return -1;
    if (!zl) {
        // The leading digits first: two values far apart are ordered without reading the rest.
        const Lead ls = lead(s, rs), ll = lead(l, R);
        const double lnr_s = std::log(static_cast<double>(rs)), lnr_l = std::log(static_cast<double>(R));
        const double s_lo = std::log(ls.m) + static_cast<double>(ls.e) * lnr_s;
        const double s_hi = ls.whole ? s_lo : std::log(ls.m + 1) + static_cast<double>(ls.e) * lnr_s;
        const double l_lo = std::log(ll.m) + static_cast<double>(ll.e) * lnr_l;
        const double l_hi = ll.whole ? l_lo : std::log(ll.m + 1) + static_cast<double>(ll.e) * lnr_l;
        // Far above the rounding of these sums (exponents reach 2^31, logarithms 10^10).
        const double tol = 1e-9 + 1e-13 * (std::fabs(s_lo) + std::fabs(l_lo));
        if (s_hi + tol < l_lo) return -1;
        const double gap = s_lo - l_hi - tol;  // ln(s / l) is at least this
        // s - l >= s (1 - e^-gap) >= s min(gap, 1) / 2, which must exceed eps < 2 * 3^-P.
        if (gap > 0 && s_lo + std::log(std::min(gap, 1.0) / 2) - tol > std::log(2.0) - static_cast<double>(P) * std::log(3.0)) return 1;
    }
    if (s.frac == 0) return compare_exact(s, rs, l, R);  // an integer converts exactly
    if (static_cast<int64_t>(P) < 6 * (static_cast<int64_t>(s.frac) + l.frac) + 2) return kUndecided;
    const int c = compare_exact(s, rs, l, R);
    if (c != 0) return c;
    return terminates_in_decimal(s, rs) ? 0 : -1;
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
    } else if (const int early = a->m_n < b->m_n ? order_before_conversion(ca, a->m_n, detail::prec(*a), cb, b->m_n)
                                                 : -order_before_conversion(cb, b->m_n, detail::prec(*b), ca, a->m_n);
               early != kUndecided && early != -kUndecided) {
        mag = early;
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
