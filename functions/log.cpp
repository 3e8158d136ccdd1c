// The natural logarithm in three forms, and the logarithm to any base.
//
// As for the exponential, every step is a public operator at the working precision, so the
// cuts and the exact-fraction readings of the intermediates are those of a caller's own
// arithmetic.
#include <talvex/treal.h>

#include "functions/fixed.h"
#include "functions/series.h"
#include "number/record.h"

namespace talvex {

namespace {

namespace k = kernel;
using detail::Fixed;

// One pass of the series of ln(1 + u) with the public operators.
bool log_step(TRealPtr& s, TRealPtr& q, TRealPtr& L, const TRealPtr& j, const TRealPtr& u, const TRealPtr& m,
              const TRealPtr& E) {
    s = TReal::op_Multiply(s, m);
    q = TReal::op_Multiply(q, u);
    const TRealPtr t = TReal::op_Multiply(TReal::op_Division(s, j), q);
    L = TReal::op_Addition(L, t);
    return TReal::op_LessThan(TReal::abs(t), E);
}

// floor(Q U / 10^w). When Q has dq digits, the digits of U below 10^m (m = w - dq - 18) add
// less than 10^dq to Q U / 10^m, so Q times the rest of U settles the cut unless its last
// dq + 18 digits lie within 10^dq of a carry; only then is the whole product formed.
k::Nat mul_cut(const k::Nat& Q, const k::Nat& U, size_t w) {
    const k::Base& b = detail::ten();
    if (Q.empty() || U.empty()) return {};
    const size_t dq = k::digit_count(Q, b), guard = 18;
    if (dq + guard >= w) return k::shr_digits(k::mul(Q, U, b), w, b);
    const size_t m = w - dq - guard, s = dq + guard;
    const k::Nat P = k::mul(Q, k::shr_digits(U, m, b), b);
    k::Nat hi = k::shr_digits(P, s, b);
    if (k::cmp(k::shr_digits(k::add(P, k::shl_digits(k::Nat{1}, dq, b), b), s, b), hi) == 0) return hi;
    return k::shr_digits(k::mul(Q, U, b), w, b);
}

// The signed sum of two Fixed values; a zero sum has sign +1, as the digit addition gives it.
Fixed add(const Fixed& a, const Fixed& c) {
    const k::Base& b = detail::ten();
    Fixed r;
    if (a.sign == c.sign) {
        r = Fixed{k::add(a.mag, c.mag, b), a.sign};
    } else {
        const int o = k::cmp(a.mag, c.mag);
        r = o >= 0 ? Fixed{k::sub(a.mag, c.mag, b), a.sign} : Fixed{k::sub(c.mag, a.mag, b), c.sign};
    }
    if (r.mag.empty()) r.sign = 1;
    return r;
}

// 10^w mod j.
uint64_t pow10_mod(int32_t w, uint64_t j) {
    uint64_t r = 1 % j, base = 10 % j;
    for (auto e = static_cast<uint32_t>(w); e != 0; e >>= 1) {
        if (e & 1) r = static_cast<uint64_t>(static_cast<k::detail::u128>(r) * base % j);
        base = static_cast<uint64_t>(static_cast<k::detail::u128>(base) * base % j);
    }
    return r;
}

// floor(R Q / 10^w) with R = floor(10^w / j) = (10^w - r) / j, r = 10^w mod j: the cut product
// of the term's coefficient 1/j (cut to w places) with q, without forming R. With
// Q r = D 10^w + f (f < 10^w) it is floor((Q - D - [f > 0]) / j).
k::Nat reciprocal_times(const k::Nat& Q, uint64_t j, int32_t w) {
    const k::Base& b = detail::ten();
    const uint64_t r = pow10_mod(w, j);
    k::Nat num = Q;
    if (r != 0) {
        const k::Nat X = r < b.B ? k::mul_small(Q, static_cast<uint32_t>(r), b) : k::mul(Q, detail::nat_of(r), b);
        const k::Nat D = k::shr_digits(X, static_cast<size_t>(w), b);
        const bool f = k::cmp(k::shl_digits(D, static_cast<size_t>(w), b), X) != 0;
        num = k::sub(num, D, b);
        if (f) num = k::sub(num, k::Nat{1}, b);
    }
    return j < b.B ? k::div(num, k::Nat{static_cast<k::Limb>(j)}, b) : k::div(num, detail::nat_of(j), b);
}

// The series of ln(1 + u), summed until a term is below E in magnitude; `flip` negates it.
// On the words while no operand repeats a digit: s is +-1; s / j cut to w places is
// floor(10^w / j), a repeated digit only for j = 3 and j = 9 (1/j = 0.ddd... needs j = 9 / d);
// each term is then formed without that coefficient.
TRealPtr log_series(const TRealPtr& u, const TRealPtr& E, int32_t w, bool flip) {
    const TRealPtr one = detail::constant("1", w), m = detail::constant("-1", w);
    const bool words = w >= 1 && detail::on_grid(*u, w) && E->m_n == 10 && !detail::repeats(detail::to_units(*u, w), w);
    TRealPtr L;
    if (!words) {
        TRealPtr s = detail::constant("-1", w), q = one, jr = one;
        L = detail::constant("0", w);
        while (!log_step(s, q, L, jr, u, m, E)) jr = TReal::op_Addition(jr, one);
    } else {
        const k::Base& b = detail::ten();
        const Fixed U = detail::from_record(*u, w);
        const k::Nat Ec = detail::ceil_units(*E, w);
        Fixed q{k::shl_digits(k::Nat{1}, static_cast<size_t>(w), b), 1}, Ls{{}, 1};
        int32_t s = -1;
        for (uint64_t j = 1;; ++j) {
            const bool coefficient_repeats = (j == 3 || j == 9) && w >= 2;
            if (!coefficient_repeats && !detail::repeats(q.mag, w) && !detail::repeats(Ls.mag, w)) {
                const int32_t s2 = -s;
                const Fixed q2{mul_cut(q.mag, U.mag, static_cast<size_t>(w)), q.sign * U.sign};
                if (!detail::repeats(q2.mag, w)) {
                    const Fixed t{reciprocal_times(q2.mag, j, w), s2 * q2.sign};
                    if (!detail::repeats(t.mag, w)) {
                        Ls = add(Ls, t);
                        s = s2;
                        q = q2;
                        if (k::cmp(t.mag, Ec) < 0) break;
                        continue;
                    }
                }
            }
            // A value the operators would read as a fraction: this pass as they make it.
            TRealPtr sr = detail::from_int(s, 10, w), qr = detail::to_record(q, w, w), Lr = detail::to_record(Ls, w, w);
            const bool stop = log_step(sr, qr, Lr, detail::from_int(static_cast<int64_t>(j), 10, w), u, m, E);
            s = sr->m_s == -1 ? -1 : 1;
            q = detail::from_record(*qr, w);
            Ls = detail::from_record(*Lr, w);
            if (stop) break;
        }
        L = detail::to_record(Ls, w, w);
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
