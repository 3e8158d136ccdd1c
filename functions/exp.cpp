// The exponential function in three forms, and e.
//
// Every step uses the public operators, so each intermediate is cut to the working precision
// (or to an argument's finer one) and a value that fills that precision with one repeated
// digit is taken as the fraction it repeats, exactly as any caller's arithmetic would take it.
#include <talvex/treal.h>

#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "functions/fixed.h"
#include "functions/log_factorial.h"
#include "functions/series.h"
#include "number/alphabet.h"
#include "number/digits.h"
#include "number/packed.h"
#include "number/record.h"

namespace talvex {

namespace detail {

namespace {

namespace k = kernel;

// One pass of the exponential series with the public operators: t <- (t a) / k, S <- S + t,
// and whether |S - prev| / |prev| < E.
bool exp_step(TRealPtr& S, TRealPtr& t, const TRealPtr& k, const TRealPtr& a, const TRealPtr& E) {
    const TRealPtr prev = S;
    t = TReal::op_Division(TReal::op_Multiply(t, a), k);
    S = TReal::op_Addition(S, t);
    const TRealPtr r = TReal::op_Division(TReal::abs(TReal::op_Subtraction(S, prev)), TReal::abs(prev));
    return TReal::op_LessThan(r, E);
}

// Whether a series on the whole of |X| (calcExp2, calcExp3) must pass a number of more than
// kMaxDigits integer digits before it can stop: its largest term, near k = |X|, is about
// e^|X| / sqrt(2 pi |X|), which has more than kMaxDigits digits once |X| exceeds
// (kMaxDigits + 10) ln 10 = 230,258,532.3. The steps would be refused there after some |X|
// terms; the sum is refused before its first instead.
bool whole_series_beyond_bound(const TRealPtr& X) {
    static_assert(TReal::kMaxDigits == 100'000'000, "the limit below is (kMaxDigits + 10) ln 10");
    static const TRealPtr limit = std::make_shared<TReal>(10, "230258533", 0);
    return TReal::op_GreaterThan(TReal::abs(X), limit);
}

// The size of a series' work, before it starts: a lower bound of the digits its passes read,
// from the fewest terms it can take and the fewest digits each must carry. A pass of
// exp_series reads its digits at about a nanosecond apiece, and calcExp3 holds every power it
// forms (some five bytes a digit) and multiplies and divides them; the limits stand at about
// half a minute on one core and, for calcExp3, at about 2.5 GB. A sum that surely needs more
// is refused before its first term.
constexpr double kSeriesWork = 2.2e10;    // exp_series: calcExp, calcExp2, e
constexpr double kPowerSeriesWork = 5e8;  // calcExp3
const double kLn10 = std::log(10.0);

// The first k with a^k / k! below e^L (a > 0, L < 0): a^k / k! climbs while k < a and falls
// after, and at k = e^2 a - L + 10 it lies below e^-k, below e^L.
double terms_until_below(double a, double L) {
    const auto g = [&](double k) { return k * std::log(a) - log_factorial(k); };
    double lo = std::floor(a), hi = std::exp(2.0) * a - L + 10;
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        (g(mid) < L ? hi : lo) = mid;
    }
    return hi;
}

// exp_series on a >= 0 at w places to the relative tolerance 10^lgE. The sum before term k is
// at most t_(k-1) / (1 - (k-1)/a) (the terms before fall back by at least (k-1)/a apiece), so
// term k is at least (a - k + 1) / k of it, and the test cannot hold before k = (a + 1) /
// (1 + E); after the peak the sum stays below e^a and a term cut to w places is not zero
// before it falls below 10^-w, so it waits for a^k/k! to fall below the larger of E e^a and
// 10^-w. Every pass reads the w places of the sum and the
// integer digits of the sum: on average 3k / (4 ln 10) while the terms climb, a / ln 10 after.
double exp_series_work(double a, double lgE, int32_t w) {
    if (a <= 0) return 0;
    const double pre = (a + 1) / (1 + std::pow(10.0, lgE));
    const double L = std::max(lgE * kLn10 + a, -w * kLn10);
    const double K = std::max(pre, L < 0 ? terms_until_below(a, L) : 0.0), m = std::min(K, a);
    return K * w + 0.3 * m * m + std::max(0.0, K - a) * a / kLn10;
}

bool exp_series_refused(const TRealPtr& a, const TRealPtr& E, int32_t w) {
    return exp_series_work(std::pow(10.0, log10_of(*a)), log10_of(*E), w) > kSeriesWork;
}

// calcExp3 on |X| = a at w places, its powers cut to p places: the sum stops at the first term
// below 10^-w, so it takes at least the terms until a^k/k! < 10^-w, and term k forms a power of
// k log10 a integer digits and p places and a quotient of w places.
bool power_series_refused(const TRealPtr& X, int32_t w) {
    const double a = std::pow(10.0, log10_of(*X));
    if (a <= 0) return false;
    const double K = terms_until_below(a, -w * kLn10);
    return K * std::max(w, X->m_fp) + K * K / 2 * std::max(0.0, std::log10(a)) > kPowerSeriesWork;
}

}  // namespace

// On the words, with S, t >= 0 and a = A 10^-pa (pa <= w): the product t a cut to w places
// is floor(T A / 10^pa); S - prev is the new term exactly, so the relative test needs no
// quotient: trunc_w(T2 / S) < E holds exactly when T2 10^w < ceil(E 10^w) S.
TRealPtr exp_series(const TRealPtr& a, int32_t w, const TRealPtr& E) {
    const TRealPtr one = constant("1", w);
    const k::Base& b = ten();
    // The words serve while every operand lies on the grid of w places.
    const bool words = w >= 1 && a->m_n == 10 && detail::prec(*a) <= w && a->m_p <= detail::prec(*a) && E->m_n == 10 && !repeats(to_units(*a, w), w);
    if (!words) {
        TRealPtr S = one, t = one, kk = one;
        while (!exp_step(S, t, kk, a, E)) kk = TReal::op_Addition(kk, one);
        return S;
    }
    const Cut ca = cut(*a, INT32_MAX);
    const k::Nat A = k::pack(ca.d, static_cast<size_t>(ca.count), b);
    const auto pa = static_cast<size_t>(ca.frac);
    const Wide Aw = widen(A);
    const k::Nat Ec = ceil_units(*E, w);
    k::Nat S = k::shl_digits(k::Nat{1}, static_cast<size_t>(w), b), t = S;
    for (uint64_t kv = 1;; ++kv) {
        if (!repeats(S, w) && !repeats(t, w)) {
            k::Nat t1;
            if (A.size() == 1) {
                t1 = k::mul_small(t, A[0], b);
                if (pa > 0) t1 = k::shr_digits(t1, pa, b);
            } else {
                t1 = mul_cut(t, A, Aw, pa);
            }
            if (!repeats(t1, w)) {
                k::Nat t2 = kv < b.B ? k::div(t1, k::Nat{static_cast<k::Limb>(kv)}, b) : k::div(t1, nat_of(kv), b);
                k::Nat s2 = k::add(S, t2, b);
                if (!repeats(t2, w) && !repeats(s2, w)) {
                    const k::Nat rhs = Ec.size() == 1 ? k::mul_small(S, Ec[0], b) : k::mul(Ec, S, b);
                    const bool stop = k::cmp(k::shl_digits(t2, static_cast<size_t>(w), b), rhs) < 0;
                    S = std::move(s2);
                    t = std::move(t2);
                    if (stop) return to_record(Fixed{S, 1}, w, w);
                    continue;
                }
            }
        }
        // A value the operators would read as a fraction: this pass as they make it.
        TRealPtr Sr = to_record(Fixed{S, 1}, w, w), tr = to_record(Fixed{t, 1}, w, w);
        const bool stop = exp_step(Sr, tr, from_int(static_cast<int64_t>(kv), 10, w), a, E);
        if (stop) return Sr;
        S = to_units(*Sr, w);
        t = to_units(*tr, w);
    }
}

// The last few values of e, keyed by what they are (the sum of the series, or calcE's result
// from it), working precision and tolerance (its text and precision): the same steps each
// time give the same record, so it is formed once.
TRealPtr remembered_e(int kind, int32_t w, const TRealPtr& E, const std::function<TRealPtr()>& compute) {
    struct Entry {
        int kind;
        int32_t w;
        std::string tolerance;
        TRealPtr value;
    };
    static std::mutex lock;
    static std::deque<Entry> cache;
    constexpr size_t kEntries = 16;
    std::string key = E->m_str;
    key += '/';
    key += std::to_string(E->m_fp);
    {
        const std::lock_guard<std::mutex> hold(lock);
        for (const Entry& e : cache)
            if (e.kind == kind && e.w == w && e.tolerance == key) return std::make_shared<TReal>(*e.value);
    }
    const TRealPtr value = compute();
    if (value->m_ef != 0) return value;
    const std::lock_guard<std::mutex> hold(lock);
    cache.push_front(Entry{kind, w, std::move(key), std::make_shared<TReal>(*value)});
    if (cache.size() > kEntries) cache.pop_back();
    return value;
}

TRealPtr e_series(int32_t w, const TRealPtr& E) {
    return remembered_e(0, w, E, [&] { return exp_series(constant("1", w), w, E); });
}

}  // namespace detail

TRealPtr TReal::calcExp(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const detail::SeriesArgs a = detail::series_args(x, n, eps, fp);  // n is not read: the series stop on the tolerance
    if (a.failed()) return a.failure;
    const TRealPtr &X = a.X, &E = a.E;
    const int32_t w = a.w;
    const TRealPtr one = detail::constant("1", w);
    if (op_Equality(abs(X), detail::constant("0", w))) return one;
    const TRealPtr I = getInteger(X), F = getDecimal(X);
    if ((w > detail::kE50Places && detail::exp_series_refused(one, E, w)) || detail::exp_series_refused(abs(F), E, w)) return err(kErrInvalid);
    const TRealPtr Ev = w <= detail::kE50Places ? detail::constant(detail::kE50, w) : detail::e_series(w, E);
    const TRealPtr P = power(Ev, I);
    if (P->m_ef != 0) return P;  // a power of e beyond any number's reach
    TRealPtr S = detail::exp_series(abs(F), w, E);
    if (op_LessThan(F, detail::constant("0", w))) S = op_Division(one, S);
    return detail::out_of_guard(op_Multiply(S, P), detail::kGuard, x->m_n);
}

TRealPtr TReal::calcExp2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const detail::SeriesArgs a = detail::series_args(x, n, eps, fp);  // n is not read: the series stop on the tolerance
    if (a.failed()) return a.failure;
    const TRealPtr &X = a.X, &E = a.E;
    const int32_t w = a.w;
    const TRealPtr one = detail::constant("1", w), zero = detail::constant("0", w);
    if (op_Equality(abs(X), zero)) return one;
    if (detail::whole_series_beyond_bound(X) || detail::exp_series_refused(abs(X), E, w)) return err(kErrInvalid);
    TRealPtr S = detail::exp_series(abs(X), w, E);
    if (op_LessThan(X, zero)) S = op_Division(one, S);
    return detail::out_of_guard(S, detail::kGuard, x->m_n);
}

TRealPtr TReal::calcExp3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(x) || detail::hollow(n) || detail::hollow(eps)) return TReal::err(TReal::kErrInvalid);
    (void)n;
    (void)eps;  // the tolerance is the working precision's own epsilon
    if (detail::precision_refused(fp)) return err(kErrInvalid);
    const auto d = detail::in_decimal(x);
    if (d.failed()) return d.failure;
    const TRealPtr& X = d[0];
    const int32_t w = fp + detail::kGuard;
    if (detail::whole_series_beyond_bound(X) || detail::power_series_refused(X, w)) return err(kErrInvalid);
    const TRealPtr T = EPSILON(w, w);
    TRealPtr S = detail::constant("0", w);
    // power(X, k) multiplies the squares X^(2^i) (each cut to X's precision) of the set bits
    // of k from the lowest up, so its last product is the one by the square of the top bit:
    // power(X, k) = power(X, k - 2^top) * X^(2^top), the same products with the same cuts.
    // Kept while the powers stay far from the digit bound and the kept ones fit in memory.
    const bool shared = w <= 20000 && TReal::op_LessThan(abs(X), std::make_shared<TReal>(10, "10000", 0));
    std::vector<TRealPtr> squares{X}, powers{std::make_shared<TReal>(10, "1", X->m_fp)};
    kernel::Nat f = detail::nat_of(1);
    for (int64_t k = 0;; ++k) {
        TRealPtr p, fk;
        const TRealPtr kr = detail::from_int(k, 10, w);
        if (shared) {
            if (k > 0) {
                const int top = static_cast<int>(std::bit_width(static_cast<uint64_t>(k))) - 1;
                while (static_cast<int>(squares.size()) <= top) squares.push_back(opr_mul(squares.back(), squares.back()));
                powers.push_back(opr_mul(powers[static_cast<size_t>(k - (int64_t(1) << top))], squares[static_cast<size_t>(top)]));
                f = kernel::mul_small(f, static_cast<uint32_t>(k), detail::ten());
            }
            p = powers.back();
            // k! one product from the last: the record factorial gives (radix 10, precision w).
            fk = k < 3 ? detail::from_int(k == 0 ? 1 : k, 10, w) : detail::from_units(f, 0, w, 1);
        } else {
            p = power(X, kr);
            fk = factorial(kr);
        }
        const TRealPtr t = op_Division(p, fk);
        S = op_Addition(S, t);
        if (op_LessThan(abs(t), T)) break;
    }
    return detail::out_of_guard(S, detail::kGuard, x->m_n);
}

TRealPtr TReal::calcE(const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    const auto d = detail::in_decimal(n, eps);
    if (d.failed()) return d.failure;
    return calcExp(std::make_shared<TReal>(10, "1", fp), d[0], d[1], fp);
}

}  // namespace talvex
