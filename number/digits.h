// Views of an operand's digits cut to a number of fraction places, read in place: the digit
// routines add, multiply, divide and compare through them without copying the record.
#pragma once

#include <talvex/treal.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace talvex::detail {

// The digits of x that survive a cut toward zero to `places` fraction digits, least
// significant first: d[0..count) with `frac` fraction digits (frac <= places, or frac <= the
// point's own count when places is larger). Digits beyond the vector's length, and a point
// above the top digit, are handled as zeros.
struct Cut {
    const int32_t* d = nullptr;
    int32_t count = 0;
    int32_t frac = 0;
    bool zero() const {
        for (int32_t i = 0; i < count; ++i)
            if (d[i] != 0) return false;
        return true;
    }
};
inline Cut cut(const TReal& x, int32_t places) {
    Cut c;
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    const int32_t drop = std::min(std::max(p - places, 0), f);
    c.d = x.m_nf.data() + drop;
    c.count = f - drop;
    // With every digit cut away the value is zero, whatever the point said: frac stays within
    // places, so column and place arithmetic never meets a point near the int32 limit.
    c.frac = c.count == 0 ? 0 : std::max(p - drop, 0);
    return c;
}

// Whether x holds a nonzero digit below its point.
inline bool has_fraction(const TReal& x) {
    const auto held = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::min(std::max(x.m_p, 0), held);
    return std::any_of(x.m_nf.begin(), x.m_nf.begin() + p, [](int32_t d) { return d != 0; });
}

// Index of the most significant nonzero digit of c, or -1 for zero.
inline int32_t top_nonzero(const Cut& c) {
    for (int32_t i = c.count - 1; i >= 0; --i)
        if (c.d[i] != 0) return i;
    return -1;
}

// log10 |v| for a radix-10 record, from its leading 17 digits: at most some 10^-16 below the
// true value, -infinity for a zero. What the bounds on digits and work read of a number.
inline double log10_of(const TReal& v) {
    const Cut c = cut(v, INT32_MAX);
    const int32_t top = top_nonzero(c);
    double m = 0;
    int32_t i = top;
    for (; i >= 0 && top - i < 17; --i) m = m * 10 + c.d[i];
    return std::log10(m) + static_cast<double>(i + 1 - c.frac);
}

// Orders the magnitudes of two cuts of one radix: -1, 0 or +1.
inline int compare_cuts(const Cut& x, const Cut& y) {
    const int32_t tx = top_nonzero(x), ty = top_nonzero(y);
    if (tx < 0 || ty < 0) return (tx >= 0) - (ty >= 0);
    // Place of the leading digit relative to the point decides first.
    const int64_t ex = static_cast<int64_t>(tx) - x.frac, ey = static_cast<int64_t>(ty) - y.frac;
    if (ex != ey) return ex < ey ? -1 : 1;
    int32_t i = tx, j = ty;
    // Aligned digits from the top, a block at a time: equal blocks are passed by one memory
    // comparison, and only the block that differs is walked digit by digit.
    constexpr int32_t kBlock = 64;
    while (i >= kBlock - 1 && j >= kBlock - 1 && std::equal(x.d + i - (kBlock - 1), x.d + i + 1, y.d + j - (kBlock - 1))) {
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

}  // namespace talvex::detail
