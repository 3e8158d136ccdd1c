// Integer powers by repeated squaring, and n-th roots by Newton's iteration from above.
#include <talvex/treal.h>

#include <cmath>

#include "number/fixed_point.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace k = kernel;
using k::Nat;

namespace {

// Integer digits of a canonical radix-10 number, 0 when its magnitude is below 1.
int64_t integer_digits(const TReal& v) {
    const int64_t i = static_cast<int64_t>(v.m_nf.size()) - std::max(v.m_p, 0);
    if (i <= 0 || (i == 1 && v.m_nf.back() == 0)) return 0;
    return i;
}

// A product of a and b (both at least 1) has at least ia + ib - 1 integer digits.
bool product_too_long(const TReal& a, const TReal& b) {
    const int64_t ia = integer_digits(a), ib = integer_digits(b);
    return ia > 0 && ib > 0 && ia + ib - 1 > TReal::kMaxDigits;
}

// log10 of a nonzero canonical radix-10 magnitude, from its leading digits.
double log10_of(const TReal& v) {
    const detail::Cut c = detail::cut(v, INT32_MAX);
    const int32_t top = detail::top_nonzero(c);
    double m = 0;
    int32_t i = top;
    for (; i >= 0 && top - i < 17; --i) m = m * 10 + c.d[i];
    return std::log10(m) + static_cast<double>(i + 1 - c.frac);
}

// Whether the power of x to the integer part of |e| surely needs more than kMaxDigits
// digits: every product of the squaring chain (all of them at least 1) loses at most one unit
// of the last place, a factor of at least 1 - 10^-fp, so the chain's result is at least
// x^|e| (1 - 10^-fp)^(2|e|).
// Powers near the bound are left to the exact test before each product.
bool beyond_digit_bound(const TReal& x, const TReal& e) {
    if (integer_digits(e) == 0 || integer_digits(x) == 0) return false;
    const int32_t places = detail::prec(x);
    const double loss = places == 0 ? 0 : 2 * std::log10(1 - std::pow(10.0, -static_cast<double>(places)));
    const double lx = log10_of(x) + loss;
    if (!(lx > 0)) return false;
    TReal whole = e;
    whole.m_fp = 0;
    TReal::normalization(whole);
    return log10_of(whole) + std::log10(lx) > std::log10(static_cast<double>(TReal::kMaxDigits)) + 1e-3;
}

}  // namespace

TRealPtr TReal::power(const TRealPtr& a, const TRealPtr& n) {
    const auto d = detail::in_decimal(a, n);
    if (d.failed()) return d.failure;
    const TRealPtr &x = d[0], &e = d[1];
    const int32_t fp = x->m_fp;
    const TRealPtr zero = std::make_shared<TReal>(10, "0", fp), one = std::make_shared<TReal>(10, "1", fp);
    const TRealPtr two = std::make_shared<TReal>(10, "2", fp);
    const bool negative = op_LessThan(e, zero);
    // A power whose digits no number may hold is refused before it is formed; its reciprocal
    // is then the zero that 1 / x^|n| cuts to, at any precision a number may have.
    auto refused = [&]() { return negative && detail::prec(*x) < kMaxDigits ? zero : err(kErrInvalid); };
    if (beyond_digit_bound(*x, *e)) return refused();
    TRealPtr res = one, sq = x;
    TRealPtr kk = abs(e);
    kk->m_fp = 0;  // halving then gives integer quotients
    const TRealPtr r = std::make_shared<TReal>();
    while (op_GreaterThan(kk, zero)) {
        TRealPtr q = opr_div(kk, two, r);
        if (op_Equality(r, one)) {
            if (product_too_long(*res, *sq)) return refused();
            res = opr_mul(res, sq);
        }
        if (op_GreaterThan(q, zero)) {  // the last square is never used
            if (product_too_long(*sq, *sq)) return refused();
            sq = opr_mul(sq, sq);
        }
        kk = q;
    }
    if (!negative) return res;
    if (op_GreaterThan(res, zero)) return opr_div(one, res, nullptr);
    return zero;
}

TRealPtr TReal::nthroot(const TRealPtr& a, const TRealPtr& n) {
    const auto d = detail::in_decimal(a, n);
    if (d.failed()) return d.failure;
    const int32_t R = d.largest;
    const TRealPtr &A = d[0], &N = d[1];
    const TRealPtr zero = std::make_shared<TReal>(10, "0", a->m_fp), one = std::make_shared<TReal>(10, "1", a->m_fp);
    if (op_LessThanOrEqual(A, zero) || op_LessThan(N, zero)) return err(kErrInvalid);
    if (op_Equality(N, zero)) return detail::out_of_decimal(one, R);
    const TRealPtr m = op_Addition(N, op_UnaryNegation(one));

    // The square root at the radicand's own precision: Newton's iteration on scaled integers,
    // x -> floor((x + floor(M / x)) / 2) with M = A * 10^(2P), falls from any start above the
    // root to s = floor(sqrt(M)) and returns the step after s; s is computed directly instead.
    const TRealPtr two = std::make_shared<TReal>(10, "2", 0);
    if (op_Equality(N, two) && N->m_p == 0 && detail::prec(*N) <= detail::prec(*A)) {
        const int32_t P = detail::prec(*A);
        if (P > kMaxDigits) return err(kErrInvalid);  // a root finer than any text may be
        const k::Base& b = detail::ten();
        const Nat M = k::shl_digits(detail::to_units(*A, P), static_cast<size_t>(P), b);
        const Nat s = k::isqrt(M, b);
        const Nat next = k::div(k::add(s, k::div(M, s, b), b), Nat{2}, b);
        return detail::out_of_decimal(detail::from_units(next, P, std::max(a->m_fp, n->m_fp), 1), R);
    }

    TRealPtr x = op_GreaterThan(A, one) ? A : one;
    for (;;) {
        const TRealPtr prev = x;
        if (op_Equality(x, zero)) break;
        const TRealPtr p = power(x, m);
        // A refused step (a power or quotient past the digit bound) is no zero: taken for one,
        // it would end the iteration early, or shrink x by m / n a step without end.
        if (detail::failed(p)) return p;
        if (op_Equality(p, zero)) break;
        const TRealPtr q = opr_div(A, p, nullptr);
        if (detail::failed(q)) return q;
        x = opr_div(opr_add(opr_mul(m, x), q), N, nullptr);
        if (detail::failed(x)) return x;
        if (!op_LessThan(x, prev)) break;
    }
    return detail::out_of_decimal(x, R);
}

}  // namespace talvex
