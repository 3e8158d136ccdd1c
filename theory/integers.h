// Primality and prime factors of natural numbers of any length, on the kernel's radix-10
// words: machine words below 2^128, the kernel's own arithmetic above. Knows nothing of TReal
// beyond reading the integer part of one.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <vector>

#include "number/kernel.h"

namespace talvex::theory {

using kernel::Nat;  // radix-10 limbs (base 10^9), least significant first

// The integer part of x cut toward zero, as sign and magnitude: what the integer part of x
// converted to radix 10 holds (the conversion keeps every integer digit). A record that no
// routine can read counts as zero, as the error value of its conversion does.
struct Integer {
    int32_t sign = 1;
    Nat mag;
};
Integer integer_part(const TReal& x);

// Whether n is prime. Below 2^64: trial division and a Miller-Rabin test with a base set
// proven for every 64-bit number. Below 3317044064679887385961981 (the least number that
// passes the strong test to the first 13 primes): the strong test to those 13 bases, proven.
// Above: Baillie-PSW (strong test to base 2 and strong Lucas test with Selfridge's
// parameters); its "composite" is proven, its "prime" is not, but no composite that passes
// it is known.
bool is_prime(const Nat& n);

// The prime factors of n >= 2 in increasing order, each as often as it divides n.
std::vector<Nat> prime_factors(const Nat& n);

// Small values: n as a number of the kernel, and back when it fits.
Nat nat_of(uint64_t v);
bool fits_u64(const Nat& n, uint64_t& v);
// n mod m for 0 < m < 2^32.
uint64_t mod_small(const Nat& n, uint64_t m);

// The radix-10 integer with magnitude n, the given sign and precision fp (canonical form).
TRealPtr to_treal(const Nat& n, int32_t sign, int32_t fp);

}  // namespace talvex::theory
