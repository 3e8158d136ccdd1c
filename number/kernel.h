// The digit kernel: natural numbers on packed words, knowing nothing of TReal.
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
    uint32_t radix = 10;  // r
    uint32_t k = 9;       // digits per limb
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

int cmp(const Nat& a, const Nat& b);          // -1, 0, +1
Nat add(const Nat& a, const Nat& b, const Base& b_);
Nat sub(const Nat& a, const Nat& b, const Base& b_);   // requires a >= b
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

// m^e in base b_ (m any value below 2^32, not necessarily the radix); 0^0 is 1.
Nat pow_u32(uint32_t m, uint64_t e, const Base& b_);

// The same natural number rewritten from base `from` to base `to` (divide and conquer for
// long numbers, so conversion is subquadratic).
Nat convert(const Nat& x, const Base& from, const Base& to);

// The word layer under the routines above, shared by the kernel's source files. Operands are
// pointer and length; nothing here allocates except where a function says so. Limbs are
// always below the base, so sums of two limbs and a carry fit 64 bits, and so does a product
// of two limbs plus two more limbs: (B-1)^2 + 2(B-1) = B^2 - 1.
namespace detail {

__extension__ typedef unsigned __int128 u128;

// Division of 64-bit values by a fixed divisor below 2^32, through the reciprocal
// floor(2^64 / d): the estimate is never above the true quotient and at most one below it,
// so one comparison corrects it. This replaces the hardware division in every carry chain.
struct Divider {
    uint64_t d;
    uint64_t inv;
    // For d = 1 the reciprocal 2^64 does not fit; 2^64 - 1 keeps the same error bound.
    explicit Divider(uint64_t divisor)
        : d(divisor),
          inv(divisor == 1 ? ~uint64_t(0)
                           : static_cast<uint64_t>((static_cast<u128>(1) << 64) / divisor)) {}
    // The compilers turn this correction into conditional moves; the same written as masks
    // ran at half the speed in carry chains under g++ 12.
    uint64_t divrem(uint64_t x, uint64_t& rem) const {
        uint64_t q = static_cast<uint64_t>((static_cast<u128>(x) * inv) >> 64);
        uint64_t r = x - q * d;
        if (r >= d) {
            ++q;
            r -= d;
        }
        rem = r;
        return q;
    }
};

// Crossover points, in limbs; the measured figures are beside the definitions.
extern const size_t kKaratsubaThreshold;        // shorter operand this long: Karatsuba
extern const size_t kSquareKaratsubaThreshold;  // the same for squares
extern const size_t kNttThreshold;              // shorter operand this long: the transform
extern const size_t kNttMaxLength;              // longest product the transform forms whole
extern const size_t kDivideThreshold;           // divisor and quotient this long: recursive
extern const size_t kConvertThreshold;          // longer: divide-and-conquer conversion

inline void trim(Nat& x) {
    while (!x.empty() && x.back() == 0) x.pop_back();
}
// -1, 0, +1 for two vectors of the same length n, from the top.
int cmp_n(const Limb* a, const Limb* b, size_t n);
// r[0..n) = a + b, returns the carry (0 or 1). r may be a or b.
Limb add_n(Limb* r, const Limb* a, const Limb* b, size_t n, Limb B);
// r[0..n) = a - b, returns the borrow (0 or 1). r may be a or b.
Limb sub_n(Limb* r, const Limb* a, const Limb* b, size_t n, Limb B);
// a[0..n) += c (c < B), returns the carry out. Stops as soon as the carry dies.
Limb add_1(Limb* a, size_t n, Limb c, Limb B);
// a[0..n) -= c (c < B), returns the borrow out.
Limb sub_1(Limb* a, size_t n, Limb c, Limb B);
// r[0..n) = a * m + c for any m below 2^32 and a carry-in c <= m; returns the carry out, at
// most m, so it may exceed the base when m does. r may be a.
uint64_t mul_1(Limb* r, const Limb* a, size_t n, uint64_t m, uint64_t c, const Divider& D);
// q[0..n) = a / d for a divisor 1 <= d < 2^32 given by its Divider, returns the remainder;
// q may be a.
uint64_t divrem_1(Limb* q, const Limb* a, size_t n, const Divider& d, Limb B);

// r[0..an+bn) = a * b for an >= bn >= 1; r must not overlap a or b. scratch holds at least
// mul_scratch(an) limbs. Passing the same pointer and length for a and b squares.
void mul_into(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D,
              Limb* scratch);
size_t mul_scratch(size_t an);

}  // namespace detail
}  // namespace talvex::kernel
