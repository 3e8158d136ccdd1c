// Bernoulli numbers through the tangent numbers.
//
// B_m for even m >= 2 is (-1)^(m/2 - 1) * m * T(m - 1) / (4^(m/2) * (4^(m/2) - 1)), where T(m - 1)
// is the value at 0 of the (m - 1)-th derivative of tan. The derivatives come from a table of
// polynomial coefficients: tan^(k) = P_k(tan), and P_(k+1)(t) = P_k'(t) * (1 + t^2), one pass per
// k. The table holds exact integers, so its entries are the same whatever precision a caller
// asks for; it is built once, in the kernel's packed words, and shared.
//
// Only the last even m <= x decides the result: numerator and denominator are formed afresh
// for every even m, and nothing of an earlier one survives into the division. So the
// numerator and denominator of that one m are built directly, reduced by gcd2 exactly when the
// step-by-step table would reduce them, and divided by the public operators.
#include <talvex/treal.h>

#include <mutex>

#include "functions/tangent.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace detail {

namespace {

namespace k = kernel;
using k::Nat;

// The coefficients of P_(passes - 1), lowest degree first, and the tangent numbers met so far.
// The seed holds the polynomial t (entry 1) and a first entry that the first pass overwrites.
// Coefficients are held in binary words of 31 bits (the kernel's packing of radix 2), where a
// product by a small integer and a sum need no division; a tangent number is rewritten in
// radix 10 the first time it is asked for.
struct TangentTable {
    static constexpr uint32_t kBits = 31;
    static constexpr k::Limb kMask = (k::Limb{1} << kBits) - 1;

    std::vector<Nat> V{Nat{1}, Nat{1}};
    int32_t passes = 1;
    std::vector<Nat> odd{Nat{}};      // odd[i] = T(2i - 1), from pass 2i, in binary words
    std::vector<Nat> decimal{Nat{}};  // the same in radix 10, empty until asked for

    // One pass: differentiate, then multiply by 1 + t^2 (from the top down, so that each
    // V[i - 2] added is still the one from before the pass).
    void pass() {
        const int32_t m = passes + 1;
        if (V.size() < static_cast<size_t>(m) + 1) V.resize(static_cast<size_t>(m) + 1);
        for (int32_t j = 1; j <= m - 1; ++j) {
            const Nat& from = V[j];
            Nat& to = V[j - 1];
            to.resize(from.size());
            uint64_t c = 0;
            for (size_t i = 0; i < from.size(); ++i) {
                c += uint64_t(from[i]) * static_cast<uint64_t>(j);
                to[i] = static_cast<k::Limb>(c & kMask);
                c >>= kBits;
            }
            for (; c != 0; c >>= kBits) to.push_back(static_cast<k::Limb>(c & kMask));
        }
        V[m - 1].clear();
        for (int32_t i = m; i >= 2; --i) {
            const Nat& low = V[i - 2];
            Nat& to = V[i];
            if (low.empty()) continue;
            if (to.size() < low.size()) to.resize(low.size(), 0);
            k::Limb c = 0;
            size_t n = 0;
            for (; n < low.size(); ++n) {
                c += to[n] + low[n];
                to[n] = c & kMask;
                c >>= kBits;
            }
            for (; c != 0 && n < to.size(); ++n) {
                c += to[n];
                to[n] = c & kMask;
                c >>= kBits;
            }
            if (c != 0) to.push_back(c);
        }
        passes = m;
        if (m % 2 == 0) {
            odd.push_back(V[0]);
            decimal.emplace_back();
        }
    }
    Nat at(int32_t m) {
        while (passes < m) pass();
        if (m % 2 != 0) return {};
        Nat& d = decimal[static_cast<size_t>(m / 2)];
        if (d.empty()) d = k::convert(odd[static_cast<size_t>(m / 2)], k::base_for(2), k::base_for(10));
        return d;
    }
};

// The shared table stops here: about a megabyte of coefficients (T(2047) has some 5,500
// digits), enough for every term of Stirling's series at the precisions that matter.
constexpr int32_t kKeptPasses = 2048;

std::mutex& table_lock() {
    static std::mutex m;
    return m;
}
TangentTable& shared_table() {
    static TangentTable t;
    return t;
}

}  // namespace

Nat tangent_number(int32_t m) {
    if (m < 2) return {};
    TangentTable local;
    {
        const std::lock_guard<std::mutex> hold(table_lock());
        TangentTable& t = shared_table();
        if (m <= kKeptPasses) return t.at(m);
        t.at(kKeptPasses);
        local = t;
    }
    return local.at(m);
}

Nat tangent_number_uncached(int32_t m) {
    if (m < 2) return {};
    TangentTable local;
    return local.at(m);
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

    // The numerator m * T(m - 1) has more digits than m itself long before any text could
    // hold it, so an index beyond the digit bound is refused before the table grows.
    const int64_t whole = integer_part(*X);
    if (whole < 0 || whole > kMaxDigits) return err(kErrInvalid);
    const auto m = static_cast<int32_t>(whole - whole % 2);

    const kernel::Base& b = kernel::base_for(10);
    const kernel::Nat p4 = kernel::pow_u32(2, static_cast<uint64_t>(m), b);  // 4^(m/2)
    TRealPtr num = from_nat(kernel::mul_small(detail::tangent_number(m), static_cast<uint32_t>(m), b), fp);
    TRealPtr den = from_nat(kernel::mul(p4, kernel::sub(p4, kernel::Nat{1}, b), b), fp);
    const TRealPtr sgn = detail::from_int((m / 2) % 2 == 1 ? 1 : -1, 10, fp);

    // The reduction bound 1/eps; a zero tolerance makes it a division by zero.
    const TRealPtr bound = op_Division(one, E);
    if (bound->m_ef != 0) return err(kErrInvalid);
    if (op_LessThan(num, bound) && op_LessThan(den, bound)) {
        const TRealPtr g = gcd2(num, den);
        num = op_Division(num, g);
        den = op_Division(den, g);
        if (num->m_ef != 0 || den->m_ef != 0) return err(kErrInvalid);
    }
    const TRealPtr r = op_Division(op_Multiply(sgn, num), den);
    if (r->m_ef != 0) return err(kErrInvalid);
    return detail::out_of_decimal(r, d.first);
}

}  // namespace talvex
