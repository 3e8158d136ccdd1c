// The digit kernel's interface: natural numbers on packed words, knowing nothing of TReal.
// The word layer the routines share is kernel/words.h; each operation has its own source file
// in this folder.
//
// Digits of radix r (2..36) are packed into 32-bit limbs of base B = r^k, the largest power
// of r below 2^32, least significant limb first. Every routine here is exact; the record-level
// code above it decides where values are cut. A Nat is normalised when it has no zero limb at
// its top; zero is the empty vector. All routines accept and return normalised Nats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talvex::kernel {

using Limb = uint32_t;
using Nat = std::vector<Limb>;

// The packing of one radix.
struct Base {
    uint32_t radix = 10;       // r
    uint32_t k = 9;            // digits per limb
    uint32_t B = 1000000000u;  // r^k, below 2^32
};

// The base for radix r, 2 <= r <= 36 (a table lookup).
const Base& base_for(uint32_t radix);

// Packs count digits d[0..count) (least significant first, each in 0..r-1) into limbs, scaled
// by r^low_zeros: the value is sum d[i] * r^(i + low_zeros).
Nat pack(const int32_t* d, size_t count, const Base& b, size_t low_zeros = 0);
// Writes the radix-r digits of x, least significant first, into out (replacing its content):
// exactly max(min_digits, number of significant digits of x) digits; zero with min_digits 0
// gives no digits.
void unpack(const Nat& x, const Base& b, std::vector<int32_t>& out, size_t min_digits = 0);
// Number of significant radix-r digits of x (0 for zero).
size_t digit_count(const Nat& x, const Base& b);

int cmp(const Nat& a, const Nat& b);  // -1, 0, +1
Nat add(const Nat& a, const Nat& b, const Base& b_);
Nat sub(const Nat& a, const Nat& b, const Base& b_);  // requires a >= b
Nat mul(const Nat& a, const Nat& b, const Base& b_);
Nat mul_small(const Nat& a, uint32_t m, const Base& b_);  // m any value below 2^32
// q = floor(a / d), r = a - q * d; d must not be zero (a zero divisor gives q = r = 0).
// q and r may be the same objects as a or d.
void divmod(const Nat& a, const Nat& d, Nat& q, Nat& r, const Base& b_);
// floor(a / d) only (skips forming the remainder).
Nat div(const Nat& a, const Nat& d, const Base& b_);

// a * r^s and floor(a / r^s): shifts by whole radix digits.
Nat shl_digits(const Nat& a, size_t s, const Base& b_);
Nat shr_digits(const Nat& a, size_t s, const Base& b_);

// m^e in base b_ (m any value below 2^32, not necessarily the radix); 0^0 is 1. The last few
// long powers are kept for the next call that asks for the same one (at most 4 MiB, shared by
// all threads).
Nat pow_u32(uint32_t m, uint64_t e, const Base& b_);

// The same natural number rewritten from base `from` to base `to` (divide and conquer for
// long numbers, so conversion is subquadratic). The powers that split long numbers are kept
// per pair of bases for later calls (at most 16 MiB in all, shared by all threads).
Nat convert(const Nat& x, const Base& from, const Base& to);

// floor(sqrt(m)), by a recursion on halves that costs a few products of m's length.
Nat isqrt(const Nat& m, const Base& b_);

}  // namespace talvex::kernel
