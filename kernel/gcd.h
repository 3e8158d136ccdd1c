// Euclid's remainder sequence on the word kernel, several steps at a time (Lehmer's method:
// the quotients come from the leading digits, and one linear combination of the two long
// numbers takes them all). Written against kernel/nat.h alone, for any limb and base.
#pragma once

#include <cstdint>

#include "kernel/nat.h"

namespace talvex::kernel {

// Takes Euclid's steps (a, b) -> (b, a mod b) from a >= b > 0 for as long as the new
// remainder is at least `floor` (floor >= 1), and returns how many it took. On return a > b
// (or a and b unchanged when no step was taken) and a mod b is below floor: the next step
// would leave it. Every pair it passes through is a pair of the one-step-at-a-time sequence.
uint64_t euclid_steps(Nat& a, Nat& b, const Nat& floor, const Base& base);

// The greatest common divisor of a > 0 and b > 0.
Nat gcd(const Nat& a, const Nat& b, const Base& base);

}  // namespace talvex::kernel
