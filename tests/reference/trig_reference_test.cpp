// The constants, the trigonometric and the hyperbolic families against MPFR at a much higher
// precision: each result must lie within the error its own steps allow of the true value of
// its exact argument.
//
// The bound, in units u = 10^-fp of the last place, with n = 10 fp + 20 (no series runs out of
// terms) and eps = 10^-(fp+2):
//  - every term of a series is cut once (at most 1 u) and its power is a chain of products
//    each cut once, a few u that the term's coefficient scales down; the sum adds exactly; the
//    terms left out stay below eps. The series take at most about 1.7 fp + 20 terms (the
//    arcsine at 1/sqrt 2), so the sine, cosine, arcsine and arctangent, with the reductions
//    around them (pi cut to fp places, 1/x, (x - 1)/(x + 1), pi/2 - ...) are within
//    K = 4 fp + 40 u;
//  - a quotient amplifies its parts' errors by its conditioning: tan, cot, sec and csc within
//    2 K (1 + f^2), f the true value; the arcsine near 1 cuts 1 - x^2 once, which its square
//    root turns into up to K / sqrt(1 - x^2);
//  - the hyperbolic family adds a few cuts to calcExp and calcLog (each within a few u at
//    eps = 10^-(fp+2), whose flip branch raises a logarithm by some 3 * 10^-(fp+2)): within
//    40 u, times 1 / (1 - x^2) for the inverse tangent;
//  - the conversion of x from its radix to fp decimal places moves it by less than 1 u, within
//    every bound above; the result's conversion back to fp places of x's radix r cuts less
//    than r^-fp more, which in radices below 10 is far coarser than u and is added (twice and
//    times 1 + f^2 for the reciprocals, which divide a result already cut in that radix).
// Arguments stay away from poles and from the edges where the functions lose all conditioning.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <talvex/treal.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "tests/support/seed.h"

namespace talvex {
namespace {

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);
using Ref = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

constexpr mpfr_prec_t kBits = 1200;

struct Mp {
    mpfr_t v;
    Mp() { mpfr_init2(v, kBits); }
    ~Mp() { mpfr_clear(v); }
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
};

// The exact value of a record, read from its digits in its own radix.
void value_of(const TRealPtr& x, Mp& out) { ASSERT_EQ(mpfr_set_str(out.v, x->m_str.c_str(), x->m_n, MPFR_RNDN), 0) << x->m_str; }

// The true value cut toward zero to fp places, as text without trailing zeros.
std::string cut_text(mpfr_srcptr v, int fp) {
    char* s = nullptr;
    mpfr_asprintf(&s, "%.*RZf", fp, v);
    std::string t(s);
    mpfr_free_str(s);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    return t;
}

TRealPtr pi_at(int fp) {
    Mp p;
    mpfr_const_pi(p.v, MPFR_RNDN);
    return std::make_shared<TReal>(10, cut_text(p.v, fp), fp);
}

// A random argument in [lo, hi] with fp decimal places, written in one of several radices at
// precision fp (its exact value there is what the true value is taken of).
TRealPtr argument(std::mt19937_64& rng, double lo, double hi, int fp, int radix) {
    std::uniform_real_distribution<double> u(lo, hi);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17f", u(rng));
    std::string text = buf;
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 17; i < fp; ++i) text.push_back(static_cast<char>('0' + digit(rng)));
    const TRealPtr x = std::make_shared<TReal>(10, text, fp);
    return radix == 10 ? x : TReal::cardinal(x, radix);
}

struct Case {
    const char* name;
    Fn fn;
    Ref ref;
    double lo, hi;
    // The bound in units of the last place for the true value f at x.
    std::function<double(int fp, double x, double f)> bound;
    // The reciprocal of a result already converted to x's radix: its cut is amplified by f^2.
    bool reciprocal = false;
};

double series_bound(int fp) { return 4.0 * fp + 40; }

const Case kCases[] = {
    {"sin", TReal::calcSin, mpfr_sin, -10, 10, [](int fp, double, double) { return series_bound(fp); }},
    {"cos", TReal::calcCos, mpfr_cos, -10, 10, [](int fp, double, double) { return series_bound(fp); }},
    {"tan", TReal::calcTan, mpfr_tan, -1.4, 1.4, [](int fp, double, double f) { return 2 * series_bound(fp) * (1 + f * f); }},
    {"cot", TReal::calcCot, mpfr_cot, 0.2, 2.9, [](int fp, double, double f) { return 2 * series_bound(fp) * (1 + f * f); }, true},
    {"sec", TReal::calcSec, mpfr_sec, -1.3, 1.3, [](int fp, double, double f) { return 2 * series_bound(fp) * (1 + f * f); }, true},
    {"csc", TReal::calcCsc, mpfr_csc, 0.2, 2.9, [](int fp, double, double f) { return 2 * series_bound(fp) * (1 + f * f); }, true},
    {"asin", TReal::calcAsin, mpfr_asin, -0.99, 0.99, [](int fp, double x, double) { return series_bound(fp) * (1 + 1 / std::sqrt(1 - x * x)); }},
    {"acos", TReal::calcAcos, mpfr_acos, -0.99, 0.99, [](int fp, double x, double) { return series_bound(fp) * (1 + 1 / std::sqrt(1 - x * x)); }},
    {"atan", TReal::calcAtan, mpfr_atan, -30, 30, [](int fp, double, double) { return series_bound(fp); }},
    {"acsc", TReal::calcAcsc,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_asin(r, r, m);
     },
     1.2, 20, [](int fp, double x, double) { return series_bound(fp) * (1 + 1 / std::sqrt(1 - 1 / (x * x))); }},
    {"asec", TReal::calcAsec,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_acos(r, r, m);
     },
     1.2, 20, [](int fp, double x, double) { return series_bound(fp) * (1 + 1 / std::sqrt(1 - 1 / (x * x))); }},
    {"acot", TReal::calcAcot,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_atan(r, r, m);
     },
     -20, 20, [](int fp, double x, double) { return series_bound(fp) * (1 + 1 / (x * x)); }},
    {"sinh", TReal::calcSinh, mpfr_sinh, -3, 3, [](int, double, double f) { return 40 * (1 + std::fabs(f)); }},
    {"cosh", TReal::calcCosh, mpfr_cosh, -3, 3, [](int, double, double f) { return 40 * (1 + std::fabs(f)); }},
    {"tanh", TReal::calcTanh, mpfr_tanh, -3, 3, [](int, double, double) { return 40.0; }},
    {"csch", TReal::calcCsch, mpfr_csch, 0.3, 3, [](int, double, double f) { return 40 * (1 + f * f); }, true},
    {"sech", TReal::calcSech, mpfr_sech, -3, 3, [](int, double, double) { return 40.0; }, true},
    {"coth", TReal::calcCoth, mpfr_coth, 0.3, 3, [](int, double, double f) { return 40 * (1 + f * f); }, true},
    {"asinh", TReal::calcAsinh, mpfr_asinh, -20, 20, [](int, double, double) { return 40.0; }},
    {"acosh", TReal::calcAcosh, mpfr_acosh, 1.1, 20, [](int, double x, double) { return 40 * (1 + 1 / std::sqrt(x * x - 1)); }},
    {"atanh", TReal::calcAtanh, mpfr_atanh, -0.9, 0.9, [](int, double x, double) { return 40 / (1 - x * x); }},
    {"acsch", TReal::calcAcsch,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_asinh(r, r, m);
     },
     0.3, 20, [](int, double x, double) { return 40 * (1 + 1 / (x * x)); }},
    {"asech", TReal::calcAsech,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_acosh(r, r, m);
     },
     0.05, 0.9, [](int, double x, double) { return 40 / (x * x * std::sqrt(1 - x * x)); }},
    {"acoth", TReal::calcAcoth,
     [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) {
         mpfr_ui_div(r, 1, x, m);
         return mpfr_atanh(r, r, m);
     },
     1.15, 20, [](int, double x, double) { return 40 * (1 + 1 / (x * x - 1)); }},
};

TEST(TrigReference, WithinTheBoundOfTheSteps) {
    SCOPED_TRACE(support::seed_note());
    const int radices[] = {10, 10, 16, 2, 3, 36};
    for (const Case& c : kCases) {
        std::mt19937_64 rng(support::seed_for((std::string("trig reference ") + c.name).c_str()));
        double worst = 0;
        for (int i = 0; i < 24; ++i) {
            const int fp = std::uniform_int_distribution<int>(5, 60)(rng);
            const int radix = radices[std::uniform_int_distribution<int>(0, 5)(rng)];
            const TRealPtr x = argument(rng, c.lo, c.hi, fp, radix);
            const TRealPtr n = std::make_shared<TReal>(10, std::to_string(10 * fp + 20), 0);
            const TRealPtr eps = TReal::EPSILON(fp + 2, fp + 2);
            const TRealPtr r = c.fn(x, n, eps, fp, pi_at(fp));
            ASSERT_EQ(r->m_ef, 0) << c.name << " " << TReal::str(x);
            ASSERT_EQ(r->m_n, radix) << c.name;
            Mp X, want, got, diff;
            value_of(x, X);
            value_of(r, got);
            c.ref(want.v, X.v, MPFR_RNDN);
            mpfr_sub(diff.v, got.v, want.v, MPFR_RNDN);
            mpfr_abs(diff.v, diff.v, MPFR_RNDN);
            Mp scale;
            mpfr_ui_pow_ui(scale.v, 10, static_cast<unsigned long>(fp), MPFR_RNDN);
            mpfr_mul(diff.v, diff.v, scale.v, MPFR_RNDN);
            const double units = mpfr_get_d(diff.v, MPFR_RNDN);
            const double f = mpfr_get_d(want.v, MPFR_RNDN);
            const double bound = c.bound(fp, mpfr_get_d(X.v, MPFR_RNDN), f) + std::pow(10.0 / radix, fp) * (c.reciprocal ? 2 * (1 + f * f) : 1);
            worst = std::max(worst, units / bound);
            EXPECT_LE(units, bound) << c.name << "(" << TReal::str(x) << ") at fp " << fp << " = " << TReal::str(r);
        }
        RecordProperty(c.name, std::to_string(worst));
    }
}

TEST(TrigReference, Atan2AllFourQuadrants) {
    SCOPED_TRACE(support::seed_note());
    std::mt19937_64 rng(support::seed_for("trig reference atan2"));
    for (int i = 0; i < 40; ++i) {
        const int fp = std::uniform_int_distribution<int>(5, 60)(rng);
        const TRealPtr x = argument(rng, -5, 5, fp, 10), y = argument(rng, -5, 5, fp, i % 2 ? 16 : 10);
        const TRealPtr n = std::make_shared<TReal>(10, std::to_string(10 * fp + 20), 0);
        const TRealPtr r = TReal::calcAtan2(x, y, n, TReal::EPSILON(fp + 2, fp + 2), fp, pi_at(fp));
        Mp X, Y, want, got;
        value_of(x, X);
        value_of(y, Y);
        value_of(r, got);
        mpfr_atan2(want.v, Y.v, X.v, MPFR_RNDN);
        mpfr_sub(got.v, got.v, want.v, MPFR_RNDN);
        mpfr_abs(got.v, got.v, MPFR_RNDN);
        Mp scale;
        mpfr_ui_pow_ui(scale.v, 10, static_cast<unsigned long>(fp), MPFR_RNDN);
        mpfr_mul(got.v, got.v, scale.v, MPFR_RNDN);
        EXPECT_LE(mpfr_get_d(got.v, MPFR_RNDN), series_bound(fp)) << TReal::str(x) << ", " << TReal::str(y) << " fp " << fp;
    }
}

// The closing formula of the mean iteration is accurate to the fourth power of the last
// difference, far below the working places at every precision: pi comes out cut toward zero
// at every fp, through the change from one pass to two (fp 30) and to three (fp 73).
void pi_cut_toward_zero(int from, int to) {
    Mp p;
    mpfr_const_pi(p.v, MPFR_RNDN);
    for (int fp = from; fp <= to; ++fp) EXPECT_EQ(TReal::calcPI(fp)->m_str, cut_text(p.v, fp)) << fp;
}
TEST(TrigReference, PiCutTowardZeroUpTo99) { pi_cut_toward_zero(0, 99); }
TEST(TrigReference, PiCutTowardZeroUpTo149) { pi_cut_toward_zero(100, 149); }
TEST(TrigReference, PiCutTowardZeroUpTo179) { pi_cut_toward_zero(150, 179); }
TEST(TrigReference, PiCutTowardZeroUpTo200) { pi_cut_toward_zero(180, 200); }

// The Gaussian sum: about 25 places from x = 500.
TEST(TrigReference, GaussianSumAt500) {
    Mp p, got;
    mpfr_const_pi(p.v, MPFR_RNDN);
    const TRealPtr r = TReal::calcPI2(std::make_shared<TReal>(10, "500", 0), std::make_shared<TReal>(10, "20", 0), TReal::EPSILON(36, 36), 30);
    value_of(r, got);
    mpfr_sub(got.v, got.v, p.v, MPFR_RNDN);
    EXPECT_LT(std::fabs(mpfr_get_d(got.v, MPFR_RNDN)), 1e-24) << TReal::str(r);
}

}  // namespace
}  // namespace talvex
