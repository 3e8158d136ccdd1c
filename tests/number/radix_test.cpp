// Conversion between radices, and operands of different radices in the digit routines.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// The source carries its radix in the text, and fp is both the precision it is read at and the one
// the result must keep.
struct ConvCase {
    const char* from;  // "text(radix)"
    int32_t fp;
    int32_t to;
    const char* expected;  // str() of the result
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const ConvCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.from << " at " << c.fp << " to " << c.to;
}

class Cardinal : public ::testing::TestWithParam<ConvCase> {};

TEST_P(Cardinal, Table) {
    const ConvCase& c = GetParam();
    // With false the precision is the given fp and is not taken from the number of places in the
    // text.
    auto x = std::make_shared<TReal>(c.from, c.fp, false);
    auto r = TReal::cardinal(x, c.to);
    EXPECT_EQ(TReal::str(r), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(r->m_fp, c.fp);
    EXPECT_EQ(r->m_ef, 0);
    EXPECT_TRUE(IsCanonical(*r));
}

// Conversions pass through a decimal stage cut to the same precision, even when the radix stays
// the same. 0.1(3) at three places becomes 0.333, and 0.333 * 27 = 8.991 is cut to 8, which is 022
// in radix 3, hence 0.022(3).
INSTANTIATE_TEST_SUITE_P(Table, Cardinal,
                         ::testing::Values(ConvCase{"255(10)", 3, 16, "FF(16)"}, ConvCase{"ff.8(16)", 3, 10, "255.5(10)"},
                                           ConvCase{"-12.375(10)", 3, 2, "-1100.011(2)"}, ConvCase{"-1100.011(2)", 3, 10, "-12.375(10)"},
                                           ConvCase{"1000000(10)", 0, 2, "11110100001001000000(2)"}, ConvCase{"0.1(10)", 5, 3, "0.0022(3)"},
                                           ConvCase{"0.1(3)", 3, 3, "0.022(3)"}, ConvCase{"Z.Z(36)", 2, 10, "35.97(10)"},
                                           ConvCase{"35.97(10)", 2, 36, "Z.YX(36)"}, ConvCase{"0.1(16)", 1, 36, "0(36)"},
                                           ConvCase{"0.08(16)", 4, 2, "0(2)"}, ConvCase{"0.1(2)", 3, 16, "0.8(16)"},
                                           ConvCase{"-0.01(7)", 2, 10, "-0.02(10)"}, ConvCase{"-0.1(16)", 1, 10, "-0(10)"},
                                           ConvCase{"-0.1(16)", 1, 16, "-0(16)"}, ConvCase{"0(10)", 4, 7, "0(7)"},
                                           ConvCase{"1.23#-2(10)", 2, 10, "0.01(10)"}, ConvCase{"007(10)", 0, 10, "7(10)"}));

TEST(Cardinal, ErrorValueAndDigitLessBecomePlainZeros) {
    // The error code does not travel through a conversion: the result is an ordinary zero with
    // m_ef 0.
    auto e = TReal::cardinal(TReal::err(5), 16);
    EXPECT_EQ(TReal::str(e), "0(16)");
    EXPECT_EQ(e->m_ef, 0);
    EXPECT_EQ(TReal::str(TReal::cardinal(std::make_shared<TReal>(), 8)), "0(8)");
}

TEST(Cardinal, TargetOutsideTheAlphabetIsAnError) {
    // The digits 0 to 9 and A to Z allow radices 2 to 36, so 1 and 37 are the nearest values
    // outside.
    for (int32_t n : {-1, 0, 1, 37}) EXPECT_EQ(TReal::cardinal(dec("5"), n)->m_ef, TReal::kErrInvalid) << n;
}

TEST(Cardinal, LongIntegerRoundTrip) {
    std::string digits(5000, '0');
    // Multiplying by 7 runs through all ten digits before repeating: 3, 0, 7, 4, 1 and so on. The
    // first digit is then set to 9.
    for (size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('0' + (i * 7 + 3) % 10);
    digits[0] = '9';
    auto x = num(10, digits, 0);
    for (int32_t n : {2, 3, 16, 36}) {
        // An integer at precision 0 loses nothing to a cut, so the way there and back must return
        // all 5,000 digits.
        auto there = TReal::cardinal(x, n);
        auto back = TReal::cardinal(there, 10);
        EXPECT_EQ(back->m_str, digits) << n;
    }
}

// 35 * 36 + 35 = 1295.
TEST(Cardinal, LowerCaseLettersRead) { EXPECT_EQ(TReal::str(TReal::cardinal(num(36, "zz", 0), 10)), "1295(10)"); }

TEST(MixedRadix, DigitRoutinesConvertTheSmallerRadix) {
    auto mod = std::make_shared<TReal>();
    // The sum has precision 2, that of the first operand, and not the larger 5.
    EXPECT_EQ(show(A::opr_add(num(16, "FF", 2), num(10, "1", 5))), "100(16)/2");
    EXPECT_EQ(show(A::opr_mul(num(10, "0.5", 3), num(16, "A", 3))), "5(16)/3");
    // 11(2) is 3, and a third in radix 16 is 0.5555 at four places. The remainder belongs to the
    // integer quotient 0, so it is 1.
    EXPECT_EQ(show(A::opr_div(num(16, "1", 4), num(2, "11", 4), mod)), "0.5555(16)/4");
    EXPECT_EQ(show(mod), "1(16)/4");
}

TEST(MixedRadix, DivisorThatConvertsToZeroIsAZeroDivisor) {
    // 0.1 in radix 16 at one place is 0.0625, which the decimal stage cuts to 0.0.
    auto mod = dec("42");
    // The dividend has the larger radix, so it is the divisor that gets converted and turns into
    // zero.
    auto q = A::opr_div(num(36, "Z", 1), num(16, "0.1", 1), mod);
    EXPECT_EQ(q->m_ef, TReal::kErrInvalid);
    // A refused division leaves the caller's remainder as it was.
    EXPECT_EQ(TReal::str(mod), "42(10)");
}

}  // namespace
}  // namespace talvex::test
