/*
 * Computes factorials, binomials, exponentials, logarithms and powers by plain series and loops,
 * converting arguments to radix 10 first in nearly every routine. The series functions work at w =
 * fp + 6 places, and finish() drops the six guard digits and restores the radix; early results
 * such as e^0 or ln 1 bypass it and stay at w places in radix 10. A power with a fractional
 * exponent runs through calcLog, then calcExp, then a multiplication by the whole power. Failures
 * travel as values with a nonzero m_ef, which callers test before going on. No state is kept
 * between calls.
 */
#include "tests/functions/literal/literal_functions.h"

#include "tests/test_access.h"

#include <algorithm>
#include <memory>
#include <string>

namespace talvex::literal_functions {
namespace {

using Access = TRealTestAccess;

// The number `text` of radix n at precision fp: how every constant of the steps is built.
TRealPtr num(int32_t n, const std::string& text, int32_t fp) { return std::make_shared<TReal>(n, text, fp); }
TRealPtr dec(const std::string& text, int32_t fp) { return num(10, text, fp); }
// TRealPtr is a shared handle, so code that edits a record in place takes a new one here first.
TRealPtr copy(const TRealPtr& x) { return std::make_shared<TReal>(*x); }
TRealPtr to10(const TRealPtr& x) { return TReal::cardinal(x, 10); }
bool failed(const TRealPtr& x) { return x->m_ef != 0; }

// Holds 50 digits after the point, the limit that e_value() and calcLog() compare w with before
// they sum e instead.
const char* const kE50 = "2.71828182845904523536028747135266249775724709369995";

// The end of every series: the precision comes down by 6, normalisation cuts the fraction to
// it, and the result goes to x's radix.
TRealPtr finish(const TRealPtr& r, int32_t radix) {
    TRealPtr c = copy(r);
    // The precision has to drop before normalization, which cuts to m_fp, and both come before the
    // radix change so that the guard digits removed are decimal ones.
    c->m_fp -= 6;
    TReal::normalization(c);
    return TReal::cardinal(c, radix);
}

// The series loop for e^a: S = 1 + a + a^2/2! + ..., stopped when the relative change of the
// partial sum is below E.
TRealPtr exp_series(const TRealPtr& a, const TRealPtr& E, int32_t w) {
    // t holds a^k / k! and is built from the term before: a, then a * a / 2, then that times a /
    // 3. Callers pass a >= 0, which keeps the partial sums at 1 or more; a = -1 would make the
    // second sum 0, and the next pass would divide by it.
    TRealPtr S = dec("1", w), t = dec("1", w), k = dec("1", w);
    const TRealPtr one = dec("1", w);
    for (;;) {
        TRealPtr prev = S;
        t = (t * a) / k;
        S = S + t;
        TRealPtr r = TReal::abs(S - prev) / TReal::abs(prev);
        // Needs E above zero: once t is cut to zero r is 0, and 0 < 0 would keep the loop running
        // for good.
        if (r < E) break;
        k = k + one;
    }
    return S;
}

// e at working precision w: the stored text up to 50 digits, the series above.
TRealPtr e_value(int32_t w, const TRealPtr& E) {
    if (w <= 50) return dec(kE50, w);
    return exp_series(dec("1", w), E, w);
}

// The series of ln(1 + u), stopped when the last term is below E in magnitude.
TRealPtr log_series(const TRealPtr& u, const TRealPtr& E, int32_t w) {
    // s starts at -1 and is multiplied by -1 before its first use, so the signs run +, -, +. For u
    // = 0.5 the terms are 0.5, -0.125, 0.041666...
    TRealPtr s = dec("-1", w), m = dec("-1", w), q = dec("1", w), j = dec("1", w);
    const TRealPtr one = dec("1", w);
    s = s * m;
    q = q * u;
    TRealPtr t = (s / j) * q;
    TRealPtr L = dec("0", w) + t;
    // The terms shrink quickly only while |u| is well below 1. Near u = 1 they fall like 1/j, so a
    // tolerance of 10^-6 takes about a million passes.
    while (!(TReal::abs(t) < E)) {
        j = j + one;
        s = s * m;
        q = q * u;
        t = (s / j) * q;
        L = L + t;
    }
    return L;
}

// Guards the loops above, whose stopping tests might not come true for such an E. A tolerance
// already cut to zero at its own precision is refused as well.
bool tolerance_refused(const TRealPtr& E) { return E <= dec("0", 0); }

}  // namespace

// Works on the integer part, so 4.7 gives 4!. The zero test comes before the sign test, which lets
// -0.5, with integer part -0, give 1 instead of an error.
TRealPtr factorial(const TRealPtr& x) {
    TRealPtr i = TReal::getInteger(x);
    const TRealPtr one = num(i->m_n, "1", i->m_fp);
    const TRealPtr zero = num(i->m_n, "0", i->m_fp);
    if (i == zero) return one;
    if (i < zero) return TReal::err(TReal::kErrInvalid);
    // The product starts from i itself and the loop stops at 1: for 4 it runs 4, 12, 24. For 1 the
    // loop is skipped and this copy is the result.
    TRealPtr acc = copy(i);
    i = Access::opr_add(i, Access::opr_mns(one));
    while (one < i) {
        acc = acc * i;
        i = Access::opr_add(i, Access::opr_mns(one));
    }
    return acc;
}

TRealPtr Binomial(const TRealPtr& n, const TRealPtr& k) {
    const TRealPtr N = to10(n), K = to10(k);
    const TRealPtr In = TReal::getInteger(N), Ik = TReal::getInteger(K);
    const TRealPtr zero10 = dec("0", 0);
    // Tested before the range of k, so a negative n is an error even where k alone would give 0.
    if (In < zero10) return TReal::err(TReal::kErrInvalid);
    if (Ik < zero10 || In < Ik) return num(n->m_n, "0", std::max(n->m_fp, k->m_fp));
    const TRealPtr c = factorial(N);
    const TRealPtr a = factorial(N + (-K));
    const TRealPtr b = factorial(K);
    return TReal::cardinal(c / (a * b), n->m_n);
}

// Splits x into integer and fraction parts and returns e^I * e^F, which keeps the series argument
// below 1. For -1.5 that is e^-1 times the reciprocal of e^0.5.
TRealPtr calcExp(const TRealPtr& x, const TRealPtr&, const TRealPtr& eps, int32_t fp) {
    const int32_t w = fp + 6;
    const TRealPtr X = to10(x);
    const TRealPtr E = to10(eps);
    // Comes before the shortcut for zero, so a bad tolerance is refused even when x = 0.
    if (tolerance_refused(E)) return TReal::err(TReal::kErrInvalid);
    if (TReal::abs(X) == dec("0", w)) return dec("1", w);
    const TRealPtr I = TReal::getInteger(X), F = TReal::getDecimal(X);
    const TRealPtr Ev = e_value(w, E);
    const TRealPtr P = Access::power(Ev, I);
    TRealPtr S = exp_series(TReal::abs(F), E, w);
    if (F < dec("0", w)) S = dec("1", w) / S;
    const TRealPtr R = S * P;
    return finish(R, x->m_n);
}

// Puts the whole |X| through the series without splitting it. The terms grow until k passes |X|,
// so larger arguments cost more passes than in calcExp.
TRealPtr calcExp2(const TRealPtr& x, const TRealPtr&, const TRealPtr& eps, int32_t fp) {
    const int32_t w = fp + 6;
    const TRealPtr X = to10(x);
    const TRealPtr E = to10(eps);
    if (tolerance_refused(E)) return TReal::err(TReal::kErrInvalid);
    if (TReal::abs(X) == dec("0", w)) return dec("1", w);
    TRealPtr S = exp_series(TReal::abs(X), E, w);
    if (X < dec("0", w)) S = dec("1", w) / S;
    return finish(S, x->m_n);
}

// Builds each term afresh as X^k / k!, starting at k = 0, and keeps the sign of X in the powers.
// It ignores the caller's tolerance and stops on the size of the term, against 10^-w.
TRealPtr calcExp3(const TRealPtr& x, const TRealPtr&, const TRealPtr&, int32_t fp) {
    const int32_t w = fp + 6;
    const TRealPtr X = to10(x);
    const TRealPtr T = TReal::EPSILON(w, w);
    TRealPtr S = dec("0", w), k = dec("0", w);
    const TRealPtr one = dec("1", w);
    for (;;) {
        const TRealPtr t = Access::power(X, k) / factorial(k);
        S = S + t;
        if (TReal::abs(t) < T) break;
        k = k + one;
    }
    return finish(S, x->m_n);
}

TRealPtr calcE(const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    return calcExp(dec("1", fp), to10(n), to10(eps), fp);
}

// Finds p = e^k next to X, takes r = p / X and returns k - ln r. For X = 5, p climbs from 1/e to
// e^2 = 7.389 with k = 2, r is 1.478, and 2 - 0.391 = 1.609.
TRealPtr calcLog(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const int32_t w = fp + 6;
    const TRealPtr X = to10(x), N = to10(n), E = to10(eps);
    if (tolerance_refused(E)) return TReal::err(TReal::kErrInvalid);
    if (X == dec("1", w)) return dec("0", w);
    if (X <= dec("0", w)) return TReal::err(TReal::kErrInvalid);
    bool flip = false;
    // Above 50 places calcE gets w as its fp, so e is summed with six further digits and cut back
    // to w.
    const TRealPtr Ev = w <= 50 ? dec(kE50, w) : calcE(N, E, w);
    const TRealPtr one = dec("1", w);
    TRealPtr k = dec("-1", w);
    TRealPtr p = one / Ev;
    if (p < X) {
        while (p < X) {
            p = p * Ev;
            k = k + one;
        }
    } else {
        p = dec("1", w);
        while (X < p) {
            p = p / Ev;
            k = k + one;
        }
        // A power of e cut to zero leaves nothing to reduce by: r would be 0 and u = -1.
        if (p == dec("0", w)) return TReal::err(TReal::kErrInvalid);
        // The loop counted up from -1 while p went down, so p is e^-(k+1). For X = 0.1 it ends
        // with k = 2 and p = e^-3, and k becomes -3.
        k = (-k) + (-one);
    }
    const TRealPtr r = p / X;
    TRealPtr u;
    // r lies between 1/e and e, up to rounding. From 2 upwards u would be 1 or more and the series
    // would not converge, so ln r is taken as -ln(1/r), and flip restores the sign.
    if (r < dec("2", w)) {
        u = r + (-one);
    } else {
        u = ((one / r) + (-one)) + E;
        flip = true;
    }
    TRealPtr L = log_series(u, E, w);
    if (flip) L = -L;
    const TRealPtr R = k + (-L);
    return finish(R, x->m_n);
}

// Uses the same series without reducing by powers of e. X = 4 goes in as 1/4, giving u near -0.75,
// but a large X pushes u towards -1 and the series slows down.
TRealPtr calcLog2(const TRealPtr& x, const TRealPtr&, const TRealPtr& eps, int32_t fp) {
    const int32_t w = fp + 6;
    const TRealPtr X = to10(x), E = to10(eps);
    if (tolerance_refused(E)) return TReal::err(TReal::kErrInvalid);
    if (X == dec("1", w)) return dec("0", w);
    if (X <= dec("0", w)) return TReal::err(TReal::kErrInvalid);
    bool flip = false;
    const TRealPtr one = dec("1", w);
    TRealPtr u;
    if (X < dec("2", w)) {
        u = X + (-one);
    } else {
        u = ((one / X) + (-one)) + E;
        flip = true;
    }
    TRealPtr L = log_series(u, E, w);
    if (flip) L = -L;
    return finish(L, x->m_n);
}

// Sums ln X = 2(z + z^3/3 + z^5/5 + ...) with z = (X - 1) / (X + 1). X = 3 gives z = 0.5 and the
// terms 1, 0.0833, 0.0125. Inverting X below 1 keeps z in 0..1, and the caller's tolerance is not
// read.
TRealPtr calcLog3(const TRealPtr& x, const TRealPtr&, const TRealPtr&, int32_t fp) {
    const int32_t w = fp + 6;
    TRealPtr X = to10(x);
    const TRealPtr T = TReal::EPSILON(w, w);
    if (X <= dec("0", w)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr one = dec("1", w);
    bool flip = false;
    if (X < one) {
        X = one / X;
        flip = true;
    }
    const TRealPtr z = (X + (-one)) / (X + one);
    const TRealPtr zz = Access::power(z, dec("2", w));
    TRealPtr c = dec("2", w) * z;
    TRealPtr S = c;
    TRealPtr d = dec("3", w);
    for (;;) {
        c = c * zz;
        const TRealPtr t = c / d;
        S = S + t;
        if (TReal::abs(t) < T) break;
        d = d + dec("2", w);
    }
    if (flip) S = -S;
    return finish(S, x->m_n);
}

TRealPtr calcLogBase(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const TRealPtr a = calcLog(x, n, eps, fp);
    const TRealPtr b = calcLog(y, n, eps, fp);
    if (failed(a) || failed(b)) return TReal::err(TReal::kErrInvalid);
    return a / b;
}

// Reduces the power to a positive base and exponent, remembering the sign in odd and the inversion
// in reciprocal. (-2)^-3 becomes 2^3 = 8, then 1/8, then -1/8.
TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const int32_t R = std::max(me->m_n, obj->m_n);
    TRealPtr x = to10(me), y = to10(obj);
    const int32_t Q = std::max(x->m_fp, y->m_fp);
    x->m_fp = Q;
    y->m_fp = Q;
    const TRealPtr zero = dec("0", Q), one = dec("1", Q), two = dec("2", Q);
    // Returns before the exponent is looked at, so 0^0 is 0 here too.
    if (x == zero) return dec("0", Q);
    bool odd = false;
    bool reciprocal = false;
    if (x < zero) {
        if (TReal::getDecimal(y) != zero) return TReal::err(TReal::kErrNoRealResult);
        odd = (TReal::abs(TReal::getInteger(y)) % two) != zero;
        x = -x;
    }
    if (y < zero) {
        y = -y;
        reciprocal = true;
    }
    // A whole exponent needs no logarithm, so the tolerance goes unread and even a zero one causes
    // no failure on this path.
    if (TReal::getDecimal(y) == zero) {
        TRealPtr r = Access::power(x, TReal::getInteger(y));
        if (reciprocal) {
            r = one / r;
            if (failed(r)) return r;
        }
        if (odd) r = -r;
        return TReal::cardinal(r, R);
    }
    const TRealPtr n1 = to10(n), eps1 = to10(eps);
    const TRealPtr L = calcLog(x, n1, eps1, fp);
    if (failed(L)) return L;
    // x is positive by now, so its logarithm exists. 2^2.5 is e^(0.5 * 0.693) = 1.414 times 2^2,
    // about 5.657.
    const TRealPtr E = calcExp(TReal::getDecimal(y) * L, n1, eps1, fp);
    if (failed(E)) return E;
    TRealPtr r = E * Access::power(x, TReal::getInteger(y));
    if (reciprocal) {
        r = one / r;
        if (failed(r)) return r;
    }
    r = TReal::cardinal(r, R);
    return TReal::getValid(r);
}

TRealPtr op_ExclusiveOr(const TRealPtr& me, const TRealPtr& obj, const PowerSettings& s) {
    const int32_t R = std::max(me->m_n, obj->m_n);
    TRealPtr x = to10(me), y = to10(obj);
    const int32_t P0 = std::max(x->m_fp, y->m_fp);
    // A positive setting replaces the operands' precision, even when it is the smaller. P then
    // serves as the operands' precision, the default tolerance's and the series' fp.
    const int32_t P = s.fp > 0 ? s.fp : P0;
    x->m_fp = P;
    y->m_fp = P;
    const TRealPtr nn = s.nn ? to10(s.nn) : dec("20", P);
    const TRealPtr ee = s.ee ? to10(s.ee) : TReal::EPSILON(P, P);
    TRealPtr r = opr_xor(x, y, nn, ee, P);
    if (failed(r)) return r;
    r = copy(r);
    TReal::normalization(r);
    // The inner call saw operands in radix 10 and answered in it, so the larger original radix has
    // to be restored here.
    return TReal::cardinal(r, R);
}

// Writes the exponent as a fraction b / c and takes the c-th root of x^b, without logarithms: an
// exponent of 3/4 is the fourth root of x^3.
TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj) {
    const int32_t R = std::max(me->m_n, obj->m_n);
    TRealPtr x = to10(me), y = to10(obj);
    const int32_t Q = std::max(x->m_fp, y->m_fp);
    x->m_fp = Q;
    y->m_fp = Q;
    const TRealPtr zero = dec("0", Q);
    if (x <= zero || y < zero) return TReal::err(TReal::kErrInvalid);
    TRealPtr b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
    TReal::fractional(y, b, c, true);
    if (TReal::getDecimal(b) != zero || TReal::getDecimal(c) != zero) {
        // The reduction by a gcd2 candidate that does not divide left a fraction: write the
        // repeating expansion I + 0.ddd... as (9 I + d) / 9 instead.
        const TRealPtr I = TReal::abs(TReal::getInteger(y));
        const int32_t d = y->m_nf[static_cast<size_t>(y->m_p - 1)];
        // For y = 1.222, I = 1 and d = 2 give 11 / 9.
        b = dec("9", Q) * I + dec(std::to_string(d), Q);
        if (y->m_s < 0) b = -b;
        c = dec("9", Q);
    }
    const TRealPtr p = Access::power(x, b);
    // A power cut to zero skips the root and gives 0.
    TRealPtr r = p > zero ? Access::nthroot(p, c) : dec("0", Q);
    return TReal::cardinal(r, R);
}

// Goes through op_ExclusiveOr, not the rational form, so the settings in s apply. An epsilon of
// 10^-6 gives about 10^-3.
TRealPtr SQRT_EPSILON(int32_t fp, int32_t mfp, const PowerSettings& s) {
    return op_ExclusiveOr(TReal::EPSILON(fp, mfp), dec("0.5", mfp), s);
}

// Takes both square roots at once through the exponent 0.25, so the result is rounded by one power
// operation instead of two.
TRealPtr SQRT_SQRT_EPSILON(int32_t fp, int32_t mfp, const PowerSettings& s) {
    return op_ExclusiveOr(TReal::EPSILON(fp, mfp), dec("0.25", mfp), s);
}

}  // namespace talvex::literal_functions
