// The constants pi, e and Euler's gamma: three stored 50-digit texts, pi by the arithmetic-
// geometric mean and by a Gaussian sum, and gamma by its defining series.
#include <talvex/treal.h>

#include <cmath>

#include "functions/series.h"
#include "functions/steps.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

using detail::decimal_at;
using detail::Watch;

constexpr const char* kPi = "3.14159265358979323846264338327950288419716939937510";
constexpr const char* kE = "2.71828182845904523536028747135266249775724709369995";
constexpr const char* kEuler = "0.57721566490153286060651209008240243104215933593992";

// The guard digits of the two computations of pi.
constexpr int32_t kGuard = 6;

// The bounds past which a constant's work surely passes half a minute on one core; such a call
// is refused before its first step. calcPI's roots are powers, each a logarithm and an
// exponential at fp + 6 places: some 6 s at 5,000 places, 35 s at 10,000, growing with about
// the 2.5th power of fp.
constexpr int32_t kPiPlaces = 10000;

// calcPI2 forms the 2x + 1 powers 10^((k/100)^2), the largest of (x/100)^2 digits: their digits
// come to some 2x^3 / (3 * 10^4), at about 30 ns apiece, and each power costs a logarithm and
// an exponential at w places besides: about 0.1 ms at 14 places, 5 ms at 1,000 and 120 ms at
// 3,000 (near the 2.8th power of w). A sum that would take more than some 30 s is refused.
bool gaussian_sum_refused(const TRealPtr& X, int32_t w) {
    const double x = std::floor(std::pow(10.0, detail::log10_of(*X)));
    if (X->m_s < 0 && x > 0) return false;  // no terms at all
    const double per_power = 1e-4 + 5e-3 * std::pow(w / 1000.0, 2.8);
    return 3e-8 * 2 * x * x * x / 3e4 + (2 * x + 1) * per_power > 30;
}

// calcEuler's term 1/k - ln(1 + 1/k) is about 1 / (2k^2); the logarithm lies within about
// e * eps of its value and each cut within 10^-fp, so no term falls below eps before
// 1 / (2k^2) < 4 eps + 4 * 10^-fp. Each term costs a logarithm, some 20 us.
constexpr double kEulerTerms = 1e6;
bool euler_sum_refused(const TRealPtr& E, int32_t fp) {
    const double bound = 4 * std::pow(10.0, detail::log10_of(*E)) + 4 * std::pow(10.0, -static_cast<double>(std::max(fp, 0)));
    return 1 / std::sqrt(2 * bound) > kEulerTerms;
}

}  // namespace

// Reading a text normalises it: below 50 places the fraction is cut, and the stored trailing
// zero of pi is dropped.
TRealPtr TReal::PI50(int32_t fp) { return decimal_at(kPi, fp); }
TRealPtr TReal::E50(int32_t fp) { return decimal_at(kE, fp); }
TRealPtr TReal::Euler50(int32_t fp) { return decimal_at(kEuler, fp); }

TRealPtr TReal::calcPI(int32_t fp) {
    if (fp > kPiPlaces) return err(kErrInvalid);  // also keeps w below from passing 2^31 - 1
    const int32_t w = fp + kGuard;
    Watch ok;
    const TRealPtr one = decimal_at("1", w), two = decimal_at("2", w), half = decimal_at("0.5", w);
    const TRealPtr T = ok(SQRT_SQRT_EPSILON(w, w));
    const TRealPtr s = ok(op_ExclusiveOr(decimal_at("0.125", w), half));
    TRealPtr A = op_Addition(one, op_Multiply(decimal_at("3", w), s));
    TRealPtr B = ok(op_ExclusiveOr(A, half));
    TRealPtr d = op_Subtraction(B, decimal_at("0.625", w));
    B = op_Multiply(two, B);
    TRealPtr C = op_Subtraction(d, s);
    A = op_Addition(A, d);
    TRealPtr P = decimal_at("4", w);
    if (ok.bad) return err(kErrInvalid);
    do {
        P = op_Multiply(two, P);
        const TRealPtr M = op_Division(op_Addition(A, B), two);
        const TRealPtr G = ok(op_ExclusiveOr(op_Multiply(A, B), half));
        if (ok.bad) return err(kErrInvalid);
        d = op_Subtraction(M, G);
        B = op_Multiply(two, G);
        C = op_Subtraction(C, d);
        A = op_Addition(d, B);
    } while (op_LessThan(T, d));
    const TRealPtr four = decimal_at("4", w);
    const TRealPtr q = op_Division(op_Multiply(d, d), four);
    A = op_Addition(A, B);
    const TRealPtr D = op_Subtraction(op_Multiply(A, C), q);
    const TRealPtr h = op_Division(q, two);
    const TRealPtr R = ok(op_Division(ok(op_Division(op_Subtraction(op_Subtraction(op_Multiply(A, A), q), h), D)), P));
    if (ok.bad) return err(kErrInvalid);
    return detail::out_of_guard(R, kGuard, 10);
}

TRealPtr TReal::calcPI2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps)) return TReal::err(TReal::kErrInvalid);
    const int32_t w = fp + kGuard;
    const auto a = detail::in_decimal(x, n, eps);
    if (a.failed()) return a.failure;
    const TRealPtr &X = a[0], &N = a[1], &E = a[2];
    if (gaussian_sum_refused(X, w)) return err(kErrInvalid);
    Watch ok;
    const TRealPtr ten = decimal_at("10", w), one = decimal_at("1", w), hundred = decimal_at("100", w);
    const TRealPtr c = op_Division(ok(calcLog(ten, N, E, w)), decimal_at("10000", w));
    if (ok.bad) return err(kErrInvalid);
    TRealPtr S = decimal_at("0", w);
    // The terms are symmetric in k, but each one is summed as it comes: the order of the
    // truncated additions shows in the last digits.
    for (TRealPtr k = op_UnaryNegation(X); op_LessThanOrEqual(k, X); k = op_Addition(k, one)) {
        TRealPtr t = op_Division(k, hundred);
        t = op_Multiply(t, t);
        S = op_Addition(S, ok(op_Division(one, ok(op_ExclusiveOr(ten, t)))));
        if (ok.bad) return err(kErrInvalid);
    }
    // The conversion comes before the guard digits are dropped: the cut is made in the
    // caller's radix.
    const TRealPtr R = cardinal(op_Multiply(op_Multiply(S, S), c), a.first);
    ok(R);
    if (ok.bad) return err(kErrInvalid);
    R->m_fp -= kGuard;
    normalization(*R);
    return R;
}

TRealPtr TReal::calcEuler(const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const auto a = detail::in_decimal(n, eps);
    if (a.failed()) return a.failure;
    const TRealPtr &N = a[0], &E = a[1];
    // The sum stops on its term falling below the tolerance, which no tolerance of zero or
    // below allows.
    if (op_LessThanOrEqual(E, decimal_at("0", fp)) || euler_sum_refused(E, fp)) return err(kErrInvalid);
    Watch ok;
    const TRealPtr one = decimal_at("1", fp);
    TRealPtr S = decimal_at("0", fp);
    for (int64_t i = 1;; ++i) {
        const TRealPtr k = detail::from_int(i, 10, fp);
        const TRealPtr L = ok(calcLog(op_Division(op_Addition(k, one), k), N, E, fp));
        if (ok.bad) return err(kErrInvalid);
        const TRealPtr t = op_Subtraction(op_Division(one, k), L);
        S = op_Addition(S, t);
        if (op_LessThan(abs(t), E)) break;
    }
    return S;
}

}  // namespace talvex
