// Exact fractions of repeating expansions, and the gcd family that reduces them.
//
// gcd and gcd2 are subtraction chains: while the two running values differ, the smaller is
// subtracted from the larger, each subtraction taking the precision of the value it changes
// (so the subtrahend is cut to that precision). A run of subtractions of the same value ends
// where one division says it ends, so the chains are taken a run at a time; the values and
// the stopping points are those of the one-at-a-time chain. Where no cut can ever change a
// subtrahend, a run is one step of Euclid's algorithm, and the kernel takes many of those at
// once from the leading digits (kernel/gcd.h).
#include <talvex/treal.h>

#include "kernel/gcd.h"
#include "number/alphabet.h"
#include "number/fixed_point.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace {

using kernel::Nat;
namespace k = kernel;

TRealPtr dec_int(int64_t v, int32_t fp) { return detail::from_int(v, 10, fp); }

TRealPtr one_in(int32_t radix, int32_t fp) { return detail::from_int(1, radix, fp); }

// Running values of a chain: x and y in units of 10^-U with their precisions. U is the finest
// place either value holds; differences never need more places than that.
struct Chain {
    Nat X, Y;
    int32_t fx, fy, U;
    TRealPtr x() const { return detail::from_units(X, U, fx, 1); }
    TRealPtr y() const { return detail::from_units(Y, U, fy, 1); }
    // No subtrahend is ever cut: every value the chain reaches is a whole combination of the
    // two it starts from, and those hold no more places than either precision keeps.
    bool uncut() const { return U <= std::min(std::max(fx, 0), std::max(fy, 0)); }
};

Chain make_chain(const TReal& x, const TReal& y) {
    Chain c;
    c.fx = x.m_fp;
    c.fy = y.m_fp;
    c.U = std::max({x.m_p, y.m_p, 0});
    c.X = detail::to_units(x, c.U);
    c.Y = detail::to_units(y, c.U);
    return c;
}

// The square root of y that gcd2 stops below: Newton's root at y's own precision P, as the
// n-th root gives it (R = s or s + 1, s = floor(sqrt(y 10^(2P))), in units of 10^-P; s + 1
// exactly when y 10^(2P) = s^2 + 2s). The chain only ever asks whether a value on the grid of
// 10^-U lies below it, and for such a value V, V < R / 10^(P-U) exactly when V is below
// ceil(R / 10^(P-U)), the bound kept here. For U < P that ceiling comes from the root at U
// places alone: with Z = y 10^(2U), t = floor(sqrt(Z)) and r = Z - t^2, R is t 10^(P-U)
// exactly when r 10^(P-U) < 2t, and otherwise lies above it by at most 10^(P-U), so the
// bound is t or t + 1, whatever P is.
struct RootBound {
    bool positive = false;  // the root of y <= 0 is the error value, a zero
    int32_t U = 0;
    Nat c;

    RootBound(const TReal& y, int32_t places) : U(places) {
        positive = y.m_s == 1 && !detail::cut(y, INT32_MAX).zero();
        if (!positive) return;
        const k::Base& b = detail::ten();
        const int32_t P = detail::prec(y);
        if (U >= P) {
            const Nat M = k::shl_digits(detail::to_units(y, P), static_cast<size_t>(P), b);
            const Nat s = k::isqrt(M, b);
            // M = s^2 + r with r <= 2s, so floor(M / s) is s, s + 1 or (for r = 2s) s + 2: the
            // step is s + 1 exactly then, and a square decides it at a fraction of a division.
            const Nat R = k::cmp(k::sub(M, k::mul(s, s, b), b), k::add(s, s, b)) == 0 ? k::add(s, Nat{1}, b) : s;
            c = k::shl_digits(R, static_cast<size_t>(U - P), b);
            return;
        }
        const Nat Z = k::shl_digits(detail::to_units(y, U), static_cast<size_t>(U), b);
        const Nat t = k::isqrt(Z, b);
        const Nat r = k::sub(Z, k::mul(t, t, b), b);
        const Nat two_t = k::add(t, t, b);
        const auto D = static_cast<size_t>(P - U);
        const bool exact = r.empty() || (D <= k::digit_count(two_t, b) && k::cmp(k::shl_digits(r, D, b), two_t) < 0);
        c = exact ? t : k::add(t, Nat{1}, b);
    }
    // Whether V (in units of 10^-U) lies below the root.
    bool below(const Nat& V) const { return positive && k::cmp(V, c) < 0; }
    // Whether a radix-10 value with at most U places lies below the root.
    bool below(const TReal& v) const {
        const bool negative = v.m_s == -1 && !detail::cut(v, INT32_MAX).zero();
        return negative || below(negative ? Nat{} : detail::to_units(v, U));
    }
};

// The gcd chain on positive values, to equality. A subtrahend cut to zero by the precision of
// the value it would change can never end the chain; the chain stops there with x.
TRealPtr gcd_chain(Chain c) {
    const k::Base& b = detail::ten();
    if (c.uncut()) return detail::from_units(k::gcd(c.X, c.Y, b), c.U, c.fx, 1);  // the chain ends on the gcd
    while (k::cmp(c.X, c.Y) != 0) {
        if (k::cmp(c.X, c.Y) < 0) {
            const Nat s = detail::cut_units(c.X, c.U, std::max(c.fy, 0));
            if (s.empty()) break;
            const Nat runs = detail::ceil_div(k::sub(c.Y, c.X, b), s);
            c.Y = k::sub(c.Y, k::mul(runs, s, b), b);
        } else {
            const Nat s = detail::cut_units(c.Y, c.U, std::max(c.fx, 0));
            if (s.empty()) break;
            const Nat runs = detail::ceil_div(k::sub(c.X, c.Y, b), s);
            c.X = k::sub(c.X, k::mul(runs, s, b), b);
        }
    }
    return c.x();
}

// The gcd2 chain on positive values: after every subtraction, y below the root returns y and
// otherwise x below the root returns x.
TRealPtr gcd2_chain(Chain c, const RootBound& root) {
    const k::Base& b = detail::ten();
    auto below = [&root](const Nat& v) { return root.below(v); };
    bool euclid = c.uncut();
    for (;;) {
        if (k::cmp(c.X, c.Y) == 0) return c.x();
        const bool x_smaller = k::cmp(c.X, c.Y) < 0;
        Nat& big = x_smaller ? c.Y : c.X;
        Nat& small = x_smaller ? c.X : c.Y;
        if (euclid && !below(small)) {
            // Whole runs while their last value stays above the root: no value inside such a
            // run is below it, so the chain passes them all. After an odd number of runs the
            // smaller value is the one that was the larger.
            euclid = false;
            Nat hi = big, lo = small;
            const uint64_t runs = k::euclid_steps(hi, lo, root.c.empty() ? Nat{1} : root.c, b);
            if (runs % 2 == 0) {
                big = std::move(hi);
                small = std::move(lo);
            } else {
                big = std::move(lo);
                small = std::move(hi);
            }
            continue;
        }
        const int32_t big_fp = x_smaller ? c.fy : c.fx;
        const Nat s = detail::cut_units(small, c.U, std::max(big_fp, 0));
        // The first subtraction, and the tests that follow it, as the chain makes them.
        const Nat first = k::sub(big, s, b);
        if (x_smaller) {
            if (below(first)) return detail::from_units(first, c.U, c.fy, 1);
            if (below(c.X)) return c.x();
        } else {
            if (below(c.Y)) return c.y();
            if (below(first)) return detail::from_units(first, c.U, c.fx, 1);
        }
        if (s.empty()) return x_smaller ? c.x() : c.y();  // a subtrahend cut to zero: no progress
        // The rest of the run: the first value below the root ends the chain inside it.
        const Nat runs = detail::ceil_div(k::sub(big, small, b), s);
        const Nat last = k::sub(big, k::mul(runs, s, b), b);
        if (below(last)) {
            const Nat steps = k::add(k::div(k::sub(big, root.c, b), s, b), Nat{1}, b);
            return detail::from_units(k::sub(big, k::mul(steps, s, b), b), c.U, big_fp, 1);
        }
        big = last;
    }
}

// gcd of two radix-10 numbers, read as magnitudes: a chain on a negative value would drift
// away from zero for ever.
TRealPtr gcd_decimal(const TReal& x, const TReal& y) {
    if (detail::cut(x, INT32_MAX).zero() || detail::cut(y, INT32_MAX).zero()) return dec_int(1, x.m_fp);
    return gcd_chain(make_chain(x, y));
}

}  // namespace

TRealPtr TReal::gcd(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    return detail::out_of_decimal(gcd_decimal(*d[0], *d[1]), d.largest);
}

TRealPtr TReal::gcd2(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    const auto chain = [](TRealPtr x, TRealPtr y) {
        // A zero ends the chain before anything is formed: the root of a long y costs more
        // than all the rest.
        const TRealPtr zero = dec_int(0, 0);
        if (op_Equality(x, zero) || op_Equality(y, zero)) return dec_int(1, x->m_fp);
        const RootBound root(*y, std::max({x->m_p, y->m_p, 0}));
        if (x->m_s == 1 && y->m_s == 1) return gcd2_chain(make_chain(*x, *y), root);
        // One negative operand: a negative running value is below the root at once, so the
        // chain ends within one subtraction, taken as it stands.
        for (;;) {
            if (op_Equality(x, y)) return x;
            if (op_LessThan(x, y))
                y = opr_sub(y, x);
            else
                x = opr_sub(x, y);
            if (detail::failed(x)) return x;
            if (detail::failed(y)) return y;
            if (root.below(*y)) return y;
            if (root.below(*x)) return x;
        }
    };
    return detail::out_of_decimal(chain(d[0], d[1]), d.largest);
}

TRealPtr TReal::lcm(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    if (detail::cut(*d[0], INT32_MAX).zero() || detail::cut(*d[1], INT32_MAX).zero())
        return detail::out_of_decimal(dec_int(0, d[0]->m_fp), d.largest);
    // A step that was refused is the result: its zero must not stand in for a factor.
    TRealPtr x = abs(d[0]);
    if (detail::failed(x)) return x;
    const TRealPtr g = gcd_decimal(*x, *d[1]);  // what gcd gives for the two radix-10 values
    const TRealPtr q = opr_div(x, g, nullptr);
    x.reset();  // a long operand's copy is not kept beside the quotient and the product
    if (detail::failed(q)) return q;
    const TRealPtr mb = abs(b);
    if (detail::failed(mb)) return mb;
    return detail::out_of_decimal(opr_mul(q, mb), d.largest);
}

namespace detail {

// Whether the fraction part that fractional reads from the text form of a can pass the
// repeating test: its first P characters (P = the precision, at least 2) after the point are
// one nonzero digit of the radix, repeated. A cheap scan that lets the common case (no
// repeating expansion, no terminating fraction wanted) skip building the parts.
bool may_repeat(const TReal& a) {
    const int64_t P = detail::prec(a);
    if (P < 2 || a.m_p < P) return false;
    const int64_t start = (a.m_s == -1 ? 1 : 0) + std::max<int64_t>(static_cast<int64_t>(a.m_f) - a.m_p, 0) + 1;
    if (start + P > static_cast<int64_t>(a.m_str.size())) return false;
    const char first = a.m_str[static_cast<size_t>(start)];
    const int32_t d = detail::digit_value(first);
    if (d <= 0 || d >= a.m_n) return false;
    for (int64_t i = 1; i < P; ++i)
        if (detail::digit_value(a.m_str[static_cast<size_t>(start + i)]) != d) return false;
    return true;
}

}  // namespace detail

bool TReal::fractional(const TRealPtr& a, const TRealPtr& b, const TRealPtr& c, bool f) {
    if (detail::hollow(a) || detail::hollow(b) || detail::hollow(c)) return false;
    // The text scan first: it reads any record safely, and in the common case it settles the
    // answer without the pass over the digits that the record check makes.
    if (!f && !detail::may_repeat(*a)) return false;
    if (!detail::usable(*a)) return false;  // no fraction to read
    // A step that was refused leaves its error value in both parts, so that whatever the
    // caller computes with the pair (the denominator is always a divisor) is refused as well.
    const auto refused = [&b, &c](const TRealPtr& e, bool recognised) {
        op_Assign(b, e);
        op_Assign(c, e);
        return recognised;
    };
    const int32_t n = a->m_n;
    const int32_t P = a->m_fp;
    const TRealPtr I = abs(getInteger(a));
    if (detail::failed(I)) return refused(I, detail::may_repeat(*a));
    const TRealPtr Fr = getDecimal(a);
    if (detail::failed(Fr)) return refused(Fr, detail::may_repeat(*a));
    const int32_t p = Fr->m_p;
    const TRealPtr zero = std::make_shared<TReal>(n, "0", P);

    if (op_Equality(Fr, zero)) {
        if (f) {
            op_Assign(b, a);
            op_Assign(c, one_in(n, P));
        }
        return false;
    }
    // One nonzero digit repeated over the whole precision stands for the fraction it repeats.
    bool repeating = p >= 2 && p == detail::prec(*a) && Fr->m_nf.size() >= static_cast<size_t>(p);
    const int32_t d = repeating ? Fr->m_nf[static_cast<size_t>(p - 1)] : 0;
    for (int32_t i = 0; repeating && i < p; ++i) repeating = Fr->m_nf[static_cast<size_t>(i)] == d;
    repeating = repeating && d != 0;
    if (!repeating && !f) return false;
    // Each step in turn; the first one refused ends the whole.
    TRealPtr failure;
    const auto step = [&failure](TRealPtr v) {
        if (!failure && detail::failed(v)) failure = v;
        return v;
    };
    if (repeating) {
        TRealPtr den = step(opr_sub(std::make_shared<TReal>(n, "10", P), one_in(n, P)));
        TRealPtr num = detail::from_int(d, n, P);
        const TRealPtr g = step(gcd2(num, den));
        if (!failure) num = step(opr_div(num, g, nullptr));
        if (!failure) den = step(opr_div(den, g, nullptr));
        if (!failure) num = step(opr_add(num, step(opr_mul(den, I))));
        if (failure) return refused(failure, true);
        num->m_s = a->m_s;
        normalization(*num);
        op_Assign(b, num);
        op_Assign(c, den);
        return true;
    }
    // A terminating fraction over radix^p, reduced only where the candidate divides both.
    std::vector<int32_t> power_digits(static_cast<size_t>(p) + 1, 0);
    power_digits.back() = 1;
    TRealPtr D = detail::make_number(n, P, 1, 0, std::move(power_digits));
    TRealPtr F = step(opr_mul(step(abs(Fr)), D));
    const TRealPtr g = failure ? nullptr : step(gcd2(F, D));
    if (!failure && g->m_n == n && g->m_fp == P && F->m_fp == P && D->m_fp == P && !op_Equality(g, zero)) {
        // The quotients are used only where both remainders are zero, and then they are
        // integers: the remainders decide first, so that a quotient with no end (1000 / 30) is
        // never formed at a precision too fine for its digits.
        if (op_Equality(detail::remainder_usable(F, g), zero) && op_Equality(detail::remainder_usable(D, g), zero)) {
            F = step(opr_div(F, g, nullptr));
            D = step(opr_div(D, g, nullptr));
        }
    } else if (!failure) {
        const TRealPtr rf = std::make_shared<TReal>(), rd = std::make_shared<TReal>();
        const TRealPtr qf = step(opr_div(F, g, rf)), qd = step(opr_div(D, g, rd));
        if (!failure && op_Equality(rf, zero) && op_Equality(rd, zero)) {
            F = qf;
            D = qd;
        }
    }
    TRealPtr num = failure ? nullptr : step(opr_add(F, step(opr_mul(D, I))));
    if (failure) return refused(failure, false);
    num->m_s = a->m_s;
    normalization(*num);
    op_Assign(b, num);
    op_Assign(c, D);
    return false;
}

}  // namespace talvex
