// The factor finders, the largest common prime factor and straight-line interpolation.
//
// Each finder splits off the smallest prime factor of |N| (N the integer part of x); its
// trial divisors would reach every prime up to at least the square root of |N| in increasing
// order, so that factor is found from the complete factorisation of theory/integers.h. The
// records delivered are built as the trial division builds them: the factor a radix-10
// integer of precision 3, the cofactor N itself or the quotient N / factor by the public
// division, both then converted to the radix of x.
#include <talvex/treal.h>

#include <algorithm>

#include "number/packed.h"
#include "number/record.h"
#include "operators/decimal.h"
#include "theory/integers.h"

namespace talvex {

namespace {

namespace k = kernel;
using theory::Nat;

constexpr int32_t kConstantPrecision = 3;

bool is_one(const Nat& n) { return n.size() == 1 && n[0] == 1; }

// Assigns c to q and then f to p, each converted to radix n.
void deliver(const TRealPtr& f, const TRealPtr& c, int32_t n, const TRealPtr& p, const TRealPtr& q) {
    TReal::op_Assign(q, TReal::cardinal(c, n));
    TReal::op_Assign(p, TReal::cardinal(f, n));
}

bool find_factor(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q) {
    const int32_t radix = x->m_n;
    const TRealPtr N = TReal::getInteger(TReal::cardinal(x, 10));
    const theory::Integer I = theory::integer_part(*N);
    if (I.mag.empty()) {  // 0 is divisible by 2
        const TRealPtr two = theory::to_treal(theory::nat_of(2), 1, kConstantPrecision);
        deliver(two, TReal::op_Division(N, two), radix, p, q);
        return false;
    }
    const TRealPtr one = theory::to_treal(theory::nat_of(1), 1, kConstantPrecision);
    if (is_one(I.mag)) {
        deliver(one, N, radix, p, q);
        return true;
    }
    const std::vector<Nat> factors = theory::prime_factors(I.mag);
    if (factors.size() == 1) {
        deliver(one, N, radix, p, q);
        return true;
    }
    const TRealPtr f = theory::to_treal(factors.front(), 1, kConstantPrecision);
    deliver(f, TReal::op_Division(N, f), radix, p, q);
    return false;
}

}  // namespace

bool TReal::Decomposition(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q) {
    if (detail::hollow(x) || detail::hollow(p) || detail::hollow(q)) return false;
    return find_factor(x, p, q);
}
bool TReal::Decomposition2(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q) {
    if (detail::hollow(x) || detail::hollow(p) || detail::hollow(q)) return false;
    return find_factor(x, p, q);
}
bool TReal::Decomposition3(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q) {
    if (detail::hollow(x) || detail::hollow(p) || detail::hollow(q)) return false;
    return find_factor(x, p, q);
}
bool TReal::Decomposition4(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q) {
    if (detail::hollow(x) || detail::hollow(p) || detail::hollow(q)) return false;
    return find_factor(x, p, q);
}

TRealPtr TReal::gcd3(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    const TRealPtr &A = d[0], &B = d[1];
    const int32_t R = d.largest;
    const TRealPtr one = detail::from_int(1, 10, A->m_fp);
    const Nat ma = theory::integer_part(*A).mag, mb = theory::integer_part(*B).mag;
    // A zero integer part has no prime factor (the factor loop would meet the factor 2 of 0 for
    // ever); 1 has none either.
    if (ma.empty() || mb.empty() || is_one(ma) || is_one(mb)) return cardinal(one, R);
    const std::vector<Nat> fa = theory::prime_factors(ma), fb = theory::prime_factors(mb);
    auto less = [](const Nat& u, const Nat& v) { return k::cmp(u, v) < 0; };
    for (size_t i = fa.size(); i-- > 0;) {
        if (!std::binary_search(fb.begin(), fb.end(), fa[i], less)) continue;
        // The entry of a's list that matches: its last entry, the final cofactor, when the
        // prime is a's largest (that cofactor keeps A's precision if no factor was split off
        // before it, and takes the quotients' precision otherwise); else a factor found by a
        // finder, of the constants' precision.
        int32_t fp = kConstantPrecision;
        if (k::cmp(fa[i], fa.back()) == 0) fp = fa.size() == 1 ? A->m_fp : std::max(A->m_fp, kConstantPrecision);
        return cardinal(theory::to_treal(fa[i], 1, fp), R);
    }
    return cardinal(one, R);
}

TRealPtr TReal::ratio(const TRealPtr& a, const TRealPtr& b, const TRealPtr& bb, const TRealPtr& c, const TRealPtr& cc) {
    if (detail::hollow(a) || detail::hollow(b) || detail::hollow(bb) || detail::hollow(c) || detail::hollow(cc))
        return TReal::err(TReal::kErrInvalid);

    for (const TRealPtr* v : {&a, &b, &bb, &c, &cc})
        if (!detail::usable(**v)) return err(kErrInvalid);
    const TRealPtr run = op_Subtraction(c, b);
    const TRealPtr rise = op_Subtraction(a, b);
    const TRealPtr t = op_Division(rise, run);
    if (t->m_ef != 0) return t;  // c - b is zero, or cut to zero: the line has no slope there
    return getValid(op_Addition(bb, op_Multiply(op_Subtraction(cc, bb), t)));
}

}  // namespace talvex
