// The kernel's word layer: loops over limb vectors given by pointer and length, the reciprocal
// division that replaces the hardware divide in every carry chain, and the crossover points
// between the algorithms. Shared by the kernel's source files; nothing above the kernel uses it.
#pragma once

#include <array>
#include <bit>
#include <cstring>

#include "kernel/nat.h"

namespace talvex::kernel {

// Operands are pointer and length; nothing here allocates except where a function says so.
// Limbs are always below the base, so sums of two limbs and a carry fit 64 bits, and so does a
// product of two limbs plus two more limbs: (B-1)^2 + 2(B-1) = B^2 - 1.
namespace words {

__extension__ typedef unsigned __int128 u128;

// Division of 64-bit values by a fixed divisor below 2^32, through the reciprocal
// floor(2^64 / d): the estimate is never above the true quotient and at most one below it,
// so one comparison corrects it. This replaces the hardware division in every carry chain.
struct Divider {
    uint64_t d;
    uint64_t inv;
    // For d = 1 the reciprocal 2^64 does not fit; 2^64 - 1 keeps the same error bound.
    explicit Divider(uint64_t divisor)
        : d(divisor), inv(divisor == 1 ? ~uint64_t(0) : static_cast<uint64_t>((static_cast<u128>(1) << 64) / divisor)) {}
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

// Division of 128-bit values by a fixed divisor w of 2 to 64 bits, through the reciprocal of w
// shifted until its top bit is set (Moller and Granlund, "Improved division by invariant
// integers", 2011): two steps of two words by one, each one multiplication of 128 bits and at
// most two corrections.
struct WideDivider {
    uint64_t w, wn, v;
    unsigned s;
    explicit WideDivider(uint64_t divisor)
        : w(divisor),
          wn(divisor << std::countl_zero(divisor)),
          v(static_cast<uint64_t>(~u128(0) / wn - (u128(1) << 64))),
          s(static_cast<unsigned>(std::countl_zero(divisor))) {}
    // (u1 2^64 + u0) / wn for u1 < wn; the remainder in r.
    uint64_t div_2by1(uint64_t u1, uint64_t u0, uint64_t& r) const {
        const u128 q = u128(v) * u1 + ((u128(u1) << 64) | u0);
        uint64_t q1 = static_cast<uint64_t>(q >> 64) + 1;
        const uint64_t q0 = static_cast<uint64_t>(q);
        uint64_t rr = u0 - q1 * wn;
        if (rr > q0) {
            --q1;
            rr += wn;
        }
        if (rr >= wn) {
            ++q1;
            rr -= wn;
        }
        r = rr;
        return q1;
    }
    // top 2^128 + x = q w + (returned remainder), q in quo; top must be below 2^(63 - s) and
    // the quotient below 2^128.
    uint64_t divrem(uint64_t top, u128 x, u128& quo) const {
        const uint64_t hi = static_cast<uint64_t>(x >> 64), lo = static_cast<uint64_t>(x);
        const uint64_t n2 = s != 0 ? (top << s) | (hi >> (64 - s)) : top;
        const uint64_t n1 = s != 0 ? (hi << s) | (lo >> (64 - s)) : hi;
        uint64_t r;
        const uint64_t qh = div_2by1(n2, n1, r);
        const uint64_t ql = div_2by1(r, lo << s, r);
        quo = (u128(qh) << 64) | ql;
        return r >> s;
    }
    uint64_t divrem(u128 x, u128& quo) const { return divrem(0, x, quo); }
    // The same for x below w 2^64, whose quotient is one word: a single division step.
    uint64_t divrem_word(u128 x, uint64_t& quo) const {
        const uint64_t hi = static_cast<uint64_t>(x >> 64), lo = static_cast<uint64_t>(x);
        const uint64_t n1 = s != 0 ? (hi << s) | (lo >> (64 - s)) : hi;
        uint64_t r;
        quo = div_2by1(n1, lo << s, r);
        return r >> s;
    }
};

// Crossover points, in limbs; the measured figures are beside the definitions in
// kernel/thresholds.cpp, and bench/tune measures them again. A build with
// TALVEX_TUNABLE_THRESHOLDS makes them variables that the tuning program sets at run time;
// every other build keeps them constants the compiler sees through.
#ifdef TALVEX_TUNABLE_THRESHOLDS
using Threshold = size_t;
#else
using Threshold = const size_t;
#endif
// The products' crossovers come in two sets: one for the bases up to 2^30 (radix 10 and the
// powers of two but 2), whose column sums fit two words, one for the larger bases, whose
// column sums take a third word.
extern Threshold kKaratsubaThreshold;                 // shorter operand this long: Karatsuba
extern Threshold kSquareKaratsubaThreshold;           // the same for squares
extern Threshold kNttThreshold;                       // shorter operand this long: the transform
extern Threshold kLargeBaseKaratsubaThreshold;        // the same three for bases above 2^30
extern Threshold kLargeBaseSquareKaratsubaThreshold;  //
extern Threshold kLargeBaseNttThreshold;              //
extern Threshold kNttMaxLength;                       // longest product the transform forms whole
extern Threshold kDivideThreshold;                    // divisor and quotient this long: recursive
extern Threshold kConvertThreshold;                   // longer: divide-and-conquer conversion
extern Threshold kBinaryConvertThreshold;             // the same into a base that is a power of two

// Whether the column sums of base B, on pairs of limbs, fit two words (B at most 2^30); this
// chooses the set of crossovers.
inline bool two_word_columns(uint64_t B) { return B <= (uint64_t(1) << 30); }

// The powers r^0 .. r^(k-1) of the base's radix (a table built at compile time).
const Limb* radix_powers(const Base& b);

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

// Splits the column sum hi * 2^64 + lo into the limb it leaves (returned) and the carry
// (in c). The carry stays below 2^64 because the sum is below n * B^2 for n < 2^31 columns.
inline Limb reduce_column(uint64_t hi, uint64_t lo, uint64_t& c, const Divider& D) {
    uint64_t r1, r0;
    const uint64_t q1 = D.divrem((hi << 32) | (lo >> 32), r1);
    const uint64_t q0 = D.divrem((r1 << 32) | (lo & 0xffffffffu), r0);
    c = (q1 << 32) + q0;
    return static_cast<Limb>(r0);
}

// r[0..an+bn) = a * b for an >= bn >= 1; r must not overlap a or b. scratch holds at least
// mul_scratch(an) limbs. Passing the same pointer and length for a and b squares.
void mul_into(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D, Limb* scratch);
size_t mul_scratch(size_t an);
// The same by the transform, for an + bn <= kNttMaxLength. Its buffers are its own: each
// thread keeps those of transforms up to 2^17 words for its next product.
void mul_ntt(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D);
// Chooses the column sums on pairs of limbs (the default, where the base allows them) or on
// single limbs, and says which is in use; both give the same limbs. For the tests, which run
// both.
bool use_vector_sums(bool on);

// The nine decimal digits of a limb of 10^9 and back, least significant first: a limb is three
// entries of a table of every number below 1000 (two divisions by constants instead of eight),
// and nine digits are read in two independent chains.
struct DigitTriples {
    std::array<std::array<int32_t, 3>, 1000> d{};
};
constexpr DigitTriples make_digit_triples() {
    DigitTriples t;
    for (int32_t v = 0; v < 1000; ++v) t.d[static_cast<size_t>(v)] = {v % 10, v / 10 % 10, v / 100};
    return t;
}
inline constexpr DigitTriples kDigitTriples = make_digit_triples();

inline void unpack_nine(uint32_t v, int32_t* o) {
    const uint32_t hi = v / 1000000, mid = v / 1000 % 1000, lo = v % 1000;
    std::memcpy(o, kDigitTriples.d[lo].data(), sizeof(int32_t) * 3);
    std::memcpy(o + 3, kDigitTriples.d[mid].data(), sizeof(int32_t) * 3);
    std::memcpy(o + 6, kDigitTriples.d[hi].data(), sizeof(int32_t) * 3);
}

inline uint32_t pack_nine(const int32_t* d) {
    uint32_t lo = 0, hi = 0;
    for (int j = 4; j >= 0; --j) lo = lo * 10 + static_cast<uint32_t>(d[j]);
    for (int j = 8; j >= 5; --j) hi = hi * 10 + static_cast<uint32_t>(d[j]);
    return hi * 100000 + lo;
}

}  // namespace words
}  // namespace talvex::kernel
