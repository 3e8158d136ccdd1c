// Bernoulli numbers through the tangent numbers.
//
// B_m for even m >= 2 is (-1)^(m/2 - 1) * m * T(m - 1) / (4^(m/2) * (4^(m/2) - 1)), where T(m - 1)
// is the value at 0 of the (m - 1)-th derivative of tan. Written out, the derivatives come from
// a table of polynomial coefficients (tan^(k) = P_k(tan), P_(k+1)(t) = P_k'(t) * (1 + t^2)),
// about m^2 / 2 operations on m growing integers. The tangent numbers are exact integers, so
// any exact road to them gives the same digits whatever precision a caller asks for; the one
// taken here is the recurrence of Brent and Harvey ("Fast computation of Bernoulli, Tangent
// and Secant numbers", 2011), which needs m^2 / 8 steps on m / 2 integers. They are made once
// and shared.
//
// Only the last even m <= x decides the result: numerator and denominator are formed afresh
// for every even m, and nothing of an earlier one survives into the division. So the
// numerator and denominator of that one m are built directly and divided by the public
// operators; the reduction by gcd2 that the step-by-step table makes below 1/eps never
// changes the quotient and is skipped.
#include <talvex/treal.h>

#include <cmath>
#include <mutex>

#include "functions/log_factorial.h"
#include "functions/tangent.h"
#include "number/packed.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace detail {

namespace {

namespace k = kernel;
using k::Nat;

__extension__ typedef unsigned __int128 u128;
using Wide = std::vector<uint64_t>;  // a natural number in 64-bit words, least significant first

// y = a * x + b * y for a, b below 2^32 (x may be y itself).
void combine(Wide& y, uint64_t a, const Wide& x, uint64_t b) {
    const size_t xs = x.size();
    if (y.size() < xs) y.resize(xs, 0);
    const size_t ys = y.size();
    uint64_t* py = y.data();
    const uint64_t* px = x.data();
    u128 c = 0;
    size_t i = 0;
    for (; i < xs; ++i) {
        c += static_cast<u128>(b) * py[i] + static_cast<u128>(a) * px[i];
        py[i] = static_cast<uint64_t>(c);
        c >>= 64;
    }
    for (; i < ys; ++i) {
        c += static_cast<u128>(b) * py[i];
        py[i] = static_cast<uint64_t>(c);
        c >>= 64;
    }
    if (c != 0) y.push_back(static_cast<uint64_t>(c));
}

// T(1), T(3), ..., T(2n - 1) as T[1..n]: T_k <- (k - 1) T_(k-1), then for k = 2..n and
// j = k..n, T_j <- (j - k) T_(j-1) + (j - k + 2) T_j.
std::vector<Wide> tangent_words(int32_t n) {
    std::vector<Wide> T(static_cast<size_t>(n) + 1);
    if (n < 1) return T;
    T[1] = {1};
    for (int32_t k = 2; k <= n; ++k) {
        T[k] = T[k - 1];
        combine(T[k], 0, T[k], static_cast<uint64_t>(k - 1));
    }
    for (int32_t k = 2; k <= n; ++k)
        for (int32_t j = k; j <= n; ++j) combine(T[j], static_cast<uint64_t>(j - k), T[j - 1], static_cast<uint64_t>(j - k + 2));
    return T;
}

// The same number in radix 10, through the kernel's packing of radix 2 (31 bits a limb).
Nat to_decimal(const Wide& w) {
    Nat bits;
    uint64_t acc = 0;
    unsigned have = 0;
    for (uint64_t word : w) {
        // Each word adds 64 bits to the at most 30 held back.
        const unsigned lo_bits = 31 - have;
        bits.push_back(static_cast<k::Limb>((acc | (word << have)) & 0x7FFFFFFFu));
        u128 rest = static_cast<u128>(word) >> lo_bits;
        unsigned left = 64 - lo_bits;
        while (left >= 31) {
            bits.push_back(static_cast<k::Limb>(rest & 0x7FFFFFFFu));
            rest >>= 31;
            left -= 31;
        }
        acc = static_cast<uint64_t>(rest);
        have = left;
    }
    if (have > 0) bits.push_back(static_cast<k::Limb>(acc));
    while (!bits.empty() && bits.back() == 0) bits.pop_back();
    return k::convert(bits, k::base_for(2), k::base_for(10));
}

// The shared tangent numbers, T(2i - 1) for i up to `kept`, with their decimal forms made
// when first asked for. The table is remade at twice its size (or the size asked) when an
// index beyond it comes, so a run of growing requests costs little more than the last one.
struct SharedTangents {
    std::mutex lock;
    std::vector<Wide> words{Wide{}};
    std::vector<Nat> decimal{Nat{}};
};

SharedTangents& shared() {
    static SharedTangents t;
    return t;
}

// The shared table stops at T(2047), some 5,500 digits, about a megabyte with its decimal
// forms: enough for every term of Stirling's series at the precisions that matter.
constexpr int32_t kKeptHalf = 1024;

}  // namespace

Nat tangent_number(int32_t m) {
    if (m < 2 || m % 2 != 0) return {};
    const int32_t i = m / 2;
    if (i > kKeptHalf) return tangent_number_uncached(m);
    SharedTangents& t = shared();
    const std::lock_guard<std::mutex> hold(t.lock);
    const auto have = static_cast<int32_t>(t.words.size()) - 1;
    if (i > have) {
        t.words = tangent_words(std::min(kKeptHalf, std::max(i, 2 * have)));
        t.decimal.resize(t.words.size());
    }
    Nat& d = t.decimal[static_cast<size_t>(i)];
    if (d.empty()) d = to_decimal(t.words[static_cast<size_t>(i)]);
    return d;
}

double tangent_table_digits(int32_t m) {
    // T(k) = 2 (2^(k+1) - 1) 2^(k+1) |B_(k+1)| / (k + 1) < 4 k! (2 / pi)^(k+1) for odd k, and
    // the digits of the numbers T(1), T(3), ..., T(m - 1) add up to at most m/2 times the last.
    if (m < 2) return 0;
    const double k = m - 1;
    const double last = (log_factorial(k + 1) + (k + 1) * std::log(2 / 3.141592653589793) + std::log(4.0)) / std::log(10.0);
    return (m / 2) * (last + 1);
}

Nat tangent_number_uncached(int32_t m) {
    if (m < 2 || m % 2 != 0) return {};
    return to_decimal(tangent_words(m / 2)[static_cast<size_t>(m / 2)]);
}

}  // namespace detail

namespace {

// |x| below 2^62 from a canonical radix-10 integer part, or -1 when it is larger.
int64_t integer_part(const TReal& x) {
    const int32_t top = static_cast<int32_t>(x.m_nf.size()) - 1;
    if (top - x.m_p >= 18) return -1;
    int64_t v = 0;
    for (int32_t i = top; i >= x.m_p; --i) v = v * 10 + x.m_nf[static_cast<size_t>(i)];
    return v;
}

TRealPtr from_nat(const kernel::Nat& v, int32_t fp) {
    std::vector<int32_t> d;
    kernel::unpack(v, kernel::base_for(10), d, 1);
    return detail::make_number(10, fp, 1, 0, std::move(d));
}

}  // namespace

TRealPtr TReal::Bernoulli(const TRealPtr& x, const TRealPtr& eps, int32_t fp) {
    const auto d = detail::in_decimal(x, eps);
    if (d.failed()) return d.failure;
    const TRealPtr& X = d[0];
    const TRealPtr& E = d[1];
    const TRealPtr zero = detail::from_int(0, 10, fp), one = detail::from_int(1, 10, fp);
    if (op_LessThan(X, zero)) return err(kErrInvalid);
    // Below 2 the only even index is 0, and B_0 = 1.
    if (op_LessThan(X, detail::from_int(2, 10, fp))) return detail::out_of_decimal(one, d.first);

    // The tangent numbers up to T(m - 1) are held together while they are made: an index whose
    // table would need more digits than the digit bound allows (m above about 7,800) is
    // refused before anything is allocated, as any result beyond that bound is.
    const int64_t whole = integer_part(*X);
    if (whole < 0 || whole > kMaxDigits) return err(kErrInvalid);
    const auto m = static_cast<int32_t>(whole - whole % 2);
    if (detail::tangent_table_digits(m) > static_cast<double>(kMaxDigits)) return err(kErrInvalid);

    const kernel::Base& b = kernel::base_for(10);
    const kernel::Nat p4 = kernel::pow_u32(2, static_cast<uint64_t>(m), b);  // 4^(m/2)
    const TRealPtr num = from_nat(kernel::mul_small(detail::tangent_number(m), static_cast<uint32_t>(m), b), fp);
    const TRealPtr den = from_nat(kernel::mul(p4, kernel::sub(p4, kernel::Nat{1}, b), b), fp);
    const TRealPtr sgn = detail::from_int((m / 2) % 2 == 1 ? 1 : -1, 10, fp);

    // The reduction bound 1/eps is formed for its one effect on the result: a zero tolerance
    // makes it a division by zero. The reduction it guards is left out. gcd2 of the two parts
    // is always their greatest common divisor (the oracle tests show why), so dividing both by
    // it leaves the exact quotient as it was, and the final division, of two integers at
    // precision fp, depends on nothing else.
    const TRealPtr bound = op_Division(one, E);
    if (bound->m_ef != 0) return err(kErrInvalid);
    const TRealPtr r = op_Division(op_Multiply(sgn, num), den);
    if (r->m_ef != 0) return err(kErrInvalid);
    return detail::out_of_decimal(r, d.first);
}

}  // namespace talvex
