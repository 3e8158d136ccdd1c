// The natural logarithm in three forms, and the logarithm to any base.
//
// As for the exponential, every step is a public operator at the working precision, so the
// cuts and the exact-fraction readings of the intermediates are those of a caller's own
// arithmetic.
#include <talvex/treal.h>

#include "functions/fixed.h"
#include "functions/log_reduction.h"
#include "functions/series.h"
#include "kernel/words.h"
#include "number/packed.h"
#include "number/record.h"

namespace talvex {

namespace {

namespace k = kernel;
using detail::Fixed;

// One pass of the series of ln(1 + u) with the public operators.
bool log_step(TRealPtr& s, TRealPtr& q, TRealPtr& L, const TRealPtr& j, const TRealPtr& u, const TRealPtr& m, const TRealPtr& E) {
    s = TReal::op_Multiply(s, m);
    q = TReal::op_Multiply(q, u);
    const TRealPtr t = TReal::op_Multiply(TReal::op_Division(s, j), q);
    L = TReal::op_Addition(L, t);
    return TReal::op_LessThan(TReal::abs(t), E);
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

// 10^w mod j, for j below 2^32.
uint64_t pow10_mod(int32_t w, uint64_t j) {
    uint64_t r = 1 % j, base = 10 % j;
    for (auto e = static_cast<uint32_t>(w); e != 0; e >>= 1) {
        if (e & 1) r = r * base % j;
        base = base * base % j;
    }
    return r;
}

// floor(R Q / 10^w) with R = floor(10^w / j) = (10^w - r) / j, r = 10^w mod j: the cut product
// of the term's coefficient 1/j (cut to w places) with q, without forming R. With
// Q r = D 10^w + f (f < 10^w) it is floor((Q - c) / j), c = D + [f > 0]; with Q = a j + rem
// that is a less ceil((c - rem) / j) when c exceeds rem.
k::Nat reciprocal_times(const k::Nat& Q, uint64_t j, int32_t w, k::Nat& X) {
    using k::words::u128;
    const k::Base& b = detail::ten();
    const size_t n = Q.size();
    if (n == 0) return {};
    k::Nat t(n);
    const uint64_t rem = k::words::divrem_1(t.data(), Q.data(), n, k::words::Divider(j), b.B);
    k::words::trim(t);
    const uint64_t r = pow10_mod(w, j);
    if (r == 0) return t;
    X.resize(n + 2);
    const uint64_t carry = k::words::mul_1(X.data(), Q.data(), n, r, 0, k::words::Divider(b.B));
    X[n] = static_cast<k::Limb>(carry % b.B);
    X[n + 1] = static_cast<k::Limb>(carry / b.B);
    const auto W = static_cast<size_t>(w / 9);
    uint32_t p = 1;
    for (int32_t i = 0; i < w % 9; ++i) p *= 10;
    bool f = false;
    for (size_t i = 0; i < std::min(W, n + 2) && !f; ++i) f = X[i] != 0;
    u128 H = 0;
    if (W < n + 2) {
        if (n + 2 - W > 3) {  // a power of u above 10^9 (a tolerance far above 1): in full
            k::Nat whole(X.begin(), X.end());
            k::words::trim(whole);
            const k::Nat D = k::shr_digits(whole, static_cast<size_t>(w), b);
            k::Nat num = k::sub(Q, D, b);
            if (f || X[W] % p != 0) num = k::sub(num, k::Nat{1}, b);
            return k::div(num, detail::nat_of(j), b);
        }
        for (size_t i = n + 2; i-- > W;) H = H * b.B + X[i];
        f = f || X[W] % p != 0;
    }
    const u128 c = H / p + (f ? 1 : 0);
    if (c <= rem) return t;
    const u128 less = (c - rem + j - 1) / j;
    return k::sub(t, detail::nat_of(static_cast<uint64_t>(less)), b);
}

// The series of ln(1 + u), summed until a term is below E in magnitude; `flip` negates it.
// On the words while no operand repeats a digit: s is +-1; s / j cut to w places is
// floor(10^w / j), a repeated digit only for j = 3 and j = 9 (1/j = 0.ddd... needs j = 9 / d);
// each term is formed without that coefficient.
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
        const detail::Wide Uw = detail::widen(U.mag);
        k::Nat scratch;
        const k::Nat Ec = detail::ceil_units(*E, w);
        Fixed q{k::shl_digits(k::Nat{1}, static_cast<size_t>(w), b), 1}, Ls{{}, 1};
        int32_t s = -1;
        for (uint64_t j = 1;; ++j) {
            if (j < (uint64_t(1) << 32) && !detail::repeats(q.mag, w) && !detail::repeats(Ls.mag, w)) {
                const int32_t s2 = -s;
                Fixed q2{detail::mul_cut(q.mag, U.mag, Uw, static_cast<size_t>(w)), q.sign * U.sign};
                if (!detail::repeats(q2.mag, w)) {
                    // 1/3 and 1/9 cut to w places repeat their digit and are taken as the
                    // fractions (+-1)/3 and (+-1)/9: the term is then q / j cut to w places.
                    const bool exact_coefficient = (j == 3 || j == 9) && w >= 2;
                    const Fixed t{
                        exact_coefficient ? k::div(q2.mag, k::Nat{static_cast<k::Limb>(j)}, detail::ten()) : reciprocal_times(q2.mag, j, w, scratch),
                        s2 * q2.sign};
                    if (!detail::repeats(t.mag, w)) {
                        Ls = add(Ls, t);
                        s = s2;
                        q = std::move(q2);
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

// The argument of the series for r near 1: r - 1 below 1.875, and from there on 1/r - 1 raised
// by the tolerance, the sum then negated. The plain form's terms shrink like (r - 1)^j / j, so
// just below 2 they would need up to 1/eps of them: ln 0.5 itself meets that, because the
// reduction's (1/e) * e is cut to just below 1 and leaves r just below 2. From 1.875 on the
// flipped argument, in (-1/2, -7/15], converges at least as fast as anywhere else.
TRealPtr series_argument(const TRealPtr& r, const TRealPtr& E, int32_t w, bool& flip) {
    const TRealPtr one = detail::constant("1", w);
    if (TReal::op_LessThan(r, detail::log_flip_bound())) {
        flip = false;
        return TReal::op_Subtraction(r, one);
    }
    flip = true;
    return TReal::op_Addition(TReal::op_Subtraction(TReal::op_Division(one, r), one), E);
}

// The loop's p and k for an argument X far above p = 1/e, on the words: the same records as
// the steps p = p * e, k = k + 1 while p < X, taken in blocks (ReductionByE). Null, with k
// untouched, where the loop itself is short, or where e or p are not plain values of precision
// w that the blocks' arithmetic covers.
TRealPtr powers_of_e(const TRealPtr& p, const TRealPtr& X, const TRealPtr& Ev, int32_t w, TRealPtr& k) {
    const k::Base& b = detail::ten();
    if (w < 1 || !detail::on_grid(*p, w) || Ev->m_n != 10 || Ev->m_fp != w || !detail::usable(*Ev) || X->m_n != 10 || !detail::usable(*X))
        return nullptr;
    const detail::Cut ce = detail::cut(*Ev, w);
    const k::Nat V = k::pack(ce.d, static_cast<size_t>(ce.count), b, static_cast<size_t>(w - ce.frac));
    // e below 2 would break the bound on the steps' growth; e that repeats a digit would be a
    // fraction to the operator.
    if (k::cmp(V, k::shl_digits(k::Nat{2}, static_cast<size_t>(w), b)) <= 0 || detail::repeats(V, w)) return nullptr;
    // p < X exactly when P < T = ceil(X 10^w), X cut to its own precision as the comparison does.
    const detail::Cut cx = detail::cut(*X, detail::prec(*X));
    const k::Nat A = k::pack(cx.d, static_cast<size_t>(cx.count), b);
    const k::Nat T = cx.frac <= w ? k::shl_digits(A, static_cast<size_t>(w - cx.frac), b)
                                  : detail::ceil_div(A, k::shl_digits(k::Nat{1}, static_cast<size_t>(cx.frac - w), b));
    const k::Nat P = detail::to_units(*p, w);
    // Up to some 90 steps the loop is quick as it stands.
    constexpr size_t kShortLoop = 40;
    if (T.empty() || k::digit_count(T, b) <= k::digit_count(P, b) + kShortLoop) return nullptr;
    uint64_t steps = 0;
    detail::ReductionByE reduction(V, w);
    const k::Nat reached = reduction.reach(P, T, steps);
    k = detail::from_int(static_cast<int64_t>(steps) - 1, 10, w);
    return detail::to_record(detail::Fixed{reached, 1}, w, w);
}

}  // namespace

TRealPtr TReal::calcLog(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const detail::SeriesArgs a = detail::series_args(x, n, eps, fp);
    if (a.failed()) return a.failure;
    const auto dn = detail::in_decimal(n);  // the count goes on to calcE above 50 working places
    if (dn.failed()) return dn.failure;
    const TRealPtr &X = a.X, &N = dn[0], &E = a.E;
    const int32_t w = a.w;
    const TRealPtr zero = detail::constant("0", w), one = detail::constant("1", w);
    if (op_Equality(X, one)) return zero;
    if (op_LessThanOrEqual(X, zero)) return err(kErrInvalid);
    // calcE(N, E, w) reads N not at all, so its result is kept with e's own series.
    const TRealPtr Ev = w <= detail::kE50Places ? detail::constant(detail::kE50, w) : detail::remembered_e(1, w, E, [&] { return calcE(N, E, w); });

    // Reduction by powers of e: X = e^k / r with r in (1/e, e).
    TRealPtr k = detail::constant("-1", w);
    TRealPtr p = op_Division(one, Ev);
    // At a working precision of no places 1/e cuts to zero, and no power of it ever reaches X.
    if (op_Equality(p, zero)) return err(kErrInvalid);
    if (op_LessThan(p, X)) {
        // Some ln X steps on numbers up to X's size: for a large X they are taken in blocks,
        // which end where the loop would, and the loop below then takes none.
        if (TRealPtr q = powers_of_e(p, X, Ev, w, k)) p = q;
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
    const detail::SeriesArgs a = detail::series_args(x, n, eps, fp);
    if (a.failed()) return a.failure;
    const TRealPtr &X = a.X, &E = a.E;
    const int32_t w = a.w;
    const TRealPtr zero = detail::constant("0", w), one = detail::constant("1", w);
    if (op_Equality(X, one)) return zero;
    if (op_LessThanOrEqual(X, zero)) return err(kErrInvalid);
    bool flip = false;
    const TRealPtr u = series_argument(X, E, w, flip);
    return detail::out_of_guard(log_series(u, E, w, flip), detail::kGuard, x->m_n);
}

TRealPtr TReal::calcLog3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps)) return TReal::err(TReal::kErrInvalid);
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
    if (detail::hollow(x) || detail::hollow(y) || detail::hollow(n) || detail::hollow(eps)) return TReal::err(TReal::kErrInvalid);
    const TRealPtr lx = calcLog(x, n, eps, fp);
    if (lx->m_ef != 0) return err(kErrInvalid);
    const TRealPtr ly = calcLog(y, n, eps, fp);
    if (ly->m_ef != 0) return err(kErrInvalid);
    return op_Division(lx, ly);
}

}  // namespace talvex
