// Accuracy of the complex power and logarithm against MPC on random operands. The steps cut
// every intermediate toward zero at the working precision f and stop each series at the
// tolerance 10^-f, so each part of a result may be off by some units of 10^-f times the
// result's magnitude (the modulus r^c e^(-dt) multiplies the error of its exponent, the parts
// that of the cosine and sine); the runs here stay within some 20 units, and 100 are allowed. The
// series also stop after a count of terms, 20 by default, which holds the arctangent to about
// 18 digits whatever f is; the count is raised here beyond what any series needs, so that what
// is measured is the error of the steps at f.
//
// A small |z| costs more. Its modulus is the root of re^2 + im^2 with each square cut to f
// places, which is off by up to 10^-f / |z|^2 of |z|; a power c + di takes that |c| times into
// its modulus r^c and |d| times into its angle d ln r, the logarithm once into ln r. Those
// units are allowed on top.
#include <talvex/tcplx.h>

#include <gtest/gtest.h>
#include <mpc.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/seed.h"

namespace talvex {
namespace {

constexpr mpfr_prec_t kBits = 1024;

// An exact copy of a number's value (its decimal text is exact for radix 10).
void to_mpfr(mpfr_t out, const TRealPtr& x) {
    const TRealPtr d = TReal::cardinal(x, 10);
    mpfr_set_str(out, d->m_str.c_str(), 10, MPFR_RNDN);
}

struct Mpc {
    mpc_t v;
    Mpc() { mpc_init2(v, kBits); }
    ~Mpc() { mpc_clear(v); }
    Mpc(const Mpc&) = delete;
    Mpc& operator=(const Mpc&) = delete;
};

void to_mpc(mpc_t out, const TCplxPtr& z) {
    to_mpfr(mpc_realref(out), z);
    to_mpfr(mpc_imagref(out), z->mc_im);
}

// |talvex - exact| in each part, over max(1, |exact|), in units of 10^-f.
double error_units(const TCplxPtr& got, const mpc_t exact, int32_t f) {
    Mpc g;
    to_mpc(g.v, got);
    mpfr_t diff, mag, scale;
    mpfr_inits2(kBits, diff, mag, scale, static_cast<mpfr_ptr>(nullptr));
    mpc_abs(mag, exact, MPFR_RNDN);
    if (mpfr_cmp_ui(mag, 1) < 0) mpfr_set_ui(mag, 1, MPFR_RNDN);
    mpfr_ui_pow_ui(scale, 10, static_cast<unsigned long>(f), MPFR_RNDN);
    double worst = 0;
    for (int part = 0; part < 2; ++part) {
        mpfr_sub(diff, part ? mpc_imagref(g.v) : mpc_realref(g.v), part ? mpc_imagref(exact) : mpc_realref(exact), MPFR_RNDN);
        mpfr_abs(diff, diff, MPFR_RNDN);
        mpfr_div(diff, diff, mag, MPFR_RNDN);
        mpfr_mul(diff, diff, scale, MPFR_RNDN);
        worst = std::max(worst, mpfr_get_d(diff, MPFR_RNDN));
    }
    mpfr_clears(diff, mag, scale, static_cast<mpfr_ptr>(nullptr));
    return worst;
}

// A decimal with an integer digit and up to six fraction digits, either sign.
std::string random_text(std::mt19937_64& g, unsigned top) {
    std::string s = g() % 2 ? "-" : "";
    s += std::to_string(g() % top) + ".";
    for (int i = 0; i < 6; ++i) s += static_cast<char>('0' + g() % 10);
    return s;
}

TCplxPtr random_value(std::mt19937_64& g, int32_t f, unsigned top) {
    return std::make_shared<TCplx>(std::make_shared<TReal>(10, random_text(g, top), f), std::make_shared<TReal>(10, random_text(g, top), f));
}

class ComplexMpc : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { TReal::setxorcnst(std::make_shared<TReal>(10, "400", 0), TRealPtr(), 0); }
    void TearDown() override { TReal::setxorcnst(TRealPtr(), TRealPtr(), 0); }
};

constexpr double kBound = 100;

// The units the cut squares of z's modulus may cost, `gain` times over: gain / |z|^2.
double small_modulus_units(const mpc_t z, double gain) {
    mpfr_t norm;
    mpfr_init2(norm, kBits);
    mpc_norm(norm, z, MPFR_RNDN);
    const double units = gain / mpfr_get_d(norm, MPFR_RNDN);
    mpfr_clear(norm);
    return units;
}

// The error of z ^ w at f places in units, and the units allowed for it.
struct Measured {
    double units, allowed;
};
Measured power_error(const TCplxPtr& z, const TCplxPtr& w, int32_t f) {
    Mpc zm, wm, r;
    to_mpc(zm.v, z);
    to_mpc(wm.v, w);
    mpc_pow(r.v, zm.v, wm.v, MPC_RNDNN);
    const double gain = std::fabs(mpfr_get_d(mpc_realref(wm.v), MPFR_RNDN)) + std::fabs(mpfr_get_d(mpc_imagref(wm.v), MPFR_RNDN));
    return {error_units(z ^ w, r.v, f), kBound + small_modulus_units(zm.v, gain)};
}

TEST_P(ComplexMpc, Power) {
    const int32_t f = GetParam();
    SCOPED_TRACE(support::seed_note());
    std::mt19937_64 g(support::seed_for(("complex power " + std::to_string(f)).c_str()));
    double worst = 0;
    for (int i = 0; i < 12; ++i) {
        const TCplxPtr z = random_value(g, f, 3), w = random_value(g, f, 2);
        if (TCplx::sqabs(z) == std::make_shared<TReal>(10, "0", f)) continue;
        const Measured m = power_error(z, w, f);
        worst = std::max(worst, m.units);
        std::ostringstream os;
        os << z << " ^ " << w << " at " << f << " places";
        EXPECT_LE(m.units, m.allowed) << os.str();
    }
    RecordProperty("worst_units", std::to_string(worst));
}

// A base of modulus 0.044 at 8 places, whose cut squares leave its modulus some 4 * 10^-6 of
// itself short: the exponent's parts carry that into the result, over 700 units.
TEST_F(ComplexMpc, PowerOfASmallBase) {
    const auto part = [](const char* text) { return std::make_shared<TReal>(10, text, 8); };
    const TCplxPtr z = std::make_shared<TCplx>(part("-0.000223"), part("0.04416")),
                   w = std::make_shared<TCplx>(part("-1.407652"), part("-1.328264"));
    const Measured m = power_error(z, w, 8);
    EXPECT_LE(m.units, m.allowed) << m.units << " units";
}

TEST_P(ComplexMpc, Logarithm) {
    const int32_t f = GetParam();
    SCOPED_TRACE(support::seed_note());
    std::mt19937_64 g(support::seed_for(("complex logarithm " + std::to_string(f)).c_str()));
    const TRealPtr n = std::make_shared<TReal>(10, "400", 0), eps = TReal::EPSILON(f + 2, f + 2);
    double worst = 0;
    for (int i = 0; i < 12; ++i) {
        const TCplxPtr z = random_value(g, f, 4);
        if (TCplx::sqabs(z) == std::make_shared<TReal>(10, "0", f)) continue;
        Mpc zm, r;
        to_mpc(zm.v, z);
        mpc_log(r.v, zm.v, MPC_RNDNN);
        const double e = error_units(TCplx::calcLog(z, n, eps, f), r.v, f);
        worst = std::max(worst, e);
        std::ostringstream os;
        os << "log " << z << " at " << f << " places";
        EXPECT_LE(e, kBound + small_modulus_units(zm.v, 1)) << os.str();
    }
    RecordProperty("worst_units", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Precisions, ComplexMpc, ::testing::Values(8, 20, 40, 60));

}  // namespace
}  // namespace talvex
