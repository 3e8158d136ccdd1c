// Sine, cosine, tangent and their reciprocals; arcsine, arccosine, arctangent, the two-argument
// arctangent and the inverse reciprocals. Sine, cosine, arcsine and arctangent sum their power
// series after reducing the argument; the others are built from them. Everything is computed
// in radix 10 at the caller's precision fp (no guard digits) and converted back at the end.
#include <talvex/treal.h>

#include <cmath>

#include "functions/log_factorial.h"
#include "functions/series.h"
#include "functions/steps.h"
#include "number/fixed_point.h"
#include "number/packed.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

using detail::decimal_at;
using detail::Watch;
using T = TReal;

// The four arguments in radix 10 and the checks every one of these functions makes first.
struct Args {
    detail::Decimal<4> d;
    TRealPtr failure;  // set when the function's result is already decided
    const TRealPtr& X() const { return d[0]; }
    const TRealPtr& N() const { return d[1]; }
    const TRealPtr& E() const { return d[2]; }
    const TRealPtr& Pi() const { return d[3]; }
};

Args trig_args(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, const TRealPtr& pi) {
    Args a{detail::in_decimal(x, n, eps, pi), nullptr};
    if (a.d.failed())
        a.failure = a.d.failure;
    else if (T::op_LessThanOrEqual(a.Pi(), decimal_at("0", 0)))  // no reduction means anything then
        a.failure = T::err(T::kErrInvalid);
    return a;
}

// The sign term power(-1, j): the powers of -1 are the records 1 and -1 at the constant's
// precision, made once per series (the operators never change their operands).
struct Alternating {
    TRealPtr plus, minus;
    explicit Alternating(int32_t fp) : plus(decimal_at("1", fp)), minus(decimal_at("-1", fp)) {}
    const TRealPtr& operator()(int64_t j) const { return j % 2 == 0 ? plus : minus; }
};

bool repeats(const kernel::Nat& fraction, int32_t places);
kernel::Nat low_digits(const kernel::Nat& x, int32_t p);

// The term (s P) / d of an alternating series, s = +-1 and d a positive integer, both records
// at precision fp: the product is P itself at the larger precision Pm with the sign rule of
// the product, and the quotient is |P| / d cut to Pm places with the sign rule of the
// quotient. That is what the operators give unless they take P (or the product, which has
// its digits) as a repeating fraction; then, and for precisions below zero, null: the caller
// takes the steps as they stand.
TRealPtr alternating_term(const TRealPtr& P, bool negative, const kernel::Nat& d, int32_t fp) {
    if (fp < 0 || P->m_fp < 0) return nullptr;
    const int32_t Pm = std::max(fp, P->m_fp);
    // Past the digit bound the operators decide (a term with no end is refused); the units
    // here would lay out every place.
    if (Pm > TReal::kMaxDigits) return nullptr;
    const kernel::Nat units = detail::to_units(*P, Pm);
    if (repeats(low_digits(units, Pm), Pm)) return nullptr;
    const int32_t sign = (negative ? -1 : 1) != detail::sign_of(*P) ? -1 : 1;
    return detail::from_units(kernel::div(units, d, detail::ten()), Pm, Pm, sign);
}

// Whether a term that came out zero at power k leaves every later term zero as well, so that
// the rest of the sum (run on only by a tolerance of zero or below) changes nothing: the terms
// of these series are at most (|X|^k + 10^-Pm) / d_k with d_k >= k >= 3 (a power read as the
// fraction it repeats gains less than a unit of its last place), and cut to zero at Pm places
// once |X|^k / d_k is below a tenth of that unit and falls further with k. lgD is log10 d_k;
// the caller vouches that |X|^k / d_k falls from k on.
bool zero_from_here(const TRealPtr& t, const TRealPtr& S, double lgX, double lgD, int64_t k) {
    if (k < 3 || !T::op_Equality(t, decimal_at("0", 0)) || T::op_Equality(S, decimal_at("0", 0))) return false;
    return lgX * static_cast<double>(k) - lgD < -static_cast<double>(t->m_fp) - 1;
}

// sum over j = 0..last of (-1)^j X^k / k!, k = 2j + first (1: the sine, 0: the cosine), while
// |term| >= E. The factorial is kept as an exact integer, raised by two factors a term.
TRealPtr factorial_series(const TRealPtr& X, int64_t first, int64_t last, const TRealPtr& E, int32_t fp) {
    TRealPtr S = decimal_at("0", fp);
    detail::PowerChain power(X);
    const Alternating alternating(fp);
    kernel::Nat factorial{1};
    const double lgX = detail::log10_of(*X);
    for (int64_t j = 0; j <= last; ++j) {
        const int64_t k = 2 * j + first;
        if (k >= 2) {
            factorial = kernel::mul_small(factorial, static_cast<uint32_t>(k - 1), detail::ten());
            factorial = kernel::mul_small(factorial, static_cast<uint32_t>(k), detail::ten());
        }
        const TRealPtr P = power(static_cast<uint64_t>(k));
        if (P->m_ef != 0) return T::err(T::kErrInvalid);
        TRealPtr t = k < (int64_t(1) << 31) ? alternating_term(P, j % 2 != 0, factorial, fp) : nullptr;
        if (!t) t = T::op_Division(T::op_Multiply(alternating(j), P), T::factorial(detail::from_int(k, 10, fp)));
        if (t->m_ef != 0) return T::err(T::kErrInvalid);
        S = T::op_Addition(S, t);
        if (T::op_LessThan(T::abs(t), E)) break;
        // |X|^k / k! falls from k > |X| on.
        if (static_cast<double>(k) > std::pow(10.0, lgX) &&
            zero_from_here(t, S, lgX, detail::log_factorial(static_cast<double>(k)) / std::log(10.0), k))
            break;
    }
    return S;
}

TRealPtr sine_series(const TRealPtr& X, int64_t last, const TRealPtr& E, int32_t fp) { return factorial_series(X, 1, last, E, fp); }

TRealPtr cosine_series(const TRealPtr& X, int64_t last, const TRealPtr& E, int32_t fp) { return factorial_series(X, 0, last, E, fp); }

// x mod 10^p.
kernel::Nat low_digits(const kernel::Nat& x, int32_t p) {
    const kernel::Base& ten = detail::ten();
    const auto s = static_cast<size_t>(p);
    return kernel::sub(x, kernel::shl_digits(kernel::shr_digits(x, s, ten), s, ten), ten);
}

// One fraction digit repeated over all `places` places of a number of units 10^-places: the
// operators then take the number as the fraction it repeats.
bool repeats(const kernel::Nat& fraction, int32_t places) {
    if (places < 2) return false;
    std::vector<int32_t> d;
    kernel::unpack(fraction, detail::ten(), d, static_cast<size_t>(places));
    for (int32_t i = 0; i < places; ++i)
        if (d[static_cast<size_t>(i)] != d[0]) return false;
    return d[0] != 0;
}

// The arcsine term (2j)! a^k / ((k 4^j) (j!)^2), k = 2j + 1, with the operators: the product
// (2j)! a^k, then the quotient cut to the larger precision.
TRealPtr arcsine_term(int64_t j, const TRealPtr& P, int32_t fp) {
    const TRealPtr J = detail::from_int(j, 10, fp), two = detail::from_int(2, 10, fp);
    const TRealPtr D = T::op_Multiply(T::op_Multiply(detail::from_int(2 * j + 1, 10, fp), FunctionSteps::power(decimal_at("4", fp), J)),
                                      FunctionSteps::power(T::factorial(J), two));
    return T::op_Division(T::op_Multiply(T::factorial(detail::from_int(2 * j, 10, fp)), P), D);
}

// sum over j = 0..last of (2j)! a^(2j+1) / ((2j+1) 4^j (j!)^2) while the term is >= E, a >= 0.
// The product (2j)! a^k is exact (an integer times a number of no more places than the
// precision), and so the term is that exact value over the integer denominator, cut: the same
// rational is a^k binom(2j, j) / (4^j (2j+1)), whose integers are a fraction of the length of
// the factorials. That is the term unless the operators would take a^k or the product as a
// repeating fraction, which shows in their last places (kept as (2j)! mod 10^places); those
// terms, and precisions below zero, take the steps as they stand.
TRealPtr arcsine_series(const TRealPtr& a, int64_t last, const TRealPtr& E, int32_t fp) {
    namespace k = kernel;
    const k::Base& ten = detail::ten();
    TRealPtr S = decimal_at("0", fp);
    detail::PowerChain power(a);
    k::Nat binom{1}, four{1}, low{1};  // binom(2j, j), 4^j, (2j)! mod 10^places
    int32_t places = -1;
    const double lga = detail::log10_of(*a);
    for (int64_t j = 0; j <= last; ++j) {
        const int64_t kk = 2 * j + 1;
        if (j > 0) {
            const auto m1 = static_cast<uint32_t>(2 * j - 1), m2 = static_cast<uint32_t>(2 * j);
            binom = k::div(k::div(k::mul_small(k::mul_small(binom, m1, ten), m2, ten), k::Nat{static_cast<k::Limb>(j)}, ten),
                           k::Nat{static_cast<k::Limb>(j)}, ten);
            four = k::mul_small(four, 4, ten);
            if (places >= 0) low = low_digits(k::mul_small(k::mul_small(low, m1, ten), m2, ten), places);
        }
        const TRealPtr P = power(static_cast<uint64_t>(kk));
        if (P->m_ef != 0) return T::err(T::kErrInvalid);
        TRealPtr t;
        const int32_t Pm = std::max(fp, P->m_fp);
        if (fp >= 0 && P->m_fp >= 0 && j < 30000 && Pm <= TReal::kMaxDigits) {
            if (places < 0) {
                places = Pm;
                low = low_digits(low, places);
            }
            const k::Nat units = detail::to_units(*P, Pm);
            if (!repeats(low_digits(units, Pm), Pm) && !repeats(low_digits(k::mul(low, units, ten), Pm), Pm)) {
                const k::Nat q = k::div(k::mul(units, binom, ten), k::mul_small(four, static_cast<uint32_t>(kk), ten), ten);
                t = detail::from_units(q, Pm, Pm, 1);
            }
        }
        if (!t) t = arcsine_term(j, P, fp);
        if (t->m_ef != 0) return T::err(T::kErrInvalid);
        S = T::op_Addition(S, t);
        if (T::op_LessThan(T::abs(t), E)) break;
        // The term is a^k binom(2j, j) / (4^j k) <= a^k / k, which falls for a < 1.
        if (lga < 0 && zero_from_here(t, S, lga, std::log10(static_cast<double>(kk)), kk)) break;
    }
    return S;
}

// sum over j = 0..last of (-1)^j X^(2j+1) / (2j+1) while |term| >= E.
TRealPtr arctangent_series(const TRealPtr& X, int64_t last, const TRealPtr& E, int32_t fp) {
    TRealPtr S = decimal_at("0", fp);
    detail::PowerChain power(X);
    const Alternating alternating(fp);
    const double lgX = detail::log10_of(*X);
    for (int64_t j = 0; j <= last; ++j) {
        const int64_t k = 2 * j + 1;
        const TRealPtr P = power(static_cast<uint64_t>(k));
        if (P->m_ef != 0) return T::err(T::kErrInvalid);
        TRealPtr t = k < 1'000'000'000 ? alternating_term(P, j % 2 != 0, kernel::Nat{static_cast<kernel::Limb>(k)}, fp) : nullptr;
        if (!t) t = T::op_Division(T::op_Multiply(P, alternating(j)), detail::from_int(k, 10, fp));
        if (t->m_ef != 0) return T::err(T::kErrInvalid);
        S = T::op_Addition(S, t);
        if (T::op_LessThan(T::abs(t), E)) break;
        // |X|^k / k falls for |X| < 1.
        if (lgX < 0 && zero_from_here(t, S, lgX, std::log10(static_cast<double>(k)), k)) break;
    }
    return S;
}

// The square root of 2 that the reductions compare with, 2 ^ 0.5 with both constants at fp.
// It depends on fp and on the power operator's settings only, so one top-level call and the
// calls it nests share it; it is made when a reduction first needs it.
struct Root2 {
    int32_t fp;
    TRealPtr value;
    const TRealPtr& get() {
        if (!value) value = T::op_ExclusiveOr(decimal_at("2", fp), decimal_at("0.5", fp));
        return value;
    }
};

// The arcsine. A nested call (from the reduction near 1) sums its series directly: its
// argument lies below 1/sqrt 2 in exact terms, and at low precision the cut root would send
// it back into the reduction for ever.
TRealPtr arcsine(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, bool nested) {
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr &X = a.X(), &Pi = a.Pi();
    const TRealPtr one = decimal_at("1", fp), two = decimal_at("2", fp);
    const TRealPtr m = T::abs(X);
    if (T::op_LessThan(one, m)) return T::err(T::kErrInvalid);
    if (T::op_Equality(m, one)) {
        const TRealPtr R = T::op_Division(Pi, two);
        return T::op_LessThan(X, decimal_at("0", fp)) ? T::op_UnaryNegation(R) : R;
    }
    Watch ok;
    TRealPtr R;
    bool reduce = false;
    if (!nested) {
        const TRealPtr r2 = ok(T::op_ExclusiveOr(two, decimal_at("0.5", fp)));
        const TRealPtr bound = ok(T::op_Division(one, r2));
        if (ok.bad) return T::err(T::kErrInvalid);
        reduce = T::op_LessThan(bound, m) && T::op_LessThan(m, one);
    }
    if (reduce) {
        const TRealPtr c = ok(T::op_ExclusiveOr(T::op_Subtraction(one, ok(T::op_ExclusiveOr(X, two))), decimal_at("0.5", fp)));
        if (ok.bad) return T::err(T::kErrInvalid);
        const TRealPtr inner = ok(arcsine(c, a.N(), a.E(), fp, Pi, true));
        if (ok.bad) return T::err(T::kErrInvalid);
        R = T::op_Subtraction(T::op_Division(Pi, two), inner);
    } else {
        R = ok(arcsine_series(m, detail::last_index(a.N(), false), a.E(), fp));
        if (ok.bad) return T::err(T::kErrInvalid);
    }
    if (T::op_LessThan(X, decimal_at("0", fp))) R = T::op_UnaryNegation(R);
    return detail::out_of_decimal(R, a.d.first);
}

// Which reductions a call of the arctangent may still apply: a nested call never applies the
// reduction it was called from again (with a root of 2 cut to 1 or 1.4 the pi/4 reduction
// would map its argument back into its own range for ever).
enum class Reach { kBoth, kQuarterOnly, kSeriesOnly };

TRealPtr arctangent(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, Reach reach, Root2& r2) {
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr &N = a.N(), &E = a.E(), &Pi = a.Pi();
    const TRealPtr one = decimal_at("1", fp), two = decimal_at("2", fp);
    const TRealPtr h = T::op_Division(Pi, two);
    TRealPtr X = a.X();
    const bool neg = T::op_LessThan(X, decimal_at("0", fp));
    if (neg) X = T::op_UnaryNegation(X);
    Watch ok;
    TRealPtr S;
    bool summed = true;
    if (reach != Reach::kSeriesOnly) {
        const TRealPtr root = ok(r2.get());
        if (ok.bad) return T::err(T::kErrInvalid);
        const TRealPtr above = T::op_Addition(root, one), below = T::op_Subtraction(root, one);
        if (reach == Reach::kBoth && T::op_LessThan(above, X)) {
            const TRealPtr inner = ok(arctangent(ok(T::op_Division(one, X)), N, E, fp, Pi, Reach::kQuarterOnly, r2));
            if (ok.bad) return T::err(T::kErrInvalid);
            S = T::op_Subtraction(h, inner);
            summed = false;
        } else if (T::op_LessThan(below, X) && T::op_LessThanOrEqual(X, above)) {
            const TRealPtr y = ok(T::op_Division(T::op_Subtraction(X, one), T::op_Addition(X, one)));
            const TRealPtr inner = ok(arctangent(y, N, E, fp, Pi, Reach::kSeriesOnly, r2));
            if (ok.bad) return T::err(T::kErrInvalid);
            S = T::op_Addition(T::op_Division(h, two), inner);
            summed = false;
        }
    }
    if (summed) {
        S = ok(arctangent_series(X, detail::last_index(N, false), E, fp));
        if (ok.bad) return T::err(T::kErrInvalid);
    }
    if (neg) S = T::op_UnaryNegation(S);
    return detail::out_of_decimal(S, a.d.first);
}

}  // namespace

TRealPtr TReal::calcSin(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr& Pi = a.Pi();
    const TRealPtr two = decimal_at("2", fp);
    TRealPtr X = op_Modulus(a.X(), op_Multiply(Pi, two));
    if (X->m_ef != 0) return err(kErrInvalid);
    const TRealPtr h = op_Division(Pi, two);
    if (op_LessThan(X, op_UnaryNegation(h))) X = op_Subtraction(op_UnaryNegation(Pi), X);
    if (op_LessThan(h, X)) X = op_Subtraction(Pi, X);
    const TRealPtr S = sine_series(X, detail::last_index(a.N(), false), a.E(), fp);
    return S->m_ef != 0 ? err(kErrInvalid) : detail::out_of_decimal(S, a.d.first);
}

TRealPtr TReal::calcCos(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr& Pi = a.Pi();
    const TRealPtr twoPi = op_Multiply(Pi, decimal_at("2", fp));
    TRealPtr X = op_Modulus(a.X(), twoPi);
    if (X->m_ef != 0) return err(kErrInvalid);
    if (op_LessThan(X, decimal_at("0", fp))) X = op_UnaryNegation(X);
    if (op_LessThan(Pi, X)) X = op_Subtraction(twoPi, X);
    const TRealPtr S = cosine_series(X, detail::last_index(a.N(), true), a.E(), fp);
    return S->m_ef != 0 ? err(kErrInvalid) : detail::out_of_decimal(S, a.d.first);
}

TRealPtr TReal::calcTan(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr &N = a.N(), &E = a.E(), &Pi = a.Pi();
    const TRealPtr h = op_Division(Pi, decimal_at("2", fp));
    bool flip = false;
    TRealPtr X = op_Modulus(a.X(), Pi);
    if (X->m_ef != 0) return err(kErrInvalid);
    if (op_LessThan(h, X)) X = op_UnaryNegation(op_Subtraction(Pi, X));
    if (op_LessThan(X, op_UnaryNegation(h))) {
        flip = true;
        X = op_Subtraction(op_UnaryNegation(Pi), X);
    }
    if (op_LessThan(X, decimal_at("0", fp))) {
        flip = !flip;
        X = op_UnaryNegation(X);
    }
    Watch ok;
    TRealPtr R = ok(op_Division(ok(calcSin(X, N, E, fp, Pi)), ok(calcCos(X, N, E, fp, Pi))));
    if (ok.bad) return err(kErrInvalid);  // a cosine of zero: the pole
    if (flip) R = op_Multiply(decimal_at("-1", fp), R);
    return detail::out_of_decimal(R, a.d.first);
}

TRealPtr TReal::calcCsc(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcSin(x, n, eps, fp, pi), x, fp);
}

TRealPtr TReal::calcSec(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcCos(x, n, eps, fp, pi), x, fp);
}

TRealPtr TReal::calcCot(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return detail::reciprocal(calcTan(x, n, eps, fp, pi), x, fp);
}

TRealPtr TReal::calcAsin(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    return arcsine(x, n, eps, fp, pi, false);
}

TRealPtr TReal::calcAcos(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    const TRealPtr& X = a.X();
    if (op_LessThan(decimal_at("1", fp), abs(X))) return err(kErrInvalid);
    const TRealPtr s = calcAsin(X, a.N(), a.E(), fp, a.Pi());
    if (s->m_ef != 0) return err(kErrInvalid);
    return detail::out_of_decimal(op_Subtraction(op_Division(a.Pi(), decimal_at("2", fp)), s), a.d.first);
}

TRealPtr TReal::calcAtan(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    Root2 r2{fp, nullptr};
    return arctangent(x, n, eps, fp, pi, Reach::kBoth, r2);
}

TRealPtr TReal::calcAtan2(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(y) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi))
        return TReal::err(TReal::kErrInvalid);

    const auto d = detail::in_decimal(x, y, n, eps, pi);
    if (d.failed()) return d.failure;
    if (op_LessThanOrEqual(pi, decimal_at("0", 0))) return err(kErrInvalid);
    const TRealPtr z = std::make_shared<TReal>(x->m_n, "0", fp);
    if (op_Equality(x, z)) {
        // On the vertical axis the quotient y / x does not exist; the angle is pi/2 above the
        // origin, -pi/2 below it and 0 at the origin itself.
        const TRealPtr half = op_Division(pi, decimal_at("2", fp));
        if (op_LessThan(z, y)) return detail::out_of_decimal(half, x->m_n);
        if (op_LessThan(y, z)) return detail::out_of_decimal(op_UnaryNegation(half), x->m_n);
        const int32_t P = std::max({fp, x->m_fp, y->m_fp, pi->m_fp});
        return std::make_shared<TReal>(x->m_n, "0", P);
    }
    const TRealPtr q = op_Division(y, x);
    if (q->m_ef != 0) return err(kErrInvalid);  // x nonzero, but zero once in radix 10
    TRealPtr r = calcAtan(q, n, eps, fp, pi);
    if (r->m_ef != 0) return err(kErrInvalid);
    if (op_LessThan(x, z)) r = op_LessThan(y, z) ? op_Addition(op_UnaryNegation(pi), r) : op_Addition(pi, r);
    return detail::out_of_decimal(r, x->m_n);
}

TRealPtr TReal::calcAcsc(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr q = detail::inverted(x, fp);
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAsin(q, n, eps, fp, pi), x);
}

TRealPtr TReal::calcAsec(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr q = detail::inverted(x, fp);
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAcos(q, n, eps, fp, pi), x);
}

TRealPtr TReal::calcAcot(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps) || detail::hollow(pi)) return TReal::err(TReal::kErrInvalid);
    const Args a = trig_args(x, n, eps, pi);
    if (a.failure) return a.failure;
    // arccot 0 is pi/2, the limit from both sides.
    if (op_Equality(x, decimal_at("0", 0))) return detail::out_of_decimal(op_Division(pi, decimal_at("2", fp)), x->m_n);
    const TRealPtr q = detail::inverted(x, fp);
    if (!q) return err(kErrInvalid);
    return detail::passed_on(calcAtan(q, n, eps, fp, pi), x);
}

}  // namespace talvex
