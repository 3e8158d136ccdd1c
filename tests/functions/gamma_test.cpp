// Factorials of real arguments and the two Stirling approximations: the values they are meant
// to approach, the routing of integers, the poles, the least-term stop and the inner errors.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

constexpr const char* kPi = "3.14159265358979323846264338327950288419716939937510";
constexpr const char* kE = "2.71828182845904523536028747135266249775724709369995";

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&, const TRealPtr&);

// 10^-k at precision k.
TRealPtr tenth_power(int k) { return dec("1#-" + std::to_string(k), k); }

TRealPtr call(Fn f, const TRealPtr& x, const TRealPtr& eps, int32_t fp) { return f(x, dec("20", 0), eps, fp, dec(kPi, fp), dec(kE, fp)); }

double to_double(const TRealPtr& r) { return std::stod(r->m_str); }

struct Approx {
    const char* name;
    Fn f;
    const char* x;
    int32_t eps_exponent;
    int32_t fp;
    double expected;  // the true value of Gamma(x + 1)
    double relative;  // the bound on the relative error
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const Approx& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.name << " of " << c.x << " with eps 1e-" << c.eps_exponent << " at " << c.fp;
}

class Approximations : public ::testing::TestWithParam<Approx> {};

TEST_P(Approximations, NearTheTrueValue) {
    const Approx& c = GetParam();
    const TRealPtr r = call(c.f, dec(c.x, c.fp), tenth_power(c.eps_exponent), c.fp);
    ASSERT_EQ(r->m_ef, 0) << c.name << " " << c.x;
    EXPECT_EQ(r->m_n, 10);
    EXPECT_EQ(r->m_fp, c.fp);
    EXPECT_TRUE(IsCanonical(*r));
    EXPECT_NEAR(to_double(r) / c.expected, 1.0, c.relative) << c.name << "(" << c.x << ") = " << show(r);
}

INSTANTIATE_TEST_SUITE_P(Gamma, Approximations,
                         ::testing::Values(
                             // Gamma(1.5) = sqrt(pi)/2 = 0.8862269254527580.
                             Approx{"factorial", TReal::factorial, "0.5", 12, 15, 0.886226925452758, 2e-7},
                             Approx{"factorial2", TReal::factorial2, "0.5", 12, 15, 0.886226925452758, 2e-12},
                             // Gamma(-0.5) = -2 sqrt(pi), by a shift through z = -0.5, 0.5, ..., 4.5.
                             Approx{"calcStirling", TReal::calcStirling, "-1.5", 12, 15, -3.544907701811032, 2e-7},
                             Approx{"calcStirling2", TReal::calcStirling2, "-1.5", 12, 15, -3.544907701811032, 2e-12},
                             // 3! = 6 by the closed form, not routed to the exact factorial: 5.9999988.
                             Approx{"calcStirling", TReal::calcStirling, "3", 12, 15, 6.0, 2.1e-7},
                             Approx{"calcStirling2", TReal::calcStirling2, "3", 12, 15, 6.0, 2e-12},
                             // Larger arguments: the closed form improves, the series needs fewer terms.
                             Approx{"calcStirling", TReal::calcStirling, "9.5", 12, 15, 1133278.3889487855, 6e-9},
                             // The logarithm's tolerance comes back multiplied by z - 1/2 = 10: 5 (z + 1) eps.
                             Approx{"calcStirling2", TReal::calcStirling2, "9.5", 12, 15, 1133278.3889487855, 5.8e-11},
                             Approx{"factorial2", TReal::factorial2, "-0.9", 12, 20, 9.513507698668732, 1e-12}));

TEST(Gamma, ClosedFormDigits) {
    // The leading digits the examples quote, at a precision that does not cloud them.
    EXPECT_EQ(call(TReal::calcStirling, dec("3", 15), tenth_power(12), 15)->m_str.substr(0, 9), "5.9999987");
    EXPECT_EQ(call(TReal::calcStirling, dec("-1.5", 15), tenth_power(12), 15)->m_str.substr(0, 7), "-3.5449");
    // Constants and powers are cut to the precision too, with no guard digits: at 7 places
    // the cuts, not the formula, decide the seventh digit.
    EXPECT_EQ(call(TReal::calcStirling, dec("3", 7), tenth_power(7), 7)->m_str, "5.9999926");
}

TEST(Gamma, IntegersTakeTheExactFactorial) {
    const TRealPtr five = num("5(16)");
    const TRealPtr r = call(TReal::factorial, five, tenth_power(12), 15);
    EXPECT_EQ(TReal::str(r), "120(10)");
    EXPECT_EQ(TReal::str(call(TReal::factorial2, five, tenth_power(12), 15)), "120(10)");
    EXPECT_EQ(TReal::str(call(TReal::factorial2, dec("12.000", 3), tenth_power(12), 15)), "479001600(10)");
    // A negative integer is the exact factorial's error; -0.5 has a fraction and is not.
    EXPECT_EQ(call(TReal::factorial, dec("-3"), tenth_power(12), 15)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(call(TReal::factorial2, dec("-3"), tenth_power(12), 15)->m_ef, TReal::kErrInvalid);
    EXPECT_NEAR(to_double(call(TReal::factorial, dec("-0.5"), tenth_power(12), 15)), 1.772453850905516, 1e-6);
}

TEST(Gamma, ResultRadix) {
    // The Stirling functions answer in the radix of x, the factorials always in radix 10.
    const TRealPtr x = num("0.8(16)");  // 0.5
    EXPECT_EQ(call(TReal::calcStirling, x, tenth_power(12), 15)->m_n, 16);
    EXPECT_EQ(call(TReal::calcStirling2, x, tenth_power(12), 15)->m_n, 16);
    const TRealPtr f = call(TReal::factorial2, x, tenth_power(12), 15);
    EXPECT_EQ(f->m_n, 10);
    EXPECT_NEAR(to_double(f), 0.886226925452758, 1e-11);
}

// The shift passes through z = 0 at a negative integer: a pole, not a value.
TEST(Gamma, Poles) {
    for (const char* x : {"-1", "-2", "-3", "-4", "-7"}) {
        EXPECT_EQ(call(TReal::calcStirling, dec(x), tenth_power(12), 15)->m_ef, TReal::kErrInvalid) << x;
        EXPECT_EQ(call(TReal::calcStirling2, dec(x), tenth_power(12), 15)->m_ef, TReal::kErrInvalid) << x;
    }
    // Beside a pole the value is large but finite.
    const TRealPtr near = call(TReal::calcStirling2, dec("-2.999", 3), tenth_power(10), 15);
    EXPECT_EQ(near->m_ef, 0);
    EXPECT_NEAR(to_double(near) / 500.2, 1.0, 1e-3);
}

// A tolerance below the least term of the series at the shifted z: the sum ends at its least
// term (near 2e-15 at z = 5.5) and the result is as good as the series allows there.
TEST(Gamma, LeastTermStop) {
    const TRealPtr r = call(TReal::factorial2, dec("0.5", 30), tenth_power(40), 30);
    ASSERT_EQ(r->m_ef, 0);
    EXPECT_EQ(r->m_fp, 30);
    const double err = std::fabs(to_double(r) - 0.886226925452758);
    EXPECT_LT(err, 3e-15);
    EXPECT_EQ(r->m_str.substr(0, 16), "0.88622692545275");
}

// Errors inside the steps reach the caller as the error value, code 1.
TEST(Gamma, InnerErrors) {
    const TRealPtr x = dec("0.5", 15);
    const TRealPtr n = dec("20", 0), pi = dec(kPi, 15), e = dec(kE, 15), eps = tenth_power(12);
    // A tolerance of zero or below: the logarithm refuses it (the closed form does not read it).
    for (const char* t : {"0", "-0.001"}) {
        EXPECT_EQ(TReal::calcStirling2(x, n, dec(t), 15, pi, e)->m_ef, TReal::kErrInvalid) << t;
        EXPECT_EQ(TReal::factorial2(x, n, dec(t), 15, pi, e)->m_ef, TReal::kErrInvalid) << t;
        EXPECT_EQ(TReal::calcStirling(x, n, dec(t), 15, pi, e)->m_ef, 0) << t;
    }
    // e = 0 divides by zero; pi <= 0 has no square root of 2 pi / z, nor a logarithm of 2 pi.
    EXPECT_EQ(TReal::calcStirling(x, n, eps, 15, pi, dec("0"))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::calcStirling(x, n, eps, 15, dec("-3.14"), e)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::calcStirling2(x, n, eps, 15, dec("0"), e)->m_ef, TReal::kErrInvalid);
    // The power operator's own tolerance setting, refused by the series it hands it to.
    TReal::setxorcnst(nullptr, dec("0"), 0);
    const TRealPtr refused = TReal::calcStirling(x, n, eps, 15, pi, e);
    TReal::setxorcnst(nullptr, nullptr, 0);
    EXPECT_EQ(refused->m_ef, TReal::kErrInvalid);
    // An unreadable argument.
    auto bad = std::make_shared<TReal>(10, "5", 3);
    bad->m_nf[0] = 12;
    for (Fn f : {TReal::factorial, TReal::factorial2, TReal::calcStirling, TReal::calcStirling2})
        EXPECT_EQ(f(bad, n, eps, 15, pi, e)->m_ef, TReal::kErrInvalid);
}

TEST(Gamma, ArgumentsUnchanged) {
    const TRealPtr x = dec("-1.5", 15), n = dec("20", 0), eps = tenth_power(12), pi = dec(kPi, 15), e = dec(kE, 15);
    const std::string before = show(x) + show(n) + show(eps) + show(pi) + show(e);
    for (Fn f : {TReal::factorial, TReal::factorial2, TReal::calcStirling, TReal::calcStirling2}) {
        const TRealPtr r = f(x, n, eps, 15, pi, e);
        EXPECT_NE(r.get(), x.get());
        EXPECT_EQ(show(x) + show(n) + show(eps) + show(pi) + show(e), before);
    }
}

}  // namespace
}  // namespace talvex::test
