// Integer powers by repeated squaring, and n-th roots by Newton's iteration from above.
#include <talvex/treal.h>

#include <cmath>
#include <optional>

#include "number/fixed_point.h"
#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

namespace k = kernel;
using k::Nat;

namespace {

// Integer digits of a canonical radix-10 number, 0 when its magnitude is below 1.
int64_t integer_digits(const TReal& v) {
    const int64_t i = static_cast<int64_t>(v.m_nf.size()) - std::max(v.m_p, 0);
    if (i <= 0 || (i == 1 && v.m_nf.back() == 0)) return 0;
    return i;
}

// A product of a and b (both at least 1) has at least ia + ib - 1 integer digits.
bool product_too_long(const TReal& a, const TReal& b) {
    const int64_t ia = integer_digits(a), ib = integer_digits(b);
    return ia > 0 && ib > 0 && ia + ib - 1 > TReal::kMaxDigits;
}

using detail::log10_of;

// Whether the power of x to the integer part of |e| surely needs more than kMaxDigits
// digits: every product of the squaring chain (all of them at least 1) loses at most one unit
// of the last place, a factor of at least 1 - 10^-fp, so the chain's result is at least
// x^|e| (1 - 10^-fp)^(2|e|).
// Powers near the bound are left to the exact test before each product.
bool beyond_digit_bound(const TReal& x, const TReal& e) {
    if (integer_digits(e) == 0 || integer_digits(x) == 0) return false;
    const int32_t places = detail::prec(x);
    const double loss = places == 0 ? 0 : 2 * std::log10(1 - std::pow(10.0, -static_cast<double>(places)));
    const double lx = log10_of(x) + loss;
    if (!(lx > 0)) return false;
    TReal whole = e;
    whole.m_fp = 0;
    TReal::normalization(whole);
    return log10_of(whole) + std::log10(lx) > std::log10(static_cast<double>(TReal::kMaxDigits)) + 1e-3;
}

// log10(1 - 10^-places): the most that a product of at least 1, cut toward zero to that many
// places, loses (nothing at no places, where products of integers are exact).
double cut_loss(int32_t places) { return places == 0 ? 0 : std::log1p(-std::pow(10.0, -static_cast<double>(places))) / std::log(10.0); }

// The root's iteration from above for an integer degree n = m + 1 >= 2 and a radicand A > 1,
// which starts at x = A. Far above the root, A / x^m is cut to zero at A's places and the step
// is only x -> m x / n, cut: such a step needs neither the power nor the division, and its zero
// quotient is the record that a real division gave. From that height the iteration needs
// about n ln(A / root) steps, so some start too high to be iterated at all.
struct Descent {
    double la;       // log10 A
    double m;        // the degree less one
    int32_t places;  // A's places, those of every quotient A / p

    int32_t step_places;  // the places of every step's quotient: those of m, the first operand

    Descent(const TReal& A, const TReal& m_)
        : la(log10_of(A)), m(std::pow(10.0, log10_of(m_))), places(detail::prec(A)), step_places(detail::prec(m_)) {}

    // Whether power(x, m) is surely formed and A / power(x, m) surely cut to zero. Every product
    // of the squaring chain is at least 1 and at most x^m, so it has at most m log10 x + 1
    // integer digits besides x's places, and the power's digit bound is not met while these stay
    // below it. The power is at least x^m (1 - 10^-fp)^(2m) (see beyond_digit_bound), and the
    // quotient is zero once A over that is below 10^-places: asked here of 10^-(places + 1), a
    // decade for the rounding of the logarithms.
    bool quotient_vanishes(const TReal& x) const {
        if (integer_digits(x) == 0) return false;
        const int32_t fp = detail::prec(x);
        const double lx = log10_of(x);
        if (!(m * lx + fp + 3 < static_cast<double>(TReal::kMaxDigits))) return false;
        return la - m * (lx + 2 * cut_loss(fp)) < -(static_cast<double>(places) + 1);
    }

    // Less work than the iteration surely does, in digits handled: its steps times the integer
    // digits of x and the places of the step's division (formed to all of them, whatever x
    // holds), and a fixed cost a step. Every value of the iteration is cut toward zero but
    // the quotient, which the cut power lifts by at most (1 - 10^-fp)^(-2m), so x falls on while
    // it is above 10^0.1 times the root. A step leaves x at least m x / n less two units of its
    // last place, so while x is at least 100 n a step lowers log10 x by at most
    // 1.05 log10(n / m): the steps down to there are at least the descent over that. Below
    // x^m = A 10^places the quotient is no longer cut to zero, and each step forms the power, of
    // at least m log10 x integer digits, and a quotient of A's places.
    double least_work() const {
        const double n = m + 1;
        const double low = std::max(la / n + 0.1, std::log10(100 * n));
        if (!(la > low)) return 0;
        const double per_step = 1.05 * std::log1p(1 / m) / std::log(10.0);
        const double steps = std::floor((la - low) / per_step);
        const double top = std::min(la, (la + places) / m - 0.1);
        const double powers = top > low ? std::floor((top - low) / per_step) : 0;
        return steps * ((la + low) / 2 + step_places + kStepDigits) + powers * (m * (top + low) / 2 + places);
    }

    // The fixed cost of a step, counted in digits of a step (measured: about 0.7 us a step and
    // 3 to 4 ns a digit on the machine this was tuned on).
    static constexpr double kStepDigits = 200;
    // The most work a root may take: about 8 s at the rate measured for the steps, and up to
    // some 40 s where the powers take most of it, since their products cost more than their
    // digits (4 ^ 213.45 at 12,000 places).
    static constexpr double kBudget = 2e9;
};

}  // namespace

TRealPtr TReal::power(const TRealPtr& a, const TRealPtr& n) {
    const auto d = detail::in_decimal(a, n);
    if (d.failed()) return d.failure;
    const TRealPtr &x = d[0], &e = d[1];
    const int32_t fp = x->m_fp;
    const TRealPtr zero = std::make_shared<TReal>(10, "0", fp), one = std::make_shared<TReal>(10, "1", fp);
    const TRealPtr two = std::make_shared<TReal>(10, "2", fp);
    const bool negative = op_LessThan(e, zero);
    // A power whose digits no number may hold is refused before it is formed; its reciprocal
    // is then the zero that 1 / x^|n| cuts to, at any precision a number may have.
    auto refused = [&]() { return negative && detail::prec(*x) < kMaxDigits ? zero : err(kErrInvalid); };
    if (beyond_digit_bound(*x, *e)) return refused();
    TRealPtr res = one, sq = x;
    TRealPtr kk = abs(e);
    kk->m_fp = 0;  // halving then gives integer quotients
    const TRealPtr r = std::make_shared<TReal>();
    while (op_GreaterThan(kk, zero)) {
        TRealPtr q = opr_div(kk, two, r);
        if (op_Equality(r, one)) {
            if (product_too_long(*res, *sq)) return refused();
            res = opr_mul(res, sq);
        }
        if (op_GreaterThan(q, zero)) {  // the last square is never used
            if (product_too_long(*sq, *sq)) return refused();
            sq = opr_mul(sq, sq);
        }
        kk = q;
    }
    if (!negative) return res;
    if (op_GreaterThan(res, zero)) return opr_div(one, res, nullptr);
    return zero;
}

TRealPtr TReal::nthroot(const TRealPtr& a, const TRealPtr& n) {
    const auto d = detail::in_decimal(a, n);
    if (d.failed()) return d.failure;
    const int32_t R = d.largest;
    const TRealPtr &A = d[0], &N = d[1];
    const TRealPtr zero = std::make_shared<TReal>(10, "0", a->m_fp), one = std::make_shared<TReal>(10, "1", a->m_fp);
    if (op_LessThanOrEqual(A, zero) || op_LessThan(N, zero)) return err(kErrInvalid);
    if (op_Equality(N, zero)) return detail::out_of_decimal(one, R);
    const TRealPtr m = op_Addition(N, op_UnaryNegation(one));

    // The square root at the radicand's own precision: Newton's iteration on scaled integers,
    // x -> floor((x + floor(M / x)) / 2) with M = A * 10^(2P), falls from any start above the
    // root to s = floor(sqrt(M)) and returns the step after s; s is computed directly instead.
    const TRealPtr two = std::make_shared<TReal>(10, "2", 0);
    if (op_Equality(N, two) && N->m_p == 0 && detail::prec(*N) <= detail::prec(*A)) {
        const int32_t P = detail::prec(*A);
        if (P > kMaxDigits) return err(kErrInvalid);  // a root finer than any text may be
        const k::Base& b = detail::ten();
        const Nat M = k::shl_digits(detail::to_units(*A, P), static_cast<size_t>(P), b);
        const Nat s = k::isqrt(M, b);
        // M = s^2 + r with r <= 2s: the step after s is s + 1 exactly when r = 2s, else s.
        const Nat next = k::cmp(k::sub(M, k::mul(s, s, b), b), k::add(s, s, b)) == 0 ? k::add(s, Nat{1}, b) : s;
        return detail::out_of_decimal(detail::from_units(next, P, std::max(a->m_fp, n->m_fp), 1), R);
    }

    TRealPtr x = op_GreaterThan(A, one) ? A : one;
    // The shortcut and the bound on the work are for integer degrees of 2 and more from a start
    // above 1, the iterations whose descent can be long.
    std::optional<Descent> descent;
    if (m->m_p == 0 && op_GreaterThan(m, zero) && op_GreaterThan(A, one)) {
        descent.emplace(*A, *m);
        // A descent that could not end in reasonable time is refused before it starts.
        if (descent->least_work() > Descent::kBudget) return err(kErrInvalid);
    }
    TRealPtr vanished;  // a zero quotient that a division gave, and x's places at that step
    int32_t vanished_fp = 0;
    for (;;) {
        const TRealPtr prev = x;
        if (op_Equality(x, zero)) break;
        TRealPtr q;
        if (vanished && x->m_fp == vanished_fp && descent->quotient_vanishes(*x)) {
            q = vanished;
        } else {
            const TRealPtr p = power(x, m);
            // A refused step (a power or quotient past the digit bound) is no zero: taken for
            // one, it would end the iteration early, or shrink x by m / n a step without end.
            if (detail::failed(p)) return p;
            if (op_Equality(p, zero)) break;
            q = opr_div(A, p, nullptr);
            if (detail::failed(q)) return q;
            if (descent && op_Equality(q, zero)) {
                vanished = q;
                vanished_fp = x->m_fp;
            }
        }
        x = opr_div(opr_add(opr_mul(m, x), q), N, nullptr);
        if (detail::failed(x)) return x;
        if (!op_LessThan(x, prev)) break;
    }
    return detail::out_of_decimal(x, R);
}

}  // namespace talvex
