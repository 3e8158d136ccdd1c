// The logarithm's reduction by powers of e, taken many steps at a time.
//
// The reduction multiplies p = 1/e by e at the working precision w until p reaches the
// argument. With p = P 10^-w and e = V 10^-w (radix 10, at most w places) the operator's step
// is P' = floor(P V / 10^w), except where the w fraction digits of p are one nonzero digit d
// repeated: the operator then reads p as the fraction I + d/9 (I = floor(P / 10^w)), and
// P' = floor(V (9 I + d) / 9).
//
// Both forms pass a high part through unchanged: for P = 10^(w m) Y + Z with m >= 1, the low
// w digits (the fraction digits) and the step's cut are those of Z alone, so
// step(P) = 10^(w (m - 1)) Y V + step(Z). After j steps from P = 10^(w j) Y + Z this gives
// Y V^j + step^j(Z): a block of steps costs one product and the same walk on the low part,
// which splits again. An argument of n digits needs some 2.3 n steps on numbers of up to n
// digits; one at a time they cost n^2 w, in blocks about 2.3 w log2(n / w) products of n digits.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/nat.h"

namespace talvex::detail {

class ReductionByE {
public:
    // V: e in units of 10^-w, above 2 (and so the steps grow), w >= 1.
    ReductionByE(kernel::Nat V, int32_t w);

    // One step of the loop from P, as the operator takes it.
    kernel::Nat step(const kernel::Nat& P) const;

    // j steps of the loop from P.
    kernel::Nat advance(kernel::Nat P, uint64_t j);

    // The loop from P < T on: the first P reached with P >= T, and the count of steps taken.
    kernel::Nat reach(kernel::Nat P, const kernel::Nat& T, uint64_t& steps);

private:
    // Block m: its count of steps, 2^m times the shortest, and V to that power (kept once
    // formed, each the square of the one before).
    uint64_t block_steps(size_t m) const;
    const kernel::Nat& block_power(size_t m);

    kernel::Nat V_;
    int32_t w_;
    std::vector<kernel::Nat> powers_;
};

}  // namespace talvex::detail
