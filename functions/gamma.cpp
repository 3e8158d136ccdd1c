// Factorials of real arguments, x! = Gamma(x + 1), by two approximations of Gamma.
//
// Both move the argument up first: Gamma(x + 1) = acc * Gamma(z) with z >= 5, acc the
// reciprocal of the factors passed on the way. Then
//  - the closed approximation Gamma(z) ~ sqrt(2 pi / z) * ((z + 1 / (12 z - 1 / (10 z))) / e)^z,
//    good to about 2e-7 relative at z = 5 and better as z grows;
//  - Stirling's series ln Gamma(z) = (z - 1/2) ln z - z + ln(2 pi) / 2 + sum of
//    B_2j / (2j (2j - 1) z^(2j - 1)), summed until a term falls below the tolerance, then
//    exponentiated. The series is asymptotic: its terms shrink while 2j is below about 2 pi z
//    and grow after that, so the sum also ends at its least term.
//
// Every constant is built at the caller's precision fp, with no guard digits; the digits of the
// results are those of these steps taken with the public operators. Any error inside (a pole
// met by the shift, a tolerance the logarithm refuses, a zero e) ends the computation with
// err(kErrInvalid).
#include <talvex/treal.h>

#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

bool failed(const TRealPtr& v) { return v->m_ef != 0; }

TRealPtr constant(const char* text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

// Gamma(x + 1) = acc * Gamma(z) with z >= 5. acc is empty when the shift meets z = 0, a pole.
struct Shift {
    TRealPtr acc, z;
};
Shift shift_up(const TRealPtr& X, int32_t fp) {
    const TRealPtr one = constant("1", fp), five = constant("5", fp);
    Shift s{constant("1", fp), TReal::op_Addition(X, one)};
    while (TReal::op_LessThan(s.z, five)) {
        s.acc = TReal::op_Division(s.acc, s.z);
        if (failed(s.acc)) return {nullptr, s.z};
        s.z = TReal::op_Addition(s.z, one);
    }
    return s;
}

TRealPtr minus(const TRealPtr& a, const TRealPtr& b) { return TReal::op_Addition(a, TReal::op_UnaryNegation(b)); }

}  // namespace

TRealPtr TReal::factorial(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, const TRealPtr& ne) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi) || detail::hollow(ne))
        return TReal::err(TReal::kErrInvalid);

    const auto d = detail::in_decimal(x, n, eps, pi, ne);
    if (d.failed()) return d.failure;
    if (op_Equality(getDecimal(d[0]), constant("0", fp))) return factorial(d[0]);
    return calcStirling(d[0], d[1], d[2], fp, d[3], d[4]);
}

TRealPtr TReal::factorial2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, const TRealPtr& ne) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi) || detail::hollow(ne))
        return TReal::err(TReal::kErrInvalid);

    const auto d = detail::in_decimal(x, n, eps, pi, ne);
    if (d.failed()) return d.failure;
    if (op_Equality(getDecimal(d[0]), constant("0", fp))) return factorial(d[0]);
    return calcStirling2(d[0], d[1], d[2], fp, d[3], d[4]);
}

TRealPtr TReal::calcStirling(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, const TRealPtr& ne) {
    // n and eps are not read, but an empty one is refused as everywhere.
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi) || detail::hollow(ne))
        return TReal::err(TReal::kErrInvalid);
    const auto d = detail::in_decimal(x, pi, ne);
    if (d.failed()) return d.failure;
    const TRealPtr& Pi = d[1];
    const TRealPtr& Ne = d[2];
    const Shift s = shift_up(d[0], fp);
    if (!s.acc) return err(kErrInvalid);
    const TRealPtr& z = s.z;
    const TRealPtr one = constant("1", fp);

    const TRealPtr a = op_ExclusiveOr(op_Division(op_Multiply(constant("2", fp), Pi), z), constant("0.5", fp));
    const TRealPtr b = op_Division(one, op_Multiply(constant("10", fp), z));
    const TRealPtr c = minus(op_Multiply(constant("12", fp), z), b);
    const TRealPtr inv_e = op_Division(one, Ne);
    const TRealPtr inv_c = op_Division(one, c);
    if (failed(a) || failed(c) || failed(inv_e) || failed(inv_c)) return err(kErrInvalid);
    const TRealPtr p = op_ExclusiveOr(op_Multiply(inv_e, op_Addition(z, inv_c)), z);
    if (failed(p)) return err(kErrInvalid);
    return detail::out_of_decimal(op_Multiply(op_Multiply(s.acc, a), p), d.first);
}

TRealPtr TReal::calcStirling2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, const TRealPtr& ne) {
    // ne is not read, but an empty one is refused as everywhere.
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi) || detail::hollow(ne))
        return TReal::err(TReal::kErrInvalid);
    const auto d = detail::in_decimal(x, n, eps, pi);
    if (d.failed()) return d.failure;
    const TRealPtr& N = d[1];
    const TRealPtr& E = d[2];
    const TRealPtr& Pi = d[3];
    const TRealPtr one = constant("1", fp), two = constant("2", fp), half = constant("0.5", fp);
    // The logarithm below refuses a tolerance of zero or less, and nothing before it can fail
    // otherwise than with the same code: refusing it here gives the same value and spares the
    // series, which such a tolerance could never end.
    if (op_LessThanOrEqual(E, constant("0", fp))) return err(kErrInvalid);
    const Shift s = shift_up(d[0], fp);
    if (!s.acc) return err(kErrInvalid);
    const TRealPtr& z = s.z;

    // The series, to the first term below the tolerance; a term no smaller than the one before
    // it is past the least term, and is left out.
    TRealPtr S = constant("0", fp), j = one, last;
    for (;;) {
        const TRealPtr m = op_Multiply(two, j);
        const TRealPtr B = Bernoulli(m, E, fp);
        const TRealPtr k = minus(m, one);
        const TRealPtr t = op_Division(B, op_Multiply(op_Multiply(m, k), power(z, k)));
        if (failed(B) || failed(t)) return err(kErrInvalid);
        const TRealPtr size = abs(t);
        if (last && !op_LessThan(size, last)) break;
        S = op_Addition(S, t);
        if (op_LessThan(size, E)) break;
        last = size;
        j = op_Addition(j, one);
    }

    const TRealPtr log_2pi = calcLog(op_Multiply(two, Pi), N, E, fp);
    const TRealPtr log_z = calcLog(z, N, E, fp);
    if (failed(log_2pi) || failed(log_z)) return err(kErrInvalid);
    const TRealPtr L1 = op_Multiply(half, log_2pi);
    const TRealPtr L2 = op_Multiply(minus(z, half), log_z);
    const TRealPtr G = op_Addition(minus(op_Addition(S, L1), z), L2);
    const TRealPtr e = calcExp(G, N, E, fp);
    if (failed(e)) return err(kErrInvalid);
    return detail::out_of_decimal(op_Multiply(e, s.acc), d.first);
}

}  // namespace talvex
