// The real-argument factorials against MPFR's gamma function at a much higher precision, over
// random arguments in (-10, 50) that are not negative integers, within the bounds the header
// states: the closed form's own error, and for Stirling's series its least term plus a few
// times the tolerance the logarithm hands back, times z.
//
// Seeds are fixed; TALVEX_SEED changes them, and a failure prints the seed to quote.
#include <talvex/treal.h>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "tests/support/seed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace talvex {
namespace {

constexpr const char* kPi = "3.14159265358979323846264338327950288419716939937510";
constexpr const char* kE = "2.71828182845904523536028747135266249775724709369995";

TRealPtr dec(const std::string& text, int fp) { return std::make_shared<TReal>(10, text, fp); }

// |got / Gamma(x + 1) - 1|, with x = k / 1000 read exactly by MPFR.
double relative_error(const TRealPtr& got, long k) {
    mpfr_t x, g, r;
    mpfr_inits2(256, x, g, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_si(x, k, MPFR_RNDN);
    mpfr_div_ui(x, x, 1000, MPFR_RNDN);
    mpfr_add_ui(x, x, 1, MPFR_RNDN);
    mpfr_gamma(g, x, MPFR_RNDN);
    mpfr_set_str(r, got->m_str.c_str(), 10, MPFR_RNDN);
    mpfr_div(r, r, g, MPFR_RNDN);
    mpfr_sub_ui(r, r, 1, MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(r, MPFR_RNDN));
    mpfr_clears(x, g, r, static_cast<mpfr_ptr>(nullptr));
    return e;
}

// The z the shift reaches: x + 1 moved up by whole steps to 5 or above.
double shifted(long k) {
    double z = static_cast<double>(k) / 1000 + 1;
    while (z < 5) z += 1;
    return z;
}

// The least term of Stirling's series at z, from |B_2j| = 2 (2j)! zeta(2j) / (2 pi)^2j.
double least_term(double z) {
    double best = 1;
    for (int j = 1; j < 400; ++j) {
        const double m = 2.0 * j;
        const double log_t = std::log(2.0) + std::lgamma(m + 1) + std::log1p(std::pow(2.0, -m) * 1.01) - m * std::log(2 * M_PI) -
                             std::log(m * (m - 1)) - (m - 1) * std::log(z);
        best = std::min(best, std::exp(log_t));
    }
    return best;
}

// Arguments k / 1000 in (-10, 50), negative integers skipped, drawn from the run's seed salted
// with `salt`.
template <class Body>
void over_random_arguments(const std::string& salt, int cases, Body&& body) {
    std::mt19937_64 rng(support::seed_for(salt.c_str()));
    std::uniform_int_distribution<long> pick(-9999, 49999);
    for (int i = 0; i < cases; ++i) {
        const long k = pick(rng);
        if (k < 0 && k % 1000 == 0) continue;
        body(k);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << support::seed_note();
            return;
        }
    }
}

std::string text_of(long k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld.%03ld", k < 0 ? "-" : "", std::labs(k) / 1000, std::labs(k) % 1000);
    return buf;
}

TEST(GammaReference, ClosedForm) {
    const int fp = 30;
    const TRealPtr n = dec("20", 0), eps = dec("1#-20", 20), pi = dec(kPi, fp), e = dec(kE, fp);
    over_random_arguments("gamma closed form", 150, [&](long k) {
        const TRealPtr r = TReal::calcStirling(dec(text_of(k), 3), n, eps, fp, pi, e);
        ASSERT_EQ(r->m_ef, 0) << text_of(k);
        // 2.1e-7 at z = 5, falling as the fifth power of z.
        const double z = shifted(k);
        const double bound = 2.1e-7 * std::pow(5 / z, 5) + 1e-25;
        EXPECT_LE(relative_error(r, k), bound) << "calcStirling(" << text_of(k) << "), z = " << z;
    });
}

TEST(GammaReference, Series) {
    const int fp = 30;
    const TRealPtr n = dec("20", 0), pi = dec(kPi, fp), e = dec(kE, fp);
    for (int t : {12, 20, 28}) {
        const TRealPtr eps = dec("1#-" + std::to_string(t), t);
        over_random_arguments("gamma series " + std::to_string(t), 60, [&](long k) {
            const TRealPtr r = TReal::calcStirling2(dec(text_of(k), 3), n, eps, fp, pi, e);
            ASSERT_EQ(r->m_ef, 0) << text_of(k);
            const double z = shifted(k);
            const double bound = 2 * least_term(z) + 5 * (z + 1) * std::pow(10.0, -t) + 1e-26;
            EXPECT_LE(relative_error(r, k), bound) << "calcStirling2(" << text_of(k) << "), eps 1e-" << t << ", z = " << z;
        });
    }
}

}  // namespace
}  // namespace talvex
