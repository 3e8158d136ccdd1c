// Radix-10 fixed point: numbers as exact integers in units of 10^-U on the word kernel. Steps
// that the record-level routines would take one truncated operation at a time (the subtraction
// chains of the gcd family, Newton's square root) are taken here a run at a time, landing on
// the same values.
#pragma once

#include <talvex/treal.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/nat.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex::detail {

inline const kernel::Base& ten() { return kernel::base_for(10); }

// |x| (a canonical radix-10 number with at most U fraction digits) in units of 10^-U.
inline kernel::Nat to_units(const TReal& x, int32_t U) {
    const Cut c = cut(x, INT32_MAX);
    return kernel::pack(c.d, static_cast<size_t>(c.count), ten(), static_cast<size_t>(U - c.frac));
}

// The radix-10 number X * 10^-U with precision fp and sign; X must need no more than fp places.
inline TRealPtr from_units(const kernel::Nat& X, int32_t U, int32_t fp, int32_t sign) {
    std::vector<int32_t> d;
    kernel::unpack(X, ten(), d, static_cast<size_t>(U) + 1);
    return make_number(10, fp, sign, U, std::move(d));
}

// X cut toward zero to `places` decimal places (X in units of 10^-U, places <= U).
inline kernel::Nat cut_units(const kernel::Nat& X, int32_t U, int32_t places) {
    const auto s = static_cast<size_t>(U - std::min(places, U));
    return s == 0 ? X : kernel::shl_digits(kernel::shr_digits(X, s, ten()), s, ten());
}

// ceil(a / c) for c > 0.
inline kernel::Nat ceil_div(const kernel::Nat& a, const kernel::Nat& c) {
    kernel::Nat q, r;
    kernel::divmod(a, c, q, r, ten());
    return r.empty() ? q : kernel::add(q, kernel::Nat{1}, ten());
}

}  // namespace talvex::detail
