// The exponential, the logarithm, their variants and x ^ y against MPFR at 60 more digits than
// the result, over random arguments in several radices at up to 100 places, with the tolerance
// the header recommends (eps = 10^-(fp+6)).
//
// The bound. Each function works at w = fp + 6 places and ends with a cut toward zero to fp
// places, then a conversion (a second cut, r^-fp, in radix r). Before that cut its value V
// differs from the true value v by the errors of its steps:
//  - every step is cut toward zero at w places and so loses less than one unit 10^-w; the
//    series below take at most a few thousand steps, and an error made in a term shrinks with
//    the terms that follow (each is a product by |a| < 1 over k, or by u, |u| < 1);
//  - the stopping tests leave a tail below 3 eps (relative, for the exponential) or below the
//    last term (the logarithm's terms fall at least like |u|^j), with eps = 10^-w;
//  - the logarithm's flip branch adds eps * r < 3 * 10^-w on purpose;
//  - the integer power of e and the reduction of the logarithm scale the relative error by
//    their count of steps and, for the reduction downward, by e^|k| (a power of e below 1 held
//    to w places), which for arguments down to 10^-3 stays below 10^4 units.
// Altogether |V - v| < D = 10^5 * 10^-w * (1 + |v|) = 10^-(fp+1) * (1 + |v|), a tenth of the
// last place kept. Hence the check: v - D - 10^-fp - r^-fp < R <= v + D, that is the result is
// the true value cut toward zero, or one unit below or above that cut when v lies within D of
// it. A wrong step, a wrong precision or a lost term moves the result by far more.
//
// x ^ y with a fraction in y is e^(frac(y) ln x) * x^int(y) from the logarithm and exponential
// cut to P places, a product cut to P places, maybe a reciprocal cut to P places, then cut to
// P significant figures in radix 10, where the power works, and converted to the operands'
// radix r at P places. For bases of at least 1 each of the first four loses at most about ten
// units of 10^-P relative to the value (frac(y) < 1 times the logarithm's error, the
// exponential's cut on a value of at least 1, the few truncated products of the integer
// power, the product), the reciprocal loses 10^-P absolute, the cut one unit of the last
// significant decimal figure and the conversion one unit of r^-P: |R - v| <= 10^(1-P) v +
// 2 * 10^-P + 10^(e-P+1) (+ r^-P when r is not 10), e the exponent of v's leading decimal
// digit. In radix 16 the decimal cut is the largest part when v's leading digit is 1.
#include <talvex/treal.h>

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/seed.h"

namespace talvex {
namespace {

constexpr int kExtraDigits = 60;

// An MPFR number at the precision of `digits` decimal digits, freed on scope exit.
struct F {
    mpfr_t v;
    explicit F(int digits) { mpfr_init2(v, static_cast<mpfr_prec_t>(std::ceil(digits * 3.3219281) + 16)); }
    F(const F&) = delete;
    F& operator=(const F&) = delete;
    ~F() { mpfr_clear(v); }
};

// The value of a Talvex number, read from its text in its own radix.
void set(F& f, const TRealPtr& x) { ASSERT_EQ(mpfr_set_str(f.v, x->m_str.c_str(), x->m_n, MPFR_RNDN), 0) << TReal::str(x); }

std::string text(const F& f) {
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, 0, f.v, MPFR_RNDN);
    std::ostringstream os;
    if (*s == '-')
        os << "-0." << s + 1 << "e" << e;
    else
        os << "0." << s << "e" << e;
    mpfr_free_str(s);
    return os.str();
}

// r^k as an MPFR number.
void pow_int(F& out, int r, long k) {
    mpfr_set_ui(out.v, static_cast<unsigned long>(r), MPFR_RNDN);
    F kk(40);
    mpfr_set_si(kk.v, k, MPFR_RNDN);
    mpfr_pow(out.v, out.v, kk.v, MPFR_RNDN);
}

// The series bound on magnitudes (every cut is toward zero): |v| - D - 10^-fp - r^-fp < |R|
// <= |v| + D with D = 10^-(fp+1) (1 + |v|), and R has the sign of v unless both lie within D of
// zero.
::testing::AssertionResult within_series_bound(const TRealPtr& got, const F& truth, int fp, int digits) {
    if (got->m_ef != 0) return ::testing::AssertionFailure() << "error value " << got->m_ef;
    if (got->m_p > fp) return ::testing::AssertionFailure() << got->m_p << " places, more than " << fp;
    F R(digits), D(digits), lo(digits), hi(digits), t(digits), v(digits);
    set(R, got);
    mpfr_abs(v.v, truth.v, MPFR_RNDN);
    mpfr_add_ui(D.v, v.v, 1, MPFR_RNDN);
    pow_int(t, 10, -(fp + 1));
    mpfr_mul(D.v, D.v, t.v, MPFR_RNDN);
    mpfr_sub(lo.v, v.v, D.v, MPFR_RNDN);
    pow_int(t, 10, -fp);
    mpfr_sub(lo.v, lo.v, t.v, MPFR_RNDN);
    if (got->m_n != 10) {
        pow_int(t, got->m_n, -fp);
        mpfr_sub(lo.v, lo.v, t.v, MPFR_RNDN);
    }
    mpfr_add(hi.v, v.v, D.v, MPFR_RNDN);
    const bool sign_ok = mpfr_sgn(R.v) == 0 || mpfr_sgn(R.v) == mpfr_sgn(truth.v) || mpfr_cmp(v.v, D.v) <= 0;
    mpfr_abs(R.v, R.v, MPFR_RNDN);
    if (sign_ok && mpfr_cmp(R.v, lo.v) > 0 && mpfr_cmp(R.v, hi.v) <= 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "result " << TReal::str(got) << "\n  true   " << text(truth);
}

struct Rng {
    explicit Rng(uint64_t seed) : eng(seed) {}
    std::mt19937_64 eng;
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(eng); }
    bool chance(int percent) { return range(0, 99) < percent; }
    int radix() {
        static const int kRadices[] = {10, 10, 10, 16, 2, 7, 36};
        return kRadices[range(0, 6)];
    }
    int fp() { return chance(20) ? 100 : range(0, 100); }
};

char digit(int v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

// A number of radix n with integer part below `top` (at most 36, so one digit) and `places`
// random fraction digits, at precision `places`; negative when `negative`.
TRealPtr random_number(Rng& g, int n, int top, int places, bool negative) {
    std::string s = negative ? "-" : "";
    s += digit(g.range(0, std::min(top, n) - 1));
    if (places > 0) {
        s += '.';
        for (int i = 0; i < places; ++i) s += digit(g.range(0, n - 1));
    }
    return std::make_shared<TReal>(n, s, places);
}

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t);

// `cases` random arguments from `draw`, from the run's seed salted with the function's name;
// each result is checked against MPFR's `truth`.
void check_series(const char* name, int cases, Fn fn, const std::function<TRealPtr(Rng&, int n, int fp)>& draw,
                  int (*truth)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    SCOPED_TRACE(support::seed_note());
    Rng g(support::seed_for(name));
    const TRealPtr count = std::make_shared<TReal>(10, "20", 0);
    int failures = 0;
    for (int i = 0; i < cases && failures < 5; ++i) {
        const int n = g.radix();
        const int fp = g.fp();
        const TRealPtr x = draw(g, n, fp);
        const TRealPtr eps = TReal::EPSILON(fp + 6, fp + 6);
        const TRealPtr got = fn(x, count, eps, fp);
        const int digits = fp + kExtraDigits;
        // The function reads x in radix 10 at its own precision: that value is the argument.
        F X(digits), v(digits);
        set(X, TReal::cardinal(x, 10));
        truth(v.v, X.v, MPFR_RNDN);
        ::testing::AssertionResult r = within_series_bound(got, v, fp, digits);
        if (!r) {
            ++failures;
            ADD_FAILURE() << name << " case " << i << ": x = " << TReal::str(x) << ", fp = " << fp << "\n  " << r.message();
        }
    }
}

TEST(ReferenceMpfr, Exp) {
    check_series(
        "calcExp", 150, TReal::calcExp, [](Rng& g, int n, int fp) { return random_number(g, n, 6, g.range(0, fp), g.chance(40)); }, mpfr_exp);
}

TEST(ReferenceMpfr, Exp2) {
    check_series(
        "calcExp2", 80, TReal::calcExp2, [](Rng& g, int n, int fp) { return random_number(g, n, 5, g.range(0, fp), g.chance(40)); }, mpfr_exp);
}

TEST(ReferenceMpfr, Exp3) {
    // The Taylor series sums the alternating terms directly: keep |x| below 3. Its powers of x
    // are cut to x's own precision (the integer power keeps its base's), not to the working
    // one, so the bound holds for arguments held at the working precision fp + 6.
    check_series(
        "calcExp3", 80, TReal::calcExp3,
        [](Rng& g, int n, int fp) {
            TRealPtr x = random_number(g, n, 3, g.range(0, fp), g.chance(40));
            x->m_fp = fp + 6;
            return x;
        },
        mpfr_exp);
}

// A positive argument from 10^-3 to about 1000: a few digits scaled by a power of the radix.
TRealPtr log_argument(Rng& g, int n, int fp, int low, int high) {
    TRealPtr x;
    do {
        x = random_number(g, n, 36, g.range(1, std::max(1, fp)), false);
        const int shift = g.range(low, high);
        const TRealPtr scale = std::make_shared<TReal>(n, shift >= 0 ? "1#" + std::to_string(shift) : "1#-" + std::to_string(-shift), fp + 4);
        x = x * scale;
    } while (!(x > std::make_shared<TReal>(10, "0.001", 3)) || !(x < std::make_shared<TReal>(10, "1000", 0)));
    return x;
}

TEST(ReferenceMpfr, Log) {
    check_series(
        "calcLog", 150, TReal::calcLog, [](Rng& g, int n, int fp) { return log_argument(g, n, fp, n == 2 ? -9 : -2, n == 2 ? 8 : 2); }, mpfr_log);
}

// Arguments whose reduction takes hundreds of thousands of powers of e, each up to the
// argument's size: the result still lies within the bound.
TEST(ReferenceMpfr, LogOfAHugeArgument) {
    struct Row {
        int n;
        const char* x;  // after "#" the exponent of the radix, in its digits
        int fp;
    };
    const Row rows[] = {{10, "5#400000", 40}, {10, "1.5#40000", 8}, {16, "A#3000", 20}};
    const TRealPtr count = std::make_shared<TReal>(10, "20", 0);
    for (const Row& r : rows) {
        const TRealPtr x = std::make_shared<TReal>(r.n, r.x, 0);
        const TRealPtr got = TReal::calcLog(x, count, TReal::EPSILON(r.fp + 6, r.fp + 6), r.fp);
        const int digits = r.fp + kExtraDigits;
        F X(digits), v(digits);
        set(X, TReal::cardinal(x, 10));
        mpfr_log(v.v, X.v, MPFR_RNDN);
        EXPECT_TRUE(within_series_bound(got, v, r.fp, digits)) << r.x << "(" << r.n << ") at fp " << r.fp;
    }
}

TEST(ReferenceMpfr, Log2) {
    // Without the reduction the series slows down as x grows: keep x below 4.
    check_series(
        "calcLog2", 80, TReal::calcLog2,
        [](Rng& g, int n, int fp) {
            TRealPtr x;
            do x = random_number(g, n, 4, g.range(1, std::max(1, fp)), false);
            while (!(x > std::make_shared<TReal>(10, "0.3", 1)) || !(x < std::make_shared<TReal>(10, "4", 0)));
            return x;
        },
        mpfr_log);
}

TEST(ReferenceMpfr, Log3) {
    // The series of the inverse hyperbolic tangent in z = (x-1)/(x+1): keep x within 0.2..5.
    check_series(
        "calcLog3", 80, TReal::calcLog3,
        [](Rng& g, int n, int fp) {
            TRealPtr x;
            do x = random_number(g, n, 5, g.range(1, std::max(1, fp)), false);
            while (!(x > std::make_shared<TReal>(10, "0.2", 1)) || !(x < std::make_shared<TReal>(10, "5", 0)));
            return x;
        },
        mpfr_log);
}

TEST(ReferenceMpfr, LogBase) {
    // The quotient of two logarithms each within the series bound: within twice the bound
    // relative to the quotient, plus the cut of the quotient. Checked on 8 to the base 2.
    const TRealPtr count = std::make_shared<TReal>(10, "20", 0);
    for (int fp : {5, 30, 100}) {
        const TRealPtr got =
            TReal::calcLogBase(std::make_shared<TReal>(10, "8", 0), std::make_shared<TReal>(10, "2", 0), count, TReal::EPSILON(fp + 6, fp + 6), fp);
        F R(fp + kExtraDigits);
        set(R, got);
        mpfr_sub_ui(R.v, R.v, 3, MPFR_RNDN);
        mpfr_abs(R.v, R.v, MPFR_RNDN);
        F bound(fp + kExtraDigits);
        pow_int(bound, 10, -(fp - 1));
        EXPECT_LE(mpfr_cmp(R.v, bound.v), 0) << TReal::str(got) << " at fp " << fp;
    }
}

// x ^ y at P places, x and y of one radix n held at precision P, within the bound above.
::testing::AssertionResult power_within_bound(const TRealPtr& x, const TRealPtr& y, int P) {
    const int n = x->m_n;
    TReal::setxorcnst(nullptr, TReal::EPSILON(P + 6, P + 6), 0);
    const TRealPtr got = x ^ y;
    TReal::setxorcnst(nullptr, nullptr, 0);
    if (got->m_ef != 0) return ::testing::AssertionFailure() << TReal::str(x) << " ^ " << TReal::str(y) << " gave error " << got->m_ef;

    const int digits = P + kExtraDigits;
    F X(digits), Y(digits), v(digits), R(digits), diff(digits), bound(digits), t(digits);
    set(X, TReal::cardinal(x, 10));
    set(Y, TReal::cardinal(y, 10));
    mpfr_pow(v.v, X.v, Y.v, MPFR_RNDN);
    set(R, got);
    mpfr_sub(diff.v, R.v, v.v, MPFR_RNDN);
    mpfr_abs(diff.v, diff.v, MPFR_RNDN);
    pow_int(t, 10, 1 - P);
    mpfr_mul(bound.v, v.v, t.v, MPFR_RNDN);
    pow_int(t, 10, -P);
    mpfr_mul_ui(t.v, t.v, 2, MPFR_RNDN);
    mpfr_add(bound.v, bound.v, t.v, MPFR_RNDN);
    // 10^(e - P + 1), e the exponent of v's leading decimal digit, and r^-P.
    F lv(digits);
    mpfr_log10(lv.v, v.v, MPFR_RNDN);
    const long e = static_cast<long>(std::floor(mpfr_get_d(lv.v, MPFR_RNDD)));
    pow_int(t, 10, e - P + 1);
    mpfr_add(bound.v, bound.v, t.v, MPFR_RNDN);
    if (n != 10) {
        pow_int(t, n, -P);
        mpfr_add(bound.v, bound.v, t.v, MPFR_RNDN);
    }
    if (mpfr_cmp(diff.v, bound.v) <= 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << TReal::str(x) << " ^ " << TReal::str(y) << " at P = " << P << "\n  result " << TReal::str(got)
                                         << "\n  true   " << text(v);
}

TRealPtr at_places(TRealPtr x, int P) {
    x->m_fp = P;
    TReal::normalization(x);
    return x;
}

TEST(ReferenceMpfr, Power) {
    SCOPED_TRACE(support::seed_note());
    Rng g(support::seed_for("power"));
    int failures = 0;
    for (int i = 0; i < 150 && failures < 5; ++i) {
        const int n = g.chance(70) ? 10 : 16;
        const int P = g.chance(20) ? 100 : g.range(5, 100);
        // A base from 1 to 50 and an exponent with fraction digits within (-3, 3).
        TRealPtr x = random_number(g, n, n == 10 ? 10 : 16, g.range(0, 4), false);
        if (g.chance(50)) x = x * std::make_shared<TReal>(10, "5", 0);
        if (x < std::make_shared<TReal>(10, "1", 0)) x = x + std::make_shared<TReal>(10, "1", 0);
        TRealPtr y = random_number(g, n, 3, g.range(1, 4), g.chance(40));
        if (TReal::getDecimal(y) == std::make_shared<TReal>(10, "0", 0)) y = y + std::make_shared<TReal>(n, "0.1", 1);
        const ::testing::AssertionResult r = power_within_bound(at_places(x, P), at_places(y, P), P);
        if (!r) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": " << r.message();
        }
    }
}

// Radix-16 powers near a power of ten: the cut to P significant decimal figures loses nearly a
// unit of 10^(1-P) relative on its own, beyond a bound built on the radix-16 figures.
TEST(ReferenceMpfr, PowerInRadix16NearAPowerOfTen) {
    struct Row {
        const char *x, *y;
        int P;
    };
    for (const Row& c : {Row{"F.A", "0.D8", 88}, Row{"C.935", "2.BC36", 96}, Row{"7.A62", "2.44", 82}}) {
        const TRealPtr x = std::make_shared<TReal>(16, c.x, c.P), y = std::make_shared<TReal>(16, c.y, c.P);
        EXPECT_TRUE(power_within_bound(at_places(x, c.P), at_places(y, c.P), c.P));
    }
}

}  // namespace
}  // namespace talvex
