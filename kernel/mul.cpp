// Products of natural numbers: column sums for short operands, Karatsuba above a crossover,
// and for long ones the transform of kernel/ntt.cpp.
#include <algorithm>
#include <atomic>
#include <vector>

#include "kernel/words.h"

namespace talvex::kernel {
namespace words {

namespace {

// The column sums run on pairs of limbs: words of base W = B^2 (below 2^64), whose products
// of 128 bits are formed by one machine multiplication each, a quarter of the products of
// single limbs, and each column is reduced once, by one division of the invariant W. Where B
// is at most 2^30 (radix 10 and the powers of two but 2), W is at most 2^60, and 256 products
// and the carry fit 128 bits; the other bases count the overflows of the column in a third
// word. Columns are at most kPairedMax words long. Pairing and unpairing are one pass each; the
// operands are copied paired (the second reversed, so that both run forward), and four partial
// sums keep four multiplications in flight.
constexpr size_t kPairedMax = 255;

inline bool pairs_fit(size_t n) { return (n + 1) / 2 <= kPairedMax; }

std::atomic<bool> g_paired_sums{true};
bool paired_sums() { return g_paired_sums.load(std::memory_order_relaxed); }

// The words of base B^2 of x[0..n): w[i] = x[2i] + B x[2i+1], the top one perhaps a single limb.
inline size_t pair_up(uint64_t* w, const Limb* x, size_t n, uint64_t B) {
    const size_t wn = (n + 1) / 2;
    for (size_t i = 0; i + 1 < wn; ++i) w[i] = x[2 * i] + B * x[2 * i + 1];
    w[wn - 1] = n % 2 != 0 ? x[n - 1] : x[n - 2] + B * x[n - 1];
    return wn;
}

// r[0..n) from words rw of base B^2; the words above n limbs are zero.
inline void unpair(Limb* r, const uint64_t* rw, size_t n, const Divider& D) {
    for (size_t k = 0; 2 * k < n; ++k) {
        uint64_t lo;
        const uint64_t hi = D.divrem(rw[k], lo);
        r[2 * k] = static_cast<Limb>(lo);
        if (2 * k + 1 < n) r[2 * k + 1] = static_cast<Limb>(hi);
    }
}

// A column sum: top 2^128 + lo, with top always zero in the two-word case.
template <bool kThree>
struct Column {
    u128 lo = 0;
    uint64_t top = 0;
    void add(u128 x) {
        lo += x;
        if constexpr (kThree) top += lo < x;
    }
    void add(const Column& x) {
        add(x.lo);
        top += x.top;
    }
};

// The column sum of x[0..len) . y[0..len).
template <bool kThree>
[[gnu::always_inline]] inline Column<kThree> dot_wide(const uint64_t* x, const uint64_t* y, size_t len) {
    Column<kThree> s0, s1, s2, s3;
    size_t i = 0;
    for (; i + 4 <= len; i += 4) {
        s0.add(u128(x[i]) * y[i]);
        s1.add(u128(x[i + 1]) * y[i + 1]);
        s2.add(u128(x[i + 2]) * y[i + 2]);
        s3.add(u128(x[i + 3]) * y[i + 3]);
    }
    for (; i < len; ++i) s0.add(u128(x[i]) * y[i]);
    s0.add(s1);
    s2.add(s3);
    s0.add(s2);
    return s0;
}

// The paired copies of a long a (b is short) go to the heap.
class PairBuffer {
public:
    explicit PairBuffer(size_t words) : p_(words <= kStack ? stack_ : (heap_.resize(words), heap_.data())) {}
    uint64_t* get() { return p_; }

private:
    static constexpr size_t kStack = 4 * kPairedMax + 4;
    uint64_t stack_[kStack];
    std::vector<uint64_t> heap_;
    uint64_t* p_;
};

template <bool kThree>
void mul_paired(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    PairBuffer buf(2 * an + 2 * bn + 8);
    uint64_t* wa = buf.get();
    uint64_t* rev = wa + an / 2 + 2;
    uint64_t* rw = rev + bn / 2 + 2;
    const size_t wan = pair_up(wa, a, an, D.d);
    const size_t wbn = pair_up(rw, b, bn, D.d);
    for (size_t t = 0; t < wbn; ++t) rev[t] = rw[wbn - 1 - t];
    const WideDivider W(D.d * D.d);
    u128 c = 0;
    for (size_t k = 0; k + 1 < wan + wbn; ++k) {
        // column k: wa[i] * wb[k - i] = wa[i] * rev[i + wbn - 1 - k] for ilo <= i <= ihi
        const size_t ilo = k + 1 >= wbn ? k + 1 - wbn : 0;
        const size_t ihi = std::min(k, wan - 1);
        Column<kThree> s = dot_wide<kThree>(wa + ilo, rev + (ilo + wbn - 1 - k), ihi - ilo + 1);
        s.add(c);
        rw[k] = W.divrem(s.top, s.lo, c);
    }
    rw[wan + wbn - 1] = static_cast<uint64_t>(c);
    unpair(r, rw, an + bn, D);
}

// Squares: each cross product w[i] w[j], i < j, is formed once and doubled.
template <bool kThree>
void sqr_paired(Limb* r, const Limb* a, size_t n, const Divider& D) {
    uint64_t w[kPairedMax + 1], rev[kPairedMax + 1], rw[2 * kPairedMax + 2];
    const size_t wn = pair_up(w, a, n, D.d);
    for (size_t t = 0; t < wn; ++t) rev[t] = w[wn - 1 - t];
    const WideDivider W(D.d * D.d);
    u128 c = 0;
    for (size_t k = 0; k + 1 < 2 * wn; ++k) {
        // w[k - j] * w[j] = rev[wn - 1 - k + j] * w[j] for jlo <= j < k / 2 (rounded up)
        const size_t jlo = k >= wn ? k - wn + 1 : 0;
        const size_t len = (k + 1) / 2 > jlo ? (k + 1) / 2 - jlo : 0;
        Column<kThree> s = dot_wide<kThree>(w + jlo, rev + (wn - 1 - k + jlo), len);
        s.top = (s.top << 1) | static_cast<uint64_t>(s.lo >> 127);
        s.lo <<= 1;
        if (k % 2 == 0) s.add(u128(w[k / 2]) * w[k / 2]);
        s.add(c);
        rw[k] = W.divrem(s.top, s.lo, c);
    }
    rw[2 * wn - 1] = static_cast<uint64_t>(c);
    unpair(r, rw, 2 * n, D);
}

void mul_basecase(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    if (pairs_fit(bn) && paired_sums()) {
        if (two_word_columns(D.d))
            mul_paired<false>(r, a, an, b, bn, D);
        else
            mul_paired<true>(r, a, an, b, bn, D);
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
    if (pairs_fit(n) && paired_sums()) {
        if (two_word_columns(D.d))
            sqr_paired<false>(r, a, n, D);
        else
            sqr_paired<true>(r, a, n, D);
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
    g_paired_sums.store(on, std::memory_order_relaxed);
    return on;
}

// Scratch for one Karatsuba level is 4h + 4 limbs (h = ceil(n / 2)) plus what its largest
// sub-product, of h + 1 limbs, needs; the unbalanced split never needs more.
size_t mul_scratch(size_t an) {
    size_t total = 0;
    const size_t least =
        std::min({kKaratsubaThreshold, kSquareKaratsubaThreshold, kLargeBaseKaratsubaThreshold, kLargeBaseSquareKaratsubaThreshold});
    while (an >= least) {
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
    const bool paired = two_word_columns(D.d);
    const size_t karatsuba_from = paired ? (square ? kSquareKaratsubaThreshold : kKaratsubaThreshold)
                                         : (square ? kLargeBaseSquareKaratsubaThreshold : kLargeBaseKaratsubaThreshold);
    if (bn < karatsuba_from) {
        if (square)
            sqr_basecase(r, a, an, D);
        else
            mul_basecase(r, a, an, b, bn, D);
    } else if (bn >= (paired ? kNttThreshold : kLargeBaseNttThreshold) && an <= 4 * bn && an + bn <= kNttMaxLength) {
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
