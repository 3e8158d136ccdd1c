// Helpers shared by the record-level routines: precision as read, result building, and a
// view of an operand's digits cut to a number of fraction places.
#pragma once

#include <talvex/treal.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace talvex::detail {

// The value of a digit character (both letter cases), or -1 for any other character.
inline int32_t digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// A negative precision reads as 0 everywhere.
inline int32_t prec(const TReal& x) { return x.m_fp < 0 ? 0 : x.m_fp; }
inline int32_t sign_of(const TReal& x) { return x.m_s == -1 ? -1 : 1; }

// Builds a result record from its digits and normalises it (which writes the text).
inline TRealPtr make_number(int32_t radix, int32_t fp, int32_t sign, int32_t p,
                            std::vector<int32_t>&& digits) {
    auto r = std::make_shared<TReal>();
    r->m_n = radix;
    r->m_fp = fp;
    r->m_s = sign;
    r->m_p = p;
    r->m_f = static_cast<int32_t>(digits.size());
    r->m_nf = std::move(digits);
    TReal::normalization(*r);
    return r;
}

// A number from a machine integer in the given radix and precision (canonical, fresh text).
TRealPtr from_int(int64_t v, int32_t radix, int32_t fp);

// The digits of x that survive a cut toward zero to `places` fraction digits, least
// significant first: d[0..count) with `frac` fraction digits (frac <= places, or frac <= the
// point's own count when places is larger). Digits beyond
// the vector's length, and a point above the top digit, are handled as zeros.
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

// Index of the most significant nonzero digit of c, or -1 for zero.
inline int32_t top_nonzero(const Cut& c) {
    for (int32_t i = c.count - 1; i >= 0; --i)
        if (c.d[i] != 0) return i;
    return -1;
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

}  // namespace talvex::detail

#include "kernel/nat.h"

namespace talvex::detail {

// A record the digit routines can read: m_f equal to the vector's length, a point that is not
// negative (a point above the top digit stands for zeros there), a radix of at most 36 when it holds digits and every digit in 0..radix-1. Below
// radix 2 only the digit 0 counts as in range (the parser reads "0" in radix 1, and the sum of
// two default records is a radix-0 zero). The default record (no digits) passes with any radix
// and counts as zero.
bool usable(const TReal& x);

// The kernel base for a radix; radices outside 2..36 only ever come with zero digits here.
inline const kernel::Base& kbase(int32_t radix) {
    return kernel::base_for(static_cast<uint32_t>(std::clamp(radix, 2, 36)));
}

// The operands in their common radix: the one of the smaller radix is replaced by its
// conversion to the larger; the other is passed through without a copy.
struct Pair {
    TRealPtr a, b;
    int32_t radix;
    bool refused = false;  // the conversion could not be made (a result beyond the digit bound)
};
Pair unify(const TRealPtr& a, const TRealPtr& b);

// Packs the digits of a cut, scaled by radix^low_zeros.
inline kernel::Nat pack_cut(const Cut& c, int32_t radix, size_t low_zeros = 0) {
    return kernel::pack(c.d, static_cast<size_t>(c.count), kbase(radix), low_zeros);
}

}  // namespace talvex::detail
