/*
 * Computes the circular, hyperbolic and inverse functions and Euler's constant from plain series
 * and identities on TReal, as reference results for the tests. sin, cos, asin_at and atan_at sum
 * power series after reducing the argument; the other circular functions are built on these, and
 * the hyperbolic ones on calcExp and calcLog. The helper four prepares operands for the first
 * group and insists on a positive pi, while three serves the second and accepts any pi that
 * converts. Failures travel as values with m_ef set and are looked for with bad between steps. A
 * null result is something else: it arises only when an AsWritten budget runs out.
 */
#include "tests/functions/literal/literal_trig.h"

#include <algorithm>
#include <initializer_list>

#include "tests/test_access.h"

namespace talvex::literal_trig {

namespace {

using A = TRealTestAccess;

TRealPtr c(const char* text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }
TRealPtr fail() { return TReal::err(TReal::kErrInvalid); }
bool bad(const TRealPtr& v) { return v->m_ef != 0; }
TRealPtr to10(P v) { return TReal::cardinal(v, 10); }
// An error value passes through unconverted, so its code survives; a good result takes the radix
// of x.
TRealPtr back(P v, P x) { return bad(v) ? v : TReal::cardinal(v, x->m_n); }

// X, N, E, Pi in radix 10; false when a conversion failed or pi is not positive.
struct Four {
    // failure stays null while all four operands are usable, so callers test it before reading the
    // others.
    TRealPtr X, N, E, Pi, failure;
};
Four four(P x, P n, P eps, P pi) {
    Four f{to10(x), to10(n), to10(eps), to10(pi), nullptr};
    // The first bad operand in the order X, N, E, Pi decides which error code the caller sees.
    for (const TRealPtr* v : {&f.X, &f.N, &f.E, &f.Pi})
        if (bad(*v)) {
            f.failure = *v;
            return f;
        }
    if (f.Pi <= c("0", 0)) f.failure = fail();
    return f;
}

// The reductions as they stand, before the mend that keeps a nested call out of the reduction
// it came from: `budget` counts the nested calls still allowed, and a call that needs more
// gives up (returns null).
struct AsWritten {
    // One counter is shared by pointer along the whole chain of nested calls. It is tested before
    // it is decremented, so a budget of 2 allows two nested calls and the third gives up.
    int budget;
};

TRealPtr asin_at(P x, P n, P eps, int32_t fp, P pi, bool nested, AsWritten* w = nullptr);
TRealPtr atan_at(P x, P n, P eps, int32_t fp, P pi, int level, AsWritten* w = nullptr);

}  // namespace

TRealPtr sin(P x, P n, P eps, int32_t fp, P pi) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    const TRealPtr one = c("1", fp), two = c("2", fp);
    TRealPtr S = c("0", fp), j = c("0", fp), X = f.X % (f.Pi * two);
    if (bad(X)) return fail();
    const TRealPtr h = f.Pi / two;
    // The order of the two folds matters. A remainder of -6 becomes 2.86 here, and the next test
    // folds that to 0.28. A remainder of 6 becomes -2.86 and stays there, outside the quarter turn
    // but with the same sine.
    if (X < -h) X = -f.Pi - X;
    if (h < X) X = f.Pi - X;
    // j runs from 0 through N, so N = 2 sums up to three terms and a negative N leaves the sum at
    // 0. Each term is added before it is compared with E; with E zero or negative only the count
    // ends the loop.
    while (j <= f.N) {
        const TRealPtr k = two * j + one;
        const TRealPtr t = (A::power(c("-1", fp), j) * A::power(X, k)) / TReal::factorial(k);
        if (bad(t)) return fail();
        S = S + t;
        if (TReal::abs(t) < f.E) break;
        j = j + one;
    }
    return back(S, x);
}

TRealPtr cos(P x, P n, P eps, int32_t fp, P pi) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    const TRealPtr one = c("1", fp), two = c("2", fp);
    TRealPtr S = c("0", fp), j = c("0", fp), X = f.X % (f.Pi * two);
    if (bad(X)) return fail();
    // Cosine is even, so the sign is dropped first and the next fold needs to look at the upper
    // side only: -5 becomes 5, then 6.28 - 5 = 1.28.
    if (X < c("0", fp)) X = -X;
    if (f.Pi < X) X = (f.Pi * two) - X;
    // The bound is strict, unlike the one in sin: N = 2 sums j = 0 and 1, and N = 0 returns 0.
    while (j < f.N) {
        const TRealPtr k = two * j;
        const TRealPtr t = (A::power(c("-1", fp), j) * A::power(X, k)) / TReal::factorial(k);
        if (bad(t)) return fail();
        S = S + t;
        if (TReal::abs(t) < f.E) break;
        j = j + one;
    }
    return back(S, x);
}

TRealPtr tan(P x, P n, P eps, int32_t fp, P pi) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    const TRealPtr h = f.Pi / c("2", fp);
    bool flip = false;
    TRealPtr X = f.X % f.Pi;
    if (bad(X)) return fail();
    // Shifts by one period, which keeps the tangent, so flip is untouched: 2 becomes -1.14, and
    // the sign test below turns that into 1.14 with flip set.
    if (h < X) X = -(f.Pi - X);
    if (X < -h) {
        // Reflection negates the tangent. For -2, X becomes -1.14 with flip set; the sign test
        // below then clears flip and leaves 1.14, so the result is positive, as tan(-2) is.
        flip = true;
        X = -f.Pi - X;
    }
    if (X < c("0", fp)) {
        flip = !flip;
        X = -X;
    }
    const TRealPtr s = sin(X, f.N, f.E, fp, f.Pi), co = cos(X, f.N, f.E, fp, f.Pi);
    if (bad(s) || bad(co)) return fail();
    // A cosine that came out as zero is caught by the check on the quotient, not by a test of its
    // own.
    TRealPtr R = s / co;
    if (bad(R)) return fail();
    if (flip) R = c("-1", fp) * R;
    return back(R, x);
}

// Every error becomes kErrInvalid here, even a conversion error that sin hands on with its own
// code; sec and cot do the same.
TRealPtr csc(P x, P n, P eps, int32_t fp, P pi) {
    const TRealPtr s = sin(x, n, eps, fp, pi);
    if (bad(s)) return fail();
    const TRealPtr r = c("1", fp) / s;
    return bad(r) ? fail() : back(r, x);
}

TRealPtr sec(P x, P n, P eps, int32_t fp, P pi) {
    const TRealPtr s = cos(x, n, eps, fp, pi);
    if (bad(s)) return fail();
    const TRealPtr r = c("1", fp) / s;
    return bad(r) ? fail() : back(r, x);
}

TRealPtr cot(P x, P n, P eps, int32_t fp, P pi) {
    const TRealPtr s = tan(x, n, eps, fp, pi);
    if (bad(s)) return fail();
    const TRealPtr r = c("1", fp) / s;
    return bad(r) ? fail() : back(r, x);
}

namespace {

TRealPtr asin_at(P x, P n, P eps, int32_t fp, P pi, bool nested, AsWritten* w) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    const TRealPtr X = f.X, one = c("1", fp), two = c("2", fp);
    const TRealPtr r2 = two ^ c("0.5", fp);
    TRealPtr S = c("0", fp), j = c("0", fp), R;
    if (one < TReal::abs(X)) return fail();
    // The ends are answered directly, since the reduction below takes only magnitudes strictly
    // under 1 and the series converges slowly there.
    if (TReal::abs(X) == one) {
        R = f.Pi / two;
        if (X < c("0", fp)) R = -R;
        return R;
    }
    if (bad(r2) || bad(one / r2)) return fail();
    // Uses asin(X) = pi/2 - asin(sqrt(1 - X^2)) for magnitudes above 1/sqrt 2: 0.8 gives the root
    // 0.6, then 1.571 - 0.644 = 0.927.
    if (!nested && one / r2 < TReal::abs(X) && TReal::abs(X) < one) {
        const TRealPtr X2 = X ^ two;
        const TRealPtr root = (one - X2) ^ c("0.5", fp);
        if (bad(X2) || bad(root)) return fail();
        if (w && w->budget-- == 0) return nullptr;
        // Without a budget the inner call is marked nested and goes straight to the series. With
        // one it may reduce again, spending the same counter.
        const TRealPtr inner = asin_at(root, f.N, f.E, fp, f.Pi, !w, w);
        // Null must be tested before bad, which dereferences its argument.
        if (!inner) return nullptr;
        if (bad(inner)) return fail();
        R = f.Pi / two - inner;
    } else {
        while (j <= f.N) {
            const TRealPtr m = two * j, k = m + one;
            // The term is (2j)! |X|^(2j+1) / ((2j+1) 4^j (j!)^2), for example |X|^3 / 6 at j = 1.
            // Regrouping the operations could change the rounding, and the tests compare digits.
            const TRealPtr t = (TReal::factorial(m) * A::power(TReal::abs(X), k)) /
                               ((k * A::power(c("4", fp), j)) * A::power(TReal::factorial(j), two));
            if (bad(t)) return fail();
            S = S + t;
            if (TReal::abs(t) < f.E) break;
            j = j + one;
        }
        R = S;
    }
    // Both branches work on the magnitude of X, so the sign is restored once, here.
    if (X < c("0", fp)) R = -R;
    return back(R, x);
}

// level 0: both reductions; 1: called from the reduction above sqrt 2 + 1; 2: from the pi/4 one.
TRealPtr atan_at(P x, P n, P eps, int32_t fp, P pi, int level, AsWritten* w) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    const TRealPtr one = c("1", fp), two = c("2", fp);
    const TRealPtr r2 = two ^ c("0.5", fp), h = f.Pi / two;
    bool neg = false;
    TRealPtr S = c("0", fp), j = c("0", fp), X = f.X;
    if (bad(r2)) return fail();
    if (X < c("0", fp)) {
        neg = true;
        X = -X;
    }
    // Uses atan(X) = pi/2 - atan(1/X). The inner call runs at level 1, which may still take the
    // middle reduction: with r2 cut to 1, X = 3 gives 0.333, above the lower bound of 0, and then
    // q = -0.5 at level 2.
    if (level == 0 && r2 + one < X) {
        const TRealPtr inv = one / X;
        if (bad(inv)) return fail();
        if (w && w->budget-- == 0) return nullptr;
        const TRealPtr inner = atan_at(inv, f.N, f.E, fp, f.Pi, w ? 0 : 1, w);
        if (!inner) return nullptr;
        if (bad(inner)) return fail();
        S = h - inner;
    } else if (level < 2 && r2 - one < X && X <= r2 + one) {
        // Uses atan(X) = pi/4 + atan((X - 1)/(X + 1)). Level 2 forces the series next. If
        // reduction were still allowed, r2 = 1.4 would set the lower bound at 0.4, and 0.41 would
        // give -0.418, whose magnitude leads back to -0.41, and so on without end.
        const TRealPtr q = (X - one) / (X + one);
        if (bad(q)) return fail();
        if (w && w->budget-- == 0) return nullptr;
        const TRealPtr inner = atan_at(q, f.N, f.E, fp, f.Pi, w ? 0 : 2, w);
        if (!inner) return nullptr;
        if (bad(inner)) return fail();
        S = h / two + inner;
    } else {
        while (j <= f.N) {
            const TRealPtr k = two * j + one;
            const TRealPtr t = (A::power(X, k) * A::power(c("-1", fp), j)) / k;
            if (bad(t)) return fail();
            S = S + t;
            if (TReal::abs(t) < f.E) break;
            j = j + one;
        }
    }
    if (neg) S = -S;
    return back(S, x);
}

}  // namespace

// With no AsWritten passed, the argument is reduced at most once.
TRealPtr asin(P x, P n, P eps, int32_t fp, P pi) { return asin_at(x, n, eps, fp, pi, false); }

TRealPtr asin_as_written(P x, P n, P eps, int32_t fp, P pi, int budget) {
    AsWritten w{budget};
    return asin_at(x, n, eps, fp, pi, false, &w);
}

TRealPtr atan_as_written(P x, P n, P eps, int32_t fp, P pi, int budget) {
    AsWritten w{budget};
    return atan_at(x, n, eps, fp, pi, 0, &w);
}

TRealPtr acos(P x, P n, P eps, int32_t fp, P pi) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    if (c("1", fp) < TReal::abs(f.X)) return fail();
    const TRealPtr a = asin(f.X, f.N, f.E, fp, f.Pi);
    if (bad(a)) return fail();
    return back(f.Pi / c("2", fp) - a, x);
}

TRealPtr atan(P x, P n, P eps, int32_t fp, P pi) { return atan_at(x, n, eps, fp, pi, 0); }

// The abscissa x comes first, the reverse of the order in the standard library's atan2. The
// operands are converted only to check them; the quotient is formed from the originals.
TRealPtr atan2(P x, P y, P n, P eps, int32_t fp, P pi) {
    for (const TRealPtr* v : {&x, &y, &n, &eps, &pi}) {
        const TRealPtr d = to10(*v);
        if (bad(d)) return d;
    }
    if (pi <= c("0", 0)) return fail();
    const TRealPtr z = std::make_shared<TReal>(x->m_n, "0", fp);
    if (x == z) {
        if (z < y) return back(pi / c("2", fp), x);
        if (y < z) return back(-(pi / c("2", fp)), x);
        // Both coordinates zero give 0, not an error, at the largest precision among fp, x, y and
        // pi.
        return std::make_shared<TReal>(x->m_n, "0", std::max({fp, x->m_fp, y->m_fp, pi->m_fp}));
    }
    const TRealPtr q = y / x;
    if (bad(q)) return fail();
    TRealPtr a = atan(q, n, eps, fp, pi);
    if (bad(a)) return fail();
    // The quotient loses the quadrant, so a negative x shifts the angle by pi toward the side of
    // y: (-1, -1) gives pi/4 - pi, and (-1, 1) gives -pi/4 + pi. With y zero the result is pi.
    if (x < z) a = y < z ? -pi + a : pi + a;
    return back(a, x);
}

// An x strictly between -1 and 1 fails through the arcsine's range check: 0.5 gives q = 2. asec
// relies on acos in the same way.
TRealPtr acsc(P x, P n, P eps, int32_t fp, P pi) {
    const TRealPtr q = c("1", fp) / x;
    if (bad(q)) return fail();
    const TRealPtr r = asin(q, n, eps, fp, pi);
    return bad(r) ? fail() : back(r, x);
}

TRealPtr asec(P x, P n, P eps, int32_t fp, P pi) {
    const TRealPtr q = c("1", fp) / x;
    if (bad(q)) return fail();
    const TRealPtr r = acos(q, n, eps, fp, pi);
    return bad(r) ? fail() : back(r, x);
}

TRealPtr acot(P x, P n, P eps, int32_t fp, P pi) {
    const Four f = four(x, n, eps, pi);
    if (f.failure) return f.failure;
    // Zero is answered before the division. Other arguments use atan(1/x), so a negative x gives a
    // negative angle: -1 gives -pi/4.
    if (x == c("0", 0)) return back(pi / c("2", fp), x);
    const TRealPtr q = c("1", fp) / x;
    if (bad(q)) return fail();
    const TRealPtr r = atan(q, n, eps, fp, pi);
    return bad(r) ? fail() : back(r, x);
}

namespace {

// X, N, E in radix 10 (pi is converted too and not read).
bool three(P x, P n, P eps, P pi, TRealPtr& X, TRealPtr& N, TRealPtr& E, TRealPtr& failure) {
    X = to10(x), N = to10(n), E = to10(eps);
    // A pi that does not convert still fails the call, but its sign is not tested, unlike in four.
    const TRealPtr Pi = to10(pi);
    for (const TRealPtr* v : std::initializer_list<const TRealPtr*>{&X, &N, &E, &Pi})
        if (bad(*v)) {
            failure = *v;
            return false;
        }
    return true;
}

TRealPtr done(P r, P x) { return bad(r) ? fail() : back(r, x); }

}  // namespace

TRealPtr sinh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    const TRealPtr v = TReal::calcExp(X, N, E, fp);
    if (bad(v)) return fail();
    const TRealPtr w = c("1", fp) / v;
    if (bad(w)) return fail();
    return done((v - w) / c("2", fp), x);
}

TRealPtr cosh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    const TRealPtr v = TReal::calcExp(X, N, E, fp);
    if (bad(v)) return fail();
    const TRealPtr w = c("1", fp) / v;
    if (bad(w)) return fail();
    return done((v + w) / c("2", fp), x);
}

TRealPtr tanh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    // Exponentiating 2X lets one exponential do: with t = e^(-2X), tanh is (1 - t)/(1 + t).
    const TRealPtr v = TReal::calcExp(c("2", fp) * X, N, E, fp);
    if (bad(v)) return fail();
    const TRealPtr t = c("1", fp) / v;
    if (bad(t)) return fail();
    return done((c("1", fp) - t) / (c("1", fp) + t), x);
}

TRealPtr asinh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    const TRealPtr sq = A::power(X, c("2", 0));
    if (bad(sq)) return fail();
    const TRealPtr root = (sq + c("1", fp)) ^ c("0.5", fp);
    if (bad(root)) return fail();
    if (X < c("0", fp)) {
        // For a negative X, root + X would cancel digits: at -3 it is 3.162 - 3. Taking the
        // logarithm of root - X = 6.162 and negating it gives -1.818 without that loss.
        const TRealPtr L = TReal::calcLog(root - X, N, E, fp);
        if (bad(L)) return fail();
        return done(-L, x);
    }
    return done(TReal::calcLog(root + X, N, E, fp), x);
}

TRealPtr acosh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    // X = 1 is accepted: the root is 0 and the logarithm of 1 gives 0.
    if (X < c("1", fp)) return fail();
    const TRealPtr sq = A::power(X, c("2", 0));
    if (bad(sq)) return fail();
    const TRealPtr root = (sq - c("1", fp)) ^ c("0.5", fp);
    if (bad(root)) return fail();
    return done(TReal::calcLog(root + TReal::abs(X), N, E, fp), x);
}

TRealPtr atanh(P x, P n, P eps, int32_t fp, P pi) {
    TRealPtr X, N, E, failure;
    if (!three(x, n, eps, pi, X, N, E, failure)) return failure;
    const TRealPtr one = c("1", fp);
    // Must come before the quotient, whose denominator is zero at X = 1 and which turns negative
    // beyond either end. Inside the range, 0.5 gives q = 3 and half of ln 3, about 0.549.
    if (one <= TReal::abs(X)) return fail();
    const TRealPtr q = (one + X) / (one - X);
    if (bad(q)) return fail();
    const TRealPtr L = TReal::calcLog(q, N, E, fp);
    if (bad(L)) return fail();
    return done(c("0.5", fp) * L, x);
}

TRealPtr euler(P n, P eps, int32_t fp) {
    const TRealPtr N = to10(n), E = to10(eps);
    if (bad(N)) return N;
    if (bad(E)) return E;
    // The loop below has no term count, so a tolerance of zero or less would never end it; N goes
    // only to calcLog.
    if (E <= c("0", fp)) return fail();
    const TRealPtr one = c("1", fp);
    TRealPtr S = c("0", fp), k = c("1", fp);
    for (;;) {
        const TRealPtr L = TReal::calcLog((k + one) / k, N, E, fp);
        if (bad(L)) return fail();
        // Terms shrink roughly as 1/(2k^2), so E = 0.01 ends the sum near k = 7, where the term is
        // about 0.0093. That last term is included, and the result stays in radix 10 whatever the
        // radix of n.
        const TRealPtr t = one / k - L;
        S = S + t;
        if (TReal::abs(t) < E) break;
        k = k + one;
    }
    return S;
}

}  // namespace talvex::literal_trig
