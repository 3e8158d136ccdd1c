// The stored constants, pi by the mean iteration and by the Gaussian sum, and gamma's series.
#include <gtest/gtest.h>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

struct Stored {
    TRealPtr (*fn)(int32_t);
    int32_t fp;
    const char* expected;
};

TEST(Constants, StoredTextsAreCutAndNormalised) {
    const Stored cases[] = {
        {TReal::PI50, 5, "3.14159(10)/5"},
        {TReal::E50, 3, "2.718(10)/3"},
        {TReal::Euler50, 4, "0.5772(10)/4"},
        {TReal::PI50, 0, "3(10)/0"},
        // The stored 50th digit of pi is 0: it goes, at 50 places and beyond.
        {TReal::PI50, 50, "3.1415926535897932384626433832795028841971693993751(10)/50"},
        {TReal::PI50, 60, "3.1415926535897932384626433832795028841971693993751(10)/60"},
        {TReal::E50, 50, "2.71828182845904523536028747135266249775724709369995(10)/50"},
        {TReal::Euler50, 50, "0.57721566490153286060651209008240243104215933593992(10)/50"},
    };
    for (const Stored& c : cases) EXPECT_EQ(show(c.fn(c.fp)), c.expected);
}

TEST(Constants, MeanIterationOnOneAndTwoPasses) {
    EXPECT_EQ(show(TReal::calcPI(20)), "3.14159265358979323846(10)/20");
    EXPECT_EQ(show(TReal::calcPI(29)), "3.14159265358979323846264338327(10)/29");
    EXPECT_EQ(show(TReal::calcPI(40)), "3.1415926535897932384626433832795028841971(10)/40");
    EXPECT_EQ(show(TReal::calcPI(0)), "3(10)/0");
}

// Equal digits on every fp where the closing formula reaches the working precision: pi cut
// toward zero, the same digits PI50 holds.
TEST(Constants, MeanIterationAgreesWithTheStoredDigits) {
    for (int32_t fp = 0; fp <= 49; ++fp) EXPECT_EQ(show(TReal::calcPI(fp)), show(TReal::PI50(fp))) << fp;
}

TEST(Constants, GaussianSum) {
    const TRealPtr n = dec("20", 0);
    // x = 0 sums the single term 1: the result is ln 10 / 10^4.
    EXPECT_EQ(show(TReal::calcPI2(dec("0", 0), n, dec("0.0000000001", 10), 10)), "0.0002302585(10)/10");
    // A negative half-width sums nothing.
    EXPECT_EQ(show(TReal::calcPI2(dec("-3", 0), n, dec("0.0001", 4), 4)), "0(10)/4");
    // The terms beyond |k| = 300 are of the order of 10^-9: about 9 correct places.
    const TRealPtr r = TReal::calcPI2(dec("300", 0), n, dec("0.000000000001", 12), 12);
    EXPECT_EQ(r->m_fp, 12);
    EXPECT_LT(TReal::abs(r - TReal::PI50(12)), dec("0.00000001", 8)) << show(r);
    // The result is in the radix of x.
    EXPECT_EQ(TReal::calcPI2(num(16, "0", 0), n, dec("0.0001", 4), 4)->m_n, 16);
}

TEST(Constants, EulerSeries) {
    // With eps = 10^-6 the sum stops near k = 366 (each logarithm carries about e * eps from
    // its flip branch), about 2 * 10^-3 below gamma: the series is accurate only to about
    // the square root of eps.
    const TRealPtr r = TReal::calcEuler(dec("20", 0), dec("0.000001", 6), 6);
    EXPECT_EQ(show(r), "0.57467(10)/6");
    EXPECT_LT(TReal::abs(r - TReal::Euler50(6)), dec("0.003", 3));
    // A tolerance of zero or below could never stop the sum.
    EXPECT_EQ(TReal::calcEuler(dec("20", 0), dec("0", 0), 6)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::calcEuler(dec("20", 0), dec("-0.01", 2), 6)->m_ef, TReal::kErrInvalid);
    // One that cuts to zero in radix 10 alike.
    EXPECT_EQ(TReal::calcEuler(dec("20", 0), num(16, "0.01", 1), 6)->m_ef, TReal::kErrInvalid);
}

// A constant whose work surely passes half a minute is refused before its first step; the
// bounds read what sets the work (a negative half-width sums nothing, however long).
TEST(Constants, WorkBeyondTheBudget) {
    const TRealPtr n = dec("20", 0);
    EXPECT_TRUE(IsErrorValue(TReal::calcPI(10001)));
    EXPECT_TRUE(IsErrorValue(TReal::calcPI2(dec("30000", 0), n, dec("0.00000001", 8), 8)));
    EXPECT_TRUE(IsErrorValue(TReal::calcPI2(dec("0", 0), n, dec("0.0001", 4), 30000)));
    EXPECT_EQ(show(TReal::calcPI2(dec("-100000", 0), n, dec("0.0001", 4), 4)), "0(10)/4");
    EXPECT_TRUE(IsErrorValue(TReal::calcEuler(n, dec("0.00000000000001", 14), 14)));
}

}  // namespace
}  // namespace talvex::test
