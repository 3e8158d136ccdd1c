// The hyperbolic functions and their inverses. They sum no series of their own: the direct
// functions are quotients of exponentials, the inverses logarithms, the reciprocal pairs one
// division. Arguments go to radix 10 first and results back to the radix of x.
#include <talvex/treal.h>

#include "functions/steps.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

using detail::decimal_at;
using detail::Watch;
using T = TReal;

// The result of a computation that watched its steps: err(1) when one of them failed.
TRealPtr finish(const Watch& ok, const TRealPtr& r, int32_t radix) {
    // The last operation reaches finish without passing through the watch, so r's own m_ef is
    // tested beside ok.bad. Both tests come before the radix change, so a failed r is not
    // converted.
    if (ok.bad || r->m_ef != 0) return T::err(T::kErrInvalid);
    return detail::out_of_decimal(r, radix);
}

TRealPtr square(const TRealPtr& X) { return FunctionSteps::power(X, detail::from_int(2, 10, 0)); }

}  // namespace

// One exponential serves both halves: v = e^x, w = 1/v stands for e^-x, and the result is (v - w)
// / 2. pi has no part in the value but is converted with the other arguments, so a failure there
// still ends the call.
TRealPtr TReal::calcSinh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    Watch ok;
    const TRealPtr v = ok(calcExp(a[0], a[1], a[2], fp));
    // Leaves before v is used as a divisor. A v of zero passes this test, but then the division
    // fails and finish returns kErrInvalid.
    if (ok.bad) return err(kErrInvalid);
    const TRealPtr w = ok(op_Division(decimal_at("1", fp), v));
    return finish(ok, op_Division(op_Subtraction(v, w), decimal_at("2", fp)), a.first);
}

// Same path as calcSinh with the sum in place of the difference: at x = 0 both v and w are 1 and
// the result is (1 + 1) / 2 = 1.
TRealPtr TReal::calcCosh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    Watch ok;
    const TRealPtr v = ok(calcExp(a[0], a[1], a[2], fp));
    if (ok.bad) return err(kErrInvalid);
    const TRealPtr w = ok(op_Division(decimal_at("1", fp), v));
    return finish(ok, op_Division(op_Addition(v, w), decimal_at("2", fp)), a.first);
}

// Numerator and denominator of sinh / cosh are divided by e^x, which leaves (1 - t) / (1 + t) with
// t = e^-2x and needs one exponential. For x = 1, v is about 7.389, t about 0.1353 and the result
// about 0.7616. When 1/v is too small for the working precision, t is cut to zero and the result
// is 1.
TRealPtr TReal::calcTanh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    Watch ok;
    const TRealPtr one = decimal_at("1", fp);
    const TRealPtr v = ok(calcExp(op_Multiply(decimal_at("2", fp), a[0]), a[1], a[2], fp));
    if (ok.bad) return err(kErrInvalid);
    const TRealPtr t = ok(op_Division(one, v));
    return finish(ok, op_Division(op_Subtraction(one, t), op_Addition(one, t)), a.first);
}

// x is used again by reciprocal after calcSinh returns, so the hollow test covers it before either
// call.
TRealPtr TReal::calcCsch(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcSinh(x, n, eps, fp, pi), x, fp);
}

TRealPtr TReal::calcSech(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcCosh(x, n, eps, fp, pi), x, fp);
}

TRealPtr TReal::calcCoth(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcTanh(x, n, eps, fp, pi), x, fp);
}

// Computes ln(X + sqrt(X^2 + 1)); the radicand is at least 1, so no X is outside the domain. For X
// = -3 the root is about 3.162, the logarithm is taken of 6.162 rather than 0.162, and 1.818 is
// negated.
TRealPtr TReal::calcAsinh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    const TRealPtr& X = a[0];
    Watch ok;
    const TRealPtr q = op_Addition(ok(square(X)), decimal_at("1", fp));
    const TRealPtr root = ok(op_ExclusiveOr(q, decimal_at("0.5", fp)));
    if (ok.bad) return err(kErrInvalid);
    // For a negative X the argument root + |X| is formed without cancellation and the sign is
    // restored outside.
    if (op_LessThan(X, decimal_at("0", fp))) return finish(ok, op_UnaryNegation(ok(calcLog(op_Subtraction(root, X), a[1], a[2], fp))), a.first);
    return finish(ok, calcLog(op_Addition(root, X), a[1], a[2], fp), a.first);
}

TRealPtr TReal::calcAcosh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    const TRealPtr& X = a[0];
    const TRealPtr one = decimal_at("1", fp);
    // Below 1 the function has no real value; this test also keeps X^2 - 1 from going negative
    // under the root.
    if (op_LessThan(X, one)) return err(kErrInvalid);
    Watch ok;
    const TRealPtr root = ok(op_ExclusiveOr(op_Subtraction(ok(square(X)), one), decimal_at("0.5", fp)));
    if (ok.bad) return err(kErrInvalid);
    return finish(ok, calcLog(op_Addition(root, abs(X)), a[1], a[2], fp), a.first);
}

// Half the logarithm of (1 + X) / (1 - X): X = 0.5 gives q = 3 and about 0.5493. A negative X
// needs no branch of its own, since q then lies between 0 and 1 and its logarithm is negative.
TRealPtr TReal::calcAtanh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    const auto a = detail::in_decimal(x, n, eps, pi);
    if (a.failed()) return a.failure;
    const TRealPtr& X = a[0];
    const TRealPtr one = decimal_at("1", fp);
    // The ends are refused too: X = 1 would make the divisor zero, and X = -1 would give calcLog a
    // zero.
    if (op_LessThanOrEqual(one, abs(X))) return err(kErrInvalid);
    Watch ok;
    const TRealPtr q = ok(op_Division(op_Addition(one, X), op_Subtraction(one, X)));
    const TRealPtr L = ok(calcLog(q, a[1], a[2], fp));
    if (ok.bad) return err(kErrInvalid);
    return finish(ok, op_Multiply(decimal_at("0.5", fp), L), a.first);
}

TRealPtr TReal::calcAcsch(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr q = detail::inverted(x, fp);
    // inverted reports failure by a null pointer, not by an error record, so q must be tested
    // before it is passed on.
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAsinh(q, n, eps, fp, pi), x);
}

// The domain is enforced by calcAcosh, which refuses an argument below 1: x = 0.5 becomes 2 and
// gives about 1.317, while x = 2 becomes 0.5 and is refused, as is a negative x.
TRealPtr TReal::calcAsech(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr q = detail::inverted(x, fp);
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAcosh(q, n, eps, fp, pi), x);
}

// calcAtanh accepts only magnitudes below 1, so x must lie outside [-1, 1]: x = 2 becomes 0.5 and
// gives about 0.5493, while x = 1 is refused there.
TRealPtr TReal::calcAcoth(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr q = detail::inverted(x, fp);
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAtanh(q, n, eps, fp, pi), x);
}

}  // namespace talvex
