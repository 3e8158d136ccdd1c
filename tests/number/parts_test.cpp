// Integer and fraction parts, digit string, sign, magnitude and epsilon.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// The five expected texts are compared with m_str, so they carry no radix suffix.
struct PartsCase {
    int32_t radix;
    const char* text;
    const char* integer;
    const char* fraction;
    const char* digits;
    const char* sign;
    const char* magnitude;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const PartsCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.text << " in " << c.radix;
}

class Parts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(Parts, Table) {
    const PartsCase& c = GetParam();
    auto x = num(c.radix, c.text, 3);
    // Kept to show at the end that none of the five functions changed its argument.
    const std::string before = TReal::str(x);
    EXPECT_EQ(TReal::getInteger(x)->m_str, c.integer) << c.text;
    EXPECT_EQ(TReal::getDecimal(x)->m_str, c.fraction) << c.text;
    // The digit string drops the point and leading zeros but keeps the sign: 0.05 gives 5 and
    // -1A.F gives -1AF.
    EXPECT_EQ(TReal::getDecimalInt(x)->m_str, c.digits) << c.text;
    // The sign is 1 or -1 even for zeros: 0 gives 1 and -0 gives -1.
    EXPECT_EQ(TReal::sgn(x)->m_str, c.sign) << c.text;
    auto m = TReal::abs(x);
    EXPECT_EQ(m->m_str, c.magnitude) << c.text;
    EXPECT_EQ(m->m_s, 1);
    EXPECT_EQ(m->m_n, c.radix);
    EXPECT_EQ(TReal::str(x), before) << "argument changed";
}

INSTANTIATE_TEST_SUITE_P(Table, Parts,
                         ::testing::Values(PartsCase{10, "12345.678", "12345", "0.678", "12345678", "1", "12345.678"},
                                           PartsCase{10, "-0.5", "-0", "-0.5", "-5", "-1", "0.5"},
                                           PartsCase{10, "-12", "-12", "-0", "-12", "-1", "12"}, PartsCase{10, "12", "12", "0", "12", "1", "12"},
                                           PartsCase{10, "0.05", "0", "0.05", "5", "1", "0.05"}, PartsCase{10, "0", "0", "0", "0", "1", "0"},
                                           PartsCase{10, "-0", "-0", "-0", "-0", "-1", "0"}, PartsCase{10, "007", "007", "0", "7", "1", "7"},
                                           PartsCase{16, "-1A.F", "-1A", "-0.F", "-1AF", "-1", "1A.F"}));

TEST(Parts, PartsReadTheTextForm) {
    // A stale text is what these parts read: the caller must normalise after editing fields.
    auto x = dec("12.5");
    // Digits are stored from the lowest up, so index 2 is the tens digit: the digits now say 92.5
    // while m_str still says 12.5.
    x->m_nf[2] = 9;
    EXPECT_EQ(TReal::getInteger(x)->m_str, "12");
}

TEST(Parts, Epsilon) {
    // The first argument is the place of the 1 and the second the precision. Places 0 and 1 both
    // give 0.1, and a place beyond the precision is cut away to 0. A huge place is therefore
    // harmless at precision 3, but refused when the precision is just as large.
    EXPECT_EQ(show(TReal::EPSILON(3, 3)), "0.001(10)/3");
    EXPECT_EQ(show(TReal::EPSILON(0, 3)), "0.1(10)/3");
    EXPECT_EQ(show(TReal::EPSILON(1, 3)), "0.1(10)/3");
    EXPECT_EQ(show(TReal::EPSILON(2, 5)), "0.01(10)/5");
    EXPECT_EQ(show(TReal::EPSILON(5, 3)), "0(10)/3");
    EXPECT_EQ(show(TReal::EPSILON(2000000000, 3)), "0(10)/3");
    EXPECT_EQ(TReal::EPSILON(2000000000, 2000000000)->m_ef, TReal::kErrInvalid);
}

}  // namespace
}  // namespace talvex::test
