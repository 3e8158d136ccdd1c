// Exact fractions of repeating expansions, and the gcd family that reduces them.
//
// gcd and gcd2 are subtraction chains: while the two running values differ, the smaller is
// subtracted from the larger, each subtraction taking the precision of the value it changes
// (so the subtrahend is cut to that precision). A run of subtractions of the same value ends
// where one division says it ends, so the chains are taken a run at a time; the values and
// the stopping points are those of the one-at-a-time chain.
#include <talvex/treal.h>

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

// Running values of a chain: x and y in units of 10^-U with their precisions.
struct Chain {
    Nat X, Y;
    int32_t fx, fy, U;
    TRealPtr x() const { return detail::from_units(X, U, fx, 1); }
    TRealPtr y() const { return detail::from_units(Y, U, fy, 1); }
};

// The unit is the finest place any value of the chain can hold: differences of the two values
// (and the root) never need more places than they have, whatever their precisions allow.
Chain make_chain(const TReal& x, const TReal& y, int32_t extra_places) {
    Chain c;
    c.fx = x.m_fp;
    c.fy = y.m_fp;
    c.U = std::max({x.m_p, y.m_p, extra_places});
    c.X = detail::to_units(x, c.U);
    c.Y = detail::to_units(y, c.U);
    return c;
}

// The gcd chain on positive values, to equality. A subtrahend cut to zero by the precision of
// the value it would change can never end the chain; the chain stops there with x.
TRealPtr gcd_chain(Chain c) {
    const k::Base& b = detail::ten();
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
TRealPtr gcd2_chain(Chain c, const Nat& root) {
    const k::Base& b = detail::ten();
    auto below = [&root](const Nat& v) { return k::cmp(v, root) < 0; };
    for (;;) {
        if (k::cmp(c.X, c.Y) == 0) return c.x();
        const bool x_smaller = k::cmp(c.X, c.Y) < 0;
        Nat& big = x_smaller ? c.Y : c.X;
        const Nat& small = x_smaller ? c.X : c.Y;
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
            const Nat steps = k::add(k::div(k::sub(big, root, b), s, b), Nat{1}, b);
            return detail::from_units(k::sub(big, k::mul(steps, s, b), b), c.U, big_fp, 1);
        }
        big = last;
    }
}

}  // namespace

TRealPtr TReal::gcd(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    // Magnitudes: a chain on a negative value would drift away from zero for ever.
    const TRealPtr x = abs(d[0]), y = abs(d[1]);
    const TRealPtr zero = dec_int(0, 0);
    const TRealPtr r = op_Equality(x, zero) || op_Equality(y, zero) ? dec_int(1, x->m_fp) : gcd_chain(make_chain(*x, *y, 0));
    return detail::out_of_decimal(r, d.largest);
}

TRealPtr TReal::gcd2(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    const auto chain = [](TRealPtr x, TRealPtr y) {
        const TRealPtr root = nthroot(y, dec_int(2, y->m_fp));
        const TRealPtr zero = dec_int(0, 0);
        if (op_Equality(x, zero) || op_Equality(y, zero)) return dec_int(1, x->m_fp);
        if (x->m_s == 1 && y->m_s == 1) {
            Chain c = make_chain(*x, *y, root->m_p);
            return gcd2_chain(c, detail::to_units(*root, c.U));
        }
        // One negative operand: a negative running value is below the root at once, so the
        // chain ends within one subtraction, taken as it stands.
        for (;;) {
            if (op_Equality(x, y)) return x;
            if (op_LessThan(x, y))
                y = opr_sub(y, x);
            else
                x = opr_sub(x, y);
            if (op_LessThan(y, root)) return y;
            if (op_LessThan(x, root)) return x;
        }
    };
    return detail::out_of_decimal(chain(d[0], d[1]), d.largest);
}

TRealPtr TReal::lcm(const TRealPtr& a, const TRealPtr& b) {
    const auto d = detail::in_decimal(a, b);
    if (d.failed()) return d.failure;
    const TRealPtr x = abs(d[0]), y = abs(d[1]);
    const TRealPtr zero = dec_int(0, 0);
    const TRealPtr r = op_Equality(x, zero) || op_Equality(y, zero) ? dec_int(0, x->m_fp) : opr_mul(opr_div(x, gcd(x, y), nullptr), abs(b));
    return detail::out_of_decimal(r, d.largest);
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
    const int32_t n = a->m_n;
    const int32_t P = a->m_fp;
    const TRealPtr I = abs(getInteger(a));
    const TRealPtr Fr = getDecimal(a);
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
    if (repeating) {
        TRealPtr den = opr_sub(std::make_shared<TReal>(n, "10", P), one_in(n, P));
        TRealPtr num = detail::from_int(d, n, P);
        const TRealPtr g = gcd2(num, den);
        num = opr_div(num, g, nullptr);
        den = opr_div(den, g, nullptr);
        num = opr_add(num, opr_mul(den, I));
        num->m_s = a->m_s;
        normalization(*num);
        op_Assign(b, num);
        op_Assign(c, den);
        return true;
    }
    if (f) {
        // A terminating fraction over radix^p, reduced only where the candidate divides both.
        std::vector<int32_t> power_digits(static_cast<size_t>(p) + 1, 0);
        power_digits.back() = 1;
        TRealPtr D = detail::make_number(n, P, 1, 0, std::move(power_digits));
        TRealPtr F = opr_mul(abs(Fr), D);
        const TRealPtr g = gcd2(F, D);
        const TRealPtr rf = std::make_shared<TReal>(), rd = std::make_shared<TReal>();
        const TRealPtr qf = opr_div(F, g, rf), qd = opr_div(D, g, rd);
        if (op_Equality(rf, zero) && op_Equality(rd, zero)) {
            F = qf;
            D = qd;
        }
        TRealPtr num = opr_add(F, opr_mul(D, I));
        num->m_s = a->m_s;
        normalization(*num);
        op_Assign(b, num);
        op_Assign(c, D);
    }
    return false;
}

}  // namespace talvex
