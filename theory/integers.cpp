// Primality and factorisation of natural numbers: a dispatch on size to the word rings of
// theory/words.h, and the kernel's arithmetic as the ring above 2^128.
#include "theory/integers.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "number/packed.h"
#include "number/record.h"
#include "theory/words.h"

namespace talvex::theory {

namespace {

namespace k = kernel;

const k::Base& ten() { return k::base_for(10); }
constexpr uint64_t kLimb = 1000000000u;

// The primes below 1024, sieved at compile time.
constexpr int kSmallBound = 1024;
struct SmallPrimes {
    std::array<uint16_t, 172> p{};
    int count = 0;
};
constexpr SmallPrimes make_small_primes() {
    SmallPrimes s;
    std::array<bool, kSmallBound> composite{};
    for (int i = 2; i < kSmallBound; ++i) {
        if (composite[static_cast<size_t>(i)]) continue;
        s.p[static_cast<size_t>(s.count++)] = static_cast<uint16_t>(i);
        for (int j = i * i; j < kSmallBound; j += i) composite[static_cast<size_t>(j)] = true;
    }
    return s;
}
constexpr SmallPrimes kPrimes = make_small_primes();
static_assert(kPrimes.count == 172 && kPrimes.p[171] == 1021);

// Primes tried by division before the probable-prime tests: enough to settle every number
// below 59^2 and to leave only numbers prime to the Selfridge parameters' first |D| values.
constexpr int kQuickPrimes = 16;  // 2 .. 53
static_assert(kPrimes.p[kQuickPrimes - 1] == 53);

// ---- Conversions between kernel numbers and machine words.

bool fits_u128(const Nat& n, u128& v) {
    if (n.size() > 5) return false;
    u128 acc = 0;
    const u128 max = ~u128(0);
    for (size_t i = n.size(); i-- > 0;) {
        if (acc > (max - n[i]) / kLimb) return false;
        acc = acc * kLimb + n[i];
    }
    v = acc;
    return true;
}

Nat nat_of128(u128 v) {
    Nat r;
    while (v != 0) {
        r.push_back(static_cast<k::Limb>(v % kLimb));
        v /= kLimb;
    }
    return r;
}

uint64_t mod_small128(u128 n, uint64_t m) {
    // 2^64 mod m, then the two words.
    const uint64_t w = static_cast<uint64_t>((u128(1) << 64) % m);
    const uint64_t hi = static_cast<uint64_t>(n >> 64) % m, lo = static_cast<uint64_t>(n) % m;
    return static_cast<uint64_t>((u128(hi) * w + lo) % m);
}

// ---- The ring of residues modulo an odd big n, on kernel numbers.

class BigRing {
public:
    using T = Nat;
    explicit BigRing(const Nat& n) : n_(n) {}
    T one() const { return Nat{1}; }
    T zero() const { return {}; }
    T from(uint64_t v) const { return mod(nat_of(v)); }
    T add(const T& a, const T& b) const {
        T s = k::add(a, b, ten());
        return k::cmp(s, n_) >= 0 ? k::sub(s, n_, ten()) : s;
    }
    T sub(const T& a, const T& b) const { return k::cmp(a, b) >= 0 ? k::sub(a, b, ten()) : k::sub(k::add(a, n_, ten()), b, ten()); }
    T mul(const T& a, const T& b) const { return mod(k::mul(a, b, ten())); }
    // The parity of a radix-10 number is that of its lowest limb, 10^9 being even.
    T half(const T& a) const {
        const T s = (!a.empty() && (a[0] & 1) != 0) ? k::add(a, n_, ten()) : a;
        return k::div(s, Nat{2}, ten());
    }
    bool eq(const T& a, const T& b) const { return k::cmp(a, b) == 0; }
    bool is_zero(const T& a) const { return a.empty(); }
    const Nat& modulus() const { return n_; }

private:
    T mod(const Nat& v) const {
        if (k::cmp(v, n_) < 0) return v;
        Nat q, r;
        k::divmod(v, n_, q, r, ten());
        return r;
    }
    Nat n_;
};

// The bits of a kernel number, through its radix-2 packing (31 bits a limb).
struct NatBits {
    Nat w;
    explicit NatBits(const Nat& n) : w(k::convert(n, ten(), k::base_for(2))) {}
    int64_t count() const {
        if (w.empty()) return 0;
        int64_t c = 31 * static_cast<int64_t>(w.size() - 1);
        for (k::Limb t = w.back(); t != 0; t >>= 1) ++c;
        return c;
    }
    bool bit(uint64_t i) const { return ((w[i / 31] >> (i % 31)) & 1) != 0; }
};

Nat nat_gcd(Nat a, Nat b) {
    while (!b.empty()) {
        Nat q, r;
        k::divmod(a, b, q, r, ten());
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

uint64_t isqrt64(uint64_t n) {
    uint64_t r = static_cast<uint64_t>(__builtin_sqrt(static_cast<double>(n)));
    while (r > 0 && (r > UINT32_MAX || r * r > n)) --r;
    while (r < UINT32_MAX && (r + 1) * (r + 1) <= n) ++r;
    return r;
}

u128 isqrt128(u128 n) {
    if ((n >> 64) == 0) return isqrt64(static_cast<uint64_t>(n));
    // Newton from above: start at a power of two above the root.
    int bits = 0;
    for (u128 t = n; t != 0; t >>= 1) ++bits;
    u128 x = u128(1) << ((bits + 1) / 2);
    for (;;) {
        const u128 next = (x + n / x) / 2;
        if (next >= x) return x;
        x = next;
    }
}

// ---- Primality.

// Trial division by the quick primes: 1 prime, 0 composite, -1 undecided (n >= 59^2).
template <class ModP, class EqP>
int quick_trial(const ModP& mod_p, const EqP& eq_p, bool below_square) {
    for (int i = 0; i < kQuickPrimes; ++i) {
        const uint64_t p = kPrimes.p[static_cast<size_t>(i)];
        if (eq_p(p)) return 1;
        if (mod_p(p) == 0) return 0;
    }
    return below_square ? 1 : -1;
}

// Divisibility by an odd prime p through its inverse modulo 2^64: n is a multiple of p
// exactly when n p^-1 mod 2^64 is at most (2^64 - 1) / p. One product instead of a division.
struct OddDivisor {
    uint64_t inv, limit;
};
constexpr OddDivisor odd_divisor(uint64_t p) {
    uint64_t inv = p;
    for (int i = 0; i < 6; ++i) inv *= 2 - p * inv;
    return {inv, ~uint64_t(0) / p};
}
struct QuickDivisors {
    std::array<OddDivisor, kQuickPrimes> d{};
};
constexpr QuickDivisors make_quick_divisors() {
    QuickDivisors q;
    for (int i = 1; i < kQuickPrimes; ++i) q.d[static_cast<size_t>(i)] = odd_divisor(kPrimes.p[static_cast<size_t>(i)]);
    return q;
}
constexpr QuickDivisors kQuick = make_quick_divisors();

// The strong test to K bases at once: the K powers share the exponent d, so they climb its
// bits side by side and the products of different bases overlap in the processor.
template <size_t K>
bool strong_bases(const Mont64& ring, const uint64_t (&bases)[K], uint64_t d, int s) {
    const uint64_t n = ring.modulus(), one = ring.one(), minus_one = ring.sub(0, one);
    uint64_t a[K], x[K];
    for (size_t k = 0; k < K; ++k) {
        // A base that is a multiple of n says nothing: 1 passes.
        const uint64_t r = bases[k] % n;
        a[k] = r == 0 ? one : ring.from(r);
        x[k] = one;
    }
    for (int i = 63 - __builtin_clzll(d); i >= 0; --i) {
        for (size_t k = 0; k < K; ++k) x[k] = ring.mul(x[k], x[k]);
        if ((d >> i) & 1)
            for (size_t k = 0; k < K; ++k) x[k] = ring.mul(x[k], a[k]);
    }
    for (size_t k = 0; k < K; ++k) {
        uint64_t y = x[k];
        if (y == one || y == minus_one) continue;
        bool passed = false;
        for (int r = 1; r < s && !passed; ++r) {
            y = ring.mul(y, y);
            if (y == minus_one) passed = true;
            if (y == one) return false;
        }
        if (!passed) return false;
    }
    return true;
}

bool prime64(uint64_t n) {
    if (n < 2) return false;
    if ((n & 1) == 0) return n == 2;
    for (int i = 1; i < kQuickPrimes; ++i) {
        const OddDivisor& q = kQuick.d[static_cast<size_t>(i)];
        if (n * q.inv <= q.limit) return n == kPrimes.p[static_cast<size_t>(i)];
    }
    if (n < 59 * 59) return true;
    // Base sets that no composite below their bound passes: {2, 7, 61} below 4759123141,
    // {2, 13, 23, 1662803} below 1122004669633, and Jim Sinclair's seven bases below 2^64.
    static constexpr uint64_t kBases32[] = {2, 7, 61};
    static constexpr uint64_t kBases40[] = {2, 13, 23, 1662803};
    static constexpr uint64_t kBases64[] = {2, 325, 9375, 28178, 450775, 9780504, 1795265022};
    const Mont64 ring(n);
    uint64_t d = n - 1;
    const int s = __builtin_ctzll(d);
    d >>= s;
    if (n < 4759123141ull) return strong_bases(ring, kBases32, d, s);
    if (n < 1122004669633ull) return strong_bases(ring, kBases40, d, s);
    return strong_bases(ring, kBases64, d, s);
}

// The least composite that passes the strong test to each of the first 13 primes.
const u128 kPsi13 = u128(3317044ull) * 1000000000000000000ull + 64679887385961981ull;

bool prime128(u128 n) {
    const int t = quick_trial([n](uint64_t p) { return mod_small128(n, p); }, [](uint64_t) { return false; }, false);
    if (t >= 0) return t == 1;
    const Mont128 ring(n);
    u128 d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    const WordBits<u128> bits{d};
    if (n < kPsi13) {
        for (int i = 0; i < 13; ++i)
            if (!strong_probable_prime(ring, ring.from(kPrimes.p[static_cast<size_t>(i)]), bits, s)) return false;
        return true;
    }
    if (!strong_probable_prime(ring, ring.from(2), bits, s)) return false;
    const u128 r = isqrt128(n);
    if (r * r == n) return false;
    const int64_t D = selfridge_d([n](uint64_t m) { return mod_small128(n, m); });
    if (D == 0) return false;
    u128 e = n + 1;  // n < 2^128 - 1 here: n is odd and 2^128 - 1 = 3 * 5 * 17 * ... fails trial division
    int s1 = 0;
    while ((e & 1) == 0) {
        e >>= 1;
        ++s1;
    }
    return strong_lucas_probable_prime(ring, D, WordBits<u128>{e}, s1);
}

bool prime_big(const Nat& n) {
    const int t = quick_trial([&n](uint64_t p) { return mod_small(n, p); }, [](uint64_t) { return false; }, false);
    if (t >= 0) return t == 1;
    const BigRing ring(n);
    Nat d = k::sub(n, Nat{1}, ten());
    int s = 0;
    while (!d.empty() && (d[0] & 1) == 0) {
        d = k::div(d, Nat{2}, ten());
        ++s;
    }
    if (!strong_probable_prime(ring, ring.from(2), NatBits(d), s)) return false;
    const Nat r = k::isqrt(n, ten());
    if (k::cmp(k::mul(r, r, ten()), n) == 0) return false;
    const int64_t D = selfridge_d([&n](uint64_t m) { return mod_small(n, m); });
    if (D == 0) return false;
    Nat e = k::add(n, Nat{1}, ten());
    int s1 = 0;
    while ((e[0] & 1) == 0) {
        e = k::div(e, Nat{2}, ten());
        ++s1;
    }
    return strong_lucas_probable_prime(ring, D, NatBits(e), s1);
}

// ---- Factorisation.

// A proper divisor of the odd composite n by Brent's rho, trying c = 1, 2, ... in turn.
uint64_t split64(uint64_t n) {
    const Mont64 ring(n);
    for (uint64_t c = 1;; ++c) {
        const uint64_t g = brent_rho(
            ring, ring.from(c), ring.from(2), [&ring](uint64_t t) { return ring.gcd_n(t); }, [](uint64_t v) { return v == 1; },
            [n](uint64_t v) { return v == n; });
        if (g != n) return g;
    }
}

// The primes up to the largest stage-2 bound of the elliptic curve method, sieved once.
constexpr uint64_t kSieveBound = 1u << 22;
bool small_prime(uint64_t q) {
    static const std::vector<bool> composite = [] {
        std::vector<bool> c(kSieveBound + 1, false);
        c[0] = c[1] = true;
        for (uint64_t i = 2; i * i <= kSieveBound; ++i)
            if (!c[i])
                for (uint64_t j = i * i; j <= kSieveBound; j += i) c[j] = true;
        return c;
    }();
    return !composite[q];
}

// A proper divisor of a composite n with no factor below kSmallBound: a short rho run finds
// the small factors at once, then curves of the elliptic curve method with slowly growing
// bounds (about 25 curves at B1 near 1000 for a 12-digit factor), and as a last resort rho
// without a limit.
template <class R, class Gcd, class IsOne, class IsN>
auto split_with(const R& ring, const Gcd& G, const IsOne& is_one, const IsN& is_n) -> decltype(G(ring.one())) {
    auto g = brent_rho(ring, ring.from(1), ring.from(2), G, is_one, is_n, 1u << 12);
    if (!is_one(g) && !is_n(g)) return g;
    double B1 = 300;
    for (uint64_t sigma = 6; sigma < 6 + 400; ++sigma, B1 *= 1.04) {
        const auto b1 = static_cast<uint64_t>(std::min(B1, 50000.0));
        g = ecm_curve(ring, sigma, b1, std::min<uint64_t>(60 * b1, kSieveBound), G, is_one, small_prime);
        if (!is_one(g) && !is_n(g)) return g;
    }
    for (uint64_t c = 2;; ++c) {
        g = brent_rho(ring, ring.from(c), ring.from(2), G, is_one, is_n);
        if (!is_n(g)) return g;
    }
}

u128 split128(u128 n) {
    const Mont128 ring(n);
    return split_with(
        ring, [&ring](u128 t) { return ring.gcd_n(t); }, [](u128 v) { return v == 1; }, [n](u128 v) { return v == n; });
}

Nat split_big(const Nat& n) {
    const BigRing ring(n);
    return split_with(
        ring, [&n](const Nat& t) { return nat_gcd(n, t); }, [](const Nat& v) { return v.size() == 1 && v[0] == 1; },
        [&n](const Nat& v) { return k::cmp(v, n) == 0; });
}

// Appends the prime factors of n, which has no prime factor below kSmallBound (n > 1).
void factor_rough(const Nat& n, std::vector<Nat>& out) {
    u128 v = 0;
    const bool word = fits_u128(n, v);
    if (word && v < u128(kSmallBound) * kSmallBound) {
        out.push_back(n);
        return;
    }
    if (is_prime(n)) {
        out.push_back(n);
        return;
    }
    Nat a;
    if (word && (v >> 64) == 0)
        a = nat_of(split64(static_cast<uint64_t>(v)));
    else if (word)
        a = nat_of128(split128(v));
    else
        a = split_big(n);
    const Nat b = k::div(n, a, ten());
    factor_rough(a, out);
    factor_rough(b, out);
}

}  // namespace

Nat nat_of(uint64_t v) { return nat_of128(v); }

bool fits_u64(const Nat& n, uint64_t& v) {
    u128 w = 0;
    if (!fits_u128(n, w) || (w >> 64) != 0) return false;
    v = static_cast<uint64_t>(w);
    return true;
}

uint64_t mod_small(const Nat& n, uint64_t m) {
    uint64_t r = 0;
    for (size_t i = n.size(); i-- > 0;) r = (r * kLimb + n[i]) % m;
    return r;
}

bool is_prime(const Nat& n) {
    u128 v = 0;
    if (fits_u128(n, v)) return (v >> 64) == 0 ? prime64(static_cast<uint64_t>(v)) : prime128(v);
    return prime_big(n);
}

std::vector<Nat> prime_factors(const Nat& n) {
    std::vector<Nat> out;
    Nat m = n;
    for (int i = 0; i < kPrimes.count; ++i) {
        const uint64_t p = kPrimes.p[static_cast<size_t>(i)];
        if (m.size() == 1 && m[0] < p * p) break;
        while (mod_small(m, p) == 0) {
            out.push_back(nat_of(p));
            m = k::div(m, nat_of(p), ten());
        }
    }
    if (!(m.size() == 1 && m[0] == 1) && !m.empty()) factor_rough(m, out);
    std::sort(out.begin(), out.end(), [](const Nat& a, const Nat& b) { return k::cmp(a, b) < 0; });
    return out;
}

Integer integer_part(const TReal& x) {
    Integer r;
    r.sign = detail::sign_of(x);
    if (!detail::usable(x)) return r;
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    if (p >= f) return r;
    const k::Base& b = detail::kbase(x.m_n);
    const Nat whole = k::pack(x.m_nf.data() + p, static_cast<size_t>(f - p), b);
    r.mag = x.m_n == 10 ? whole : k::convert(whole, b, ten());
    return r;
}

TRealPtr to_treal(const Nat& n, int32_t sign, int32_t fp) {
    std::vector<int32_t> d;
    k::unpack(n, ten(), d, 1);
    return detail::make_number(10, fp, sign, 0, std::move(d));
}

}  // namespace talvex::theory
