// The natural logarithm in three forms, and the logarithm to any base.
//
// As for the exponential, every step is a public operator at the working precision, so the
// cuts and the exact-fraction readings of the intermediates are those of a caller's own
// arithmetic.
#include <talvex/treal.h>

#include "functions/series.h"
#include "number/record.h"

namespace talvex {

namespace {

// The series of ln(1 + u), summed until a term is below E in magnitude; `flip` negates it.
TRealPtr log_series(const TRealPtr& u, const TRealPtr& E, int32_t w, bool flip) {
    const TRealPtr one = detail::constant("1", w), m = detail::constant("-1", w);
    TRealPtr s = detail::constant("-1", w), q = one, j = one;
    s = TReal::op_Multiply(s, m);
    q = TReal::op_Multiply(q, u);
    TRealPtr t = TReal::op_Multiply(TReal::op_Division(s, j), q);
    TRealPtr L = TReal::op_Addition(detail::constant("0", w), t);
    while (!TReal::op_LessThan(TReal::abs(t), E)) {
        j = TReal::op_Addition(j, one);
        s = TReal::op_Multiply(s, m);
        q = TReal::op_Multiply(q, u);
        t = TReal::op_Multiply(TReal::op_Division(s, j), q);
        L = TReal::op_Addition(L, t);
    }
    return flip ? TReal::op_UnaryNegation(L) : L;
}

// The argument of the series for r near 1: r - 1 below 2, and above it 1/r - 1 raised by the
// tolerance, the sum then negated.
TRealPtr series_argument(const TRealPtr& r, const TRealPtr& E, int32_t w, bool& flip) {
    const TRealPtr one = detail::constant("1", w);
    if (TReal::op_LessThan(r, detail::constant("2", w))) {
        flip = false;
        return TReal::op_Subtraction(r, one);
    }
    flip = true;
    return TReal::op_Addition(TReal::op_Subtraction(TReal::op_Division(one, r), one), E);
}

}  // namespace

TRealPtr TReal::calcLog(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x, n, eps);
    if (d.failed()) return d.failure;
    const TRealPtr &X = d[0], &N = d[1], &E = d[2];
    if (detail::tolerance_refused(E)) return err(kErrInvalid);
    const int32_t w = fp + detail::kGuard;
    const TRealPtr zero = detail::constant("0", w), one = detail::constant("1", w);
    if (op_Equality(X, one)) return zero;
    if (op_LessThanOrEqual(X, zero)) return err(kErrInvalid);
    const TRealPtr Ev = w <= detail::kE50Places ? detail::constant(detail::kE50, w) : calcE(N, E, w);

    // Reduction by powers of e: X = e^k / r with r in (1/e, e).
    TRealPtr k = detail::constant("-1", w);
    TRealPtr p = op_Division(one, Ev);
    if (op_LessThan(p, X)) {
        while (op_LessThan(p, X)) {
            p = op_Multiply(p, Ev);
            k = op_Addition(k, one);
        }
    } else {
        p = one;
        while (op_LessThan(X, p)) {
            p = op_Division(p, Ev);
            k = op_Addition(k, one);
        }
        k = op_Subtraction(op_UnaryNegation(k), one);
        // An argument finer than the working precision can fall below every power of e that
        // precision holds; the power cut to zero leaves nothing to reduce by.
        if (op_Equality(p, zero)) return err(kErrInvalid);
    }
    const TRealPtr r = op_Division(p, X);
    bool flip = false;
    const TRealPtr u = series_argument(r, E, w, flip);
    const TRealPtr L = log_series(u, E, w, flip);
    return detail::out_of_guard(op_Subtraction(k, L), detail::kGuard, x->m_n);
}

TRealPtr TReal::calcLog2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    (void)n;
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x, eps);
    if (d.failed()) return d.failure;
    const TRealPtr &X = d[0], &E = d[1];
    if (detail::tolerance_refused(E)) return err(kErrInvalid);
    const int32_t w = fp + detail::kGuard;
    const TRealPtr zero = detail::constant("0", w), one = detail::constant("1", w);
    if (op_Equality(X, one)) return zero;
    if (op_LessThanOrEqual(X, zero)) return err(kErrInvalid);
    bool flip = false;
    const TRealPtr u = series_argument(X, E, w, flip);
    return detail::out_of_guard(log_series(u, E, w, flip), detail::kGuard, x->m_n);
}

TRealPtr TReal::calcLog3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    (void)n;
    (void)eps;  // the tolerance is the working precision's own epsilon
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x);
    if (d.failed()) return d.failure;
    TRealPtr X = d[0];
    const int32_t w = fp + detail::kGuard;
    const TRealPtr T = EPSILON(w, w), one = detail::constant("1", w);
    if (op_LessThanOrEqual(X, detail::constant("0", w))) return err(kErrInvalid);
    bool flip = false;
    if (op_LessThan(X, one)) {
        X = op_Division(one, X);
        flip = true;
    }
    const TRealPtr z = op_Division(op_Subtraction(X, one), op_Addition(X, one));
    const TRealPtr zz = power(z, detail::constant("2", w));
    TRealPtr c = op_Multiply(detail::constant("2", w), z);
    TRealPtr S = c, dd = detail::constant("3", w);
    const TRealPtr two = detail::constant("2", w);
    for (;;) {
        c = op_Multiply(c, zz);
        const TRealPtr t = op_Division(c, dd);
        S = op_Addition(S, t);
        if (op_LessThan(abs(t), T)) break;
        dd = op_Addition(dd, two);
    }
    if (flip) S = op_UnaryNegation(S);
    return detail::out_of_guard(S, detail::kGuard, x->m_n);
}

TRealPtr TReal::calcLogBase(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const TRealPtr lx = calcLog(x, n, eps, fp);
    if (lx->m_ef != 0) return err(kErrInvalid);
    const TRealPtr ly = calcLog(y, n, eps, fp);
    if (ly->m_ef != 0) return err(kErrInvalid);
    return op_Division(lx, ly);
}

}  // namespace talvex
