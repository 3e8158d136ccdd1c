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

// Two 9-digit words as one word of 18 digits: the columns below work in base 10^18, which
// makes a quarter of the products of base 10^9.
using Wide = std::vector<uint64_t>;
constexpr uint64_t kWide = 1000000000000000000u;

void widen(const k::Nat& x, Wide& r) {
    r.assign((x.size() + 1) / 2, 0);
    for (size_t i = 0; i < x.size(); ++i) r[i / 2] += i % 2 == 0 ? x[i] : uint64_t(x[i]) * 1000000000u;
}

Wide widen(const k::Nat& x) {
    Wide r;
    widen(x, r);
    return r;
}

// floor(Q U / 10^w) for short operands, w = 18 W + rw. Only the columns of the product from
// W - 2 on are summed (in 128 bits, carries among them alone). The columns left out add less
// than mn 10^(18 (W - 1)) (mn the shorter length in wide words), so the cut is settled unless
// the summed part lies within that of a multiple of 10^w; false then, and the caller forms
// the whole product.
bool upper_cut(const Wide& Q, const Wide& U, size_t w, k::Nat& out) {
    using k::detail::u128;
    const size_t W = w / 18, rw = w % 18, c0 = W - 2;
    const size_t nq = Q.size(), nu = U.size(), top = nq + nu - 1;
    out.clear();
    if (top <= c0 + 1) return true;  // Q U < 10^(18 W): below 10^w
    // Scratch words kept between the terms of a series: no allocation per product.
    thread_local Wide P;
    P.clear();
    u128 carry = 0;
    for (size_t c = c0; c < top; ++c) {
        u128 acc = carry;
        const size_t lo_i = c + 1 > nu ? c + 1 - nu : 0, hi_i = std::min(nq - 1, c);
        for (size_t i = lo_i; i <= hi_i; ++i) acc += static_cast<u128>(Q[i]) * U[c - i];
        carry = acc / kWide;
        P.push_back(static_cast<uint64_t>(acc - carry * kWide));
    }
    while (carry != 0) {
        P.push_back(static_cast<uint64_t>(carry % kWide));
        carry /= kWide;
    }
    uint64_t p = 1;
    for (size_t i = 0; i < rw; ++i) p *= 10;
    const uint64_t l1 = P.size() > 1 ? P[1] : 0, l2 = P.size() > 2 ? P[2] : 0;
    const uint64_t mn = std::min(nq, nu);
    if (l2 % p == p - 1 && l1 + 2 * mn + 1 > kWide) return false;
    // The words from the third on, divided by 10^rw, written back in base 10^9.
    if (P.size() <= 2) return true;
    thread_local Wide R;
    R.assign(P.begin() + 2, P.end());
    uint64_t rem = 0;
    for (size_t i = R.size(); i-- > 0;) {
        const u128 cur = static_cast<u128>(rem) * kWide + R[i];
        R[i] = static_cast<uint64_t>(cur / p);
        rem = static_cast<uint64_t>(cur % p);
    }
    out.reserve(2 * R.size());
    for (uint64_t v : R) {
        out.push_back(static_cast<k::Limb>(v % 1000000000u));
        out.push_back(static_cast<k::Limb>(v / 1000000000u));
    }
    k::detail::trim(out);
    return true;
}

// floor(Q U / 10^w). Short operands by their upper columns; for long ones the digits of U
// below 10^m (m = w - dq - 18, dq the digits of Q) add less than 10^dq to Q U / 10^m, so Q
// times the rest of U settles the cut unless it lies within 10^dq of a carry. Where neither
// settles it, the whole product is formed.
k::Nat mul_cut(const k::Nat& Q, const k::Nat& U, const Wide& Uw, size_t w) {
    const k::Base& b = detail::ten();
    if (Q.empty() || U.empty()) return {};
    constexpr size_t kColumnsUpTo = 160;  // limbs of 10^9; beyond, the kernel's products win
    if (w >= 54 && std::max(Q.size(), U.size()) <= kColumnsUpTo) {
        k::Nat r;
        thread_local Wide Qw;
        widen(Q, Qw);
        if (upper_cut(Qw, Uw, w, r)) return r;
        return k::shr_digits(k::mul(Q, U, b), w, b);
    }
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
    using k::detail::u128;
    const k::Base& b = detail::ten();
    const size_t n = Q.size();
    if (n == 0) return {};
    k::Nat t(n);
    const uint64_t rem = k::detail::divrem_1(t.data(), Q.data(), n, k::detail::Divider(j), b.B);
    k::detail::trim(t);
    const uint64_t r = pow10_mod(w, j);
    if (r == 0) return t;
    X.resize(n + 2);
    const uint64_t carry = k::detail::mul_1(X.data(), Q.data(), n, r, 0, k::detail::Divider(b.B));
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
            k::detail::trim(whole);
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
        const Wide Uw = widen(U.mag);
        k::Nat scratch;
        const k::Nat Ec = detail::ceil_units(*E, w);
        Fixed q{k::shl_digits(k::Nat{1}, static_cast<size_t>(w), b), 1}, Ls{{}, 1};
        int32_t s = -1;
        for (uint64_t j = 1;; ++j) {
            if (j < (uint64_t(1) << 32) && !detail::repeats(q.mag, w) && !detail::repeats(Ls.mag, w)) {
                const int32_t s2 = -s;
                Fixed q2{mul_cut(q.mag, U.mag, Uw, static_cast<size_t>(w)), q.sign * U.sign};
                if (!detail::repeats(q2.mag, w)) {
                    // 1/3 and 1/9 cut to w places repeat their digit and are taken as the
                    // fractions (+-1)/3 and (+-1)/9: the term is then q / j cut to w places.
                    const bool exact_coefficient = (j == 3 || j == 9) && w >= 2;
                    const Fixed t{exact_coefficient ? k::div(q2.mag, k::Nat{static_cast<k::Limb>(j)}, detail::ten())
                                                    : reciprocal_times(q2.mag, j, w, scratch),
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
    // At a working precision of no places 1/e cuts to zero, and no power of it ever reaches X.
    if (op_Equality(p, zero)) return err(kErrInvalid);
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
