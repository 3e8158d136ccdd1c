// Long products by a number-theoretic transform modulo three primes.
#include <algorithm>
#include <bit>
#include <memory>
#include <type_traits>

#include "kernel/words.h"

namespace talvex::kernel::words {
namespace {

// The transform works modulo three primes p = c 2^e + 1 below 2^31 with 2^24 dividing p - 1,
// in Montgomery form (R = 2^32). Each coefficient of the product, sum a[i] b[k-i], is below
// n B^2 < 2^24 2^64, and the primes' product exceeds 2^92, so the three residues determine it
// exactly (Garner's reconstruction); the carries in base B then follow as in the column sums.
class Mont {
public:
    explicit Mont(uint32_t p) : p_(p) {
        uint32_t inv = p;  // Newton's iteration for p^-1 mod 2^32, doubling the bits each step
        for (int i = 0; i < 4; ++i) inv *= 2 - p * inv;
        neg_inv_ = 0u - inv;
        r2_ = static_cast<uint32_t>((static_cast<u128>(1) << 64) % p);
    }
    uint32_t p() const { return p_; }
    // t / R mod p for t < p R; the sum below is under 2p R < 2^64 since p < 2^31.
    uint32_t reduce(uint64_t t) const {
        const uint32_t m = static_cast<uint32_t>(t) * neg_inv_;
        const uint32_t u = static_cast<uint32_t>((t + uint64_t(m) * p_) >> 32);
        return u >= p_ ? u - p_ : u;
    }
    uint32_t mul(uint32_t a, uint32_t b) const { return reduce(uint64_t(a) * b); }
    uint32_t add(uint32_t a, uint32_t b) const {
        const uint32_t s = a + b;
        return s >= p_ ? s - p_ : s;
    }
    uint32_t sub(uint32_t a, uint32_t b) const { return a >= b ? a - b : a + p_ - b; }
    // Every limb is below 2p, so one subtraction reduces it.
    uint32_t to_mont(uint32_t x) const { return mul(x >= p_ ? x - p_ : x, r2_); }
    uint32_t pow(uint32_t a, uint64_t e) const {
        uint32_t r = to_mont(1);
        for (; e != 0; e >>= 1, a = mul(a, a))
            if (e & 1) r = mul(r, a);
        return r;
    }

private:
    uint32_t p_, neg_inv_, r2_;
};

struct NttPrime {
    uint32_t p, generator;
};
constexpr NttPrime kNttPrimes[3] = {{2013265921u, 31}, {2113929217u, 5}, {2130706433u, 3}};

// The residues of a * b (or a^2) modulo one prime, coefficient k in out[k], for a transform
// length L (a power of two at least an + bn - 1). fb and the twiddle tables are scratch.
[[gnu::always_inline]] inline void ntt_residues_body(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L, bool square,
                                                     const NttPrime& P, uint32_t* fb, uint32_t* tw, uint32_t* itw) {
    const Mont M(P.p);
    // tw[len + j] = w^j for the primitive 2len-th root w, for every level len = 1, 2, .. L/2;
    // itw holds the inverses, w^-j = -w^(len - j).
    const uint32_t root = M.pow(M.to_mont(P.generator), (P.p - 1) / L);
    tw[L / 2] = M.to_mont(1);
    for (size_t j = 1; j < L / 2; ++j) tw[L / 2 + j] = M.mul(tw[L / 2 + j - 1], root);
    for (size_t len = L / 4; len >= 1; len /= 2)
        for (size_t j = 0; j < len; ++j) tw[len + j] = tw[2 * len + 2 * j];
    for (size_t len = 1; len < L; len *= 2) {
        itw[len] = tw[len];
        for (size_t j = 1; j < len; ++j) itw[len + j] = M.sub(0, tw[2 * len - j]);
    }
    // Decimation in frequency: natural order in, bit-reversed order out.
    // The levels of fewer than eight butterflies a block run with their few twiddles held in
    // registers, in loops of a length the compiler knows, and the last level's twiddle is one.
    auto forward = [&](uint32_t* x) {
        size_t len = L / 2;
        for (; len >= 8; len /= 2)
            for (size_t s = 0; s < L; s += 2 * len)
                for (size_t j = 0; j < len; ++j) {
                    const uint32_t u = x[s + j], v = x[s + j + len];
                    x[s + j] = M.add(u, v);
                    x[s + j + len] = M.mul(M.sub(u, v), tw[len + j]);
                }
        auto small = [&](auto width) {
            constexpr size_t n = decltype(width)::value;
            if (L < 2 * n) return;
            uint32_t w[n];
            for (size_t j = 0; j < n; ++j) w[j] = tw[n + j];
            for (size_t s = 0; s < L; s += 2 * n)
                for (size_t j = 0; j < n; ++j) {
                    const uint32_t u = x[s + j], v = x[s + j + n];
                    x[s + j] = M.add(u, v);
                    x[s + j + n] = M.mul(M.sub(u, v), w[j]);
                }
        };
        small(std::integral_constant<size_t, 4>());
        small(std::integral_constant<size_t, 2>());
        for (size_t s = 0; s + 1 < L; s += 2) {
            const uint32_t u = x[s], v = x[s + 1];
            x[s] = M.add(u, v);
            x[s + 1] = M.sub(u, v);
        }
    };
    auto load = [&](uint32_t* x, const Limb* src, size_t n) {
        for (size_t i = 0; i < n; ++i) x[i] = M.to_mont(src[i]);
        std::fill(x + n, x + L, 0);
    };
    load(out, a, an);
    forward(out);
    if (square) {
        for (size_t i = 0; i < L; ++i) out[i] = M.mul(out[i], out[i]);
    } else {
        load(fb, b, bn);
        forward(fb);
        for (size_t i = 0; i < L; ++i) out[i] = M.mul(out[i], fb[i]);
    }
    // Decimation in time with the inverse roots: bit-reversed in, natural out.
    for (size_t s = 0; s + 1 < L; s += 2) {
        const uint32_t u = out[s], v = out[s + 1];
        out[s] = M.add(u, v);
        out[s + 1] = M.sub(u, v);
    }
    auto small = [&](auto width) {
        constexpr size_t n = decltype(width)::value;
        if (L < 2 * n) return;
        uint32_t w[n];
        for (size_t j = 0; j < n; ++j) w[j] = itw[n + j];
        for (size_t s = 0; s < L; s += 2 * n)
            for (size_t j = 0; j < n; ++j) {
                const uint32_t u = out[s + j], v = M.mul(out[s + j + n], w[j]);
                out[s + j] = M.add(u, v);
                out[s + j + n] = M.sub(u, v);
            }
    };
    small(std::integral_constant<size_t, 2>());
    small(std::integral_constant<size_t, 4>());
    for (size_t len = 8; len < L; len *= 2)
        for (size_t s = 0; s < L; s += 2 * len)
            for (size_t j = 0; j < len; ++j) {
                const uint32_t u = out[s + j], v = M.mul(out[s + j + len], itw[len + j]);
                out[s + j] = M.add(u, v);
                out[s + j + len] = M.sub(u, v);
            }
    // Out of Montgomery form and divided by L in one product: (y R)(1/L) / R = y / L.
    const uint32_t inv_len = M.reduce(M.pow(M.to_mont(static_cast<uint32_t>(L)), P.p - 2));
    for (size_t i = 0; i < an + bn - 1; ++i) out[i] = M.mul(out[i], inv_len);
}

// The butterflies vectorise where the processor has AVX2 (eight Montgomery products at once);
// both versions are built and the first call picks the one the processor runs.
void ntt_residues_plain(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L, bool square, const NttPrime& P, uint32_t* fb,
                        uint32_t* tw, uint32_t* itw) {
    ntt_residues_body(out, a, an, b, bn, L, square, P, fb, tw, itw);
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void ntt_residues_avx2(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L, bool square,
                                                       const NttPrime& P, uint32_t* fb, uint32_t* tw, uint32_t* itw) {
    ntt_residues_body(out, a, an, b, bn, L, square, P, fb, tw, itw);
}
bool has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
void ntt_residues_avx2(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L, bool square, const NttPrime& P, uint32_t* fb,
                       uint32_t* tw, uint32_t* itw) {
    ntt_residues_body(out, a, an, b, bn, L, square, P, fb, tw, itw);
}
bool has_avx2() { return false; }
#endif

void ntt_residues(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L, bool square, const NttPrime& P, uint32_t* fb,
                  uint32_t* tw, uint32_t* itw) {
    static const bool avx2 = has_avx2();
    if (avx2)
        ntt_residues_avx2(out, a, an, b, bn, L, square, P, fb, tw, itw);
    else
        ntt_residues_plain(out, a, an, b, bn, L, square, P, fb, tw, itw);
}

}  // namespace

void mul_ntt(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    const size_t n = an + bn - 1;
    const size_t L = std::bit_ceil(n);
    const bool square = a == b && an == bn;
    // Six buffers of L words (three residues, the second operand, two tables), every word
    // written before it is read. A thread keeps its buffers for transforms up to kKeptLength,
    // so that products of one size in a row do not fault fresh pages in each time; longer
    // transforms take buffers of their own.
    constexpr size_t kKeptLength = size_t(1) << 17;
    thread_local std::unique_ptr<uint32_t[]> kept;
    thread_local size_t kept_length = 0;
    std::unique_ptr<uint32_t[]> own;
    uint32_t* work;
    if (L <= kKeptLength) {
        if (kept_length < L) {
            kept.reset(new uint32_t[6 * L]);
            kept_length = L;
        }
        work = kept.get();
    } else {
        own.reset(new uint32_t[6 * L]);
        work = own.get();
    }
    uint32_t* res = work;
    uint32_t *fb = work + 3 * L, *tw = work + 4 * L, *itw = work + 5 * L;
    for (int i = 0; i < 3; ++i) ntt_residues(res + size_t(i) * L, a, an, b, bn, L, square, kNttPrimes[i], fb, tw, itw);

    // Garner: x = v1 + v2 p1 + v3 p1 p2 with v1 < p1, v2 < p2, v3 < p3. The primes grow, so
    // v1 needs no reduction modulo p2 or p3, nor v2 modulo p3. Products with a constant c
    // written in Montgomery form give x c in plain form.
    const uint32_t p1 = kNttPrimes[0].p, p2 = kNttPrimes[1].p, p3 = kNttPrimes[2].p;
    const Mont M2(p2), M3(p3);
    const uint32_t inv_p1_m2 = M2.to_mont(M2.reduce(M2.pow(M2.to_mont(p1), p2 - 2)));
    const uint32_t p1_m3 = M3.to_mont(p1);
    const uint32_t inv_p1p2_m3 = M3.to_mont(M3.reduce(M3.pow(M3.mul(M3.to_mont(p1), M3.to_mont(p2)), p3 - 2)));
    const u128 p1p2 = u128(uint64_t(p1) * p2);
    uint64_t c = 0;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t v1 = res[k], c2 = res[L + k], c3 = res[2 * L + k];
        const uint32_t v2 = M2.mul(M2.sub(c2, v1), inv_p1_m2);
        const uint32_t v3 = M3.mul(M3.sub(c3, M3.add(v1, M3.mul(v2, p1_m3))), inv_p1p2_m3);
        const u128 x = u128(v1 + uint64_t(v2) * p1) + p1p2 * v3 + c;
        r[k] = reduce_column(static_cast<uint64_t>(x >> 64), static_cast<uint64_t>(x), c, D);
    }
    r[n] = static_cast<Limb>(c);
}

}  // namespace talvex::kernel::words
