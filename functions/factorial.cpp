// Exact factorials and binomial coefficients of integer parts.
//
// Both are exact integers, so the chain of products the definitions describe (each cut to a
// precision that an integer never reaches) is formed at once as a balanced product tree on
// the kernel's words, in the radix of the result; the record is the one the chain would give.
#include <talvex/treal.h>

#include <cmath>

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
    if (v >= b.B) r = {v % b.B, v / b.B};
    else if (v != 0) r = {v};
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
double factorial_digits(uint64_t m, int32_t radix) {
    return std::lgamma(static_cast<double>(m) + 1.0) / std::log(static_cast<double>(radix));
}

// Largest argument whose factorial could still be written (kMaxDigits digits in radix 2 at
// most ~ m log2 m digits; anything above this is refused without further arithmetic).
constexpr uint64_t kLargestArgument = 50'000'000;

// a! / (b! c!) for b + c <= a (an integer: it is C(a, b) times a falling product when b + c
// is below a), as the product of its prime powers. The exponent of p is Legendre's count for
// a! less those for b! and c!.
Nat factorial_quotient(uint64_t a, uint64_t b, uint64_t c) {
    const k::Base& ten = detail::kbase(10);
    std::vector<bool> composite(a + 1, false);
    std::vector<uint32_t> words;
    uint64_t acc = 1;
    auto take = [&](uint64_t f) {
        if (acc * f >= (uint64_t(1) << 32)) {
            words.push_back(static_cast<uint32_t>(acc));
            acc = 1;
        }
        acc *= f;
    };
    for (uint64_t p = 2; p <= a; ++p) {
        if (composite[p]) continue;
        for (uint64_t q = p * p; q <= a; q += p) composite[q] = true;
        uint64_t e = 0;
        for (uint64_t pk = p; pk <= a; pk *= p) {
            e += a / pk - b / pk - c / pk;
            if (pk > a / p) break;
        }
        for (uint64_t i = 0; i < e; ++i) take(p);
    }
    if (acc != 1 || words.empty()) words.push_back(static_cast<uint32_t>(acc));
    return tree(words, 0, words.size(), ten);
}

TRealPtr integer_record(const Nat& v, int32_t radix, int32_t fp) {
    std::vector<int32_t> d;
    k::unpack(v, detail::kbase(radix), d, 1);
    return detail::make_number(radix, fp, 1, 0, std::move(d));
}

}  // namespace

TRealPtr TReal::factorial(const TRealPtr& x) {
    if (!detail::usable(*x)) return err(kErrInvalid);
    const TRealPtr i = getInteger(x);
    if (i->m_ef != 0) return i;
    const TRealPtr zero = std::make_shared<TReal>(i->m_n, "0", i->m_fp);
    if (op_Equality(i, zero)) return std::make_shared<TReal>(i->m_n, "1", i->m_fp);
    // The product of the factors from the integer part down to 2 has no meaning below zero.
    if (op_LessThan(i, zero)) return err(kErrInvalid);
    uint64_t m = 0;
    if (!small_integer(*i, kLargestArgument, m) || factorial_digits(m, i->m_n) > static_cast<double>(kMaxDigits))
        return err(kErrInvalid);
    // 1 and 2 are their own factorials: the integer part itself is the result.
    if (m <= 2) return i;
    return integer_record(range_product(2, m, detail::kbase(i->m_n)), i->m_n, i->m_fp);
}

TRealPtr TReal::Binomial(const TRealPtr& n, const TRealPtr& k) {
    if (!detail::usable(*n) || !detail::usable(*k)) return err(kErrInvalid);
    const TRealPtr N = cardinal(n, 10), K = cardinal(k, 10);
    if (N->m_ef != 0) return N;
    if (K->m_ef != 0) return K;
    const int32_t P = std::max(N->m_fp, K->m_fp);
    const TRealPtr in = getInteger(N), ik = getInteger(K), zero = std::make_shared<TReal>(10, "0", 0);
    if (op_LessThan(in, zero)) return err(kErrInvalid);
    // No way of choosing more than there are, or fewer than none.
    if (op_LessThan(ik, zero) || op_LessThan(in, ik)) return detail::out_of_decimal(std::make_shared<TReal>(10, "0", P), n->m_n);
    // The quotient of the three factorials (the middle one of the integer part of N - K, which
    // is one below in - ik when K's fraction is the larger) is an exact integer.
    const TRealPtr d = getInteger(op_Subtraction(N, K));
    uint64_t a = 0, b = 0, c = 0;
    if (!small_integer(*in, kLargestArgument, a) || factorial_digits(a, 10) > static_cast<double>(kMaxDigits))
        return err(kErrInvalid);
    small_integer(*ik, a, b);
    small_integer(*d, a, c);
    return detail::out_of_decimal(integer_record(factorial_quotient(a, b, c), 10, P), n->m_n);
}

}  // namespace talvex
