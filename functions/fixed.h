// Radix-10 values of one working precision w held as integers in units of 10^-w, for the
// inner loops of the series.
//
// A public operator on two canonical radix-10 operands of at most w places, neither of which
// fills its w places with one repeated nonzero digit, is a plain digit routine: the exact sum,
// or the exact product or quotient cut toward zero to w places. On such operands a loop step
// is formed here on the kernel's words instead, and gives the record the operator would give.
// Where an operand does repeat (the operator would take it as the fraction it repeats), the
// caller makes that step with the operators themselves.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

#include "number/record.h"
#include "number/fixed_point.h"

namespace talvex::detail {

// sign * mag * 10^-w; a zero keeps the sign its operator gave it.
struct Fixed {
    kernel::Nat mag;
    int32_t sign = 1;
};

// Whether the w fraction digits of mag * 10^-w are one nonzero digit repeated (w >= 2): the
// value the operators take as an exact fraction. The lowest word settles almost every case.
inline bool repeats(const kernel::Nat& mag, int32_t w) {
    if (w < 2 || mag.empty()) return false;
    constexpr uint32_t kOnes = 111111111u;  // nine ones: a full word of one repeated digit
    const auto full = static_cast<size_t>(w / 9);
    const uint32_t part = static_cast<uint32_t>(w % 9);
    uint32_t d = 0;
    if (full > 0) {
        if (mag[0] == 0 || mag[0] % kOnes != 0) return false;
        d = mag[0] / kOnes;
    }
    for (size_t i = 0; i < full; ++i)
        if (i >= mag.size() || mag[i] != d * kOnes) return false;
    if (part == 0) return true;
    uint32_t pw = 1, ones = 0;
    for (uint32_t i = 0; i < part; ++i) {
        pw *= 10;
        ones = ones * 10 + 1;
    }
    const uint32_t low = full < mag.size() ? mag[full] % pw : 0;
    if (full == 0) d = low / ones;
    return d != 0 && low == d * ones;
}

// The canonical record of a Fixed value at precision fp (fp >= w): the record the operators
// give for that value.
inline TRealPtr to_record(const Fixed& v, int32_t w, int32_t fp) {
    return from_units(v.mag, w, fp, v.sign);
}

// A canonical radix-10 record of at most w places as a Fixed value.
inline Fixed from_record(const TReal& x, int32_t w) { return Fixed{to_units(x, w), sign_of(x)}; }

// Whether a record can enter a loop of precision w: radix 10, canonical, precision w exactly.
inline bool on_grid(const TReal& x, int32_t w) {
    return x.m_n == 10 && x.m_fp == w && x.m_p <= w && usable(x);
}

// ceil(E * 10^w) for a non-negative canonical radix-10 tolerance E.
inline kernel::Nat ceil_units(const TReal& E, int32_t w) {
    const Cut c = cut(E, INT32_MAX);
    const kernel::Nat digits = kernel::pack(c.d, static_cast<size_t>(c.count), ten());
    if (c.frac <= w) return kernel::shl_digits(digits, static_cast<size_t>(w - c.frac), ten());
    const auto s = static_cast<size_t>(c.frac - w);
    kernel::Nat q = kernel::shr_digits(digits, s, ten());
    if (kernel::cmp(kernel::shl_digits(q, s, ten()), digits) != 0) q = kernel::add(q, kernel::Nat{1}, ten());
    return q;
}

inline kernel::Nat nat_of(uint64_t v) {
    kernel::Nat r;
    while (v != 0) {
        r.push_back(static_cast<kernel::Limb>(v % ten().B));
        v /= ten().B;
    }
    return r;
}

}  // namespace talvex::detail
