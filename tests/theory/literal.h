// The trial-division schemes of the primality tests and factor finders, step by step as they
// are defined (with 1 and the negatives not prime, 5 passing the quick test, and the finders
// working on |N|), as the reference the fast answers are held against.
//
// Each scheme is written once over an arithmetic: Real runs every step with the library's
// public operators on records, Word runs the same steps on 64-bit integers (whose % also
// truncates and takes the dividend's sign). The trial bound is always the library's own
// N ^ 0.51, computed once per N through a Bound and handed to Word as an integer, so Word
// can sweep wide ranges in seconds while Real proves on a smaller range that the two
// arithmetics take the same steps.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace talvex::literal {

// The trial bound of N (the radix-10 integer part): the integer part of N ^ (0.5 + 0.01),
// made odd by subtracting 1 when even. Cached per value for sweeps.
class Bound {
public:
    TRealPtr of(const TRealPtr& N);
    int64_t of_int(const TRealPtr& N);

private:
    std::unordered_map<std::string, TRealPtr> cache_;
};

// What a factor finder delivers: the flag, and factor and cofactor.
template <class V>
struct Found {
    bool none = false;  // true: no factor found
    V p{}, q{};
};

struct Real {
    using V = TRealPtr;
    static V c(int64_t v);  // a radix-10 constant of precision 3
    static V mod(const V& a, const V& b) { return a % b; }
    static V add(const V& a, const V& b) { return a + b; }
    static V sub(const V& a, const V& b) { return a - b; }
    static V mul(const V& a, const V& b) { return a * b; }
    static V div(const V& a, const V& b) { return a / b; }
    static V neg(const V& a) { return -a; }
    static bool eq(const V& a, const V& b) { return a == b; }
    static bool le(const V& a, const V& b) { return a <= b; }
    static bool lt(const V& a, const V& b) { return a < b; }
    static int64_t to_int(const V& a);  // a machine integer of an integer record
    static int64_t digits(const V& a) { return a->m_f; }
};

struct Word {
    using V = int64_t;
    static V c(int64_t v) { return v; }
    static V mod(V a, V b) { return a % b; }
    static V add(V a, V b) { return a + b; }
    static V sub(V a, V b) { return a - b; }
    static V mul(V a, V b) { return a * b; }
    static V div(V a, V b) { return a / b; }
    static V neg(V a) { return -a; }
    static bool eq(V a, V b) { return a == b; }
    static bool le(V a, V b) { return a <= b; }
    static bool lt(V a, V b) { return a < b; }
    static int64_t to_int(V a) { return a; }
    static int64_t digits(V a) {
        int64_t d = 1;
        for (V t = a < 0 ? -a : a; t >= 10; t /= 10) ++d;
        return d;
    }
};

// The scheme's view of N: the working value in the arithmetic, and the trial bound on demand.
template <class A>
struct Input {
    typename A::V N;
    std::function<typename A::V(const typename A::V&)> R;  // the bound of a value
};

// The working value of x: its radix-10 integer part.
TRealPtr working_value(const TRealPtr& x);
Input<Real> real_input(const TRealPtr& x, Bound& bound);
Input<Word> word_input(int64_t n, Bound& bound);

// ---- The filters.

// The quick test: 2, 3 and 5, and the residues prime to 30; below 2 nothing passes.
template <class A>
bool f0(const typename A::V& N) {
    using V = typename A::V;
    if (A::lt(N, A::c(2))) return false;
    if (A::eq(N, A::c(2)) || A::eq(N, A::c(3)) || A::eq(N, A::c(5))) return true;
    const V r = A::mod(N, A::c(30));
    for (int64_t k : {1, 7, 11, 13, 17, 19, 23, 29})
        if (A::eq(r, A::c(k))) return true;
    return false;
}

// F1: 1 prime, 0 composite, -1 go on.
template <class A>
int f1(const typename A::V& N) {
    if (A::eq(N, A::c(2)) || A::eq(N, A::c(3))) return 1;
    if (A::le(N, A::c(30)) && (A::eq(N, A::c(2)) || A::eq(N, A::c(3)) || A::eq(N, A::c(5)))) return 1;
    const auto r = A::mod(N, A::c(30));
    for (int64_t k : {1, 7, 11, 13, 17, 19, 23, 29})
        if (A::eq(r, A::c(k))) return -1;
    return 0;
}

template <class A>
int f2(const typename A::V& N) {
    if (A::eq(N, A::c(2)) || A::eq(N, A::c(3))) return 1;
    if (A::eq(A::mod(N, A::c(2)), A::c(0))) return 0;
    if (A::eq(A::mod(N, A::c(3)), A::c(0))) return 0;
    return -1;
}

// ---- The trial schemes: the first trial divisor that divides M, or nothing.

template <class A>
std::optional<typename A::V> s1(const typename A::V& M, const typename A::V& R) {
    for (auto d = A::c(5); A::le(d, R); d = A::add(d, A::c(2)))
        if (A::eq(A::mod(M, d), A::c(0))) return d;
    return std::nullopt;
}

// The odd-number sieve, its flags kept as bits.
template <class A>
std::optional<typename A::V> s2(const typename A::V& M, const typename A::V& R) {
    const int64_t m = A::to_int(R);
    const int64_t H = m / 2;
    std::vector<bool> flag(static_cast<size_t>(H + 1), false);
    auto set = [&](int64_t pos) { return pos <= H && flag[static_cast<size_t>(pos)]; };
    auto d = A::c(5);
    while (A::le(d, R)) {
        if (A::eq(A::mod(M, d), A::c(0))) return d;
        const int64_t dv = A::to_int(d);
        for (int64_t j = dv; j <= m; j += 2 * dv) flag[static_cast<size_t>(j / 2)] = true;
        while (set(A::to_int(d) / 2)) d = A::add(d, A::c(2));
    }
    return std::nullopt;
}

// The small-prime wheel.
template <class A>
std::optional<typename A::V> s3(const typename A::V& M, const typename A::V& R) {
    using V = typename A::V;
    V P = A::c(1), k = A::c(2);
    while (A::le(P, M)) {
        P = A::mul(P, k);
        k = A::add(k, A::c(1));
    }
    V B = A::sub(k, A::c(1));
    if (A::eq(A::mod(B, A::c(2)), A::c(0))) B = A::sub(B, A::c(1));
    std::vector<V> L{A::c(3)};
    V d = A::c(5);
    auto skip = [&] {
        for (size_t i = 0; i < L.size(); ++i)
            if (A::eq(A::mod(d, L[i]), A::c(0))) {
                d = A::add(d, A::c(2));
                i = static_cast<size_t>(-1);
            }
    };
    while (A::lt(d, B)) {
        if (A::eq(A::mod(M, d), A::c(0))) return d;
        L.push_back(d);
        d = A::add(d, A::c(2));
        skip();
    }
    while (A::le(d, R)) {
        if (A::eq(A::mod(M, d), A::c(0))) return d;
        d = A::add(d, A::c(2));
        skip();
    }
    return std::nullopt;
}

// The wheel modulo 30 of the fourth finder.
template <class A>
std::optional<typename A::V> s4(const typename A::V& M, const typename A::V& R) {
    auto d = A::c(5);
    while (A::le(d, R)) {
        if (A::eq(A::mod(M, d), A::c(0))) return d;
        d = A::add(d, A::c(2));
        while (!f0<A>(d)) d = A::add(d, A::c(2));
    }
    return std::nullopt;
}

// ---- The primality tests.

template <class A>
bool is_prime2(const Input<A>& in) {
    if (A::lt(in.N, A::c(2))) return false;
    if (const int f = f1<A>(in.N); f >= 0) return f == 1;
    return !s1<A>(in.N, in.R(in.N));
}
template <class A>
bool is_prime(const Input<A>& in) {
    if (A::digits(in.N) > 18) return is_prime2<A>(in);
    if (A::lt(in.N, A::c(2))) return false;
    if (const int f = f1<A>(in.N); f >= 0) return f == 1;
    return !s2<A>(in.N, in.R(in.N));
}
template <class A>
bool is_prime3(const Input<A>& in) {
    if (A::lt(in.N, A::c(2))) return false;
    if (const int f = f2<A>(in.N); f >= 0) return f == 1;
    return !s3<A>(in.N, in.R(in.N));
}
template <class A>
bool is_prime5(const Input<A>& in) {
    if (A::lt(in.N, A::c(2))) return false;
    if (const int f = f2<A>(in.N); f >= 0) return f == 1;
    return !s1<A>(in.N, in.R(in.N));
}
template <class A>
bool is_prime4(const Input<A>& in) {
    if (A::digits(in.N) > 18) return is_prime5<A>(in);
    if (A::lt(in.N, A::c(2))) return false;
    if (const int f = f2<A>(in.N); f >= 0) return f == 1;
    return !s2<A>(in.N, in.R(in.N));
}

// ---- The factor finders, on M = |N|; the cofactor is N / factor, or N.

using Scheme = int;  // 1: every odd number, 2: sieve, 3: small-prime wheel, 4: wheel modulo 30

template <class A>
Found<typename A::V> decomposition(const Input<A>& in, Scheme scheme) {
    using V = typename A::V;
    const V& N = in.N;
    if (scheme == 2 && A::digits(N) > 18) scheme = 1;
    const V M = A::lt(N, A::c(0)) ? A::neg(N) : N;
    auto deliver = [&](const V& f, const V& c, bool none) { return Found<V>{none, f, c}; };
    if (A::eq(M, A::c(2)) || A::eq(M, A::c(3))) return deliver(A::c(1), N, true);
    if (A::eq(A::mod(M, A::c(2)), A::c(0))) return deliver(A::c(2), A::div(N, A::c(2)), false);
    if (A::eq(A::mod(M, A::c(3)), A::c(0))) return deliver(A::c(3), A::div(N, A::c(3)), false);
    // The bound of |N|: a negative N has the bound of its magnitude.
    const V R = in.R(M);
    std::optional<V> d;
    switch (scheme) {
        case 1: d = s1<A>(M, R); break;
        case 2: d = s2<A>(M, R); break;
        case 3: d = s3<A>(M, R); break;
        default: d = s4<A>(M, R); break;
    }
    if (d) return deliver(*d, A::div(N, *d), false);
    return deliver(A::c(1), N, true);
}

// The finder's records as the library delivers them: factor and cofactor in the radix of x.
Found<TRealPtr> deliver_real(const TRealPtr& x, const Found<TRealPtr>& f);

// The largest common prime factor by the factor lists that the literal finder builds.
TRealPtr gcd3(const TRealPtr& a, const TRealPtr& b, Bound& bound);

}  // namespace talvex::literal
