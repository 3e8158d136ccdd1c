// Scientific notation and the cut to significant figures.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// Table-driven checks of how a parsed number is written in scientific form and cut to a count of
// significant figures. A row's text goes through num with its radix and precision, and the
// resulting number is then handed to strE, getFigure and getValid in turn. The row holds the
// expected text for all three, so one input ties mantissa, exponent and cut value together.
struct SciCase {
    int32_t radix;
    const char* text;
    // Used twice: num keeps at most this many fraction digits, then it is the number of
    // significant figures. "1.2345#-2" at 3 is first held as 1.234#-2, then cut to 1.23#-2.
    int32_t fp;
    // Mantissa, "#", exponent, radix. The exponent is written in the number's own radix: binary
    // 1011.01 gives "#11", which is 3.
    const char* scientific;
    // The exponent alone, without the radix suffix.
    const char* figure;
    // Cut integer places are filled with zeros, so the magnitude stays: 12345.678 at 3 gives
    // 12300.
    const char* valid;  // str() of getValid
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const SciCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.text << " in " << c.radix << " at " << c.fp;
}

class Scientific : public ::testing::TestWithParam<SciCase> {};

TEST_P(Scientific, Table) {
    const SciCase& c = GetParam();
    auto x = num(c.radix, c.text, c.fp);
    EXPECT_EQ(TReal::strE(x), c.scientific) << c.text;
    EXPECT_EQ(TReal::getFigure(x)->m_str, c.figure) << c.text;
    auto v = TReal::getValid(x);
    EXPECT_EQ(TReal::str(v), c.valid) << c.text;
    // The cut drops digits but must leave the precision as it was.
    EXPECT_EQ(v->m_fp, c.fp);
}

// Figures are cut, not rounded: 9.99 at 2 gives 9.9. At precision 0 no figure is left and the sign
// goes too, so "-5" gives "0", while "-0" at 3 keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    Table, Scientific,
    ::testing::Values(SciCase{10, "12345.678", 3, "1.23#4(10)", "4", "12300(10)"},
                      SciCase{10, "12345.678", 8, "1.2345678#4(10)", "4", "12345.678(10)"},
                      SciCase{10, "-12345.678", 3, "-1.23#4(10)", "4", "-12300(10)"},
                      SciCase{10, "0.001234", 6, "1.234#-3(10)", "-3", "0.001234(10)"}, SciCase{10, "0", 3, "0#0(10)", "0", "0(10)"},
                      SciCase{10, "-0", 3, "-0#0(10)", "0", "-0(10)"}, SciCase{10, "100", 3, "1#2(10)", "2", "100(10)"},
                      SciCase{10, "0.5", 3, "5#-1(10)", "-1", "0.5(10)"}, SciCase{10, "-0.5", 3, "-5#-1(10)", "-1", "-0.5(10)"},
                      SciCase{10, "9.99", 2, "9.9#0(10)", "0", "9.9(10)"}, SciCase{10, "5", 0, "0#0(10)", "0", "0(10)"},
                      SciCase{10, "-5", 0, "0#0(10)", "0", "0(10)"}, SciCase{10, "123456789012", 5, "1.2345#11(10)", "11", "123450000000(10)"},
                      SciCase{16, "1A2B3C", 4, "1.A2B#5(16)", "5", "1A2B00(16)"}, SciCase{16, "0.00F", 5, "F#-3(16)", "-3", "0.00F(16)"},
                      SciCase{16, "100000000000000000000", 3, "1#14(16)", "14", "100000000000000000000(16)"},
                      SciCase{2, "1011.01", 4, "1.011#11(2)", "11", "1011(2)"},
                      // Leading zeros a parsed number still holds are not figures, and a number
                      // without digits is a zero with the sign of zero.
                      SciCase{10, "007", 3, "7#0(10)", "0", "7(10)"}, SciCase{10, "007.25", 3, "7.25#0(10)", "0", "7.25(10)"},
                      SciCase{10, "00012.5", 3, "1.25#1(10)", "1", "12.5(10)"}, SciCase{10, "-00012.5", 2, "-1.2#1(10)", "1", "-12(10)"},
                      SciCase{10, "000", 3, "0#0(10)", "0", "0(10)"}, SciCase{10, "00.05", 3, "5#-2(10)", "-2", "0.05(10)"},
                      SciCase{16, "00F#2", 3, "F#2(16)", "2", "F00(16)"}, SciCase{10, "1.2345#-2", 3, "1.23#-2(10)", "-2", "0.0123(10)"},
                      SciCase{2, ".", 3, "0#0(2)", "0", "0(2)"}, SciCase{2, "+", 3, "0#0(2)", "0", "0(2)"},
                      SciCase{2, "-", 3, "-0#0(2)", "0", "-0(2)"}, SciCase{22, "-#", 3, "-0#0(22)", "0", "-0(22)"},
                      SciCase{22, "-#+7", 3, "-0#0(22)", "0", "-0(22)"}, SciCase{2, "-", 0, "0#0(2)", "0", "0(2)"}));

// The text matches that of a real zero, so only m_ef tells an error apart.
TEST(Scientific, ErrorValueIsWrittenAsItsZero) { EXPECT_EQ(TReal::strE(TReal::err(1)), "0#0(10)"); }

}  // namespace
}  // namespace talvex::test
