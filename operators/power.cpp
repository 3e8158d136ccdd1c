// Integer powers by repeated squaring, and n-th roots by Newton's iteration from above.
#include <talvex/treal.h>

#include "number/fixed_point.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace k = kernel;
using k::Nat;

TRealPtr TReal::power(const TRealPtr& a, const TRealPtr& n) {
    const auto d = detail::in_decimal(a, n);
    if (d.failed()) return d.failure;
    const TRealPtr &x = d[0], &e = d[1];
    const int32_t fp = x->m_fp;
    const TRealPtr zero = std::make_shared<TReal>(10, "0", fp), one = std::make_shared<TReal>(10, "1", fp);
    const TRealPtr two = std::make_shared<TReal>(10, "2", fp);
    TRealPtr res = one, sq = x;
    TRealPtr kk = abs(e);
    kk->m_fp = 0;  // halving then gives integer quotients
    const TRealPtr r = std::make_shared<TReal>();
    while (op_GreaterThan(kk, zero)) {
        TRealPtr q = opr_div(kk, two, r);
        if (op_Equality(r, one)) res = opr_mul(res, sq);
        if (op_GreaterThan(q, zero)) sq = opr_mul(sq, sq);  // the last square is never used
        kk = q;
    }
    if (op_GreaterThanOrEqual(e, zero)) return res;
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
        if (op_Equality(p, zero)) break;
        x = opr_div(opr_add(opr_mul(m, x), opr_div(A, p, nullptr)), N, nullptr);
        if (!op_LessThan(x, prev)) break;
    }
    return detail::out_of_decimal(x, R);
}

}  // namespace talvex
