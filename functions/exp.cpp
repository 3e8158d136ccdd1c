// The exponential function in three forms, and e.
//
// Every step uses the public operators, so each intermediate is cut to the working precision
// (or to an argument's finer one) and a value that fills that precision with one repeated
// digit is taken as the fraction it repeats, exactly as any caller's arithmetic would take it.
#include <talvex/treal.h>

#include "functions/series.h"
#include "number/record.h"

namespace talvex {

namespace detail {

TRealPtr exp_series(const TRealPtr& a, int32_t w, const TRealPtr& E) {
    const TRealPtr one = constant("1", w);
    TRealPtr S = one, t = one, k = one;
    for (;;) {
        const TRealPtr prev = S;
        t = TReal::op_Division(TReal::op_Multiply(t, a), k);
        S = TReal::op_Addition(S, t);
        const TRealPtr r = TReal::op_Division(TReal::abs(TReal::op_Subtraction(S, prev)), TReal::abs(prev));
        if (TReal::op_LessThan(r, E)) return S;
        k = TReal::op_Addition(k, one);
    }
}

TRealPtr e_series(int32_t w, const TRealPtr& E) { return exp_series(constant("1", w), w, E); }

}  // namespace detail

TRealPtr TReal::calcExp(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    (void)n;  // the series stop on the tolerance alone
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x, eps);
    if (d.failed()) return d.failure;
    const TRealPtr &X = d[0], &E = d[1];
    if (detail::tolerance_refused(E)) return err(kErrInvalid);
    const int32_t w = fp + detail::kGuard;
    const TRealPtr one = detail::constant("1", w);
    if (op_Equality(abs(X), detail::constant("0", w))) return one;
    const TRealPtr I = getInteger(X), F = getDecimal(X);
    const TRealPtr Ev = w <= detail::kE50Places ? detail::constant(detail::kE50, w) : detail::e_series(w, E);
    const TRealPtr P = power(Ev, I);
    if (P->m_ef != 0) return P;  // a power of e beyond any number's reach
    TRealPtr S = detail::exp_series(abs(F), w, E);
    if (op_LessThan(F, detail::constant("0", w))) S = op_Division(one, S);
    return detail::out_of_guard(op_Multiply(S, P), detail::kGuard, x->m_n);
}

TRealPtr TReal::calcExp2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    (void)n;
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x, eps);
    if (d.failed()) return d.failure;
    const TRealPtr &X = d[0], &E = d[1];
    if (detail::tolerance_refused(E)) return err(kErrInvalid);
    const int32_t w = fp + detail::kGuard;
    const TRealPtr one = detail::constant("1", w), zero = detail::constant("0", w);
    if (op_Equality(abs(X), zero)) return one;
    TRealPtr S = detail::exp_series(abs(X), w, E);
    if (op_LessThan(X, zero)) S = op_Division(one, S);
    return detail::out_of_guard(S, detail::kGuard, x->m_n);
}

TRealPtr TReal::calcExp3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    (void)n;
    (void)eps;  // the tolerance is the working precision's own epsilon
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x);
    if (d.failed()) return d.failure;
    const TRealPtr& X = d[0];
    const int32_t w = fp + detail::kGuard;
    const TRealPtr T = EPSILON(w, w), one = detail::constant("1", w);
    TRealPtr S = detail::constant("0", w), k = detail::constant("0", w);
    for (;;) {
        const TRealPtr t = op_Division(power(X, k), factorial(k));
        S = op_Addition(S, t);
        if (op_LessThan(abs(t), T)) break;
        k = op_Addition(k, one);
    }
    return detail::out_of_guard(S, detail::kGuard, x->m_n);
}

TRealPtr TReal::calcE(const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const auto d = detail::in_decimal(n, eps);
    if (d.failed()) return d.failure;
    return calcExp(std::make_shared<TReal>(10, "1", fp), d[0], d[1], fp);
}

}  // namespace talvex
