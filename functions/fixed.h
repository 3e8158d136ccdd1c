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

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kernel/words.h"
#include "number/alphabet.h"
#include "number/digits.h"
#include "number/fixed_point.h"
#include "number/packed.h"
#include "number/record.h"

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
inline TRealPtr to_record(const Fixed& v, int32_t w, int32_t fp) { return from_units(v.mag, w, fp, v.sign); }

// A canonical radix-10 record of at most w places as a Fixed value.
inline Fixed from_record(const TReal& x, int32_t w) { return Fixed{to_units(x, w), sign_of(x)}; }

// Whether a record can enter a loop of precision w: radix 10, canonical, precision w exactly.
inline bool on_grid(const TReal& x, int32_t w) { return x.m_n == 10 && x.m_fp == w && x.m_p <= w && usable(x); }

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

namespace k = kernel;

// Two 9-digit words as one word of 18 digits: the columns below work in base 10^18, which
// makes a quarter of the products of base 10^9.
using Wide = std::vector<uint64_t>;
inline constexpr uint64_t kWide = 1000000000000000000u;

inline void widen(const k::Nat& x, Wide& r) {
    r.assign((x.size() + 1) / 2, 0);
    for (size_t i = 0; i < x.size(); ++i) r[i / 2] += i % 2 == 0 ? x[i] : uint64_t(x[i]) * 1000000000u;
}

inline Wide widen(const k::Nat& x) {
    Wide r;
    widen(x, r);
    return r;
}

// floor(Q U / 10^w) for short operands, w = 18 W + rw. Only the columns of the product from
// W - 2 on are summed (in 128 bits, carries among them alone). The columns left out add less
// than mn 10^(18 (W - 1)) (mn the shorter length in wide words), so the cut is settled unless
// the summed part lies within that of a multiple of 10^w; false then, and the caller forms
// the whole product.
inline bool upper_cut(const Wide& Q, const Wide& U, size_t w, k::Nat& out) {
    using k::words::u128;
    const size_t W = w / 18, rw = w % 18, c0 = W - 2;
    const size_t nq = Q.size(), nu = U.size(), top = nq + nu - 1;
    out.clear();
    if (top <= c0 + 1) return true;  // Q U < 10^(18 W): below 10^w
    // Scratch words kept between the terms of a series: no allocation per product.
    thread_local Wide P;
    P.clear();
    u128 carry = 0;
    for (size_t c = c0; c < top; ++c) {
        u128 acc = carry;
        const size_t lo_i = c + 1 > nu ? c + 1 - nu : 0, hi_i = std::min(nq - 1, c);
        for (size_t i = lo_i; i <= hi_i; ++i) acc += static_cast<u128>(Q[i]) * U[c - i];
        carry = acc / kWide;
        P.push_back(static_cast<uint64_t>(acc - carry * kWide));
    }
    while (carry != 0) {
        P.push_back(static_cast<uint64_t>(carry % kWide));
        carry /= kWide;
    }
    uint64_t p = 1;
    for (size_t i = 0; i < rw; ++i) p *= 10;
    const uint64_t l1 = P.size() > 1 ? P[1] : 0, l2 = P.size() > 2 ? P[2] : 0;
    const uint64_t mn = std::min(nq, nu);
    if (l2 % p == p - 1 && l1 + 2 * mn + 1 > kWide) return false;
    // The words from the third on, divided by 10^rw, written back in base 10^9.
    if (P.size() <= 2) return true;
    thread_local Wide R;
    R.assign(P.begin() + 2, P.end());
    uint64_t rem = 0;
    for (size_t i = R.size(); i-- > 0;) {
        const u128 cur = static_cast<u128>(rem) * kWide + R[i];
        R[i] = static_cast<uint64_t>(cur / p);
        rem = static_cast<uint64_t>(cur % p);
    }
    out.reserve(2 * R.size());
    for (uint64_t v : R) {
        out.push_back(static_cast<k::Limb>(v % 1000000000u));
        out.push_back(static_cast<k::Limb>(v / 1000000000u));
    }
    k::words::trim(out);
    return true;
}

// floor(Q U / 10^w). Short operands by their upper columns; for long ones the digits of U
// below 10^m (m = w - dq - 18, dq the digits of Q) add less than 10^dq to Q U / 10^m, so Q
// times the rest of U settles the cut unless it lies within 10^dq of a carry. Where neither
// settles it, the whole product is formed.
inline k::Nat mul_cut(const k::Nat& Q, const k::Nat& U, const Wide& Uw, size_t w) {
    const k::Base& b = ten();
    if (Q.empty() || U.empty()) return {};
    constexpr size_t kColumnsUpTo = 160;  // limbs of 10^9; beyond, the kernel's products win
    if (w >= 54 && std::max(Q.size(), U.size()) <= kColumnsUpTo) {
        k::Nat r;
        thread_local Wide Qw;
        widen(Q, Qw);
        if (upper_cut(Qw, Uw, w, r)) return r;
        return k::shr_digits(k::mul(Q, U, b), w, b);
    }
    const size_t dq = k::digit_count(Q, b), guard = 18;
    if (dq + guard >= w) return k::shr_digits(k::mul(Q, U, b), w, b);
    const size_t m = w - dq - guard, s = dq + guard;
    const k::Nat P = k::mul(Q, k::shr_digits(U, m, b), b);
    k::Nat hi = k::shr_digits(P, s, b);
    if (k::cmp(k::shr_digits(k::add(P, k::shl_digits(k::Nat{1}, dq, b), b), s, b), hi) == 0) return hi;
    return k::shr_digits(k::mul(Q, U, b), w, b);
}

}  // namespace talvex::detail
