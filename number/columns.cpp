// The loops over every digit of an operand, which take 32 bytes a step where the processor has
// AVX2.
//
// The range check is the same loop in both forms, compiled for either instruction set.
// Column by column, the carry is a chain through every digit: each column waits for the one
// below it. Where the processor has AVX2, the loops instead take 64 columns at a time: the
// digit sums are formed without carries, eight columns a vector, and each column is then known
// to pass a carry on (its sum is at least the radix), to pass on one it receives (its sum is
// radix - 1), or to stop it. The carries into all 64 columns follow from those two bit masks by
// one addition of machine words, and a second vector pass adds them in. A difference is the
// same with the borrow: a negative column difference makes a borrow, a zero one passes it on.
#include "number/columns.h"

#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TALVEX_COLUMNS_AVX2 1
#endif

namespace talvex::detail {

namespace {

// In unsigned words a digit outside 0..top sets the high bit of d (a negative digit) or of
// top - d (one above top, which wraps), so the high bit of the OR of them all tells: plain
// integer operations, which vectorise, and no signed overflow for any value a caller writes.
inline bool within_loop(const int32_t* d, size_t count, uint32_t top) {
    uint32_t acc = 0;
    for (size_t i = 0; i < count; ++i) {
        const auto u = static_cast<uint32_t>(d[i]);
        acc |= u | (top - u);
    }
    return (acc >> 31) == 0;
}

// Each product d * m (below n^2) splits into a digit of its own column and a carry of at most
// n - 2 into the next, both without a chain: the quotient by n is a multiplication by
// ceil(2^16 / n) and a shift, exact for every product of two digits. The carries are then one
// more operand of a sum.
inline void split_products(int32_t* digit, int32_t* carry, const int32_t* in, int32_t count, int32_t m, int32_t n) {
    const int32_t reciprocal = (65536 + n - 1) / n;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = in[i] * m;
        const int32_t h = (p * reciprocal) >> 16;
        carry[i] = h;
        digit[i] = p - h * n;
    }
}

// The carry runs from column to column as a mask, -1 or 0, the sign of the column's sum less
// the radix: the step from one column to the next is then an addition and a shift.
int32_t add_chain(int32_t* out, const int32_t* in, int32_t len, int32_t n, int32_t carry) {
    int32_t none = carry - 1;  // -1: no carry into the column, 0: a carry of 1
    for (int32_t i = 0; i < len; ++i) {
        const int32_t t = out[i] + in[i] - n + 1 + none;  // sum + carry - n
        none = t >> 31;
        out[i] = t + (none & n);
    }
    return none + 1;
}

int32_t subtract_chain(int32_t* out, const int32_t* in, int32_t len, int32_t n, int32_t borrow) {
    int32_t borrow_mask = -borrow;  // -1: a borrow of 1 from the column
    for (int32_t i = 0; i < len; ++i) {
        const int32_t t = out[i] - in[i] + borrow_mask;
        borrow_mask = t >> 31;
        out[i] = t + (borrow_mask & n);
    }
    return -borrow_mask;
}

#ifdef TALVEX_COLUMNS_AVX2

bool cpu_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool vector_columns() {
    static const bool on = cpu_has_avx2();
    return on;
}

__attribute__((target("avx2"))) void split_products_avx2(int32_t* digit, int32_t* carry, const int32_t* in, int32_t count, int32_t m, int32_t n) {
    split_products(digit, carry, in, count, m, n);
}

__attribute__((target("avx2"))) bool within_avx2(const int32_t* d, size_t count, uint32_t top) { return within_loop(d, count, top); }

// The carries (or borrows) into 64 columns, from the columns that make one (`make`) and those
// that pass on the one they receive (`pass`, disjoint from `make`), with `in` entering the
// lowest column. A carry reaches column j + 1 when column j makes one, or passes on one that
// reached it: adding make << 1 to pass runs every such carry through its block of passing
// columns, and the bits the addition flipped there are the carries received. `in` becomes the
// carry out of the top column.
inline uint64_t carries_in(uint64_t make, uint64_t pass, uint64_t& in) {
    const uint64_t shifted = make << 1;
    const uint64_t x = shifted + pass;
    const uint64_t y = x + in;
    in = (make >> 63) | static_cast<uint64_t>(x < shifted) | static_cast<uint64_t>(y < x);
    return y ^ pass;
}

// One bit a lane, from the lanes' sign bits.
__attribute__((target("avx2"))) inline uint64_t mask_bits(__m256i m) { return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(m))); }

template <bool Add>
__attribute__((target("avx2"))) int32_t columns_avx2(int32_t* out, const int32_t* in, int32_t len, int32_t n) {
    const __m256i radix = _mm256_set1_epi32(n);
    // A sum passes a carry on at radix - 1 and makes one above it; a difference passes a
    // borrow on at 0 and makes one below it.
    const __m256i edge = Add ? _mm256_set1_epi32(n - 1) : _mm256_setzero_si256();
    const __m256i lane_bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    uint64_t carry = 0;
    int32_t i = 0;
    for (; i + 64 <= len; i += 64) {
        uint64_t make = 0, pass = 0;
        for (int v = 0; v < 8; ++v) {
            auto* o = reinterpret_cast<__m256i*>(out + i + 8 * v);
            const __m256i a = _mm256_loadu_si256(o);
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 8 * v));
            const __m256i s = Add ? _mm256_add_epi32(a, b) : _mm256_sub_epi32(a, b);
            _mm256_storeu_si256(o, s);
            make |= mask_bits(Add ? _mm256_cmpgt_epi32(s, edge) : _mm256_cmpgt_epi32(edge, s)) << (8 * v);
            pass |= mask_bits(_mm256_cmpeq_epi32(s, edge)) << (8 * v);
        }
        const uint64_t c = carries_in(make, pass, carry);
        for (int v = 0; v < 8; ++v) {
            auto* o = reinterpret_cast<__m256i*>(out + i + 8 * v);
            const __m256i bits = _mm256_set1_epi32(static_cast<int32_t>((c >> (8 * v)) & 0xFF));
            const __m256i received = _mm256_cmpeq_epi32(_mm256_and_si256(bits, lane_bit), lane_bit);  // -1 or 0
            __m256i s = _mm256_loadu_si256(o);
            if constexpr (Add) {
                s = _mm256_sub_epi32(s, received);
                s = _mm256_sub_epi32(s, _mm256_and_si256(_mm256_cmpgt_epi32(s, edge), radix));
            } else {
                s = _mm256_add_epi32(s, received);
                s = _mm256_add_epi32(s, _mm256_and_si256(_mm256_cmpgt_epi32(edge, s), radix));
            }
            _mm256_storeu_si256(o, s);
        }
    }
    const auto rest = static_cast<int32_t>(carry);
    return Add ? add_chain(out + i, in + i, len - i, n, rest) : subtract_chain(out + i, in + i, len - i, n, rest);
}

#endif

}  // namespace

bool digits_within(const int32_t* d, size_t count, uint32_t top) {
#ifdef TALVEX_COLUMNS_AVX2
    if (count >= 64 && vector_columns()) return within_avx2(d, count, top);
#endif
    return within_loop(d, count, top);
}

void multiply_by_digit(int32_t* out, const int32_t* in, int32_t count, int32_t m, int32_t n) {
    // The carries of operands up to the common lengths of a series go to a buffer the thread
    // keeps (at most 256 KiB); longer ones to a buffer of their own.
    constexpr int32_t kKept = 1 << 16;
    thread_local std::vector<int32_t> kept;
    std::vector<int32_t> own;
    std::vector<int32_t>& carries = count <= kKept ? kept : own;
    carries.resize(static_cast<size_t>(count));
#ifdef TALVEX_COLUMNS_AVX2
    if (count >= 64 && vector_columns())
        split_products_avx2(out, carries.data(), in, count, m, n);
    else
#endif
        split_products(out, carries.data(), in, count, m, n);
    out[count] = 0;
    add_columns(out + 1, carries.data(), count, n);  // no carry leaves the top column: it holds at most n - 1
}

int32_t add_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n) {
#ifdef TALVEX_COLUMNS_AVX2
    if (len >= 64 && vector_columns()) return columns_avx2<true>(out, in, len, n);
#endif
    return add_chain(out, in, len, n, 0);
}

int32_t subtract_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n) {
#ifdef TALVEX_COLUMNS_AVX2
    if (len >= 64 && vector_columns()) return columns_avx2<false>(out, in, len, n);
#endif
    return subtract_chain(out, in, len, n, 0);
}

}  // namespace talvex::detail
