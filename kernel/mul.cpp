// Products of natural numbers: column sums for short operands, Karatsuba above a crossover,
// and for long ones the transform of kernel/ntt.cpp.
#include <algorithm>
#include <atomic>

#include "kernel/words.h"

namespace talvex::kernel {
namespace words {

namespace {

// Each column is summed in 128 bits (products of two limbs are below 2^64) and reduced once,
// so there is one pair of reciprocal divisions per column rather than one per product.
//
// Below 2^30, sixteen products of two limbs sum to less than 2^64, so the column runs in blocks
// of sixteen summed in one word; the other operand is copied reversed so that both run
// forward. That covers radix 10 and the powers of two but 2; the other bases take the plain
// loop. Where the processor multiplies four words at once (AVX2) the compilers vectorise a
// block; with the two-word multiplications of plain x86-64 a vector block is slower than
// single products, so there the block is written for unrolling. Both versions are built, and
// the first call picks the one the processor runs.
constexpr size_t kReversedMax = 512;

inline bool blocks_fit(const Divider& D, size_t n) { return D.d <= (uint64_t(1) << 30) && n <= kReversedMax; }

// lo, hi += x[0..len) . y[0..len).
template <bool kVector>
[[gnu::always_inline]] inline void add_dot(const Limb* x, const Limb* y, size_t len, uint64_t& lo, uint64_t& hi) {
    size_t i = 0;
    if constexpr (kVector) {
        for (; i < len; i += 16) {
            const size_t end = std::min(i + 16, len);  // a length the compiler does not know
            uint64_t s = 0;
            for (size_t j = i; j < end; ++j) s += uint64_t(x[j]) * y[j];
            lo += s;
            hi += lo < s;
        }
    } else {
        for (; i + 16 <= len; i += 16) {
            uint64_t s = 0;
            for (size_t j = 0; j < 16; ++j) s += uint64_t(x[i + j]) * y[i + j];
            lo += s;
            hi += lo < s;
        }
        uint64_t s = 0;
        for (; i < len; ++i) s += uint64_t(x[i]) * y[i];
        lo += s;
        hi += lo < s;
    }
}

template <bool kVector>
[[gnu::always_inline]] inline void mul_blocks(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    Limb rev[kReversedMax];
    for (size_t t = 0; t < bn; ++t) rev[t] = b[bn - 1 - t];
    uint64_t c = 0;
    for (size_t k = 0; k + 1 < an + bn; ++k) {
        // column k: a[i] * b[k - i] = a[i] * rev[i + bn - 1 - k] for ilo <= i <= ihi
        const size_t ilo = k + 1 >= bn ? k + 1 - bn : 0;
        const size_t ihi = std::min(k, an - 1);
        uint64_t lo = c, hi = 0;
        add_dot<kVector>(a + ilo, rev + (ilo + bn - 1 - k), ihi - ilo + 1, lo, hi);
        r[k] = reduce_column(hi, lo, c, D);
    }
    r[an + bn - 1] = static_cast<Limb>(c);
}

// Squares: each cross product a[i] a[j], i < j, is formed once and doubled.
template <bool kVector>
[[gnu::always_inline]] inline void sqr_blocks(Limb* r, const Limb* a, size_t n, const Divider& D) {
    Limb rev[kReversedMax];
    for (size_t t = 0; t < n; ++t) rev[t] = a[n - 1 - t];
    uint64_t c = 0;
    for (size_t k = 0; k + 1 < 2 * n; ++k) {
        // a[k - j] * a[j] = rev[n - 1 - k + j] * a[j] for jlo <= j < k / 2 (rounded up)
        const size_t jlo = k >= n ? k - n + 1 : 0;
        const size_t len = (k + 1) / 2 > jlo ? (k + 1) / 2 - jlo : 0;
        uint64_t lo = 0, hi = 0;
        add_dot<kVector>(a + jlo, rev + (n - 1 - k + jlo), len, lo, hi);
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        if (k % 2 == 0) {
            const uint64_t p = uint64_t(a[k / 2]) * a[k / 2];
            lo += p;
            hi += lo < p;
        }
        lo += c;
        hi += lo < c;
        r[k] = reduce_column(hi, lo, c, D);
    }
    r[2 * n - 1] = static_cast<Limb>(c);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void mul_blocks_avx2(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    mul_blocks<true>(r, a, an, b, bn, D);
}
__attribute__((target("avx2"))) void sqr_blocks_avx2(Limb* r, const Limb* a, size_t n, const Divider& D) { sqr_blocks<true>(r, a, n, D); }
bool cpu_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
void mul_blocks_avx2(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) { mul_blocks<false>(r, a, an, b, bn, D); }
void sqr_blocks_avx2(Limb* r, const Limb* a, size_t n, const Divider& D) { sqr_blocks<false>(r, a, n, D); }
bool cpu_has_avx2() { return false; }
#endif

std::atomic<bool> g_vector_sums{cpu_has_avx2()};
bool vector_sums() { return g_vector_sums.load(std::memory_order_relaxed); }

void mul_basecase(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    if (blocks_fit(D, bn)) {
        if (vector_sums())
            mul_blocks_avx2(r, a, an, b, bn, D);
        else
            mul_blocks<false>(r, a, an, b, bn, D);
        return;
    }
    uint64_t c = 0;
    for (size_t k = 0; k + 1 < an + bn; ++k) {
        const size_t jlo = k >= an ? k - an + 1 : 0;
        const size_t jhi = std::min(k, bn - 1);
        uint64_t lo = c, hi = 0;
        for (size_t j = jlo; j <= jhi; ++j) {
            const uint64_t p = uint64_t(a[k - j]) * b[j];
            lo += p;
            hi += lo < p;
        }
        r[k] = reduce_column(hi, lo, c, D);
    }
    r[an + bn - 1] = static_cast<Limb>(c);
}

void sqr_basecase(Limb* r, const Limb* a, size_t n, const Divider& D) {
    if (blocks_fit(D, n)) {
        if (vector_sums())
            sqr_blocks_avx2(r, a, n, D);
        else
            sqr_blocks<false>(r, a, n, D);
        return;
    }
    uint64_t c = 0;
    for (size_t k = 0; k + 1 < 2 * n; ++k) {
        const size_t jlo = k >= n ? k - n + 1 : 0;
        uint64_t lo = 0, hi = 0;
        for (size_t j = jlo; 2 * j < k; ++j) {
            const uint64_t p = uint64_t(a[k - j]) * a[j];
            lo += p;
            hi += lo < p;
        }
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        if (k % 2 == 0) {
            const uint64_t p = uint64_t(a[k / 2]) * a[k / 2];
            lo += p;
            hi += lo < p;
        }
        lo += c;
        hi += lo < c;
        r[k] = reduce_column(hi, lo, c, D);
    }
    r[2 * n - 1] = static_cast<Limb>(c);
}

// s[0..m] = x[0..m) + y[0..yn), yn <= m.
void add_halves(Limb* s, const Limb* x, size_t m, const Limb* y, size_t yn, Limb B) {
    const Limb c = add_n(s, x, y, yn, B);
    std::copy(x + yn, x + m, s + yn);
    s[m] = add_1(s + yn, m - yn, c, B);
}

size_t trimmed(const Limb* x, size_t n) {
    while (n > 0 && x[n - 1] == 0) --n;
    return n;
}

// a = a1 B^m + a0, b = b1 B^m + b0 with m = ceil(an / 2) < bn:
// a b = a1 b1 B^2m + ((a0 + a1)(b0 + b1) - a0 b0 - a1 b1) B^m + a0 b0.
void karatsuba(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D, Limb* scratch) {
    const Limb B = static_cast<Limb>(D.d);
    const bool square = a == b && an == bn;
    const size_t m = (an + 1) / 2;
    const size_t a1n = an - m, b1n = bn - m;
    mul_into(r, a, m, b, m, D, scratch);
    mul_into(r + 2 * m, a + m, a1n, b + m, b1n, D, scratch);

    Limb* sa = scratch;
    Limb* sb = square ? sa : sa + m + 1;
    Limb* t = sa + 2 * m + 2;
    Limb* next = t + 2 * m + 2;
    add_halves(sa, a, m, a + m, a1n, B);
    if (!square) add_halves(sb, b, m, b + m, b1n, B);
    const size_t san = trimmed(sa, m + 1), sbn = trimmed(sb, m + 1);
    std::fill(t, t + 2 * m + 2, 0);
    if (san > 0 && sbn > 0) {
        if (san >= sbn)
            mul_into(t, sa, san, sb, sbn, D, next);
        else
            mul_into(t, sb, sbn, sa, san, D, next);
    }
    const size_t hn = an + bn - 2 * m;
    Limb c = sub_n(t, t, r, 2 * m, B);
    sub_1(t + 2 * m, 2, c, B);
    c = sub_n(t, t, r + 2 * m, hn, B);
    sub_1(t + hn, 2 * m + 2 - hn, c, B);
    const size_t tn = std::min(2 * m + 2, an + bn - m);
    c = add_n(r + m, r + m, t, tn, B);
    add_1(r + m + tn, an + bn - m - tn, c, B);
}

// A short b against a long a: a in pieces of bn limbs, each product added in place.
void mul_unbalanced(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D, Limb* scratch) {
    const Limb B = static_cast<Limb>(D.d);
    Limb* t = scratch;
    Limb* next = t + 2 * bn;
    mul_into(r, a, bn, b, bn, D, next);
    for (size_t done = bn; done < an;) {
        const size_t len = std::min(bn, an - done);
        mul_into(t, b, bn, a + done, len, D, next);
        const Limb c = add_n(r + done, r + done, t, bn, B);
        std::copy(t + bn, t + bn + len, r + done + bn);
        add_1(r + done + bn, len, c, B);
        done += len;
    }
}

}  // namespace

bool use_vector_sums(bool on) {
    g_vector_sums.store(on && cpu_has_avx2(), std::memory_order_relaxed);
    return vector_sums();
}

// Scratch for one Karatsuba level is 4h + 4 limbs (h = ceil(n / 2)) plus what its largest
// sub-product, of h + 1 limbs, needs; the unbalanced split never needs more.
size_t mul_scratch(size_t an) {
    size_t total = 0;
    while (an >= std::min(kKaratsubaThreshold, kSquareKaratsubaThreshold)) {
        const size_t h = (an + 1) / 2;
        total += 4 * h + 4;
        an = h + 1;
    }
    return total;
}

// The transform takes balanced operands whole; a much longer a goes in pieces, whose short
// transforms cost less than one long one.
void mul_into(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D, Limb* scratch) {
    const bool square = a == b && an == bn;
    if (bn < (square ? kSquareKaratsubaThreshold : kKaratsubaThreshold)) {
        if (square)
            sqr_basecase(r, a, an, D);
        else
            mul_basecase(r, a, an, b, bn, D);
    } else if (bn >= kNttThreshold && an <= 4 * bn && an + bn <= kNttMaxLength) {
        mul_ntt(r, a, an, b, bn, D);
    } else if (bn <= (an + 1) / 2) {
        mul_unbalanced(r, a, an, b, bn, D, scratch);
    } else {
        karatsuba(r, a, an, b, bn, D, scratch);
    }
}

}  // namespace words

Nat mul(const Nat& a, const Nat& b, const Base& b_) {
    if (a.empty() || b.empty()) return {};
    const Nat& x = a.size() >= b.size() ? a : b;
    const Nat& y = a.size() >= b.size() ? b : a;
    Nat r(x.size() + y.size());
    if (y.size() == 1) {  // one limb below the base: one pass, its carry a limb as well
        r.back() = static_cast<Limb>(words::mul_1(r.data(), x.data(), x.size(), y[0], 0, words::Divider(b_.B)));
        words::trim(r);
        return r;
    }
    Nat scratch(words::mul_scratch(x.size()));
    words::mul_into(r.data(), x.data(), x.size(), y.data(), y.size(), words::Divider(b_.B), scratch.data());
    words::trim(r);
    return r;
}

Nat mul_small(const Nat& a, uint32_t m, const Base& b_) {
    if (a.empty() || m == 0) return {};
    Nat r(a.size() + 2);
    uint64_t c = words::mul_1(r.data(), a.data(), a.size(), m, 0, words::Divider(b_.B));
    r[a.size()] = static_cast<Limb>(c % b_.B);
    r[a.size() + 1] = static_cast<Limb>(c / b_.B);
    words::trim(r);
    return r;
}

}  // namespace talvex::kernel
