// Machine-word number theory: residues modulo an odd number below 2^64 or 2^128 in Montgomery
// form, and the algorithms that run on any such residue ring (strong probable-prime tests,
// the strong Lucas test, Pollard-Brent rho). The big-number ring over the kernel's words
// (theory/integers.cpp) offers the same operations, so each algorithm is written once.
//
// A ring type R provides: a value type R::T; one(), zero(), from(small), add, sub, mul,
// half (x / 2 modulo the odd modulus), eq, is_zero; the algorithms never look inside a T.
// Montgomery form keeps x * 2^w modulo n; sums, differences, halves and equality act on it
// unchanged, and products need one reduction. The gcd of a representative with n is the gcd
// of the value with n, because 2^w is prime to the odd n.
#pragma once

#include <cstdint>
#include <numeric>

namespace talvex::theory {

__extension__ typedef unsigned __int128 u128;

// Residues modulo an odd n < 2^64, represented as x * 2^64 mod n.
class Mont64 {
public:
    using T = uint64_t;
    explicit Mont64(uint64_t n) : n_(n) {
        // Newton's iteration doubles the correct low bits of n^-1 modulo 2^64 on every step.
        uint64_t inv = n;
        for (int i = 0; i < 6; ++i) inv *= 2 - n * inv;
        inv_ = inv;
        r1_ = static_cast<uint64_t>((u128(1) << 64) % n);
        r2_ = static_cast<uint64_t>((u128(r1_) << 64) % n);
    }
    uint64_t modulus() const { return n_; }
    T one() const { return r1_; }
    T zero() const { return 0; }
    T from(uint64_t v) const { return mul(v % n_, r2_); }
    uint64_t value(T x) const { return reduce(x); }
    T add(T a, T b) const {
        const uint64_t s = a + b;
        return (s < a || s >= n_) ? s - n_ : s;
    }
    T sub(T a, T b) const { return a >= b ? a - b : a - b + n_; }
    T mul(T a, T b) const { return redc(u128(a) * b); }
    T half(T a) const {
        if ((a & 1) == 0) return a >> 1;
        // (a + n) / 2 without the carry out of 64 bits.
        return (a >> 1) + (n_ >> 1) + 1;
    }
    bool eq(T a, T b) const { return a == b; }
    bool is_zero(T a) const { return a == 0; }
    // gcd(value, n) for a representative.
    uint64_t gcd_n(T a) const { return std::gcd(a, n_); }

private:
    // t / 2^64 mod n for t < n * 2^64: the low word of t - m n is zero for m = t n^-1, so the
    // quotient is the difference of the high words, corrected into [0, n).
    T redc(u128 t) const {
        const uint64_t m = static_cast<uint64_t>(t) * inv_;
        const uint64_t mh = static_cast<uint64_t>((u128(m) * n_) >> 64);
        const uint64_t th = static_cast<uint64_t>(t >> 64);
        return th >= mh ? th - mh : th - mh + n_;
    }
    uint64_t reduce(T x) const { return redc(x); }
    uint64_t n_, inv_, r1_, r2_;
};

// Residues modulo an odd n < 2^128, represented as x * 2^128 mod n, with products of two
// 64-bit halves reduced word by word (Montgomery's interleaved reduction).
class Mont128 {
public:
    using T = u128;
    explicit Mont128(u128 n) : n_(n), n0_(static_cast<uint64_t>(n)), n1_(static_cast<uint64_t>(n >> 64)) {
        uint64_t inv = n0_;
        for (int i = 0; i < 6; ++i) inv *= 2 - n0_ * inv;
        ninv_ = 0 - inv;  // -n^-1 modulo 2^64
        // 2^128 mod n, then 2^256 mod n by 128 doublings.
        r1_ = (0 - n) % n;
        u128 r = r1_;
        for (int i = 0; i < 128; ++i) r = add(r, r);
        r2_ = r;
    }
    u128 modulus() const { return n_; }
    T one() const { return r1_; }
    T zero() const { return 0; }
    T from(u128 v) const { return mul(v % n_, r2_); }
    u128 value(T x) const { return mul(x, 1); }
    T add(T a, T b) const {
        const u128 s = a + b;
        return (s < a || s >= n_) ? s - n_ : s;
    }
    T sub(T a, T b) const { return a >= b ? a - b : a - b + n_; }
    T half(T a) const {
        if ((a & 1) == 0) return a >> 1;
        return (a >> 1) + (n_ >> 1) + 1;
    }
    bool eq(T a, T b) const { return a == b; }
    bool is_zero(T a) const { return a == 0; }
    T mul(T a, T b) const {
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        uint64_t t0, t1, t2;
        // Round 0: t = a * b0, then add m n with the low word cancelling, shift one word.
        u128 p = u128(a0) * b0;
        t0 = static_cast<uint64_t>(p);
        p = u128(a1) * b0 + (p >> 64);
        t1 = static_cast<uint64_t>(p);
        t2 = static_cast<uint64_t>(p >> 64);
        uint64_t m = t0 * ninv_;
        p = u128(m) * n0_ + t0;
        p = u128(m) * n1_ + t1 + (p >> 64);
        t0 = static_cast<uint64_t>(p);
        p = u128(t2) + (p >> 64);
        t1 = static_cast<uint64_t>(p);
        t2 = static_cast<uint64_t>(p >> 64);
        // Round 1: t += a * b1, reduce again.
        p = u128(a0) * b1 + t0;
        t0 = static_cast<uint64_t>(p);
        p = u128(a1) * b1 + t1 + (p >> 64);
        t1 = static_cast<uint64_t>(p);
        // The sum may reach a fourth word here (n near 2^128); it falls back below 2n after
        // the shift.
        const u128 top = u128(t2) + (p >> 64);
        t2 = static_cast<uint64_t>(top);
        const uint64_t t3 = static_cast<uint64_t>(top >> 64);
        m = t0 * ninv_;
        p = u128(m) * n0_ + t0;
        p = u128(m) * n1_ + t1 + (p >> 64);
        t0 = static_cast<uint64_t>(p);
        p = u128(t2) + (p >> 64);
        t1 = static_cast<uint64_t>(p);
        t2 = static_cast<uint64_t>(p >> 64) + t3;
        // The result is below 2n: at most one subtraction, with the third word as its carry.
        const u128 r = (u128(t1) << 64) | t0;
        if (t2 != 0 || r >= n_) return r - n_;
        return r;
    }
    u128 gcd_n(T a) const { return gcd128(a, n_); }

    static u128 gcd128(u128 a, u128 b) {
        while (b != 0) {
            if ((a >> 64) == 0 && (b >> 64) == 0) return std::gcd(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
            const u128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

private:
    u128 n_;
    uint64_t n0_, n1_, ninv_;
    u128 r1_, r2_;
};

// x^e in the ring, e given by its bits from a callable (bit count, bit(i)).
template <class R, class Bits>
typename R::T ring_pow(const R& ring, typename R::T x, const Bits& bits) {
    typename R::T r = ring.one();
    for (int64_t i = bits.count() - 1; i >= 0; --i) {
        r = ring.mul(r, r);
        if (bits.bit(static_cast<uint64_t>(i))) r = ring.mul(r, x);
    }
    return r;
}

// The bits of an unsigned machine word.
template <class U>
struct WordBits {
    U v;
    int64_t count() const {
        int64_t c = 0;
        for (U t = v; t != 0; t >>= 1) ++c;
        return c;
    }
    bool bit(uint64_t i) const { return ((v >> i) & 1) != 0; }
};

// The strong probable-prime test to base a (a in ring form, not zero): n - 1 = d 2^s with d
// odd, and a^d = 1 or a^(d 2^r) = -1 for some r < s.
template <class R, class Bits>
bool strong_probable_prime(const R& ring, typename R::T a, const Bits& d, int s) {
    const typename R::T one = ring.one(), minus_one = ring.sub(ring.zero(), one);
    typename R::T x = ring_pow(ring, a, d);
    if (ring.eq(x, one) || ring.eq(x, minus_one)) return true;
    for (int r = 1; r < s; ++r) {
        x = ring.mul(x, x);
        if (ring.eq(x, minus_one)) return true;
        if (ring.eq(x, one)) return false;
    }
    return false;
}

// The strong Lucas probable-prime test with Selfridge's parameters P = 1, Q = (1 - D) / 4,
// for the D found by the caller (Jacobi symbol (D/n) = -1): n + 1 = d 2^s with d odd, and
// U_d = 0 or V_(d 2^r) = 0 for some r < s. The sequences climb the bits of d by
// U_2k = U_k V_k, V_2k = V_k^2 - 2 Q^k and U_(k+1) = (U_k + V_k) / 2, V_(k+1) = (D U_k + V_k) / 2.
template <class R, class Bits>
bool strong_lucas_probable_prime(const R& ring, int64_t D, const Bits& d, int s) {
    using T = typename R::T;
    auto small = [&ring](int64_t v) {
        const T m = ring.from(static_cast<uint64_t>(v < 0 ? -v : v));
        return v < 0 ? ring.sub(ring.zero(), m) : m;
    };
    const T Dr = small(D), Q = small((1 - D) / 4);
    T U = ring.one(), V = ring.one(), Qk = Q;
    for (int64_t i = d.count() - 2; i >= 0; --i) {
        U = ring.mul(U, V);
        V = ring.sub(ring.mul(V, V), ring.add(Qk, Qk));
        Qk = ring.mul(Qk, Qk);
        if (d.bit(static_cast<uint64_t>(i))) {
            const T u = ring.half(ring.add(U, V));
            V = ring.half(ring.add(ring.mul(Dr, U), V));
            U = u;
            Qk = ring.mul(Qk, Q);
        }
    }
    if (ring.is_zero(U) || ring.is_zero(V)) return true;
    for (int r = 1; r < s; ++r) {
        V = ring.sub(ring.mul(V, V), ring.add(Qk, Qk));
        if (ring.is_zero(V)) return true;
        Qk = ring.mul(Qk, Qk);
    }
    return false;
}

// The Jacobi symbol (a/m) for an odd m > 0.
inline int jacobi(uint64_t a, uint64_t m) {
    int t = 1;
    a %= m;
    while (a != 0) {
        while ((a & 1) == 0) {
            a >>= 1;
            const uint64_t r = m & 7;
            if (r == 3 || r == 5) t = -t;
        }
        const uint64_t tmp = a;
        a = m;
        m = tmp;
        if ((a & 3) == 3 && (m & 3) == 3) t = -t;
        a %= m;
    }
    return m == 1 ? t : 0;
}

// Selfridge's D for n (odd, not a square): the first of 5, -7, 9, -11, ... with (D/n) = -1.
// mod_small(k) gives n mod k; n mod 4 decides the sign of (-1/n) and the reciprocity.
// Returns 0 when some |D| shares a factor with n (then n is composite unless n = |D|, which
// the caller's trial division has ruled out).
template <class ModSmall>
int64_t selfridge_d(const ModSmall& mod_small) {
    const uint64_t n4 = mod_small(4);
    for (int64_t D = 5;; D = D > 0 ? -(D + 2) : -D + 2) {
        const uint64_t a = static_cast<uint64_t>(D < 0 ? -D : D);
        // (a/n) = (n/a) (-1)^((a-1)/2 (n-1)/2) for odd a, n; (-1/n) = (-1)^((n-1)/2).
        int j = jacobi(mod_small(a), a);
        if (j == 0) return 0;
        if ((a & 3) == 3 && n4 == 3) j = -j;
        if (D < 0 && n4 == 3) j = -j;
        if (j == -1) return D;
    }
}

// One run of Brent's variant of Pollard's rho with x -> x^2 + c, multiplying 128 differences
// before each gcd and backing up one step at a time when a batch overshoots. Returns a
// divisor of n: a proper one on success, n itself when this c fails. G(t) is gcd(t, n).
// With `limit` set, the run gives up (returning 1) once the cycle search passes that many
// steps.
template <class R, class Gcd, class IsOne, class IsN>
auto brent_rho(const R& ring, typename R::T c, typename R::T start, const Gcd& G, const IsOne& is_one, const IsN& is_n, uint64_t limit = 0)
    -> decltype(G(start)) {
    using T = typename R::T;
    auto f = [&](T v) { return ring.add(ring.mul(v, v), c); };
    auto dist = [&](T a, T b) { return ring.sub(a, b); };
    constexpr uint64_t kBatch = 128;
    T y = start, x = start, ys = start, q = ring.one();
    auto g = G(ring.one());
    for (uint64_t r = 1;; r <<= 1) {
        if (limit != 0 && r > limit) return G(ring.one());
        x = y;
        for (uint64_t i = 0; i < r; ++i) y = f(y);
        for (uint64_t k = 0; k < r; k += kBatch) {
            ys = y;
            const uint64_t steps = r - k < kBatch ? r - k : kBatch;
            for (uint64_t i = 0; i < steps; ++i) {
                y = f(y);
                q = ring.mul(q, dist(x, y));
            }
            g = G(q);
            if (!is_one(g)) break;
        }
        if (!is_one(g)) break;
    }
    if (is_n(g)) {
        do {
            ys = f(ys);
            g = G(dist(x, ys));
        } while (is_one(g));
    }
    return g;
}

// ---- The elliptic curve method, on Montgomery curves B y^2 = x^3 + A x^2 + x in the
// coordinates X:Z, with Suyama's parametrisation by sigma (group order divisible by 12).
// (A + 2) / 4 is kept as the fraction a / b, so no inverse modulo n is needed: the doubling
// formulas scale X and Z alike by b.

template <class T>
struct CurvePoint {
    T X, Z;
};

template <class R>
class Curve {
public:
    using T = typename R::T;
    using P = CurvePoint<T>;
    Curve(const R& ring, T a, T b) : r_(ring), a_(a), b_(b) {}
    P dbl(const P& p) const {
        const T s = r_.add(p.X, p.Z), d = r_.sub(p.X, p.Z);
        const T ss = r_.mul(s, s), dd = r_.mul(d, d);
        const T t = r_.sub(ss, dd);  // 4 X Z
        const T bdd = r_.mul(b_, dd);
        return {r_.mul(bdd, ss), r_.mul(t, r_.add(bdd, r_.mul(a_, t)))};
    }
    // p + q from p, q and their difference.
    P add(const P& p, const P& q, const P& diff) const {
        const T u = r_.mul(r_.sub(p.X, p.Z), r_.add(q.X, q.Z));
        const T v = r_.mul(r_.add(p.X, p.Z), r_.sub(q.X, q.Z));
        const T s = r_.add(u, v), d = r_.sub(u, v);
        return {r_.mul(diff.Z, r_.mul(s, s)), r_.mul(diff.X, r_.mul(d, d))};
    }
    // k p for k >= 1 by Montgomery's ladder.
    P times(const P& p, uint64_t k) const {
        if (k == 1) return p;
        P r0 = p, r1 = dbl(p);
        for (int i = 62 - __builtin_clzll(k); i >= 0; --i) {
            if ((k >> i) & 1) {
                r0 = add(r1, r0, p);
                r1 = dbl(r1);
            } else {
                r1 = add(r1, r0, p);
                r0 = dbl(r0);
            }
        }
        return r0;
    }

private:
    const R& r_;
    T a_, b_;
};

// One curve of the elliptic curve method: stage 1 multiplies the start point by every prime
// power up to B1, stage 2 catches one further prime q in (B1, B2] by the pairing
// q = m D +- j (D = 210, j prime to D), multiplying the cross terms X_mD Z_j - X_j Z_mD.
// is_prime_small(q) answers for q <= B2. Returns a divisor of n: proper on success, 1 or n
// when this curve fails.
template <class R, class Gcd, class IsOne, class SmallPrime>
auto ecm_curve(const R& ring, uint64_t sigma, uint64_t B1, uint64_t B2, const Gcd& G, const IsOne& is_one, const SmallPrime& is_prime_small)
    -> decltype(G(ring.one())) {
    using T = typename R::T;
    using P = CurvePoint<T>;
    const T sg = ring.from(sigma);
    const T u = ring.sub(ring.mul(sg, sg), ring.from(5)), v = ring.mul(ring.from(4), sg);
    const T u3 = ring.mul(ring.mul(u, u), u), v3 = ring.mul(ring.mul(v, v), v);
    const T vu = ring.sub(v, u);
    const T a = ring.mul(ring.mul(ring.mul(vu, vu), vu), ring.add(ring.mul(ring.from(3), u), v));
    const T b = ring.mul(ring.mul(ring.from(16), u3), v);
    const Curve<R> curve(ring, a, b);
    P p{u3, v3};
    for (uint64_t q = 2; q <= B1; ++q) {
        if (!is_prime_small(q)) continue;
        uint64_t e = q;
        while (e <= B1 / q) e *= q;
        p = curve.times(p, e);
    }
    auto g = G(p.Z);
    if (!is_one(g)) return g;

    constexpr uint64_t D = 210, kHalf = D / 2;
    // Odd multiples j p for j < D / 2, kept where j is prime to D.
    P baby[kHalf / 2 + 1];
    bool keep[kHalf / 2 + 1] = {};
    const P p2 = curve.dbl(p);
    baby[0] = p;
    baby[1] = curve.add(p2, p, p);
    for (uint64_t j = 5; j < kHalf; j += 2) baby[j / 2] = curve.add(baby[j / 2 - 1], p2, baby[j / 2 - 2]);
    for (uint64_t j = 1; j < kHalf; j += 2) keep[j / 2] = j % 3 != 0 && j % 5 != 0 && j % 7 != 0;
    const P step = curve.times(p, D);
    uint64_t m = B1 / D < 2 ? 2 : B1 / D;
    P prev = curve.times(p, (m - 1) * D), cur = curve.times(p, m * D);
    T acc = ring.one();
    for (; (m - 1) * D <= B2; ++m) {
        for (uint64_t j = 1; j < kHalf; j += 2) {
            if (!keep[j / 2]) continue;
            const uint64_t lo = m * D - j, hi = m * D + j;
            if ((lo > B1 && lo <= B2 && is_prime_small(lo)) || (hi > B1 && hi <= B2 && is_prime_small(hi)))
                acc = ring.mul(acc, ring.sub(ring.mul(cur.X, baby[j / 2].Z), ring.mul(baby[j / 2].X, cur.Z)));
        }
        const P next = curve.add(cur, step, prev);
        prev = cur;
        cur = next;
    }
    return G(acc);
}

}  // namespace talvex::theory
