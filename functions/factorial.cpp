// Exact factorials and binomial coefficients of integer parts.
//
// Both are exact integers, so the chain of products the definitions describe (each cut to a
// precision that an integer never reaches) is formed at once as a balanced product tree on
// the kernel's words, in the radix of the result; the record is the one the chain would give.
#include <talvex/treal.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "functions/log_factorial.h"
#include "number/fixed_point.h"
#include "number/packed.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

namespace k = kernel;
using k::Nat;

// The value of a canonical non-negative integer record, or false when it exceeds `limit`.
bool small_integer(const TReal& x, uint64_t limit, uint64_t& v) {
    v = 0;
    const uint64_t r = static_cast<uint64_t>(std::max(x.m_n, 2));
    for (size_t i = x.m_nf.size(); i-- > static_cast<size_t>(std::max(x.m_p, 0));) {
        v = v * r + static_cast<uint64_t>(x.m_nf[i]);
        if (v > limit) return false;
    }
    return true;
}

Nat from_u32(uint32_t v, const k::Base& b) {
    Nat r;
    if (v >= b.B)
        r = {v % b.B, v / b.B};
    else if (v != 0)
        r = {v};
    return r;
}

// The product of the words w[lo..hi), halves multiplied together so that both factors of
// every product have about the same length.
Nat tree(const std::vector<uint32_t>& w, size_t lo, size_t hi, const k::Base& b) {
    if (hi - lo <= 16) {
        Nat r = from_u32(1, b);
        for (size_t i = lo; i < hi; ++i) r = k::mul_small(r, w[i], b);
        return r;
    }
    const size_t mid = lo + (hi - lo) / 2;
    return k::mul(tree(w, lo, mid, b), tree(w, mid, hi, b), b);
}

// lo * (lo + 1) * ... * hi (1 for an empty range), the factors first gathered into words.
Nat range_product(uint64_t lo, uint64_t hi, const k::Base& b) {
    std::vector<uint32_t> words;
    uint64_t acc = 1;
    for (uint64_t i = lo; i <= hi; ++i) {
        if (acc * i >= (uint64_t(1) << 32)) {
            words.push_back(static_cast<uint32_t>(acc));
            acc = 1;
        }
        acc *= i;
    }
    if (acc != 1 || words.empty()) words.push_back(static_cast<uint32_t>(acc));
    return tree(words, 0, words.size(), b);
}

// The digit count of m! in radix r stays below this bound for every m the factorials accept.
double factorial_digits(uint64_t m, int32_t radix) { return detail::log_factorial(static_cast<double>(m)) / std::log(static_cast<double>(radix)); }

// Largest argument whose factorial could still be written (kMaxDigits digits in radix 2 at
// most ~ m log2 m digits; anything above this is refused without further arithmetic).
constexpr uint64_t kLargestArgument = 50'000'000;

// a! / (b! c!) as the quotient num / den of two products of prime powers: the exponent of p
// is Legendre's count for a! less those for b! and c!, its sign says where p goes. With
// b + c <= a it is an integer (C(a, b) times a falling product when b + c is below a).
void factorial_quotient(uint64_t a, uint64_t b, uint64_t c, Nat& num, Nat& den) {
    const k::Base& ten = detail::kbase(10);
    const uint64_t top = std::max({a, b, c});
    std::vector<uint8_t> composite(top + 1, 0);
    struct Words {
        std::vector<uint32_t> w;
        uint64_t acc = 1;
        void take(uint64_t f) {
            if (acc * f >= (uint64_t(1) << 32)) {
                w.push_back(static_cast<uint32_t>(acc));
                acc = 1;
            }
            acc *= f;
        }
        Nat product(const k::Base& b) {
            if (acc != 1 || w.empty()) w.push_back(static_cast<uint32_t>(acc));
            return tree(w, 0, w.size(), b);
        }
    } up, down;
    auto legendre = [](uint64_t m, uint64_t p) {
        uint64_t e = 0;
        for (uint64_t q = m / p; q != 0; q /= p) e += q;
        return e;
    };
    for (uint64_t p = 2; p <= top; p += p == 2 ? 1 : 2) {
        if (composite[p]) continue;
        if (p <= top / p)
            for (uint64_t q = p * p; q <= top; q += 2 * p) composite[q] = 1;
        const int64_t e = static_cast<int64_t>(legendre(a, p)) - static_cast<int64_t>(legendre(b, p)) - static_cast<int64_t>(legendre(c, p));
        for (int64_t i = 0; i < e; ++i) up.take(p);
        for (int64_t i = 0; i < -e; ++i) down.take(p);
    }
    num = up.product(ten);
    den = down.product(ten);
}

TRealPtr integer_record(const Nat& v, int32_t radix, int32_t fp) {
    std::vector<int32_t> d;
    k::unpack(v, detail::kbase(radix), d, 1);
    return detail::make_number(radix, fp, 1, 0, std::move(d));
}

}  // namespace

TRealPtr TReal::factorial(const TRealPtr& x) {
    if (detail::hollow(x)) return TReal::err(TReal::kErrInvalid);
    if (!detail::usable(*x)) return err(kErrInvalid);
    const TRealPtr i = getInteger(x);
    if (i->m_ef != 0) return i;
    const TRealPtr zero = std::make_shared<TReal>(i->m_n, "0", i->m_fp);
    if (op_Equality(i, zero)) return std::make_shared<TReal>(i->m_n, "1", i->m_fp);
    // The product of the factors from the integer part down to 2 has no meaning below zero.
    if (op_LessThan(i, zero)) return err(kErrInvalid);
    uint64_t m = 0;
    if (!small_integer(*i, kLargestArgument, m) || factorial_digits(m, i->m_n) > static_cast<double>(kMaxDigits)) return err(kErrInvalid);
    // 1 and 2 are their own factorials: the integer part itself is the result.
    if (m <= 2) return i;
    return integer_record(range_product(2, m, detail::kbase(i->m_n)), i->m_n, i->m_fp);
}

TRealPtr TReal::Binomial(const TRealPtr& n, const TRealPtr& k) {
    if (detail::hollow(n) || detail::hollow(k)) return TReal::err(TReal::kErrInvalid);
    if (!detail::usable(*n) || !detail::usable(*k)) return err(kErrInvalid);
    const TRealPtr N = cardinal(n, 10), K = cardinal(k, 10);
    if (N->m_ef != 0) return N;
    if (K->m_ef != 0) return K;
    const int32_t P = std::max(N->m_fp, K->m_fp);
    const TRealPtr in = getInteger(N), ik = getInteger(K), zero = std::make_shared<TReal>(10, "0", 0);
    if (op_LessThan(in, zero)) return err(kErrInvalid);
    // No way of choosing more than there are, or fewer than none.
    if (op_LessThan(ik, zero) || op_LessThan(in, ik)) return std::make_shared<TReal>(n->m_n, "0", P);
    // The middle factorial is that of the integer part of N - K as the operators form it (a
    // repeating fraction counts as the fraction it stands for, so 13.9999 - 4 is 10): it may
    // lie one below in - ik, or above it, and then the quotient need not be an integer. Below
    // zero that factorial is refused, and the quotient divides by zero.
    const TRealPtr d = getInteger(op_Subtraction(N, K));
    if (op_LessThan(d, zero)) return err(kErrInvalid);
    uint64_t a = 0, b = 0, c = 0;
    for (auto [v, out] : {std::pair{&in, &a}, {&ik, &b}, {&d, &c}})
        if (!small_integer(**v, kLargestArgument, *out) || factorial_digits(*out, 10) > static_cast<double>(kMaxDigits)) return err(kErrInvalid);
    Nat num, den;
    factorial_quotient(a, b, c, num, den);
    const k::Base& ten = detail::kbase(10);
    TRealPtr q;
    if (den.size() == 1 && den[0] == 1) {
        q = integer_record(num, 10, P);
    } else {
        // c / (a b) by the operators: the exact quotient cut toward zero to P places.
        const int32_t places = std::max(P, 0);
        if (static_cast<int64_t>(k::digit_count(num, ten)) + places > kMaxDigits) return err(kErrInvalid);
        q = detail::from_units(k::div(k::shl_digits(num, static_cast<size_t>(places), ten), den, ten), places, P, 1);
    }
    // A canonical radix-10 record is its own conversion to radix 10.
    return n->m_n == 10 ? q : detail::out_of_decimal(q, n->m_n);
}

}  // namespace talvex
