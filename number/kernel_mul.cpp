// Products of natural numbers: column sums for short operands, Karatsuba above a crossover,
// and a number-theoretic transform modulo three primes for long ones.
#include <algorithm>
#include <bit>
#include <vector>

#include "number/kernel.h"

namespace talvex::kernel {
namespace detail {

// Crossovers measured with a throwaway timing program (AMD EPYC, g++ 12 -O3, radix 10, best of
// several runs on a shared machine), sweeping each constant while multiplying long operands:
// - Karatsuba: products of 300 limbs take 46.3 us with 32, 40.4 us with 48, 41.6 us with 64,
//   55.4 us with 96; of 1112 limbs 553 us with 32, 439 us with 48 to 96.
// - Karatsuba for squares: 300 limbs 34.2 us with 32, 27.7 us with 48, 26.8 us with 80 and
//   96; 1112 limbs 461 us with 32, 330 us with 48, 270 us with 80 to 128.
// - the transform against Karatsuba, balanced products: 1400 limbs 488 us against 533 us
//   (-O2: 677 against 547), 2000 limbs 571 against 951 us (-O2: 767 against 980). Its cost
//   steps at every power of two of the product length.
const size_t kKaratsubaThreshold = 48;
const size_t kSquareKaratsubaThreshold = 80;
const size_t kNttThreshold = 1600;
const size_t kNttMaxLength = size_t(1) << 24;

namespace {

// Splits the column sum hi * 2^64 + lo into the limb it leaves (returned) and the carry
// (in c). The carry stays below 2^64 because the sum is below n * B^2 for n < 2^31 columns.
inline Limb reduce(uint64_t hi, uint64_t lo, uint64_t& c, const Divider& D) {
    uint64_t r1, r0;
    const uint64_t q1 = D.divrem((hi << 32) | (lo >> 32), r1);
    const uint64_t q0 = D.divrem((r1 << 32) | (lo & 0xffffffffu), r0);
    c = (q1 << 32) + q0;
    return static_cast<Limb>(r0);
}

// Each column is summed in 128 bits (products of two limbs are below 2^64) and reduced once,
// so there is one pair of reciprocal divisions per column rather than one per product.
void mul_basecase(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn,
                  const Divider& D) {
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
        r[k] = reduce(hi, lo, c, D);
    }
    r[an + bn - 1] = static_cast<Limb>(c);
}

// Squares: each cross product a[i] a[j], i < j, is formed once and doubled.
void sqr_basecase(Limb* r, const Limb* a, size_t n, const Divider& D) {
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
        r[k] = reduce(hi, lo, c, D);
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
void karatsuba(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D,
               Limb* scratch) {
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
void ntt_residues(uint32_t* out, const Limb* a, size_t an, const Limb* b, size_t bn, size_t L,
                  bool square, const NttPrime& P, std::vector<uint32_t>& fb,
                  std::vector<uint32_t>& tw, std::vector<uint32_t>& itw) {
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
    auto forward = [&](uint32_t* x) {
        for (size_t len = L / 2; len >= 1; len /= 2)
            for (size_t s = 0; s < L; s += 2 * len)
                for (size_t j = 0; j < len; ++j) {
                    const uint32_t u = x[s + j], v = x[s + j + len];
                    x[s + j] = M.add(u, v);
                    x[s + j + len] = M.mul(M.sub(u, v), tw[len + j]);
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
        load(fb.data(), b, bn);
        forward(fb.data());
        for (size_t i = 0; i < L; ++i) out[i] = M.mul(out[i], fb[i]);
    }
    // Decimation in time with the inverse roots: bit-reversed in, natural out.
    for (size_t len = 1; len < L; len *= 2)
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

void mul_ntt(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D) {
    const size_t n = an + bn - 1;
    const size_t L = std::bit_ceil(n);
    const bool square = a == b && an == bn;
    std::vector<uint32_t> res(3 * L), fb(square ? 0 : L), tw(L), itw(L);
    for (int i = 0; i < 3; ++i)
        ntt_residues(res.data() + size_t(i) * L, a, an, b, bn, L, square, kNttPrimes[i], fb, tw, itw);

    // Garner: x = v1 + v2 p1 + v3 p1 p2 with v1 < p1, v2 < p2, v3 < p3. The primes grow, so
    // v1 needs no reduction modulo p2 or p3, nor v2 modulo p3. Products with a constant c
    // written in Montgomery form give x c in plain form.
    const uint32_t p1 = kNttPrimes[0].p, p2 = kNttPrimes[1].p, p3 = kNttPrimes[2].p;
    const Mont M2(p2), M3(p3);
    const uint32_t inv_p1_m2 = M2.to_mont(M2.reduce(M2.pow(M2.to_mont(p1), p2 - 2)));
    const uint32_t p1_m3 = M3.to_mont(p1);
    const uint32_t inv_p1p2_m3 =
        M3.to_mont(M3.reduce(M3.pow(M3.mul(M3.to_mont(p1), M3.to_mont(p2)), p3 - 2)));
    const u128 p1p2 = u128(uint64_t(p1) * p2);
    uint64_t c = 0;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t v1 = res[k], c2 = res[L + k], c3 = res[2 * L + k];
        const uint32_t v2 = M2.mul(M2.sub(c2, v1), inv_p1_m2);
        const uint32_t v3 = M3.mul(M3.sub(c3, M3.add(v1, M3.mul(v2, p1_m3))), inv_p1p2_m3);
        const u128 x = u128(v1 + uint64_t(v2) * p1) + p1p2 * v3 + c;
        r[k] = reduce(static_cast<uint64_t>(x >> 64), static_cast<uint64_t>(x), c, D);
    }
    r[n] = static_cast<Limb>(c);
}

// A short b against a long a: a in pieces of bn limbs, each product added in place.
void mul_unbalanced(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn,
                    const Divider& D, Limb* scratch) {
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
void mul_into(Limb* r, const Limb* a, size_t an, const Limb* b, size_t bn, const Divider& D,
              Limb* scratch) {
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

}  // namespace detail

Nat mul(const Nat& a, const Nat& b, const Base& b_) {
    if (a.empty() || b.empty()) return {};
    const Nat& x = a.size() >= b.size() ? a : b;
    const Nat& y = a.size() >= b.size() ? b : a;
    Nat r(x.size() + y.size());
    Nat scratch(detail::mul_scratch(x.size()));
    detail::mul_into(r.data(), x.data(), x.size(), y.data(), y.size(), detail::Divider(b_.B),
                     scratch.data());
    detail::trim(r);
    return r;
}

}  // namespace talvex::kernel
