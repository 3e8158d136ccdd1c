// Addition, multiplication, negation, subtraction and long division of digit vectors.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// An operand written "text(radix)" with its precision.
struct Operand {
    const char* text;
    int32_t fp;
    // Builds a new record on each call, so a test can hand one to an operation and later compare
    // it with a second, untouched one, as Div does with its dividend.
    TRealPtr make() const { return std::make_shared<TReal>(text, fp, false); }
};

// The left operand's precision governs the result: 1 at 3 places plus 0.12345 at 5 gives 1.123 at
// 3, and the swapped sum gives 1.12345 at 5.
struct BinaryCase {
    Operand a, b;
    const char* expected;  // str() and precision: "20.25(10)/3"
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const BinaryCase& c, std::ostream* out) {
    // GoogleTest finds this overload by argument-dependent lookup, so it must stay in the
    // namespace of BinaryCase. Without it the row would print as raw bytes, pointers included.
    std::ostream& os = *out;
    os << c.a.text << " at " << c.a.fp << " with " << c.b.text << " at " << c.b.fp;
}

// The error field is tested apart from the text because an error record can print as a plain
// 0(10), as a division by zero does below.
void check(const TRealPtr& r, const char* expected, const std::string& what) {
    EXPECT_EQ(show(r), expected) << what;
    EXPECT_EQ(r->m_ef, 0) << what;
    EXPECT_TRUE(IsCanonical(*r)) << what;
}

class Add : public ::testing::TestWithParam<BinaryCase> {};
TEST_P(Add, Sum) {
    const BinaryCase& c = GetParam();
    check(A::opr_add(c.a.make(), c.b.make()), c.expected, std::string(c.a.text) + " + " + c.b.text);
}
// The right operand is cut to the left one's precision before the sum. For 1 at 1 place plus
// -0.55, the cut gives -0.5 and the sum 0.5; cutting the exact 0.45 afterwards would give 0.4. A
// zero sum carries no sign, even from two negative zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, Add,
    ::testing::Values(BinaryCase{{"12.5(10)", 3}, {"7.75(10)", 3}, "20.25(10)/3"}, BinaryCase{{"5(10)", 3}, {"-5(10)", 3}, "0(10)/3"},
                      BinaryCase{{"-0(10)", 3}, {"-0(10)", 3}, "0(10)/3"}, BinaryCase{{"5(10)", 3}, {"-96(10)", 3}, "-91(10)/3"},
                      BinaryCase{{"1(10)", 3}, {"-95(10)", 3}, "-94(10)/3"}, BinaryCase{{"-99(10)", 3}, {"-1(10)", 3}, "-100(10)/3"},
                      BinaryCase{{"-5(10)", 3}, {"-6(10)", 3}, "-11(10)/3"}, BinaryCase{{"-50(10)", 3}, {"-60(10)", 3}, "-110(10)/3"},
                      BinaryCase{{"-11(2)", 3}, {"-11(2)", 3}, "-110(2)/3"}, BinaryCase{{"0.5(10)", 3}, {"-1(10)", 3}, "-0.5(10)/3"},
                      BinaryCase{{"-0.5(10)", 3}, {"-0.25(10)", 3}, "-0.75(10)/3"}, BinaryCase{{"1(10)", 3}, {"0.12345(10)", 5}, "1.123(10)/3"},
                      BinaryCase{{"0.12345(10)", 5}, {"1(10)", 3}, "1.12345(10)/5"}, BinaryCase{{"1(10)", 1}, {"-0.55(10)", 3}, "0.5(10)/1"},
                      BinaryCase{{"FF(16)", 3}, {"1(16)", 3}, "100(16)/3"},
                      // Non-normalised operands: leading zeros, and more fraction digits than the precision.
                      BinaryCase{{"007(10)", 3}, {"1.2345#-2(10)", 3}, "7.012(10)/3"},
                      BinaryCase{{"1.2345#-2(10)", 3}, {"0.00001(10)", 5}, "0.012(10)/3"}));

TEST(Add, DigitLessOperandCountsAsZero) {
    check(A::opr_add(std::make_shared<TReal>(10), dec("7")), "7(10)/3", "TReal(10) + 7");
    check(A::opr_add(dec("7"), std::make_shared<TReal>(10)), "7(10)/3", "7 + TReal(10)");
    // The error is not carried into the sum: the record counts as zero, and its precision of 0, as
    // left operand, becomes the result's.
    check(A::opr_add(TReal::err(1), dec("-7")), "-7(10)/0", "err + -7");
}

TEST(Add, ComplementBase) {
    auto base = A::tmpsub(nullptr, 10, 2, 3, 5);
    // In this text the units digit stands at index 2, the point at 3 and the last digit at 5,
    // matching the three position arguments.
    EXPECT_EQ(base->m_str, "100.00");
    EXPECT_EQ(base->m_f, 5);
    EXPECT_EQ(base->m_p, 2);
}

class Mul : public ::testing::TestWithParam<BinaryCase> {};
TEST_P(Mul, Product) {
    const BinaryCase& c = GetParam();
    check(A::opr_mul(c.a.make(), c.b.make()), c.expected, std::string(c.a.text) + " * " + c.b.text);
}
// Here too the right operand is cut first: 1.5 times 0.12345 at 3 places is 1.5 * 0.123 = 0.1845,
// cut to 0.184, where the full product would give 0.185. Unlike a sum, a zero product keeps its
// sign: -3 times 0 is -0.
INSTANTIATE_TEST_SUITE_P(
    Table, Mul,
    ::testing::Values(BinaryCase{{"12.5(10)", 3}, {"0.4(10)", 3}, "5(10)/3"}, BinaryCase{{"-2.5(10)", 3}, {"-4(10)", 3}, "10(10)/3"},
                      BinaryCase{{"0.125(10)", 3}, {"0.125(10)", 3}, "0.015(10)/3"}, BinaryCase{{"-3(10)", 3}, {"0(10)", 3}, "-0(10)/3"},
                      BinaryCase{{"1.5(10)", 3}, {"0.12345(10)", 5}, "0.184(10)/3"},
                      BinaryCase{{"99999(10)", 0}, {"99999(10)", 0}, "9999800001(10)/0"}, BinaryCase{{"FF(16)", 3}, {"FF(16)", 3}, "FE01(16)/3"},
                      BinaryCase{{"ZZ(36)", 3}, {"ZZ(36)", 3}, "ZY01(36)/3"}, BinaryCase{{"0.1(2)", 3}, {"0.1(2)", 3}, "0.01(2)/3"},
                      BinaryCase{{"1.2345#-2(10)", 3}, {"100(10)", 3}, "1.2(10)/3"}, BinaryCase{{"0.5(10)", -2}, {"3(10)", 3}, "0(10)/-2"}));

TEST(Mul, NegationAndSubtraction) {
    check(A::opr_mul(std::make_shared<TReal>(10), dec("7")), "0(10)/3", "TReal(10) * 7");
    // Negation flips the sign of zero as well, while the difference 1 - 1 below comes out as an
    // unsigned 0.
    check(A::opr_mns(dec("0")), "-0(10)/3", "-(0)");
    check(A::opr_mns(dec("-0.25")), "0.25(10)/3", "-(-0.25)");
    check(A::opr_mns(num(16, "1A.F", 2)), "-1A.F(16)/2", "-(1A.F)");
    check(A::opr_sub(dec("5", 2), dec("7.25")), "-2.25(10)/2", "5 - 7.25");
    check(A::opr_sub(dec("1"), dec("1")), "0(10)/3", "1 - 1");
}

struct DivCase {
    Operand a, b;
    const char* quotient;
    // What is left after the whole part of the quotient, not after its fraction digits: 100 / 0.3
    // gives 333.333 and leaves 100 - 333 * 0.3 = 0.1. It takes the dividend's sign, so 7 / -2
    // leaves 1 and -7 / 2 leaves -1.
    const char* remainder;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const DivCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a.text << " at " << c.a.fp << " by " << c.b.text << " at " << c.b.fp;
}

class Div : public ::testing::TestWithParam<DivCase> {};
TEST_P(Div, QuotientAndRemainder) {
    const DivCase& c = GetParam();
    const std::string what = std::string(c.a.text) + " / " + c.b.text;
    auto a = c.a.make(), b = c.b.make();
    auto mod = std::make_shared<TReal>();
    auto q = A::opr_div(a, b, mod);
    check(q, c.quotient, what);
    check(mod, c.remainder, what + " remainder");
    EXPECT_EQ(TReal::str(a), TReal::str(c.a.make())) << "dividend changed";
}
INSTANTIATE_TEST_SUITE_P(
    Table, Div,
    ::testing::Values(
        DivCase{{"7(10)", 3}, {"2(10)", 3}, "3.5(10)/3", "1(10)/3"}, DivCase{{"-7(10)", 3}, {"2(10)", 3}, "-3.5(10)/3", "-1(10)/3"},
        DivCase{{"7(10)", 3}, {"-2(10)", 3}, "-3.5(10)/3", "1(10)/3"}, DivCase{{"-7(10)", 3}, {"-2(10)", 3}, "3.5(10)/3", "-1(10)/3"},
        DivCase{{"7.5(10)", 3}, {"2(10)", 3}, "3.75(10)/3", "1.5(10)/3"}, DivCase{{"-7.5(10)", 3}, {"2(10)", 3}, "-3.75(10)/3", "-1.5(10)/3"},
        DivCase{{"1(10)", 5}, {"3(10)", 5}, "0.33333(10)/5", "1(10)/5"}, DivCase{{"22(10)", 10}, {"7(10)", 10}, "3.1428571428(10)/10", "1(10)/10"},
        DivCase{{"10(10)", 0}, {"4(10)", 0}, "2(10)/0", "2(10)/0"}, DivCase{{"1(10)", 2}, {"8(10)", 2}, "0.12(10)/2", "1(10)/2"},
        DivCase{{"0.5(10)", 3}, {"0.25(10)", 3}, "2(10)/3", "0(10)/3"}, DivCase{{"100(10)", 3}, {"0.3(10)", 3}, "333.333(10)/3", "0.1(10)/3"},
        DivCase{{"0.001(10)", 6}, {"7(10)", 6}, "0.000142(10)/6", "0.001(10)/6"}, DivCase{{"0(10)", 3}, {"5(10)", 3}, "0(10)/3", "0(10)/3"},
        DivCase{{"-0(10)", 3}, {"5(10)", 3}, "-0(10)/3", "0(10)/3"}, DivCase{{"-1(10)", 0}, {"5(10)", 0}, "-0(10)/0", "-1(10)/0"},
        DivCase{{"FF(16)", 3}, {"F(16)", 3}, "11(16)/3", "0(16)/3"}, DivCase{{"10(16)", 4}, {"3(16)", 4}, "5.5555(16)/4", "1(16)/4"},
        DivCase{{"1(2)", 4}, {"11(2)", 4}, "0.0101(2)/4", "1(2)/4"}, DivCase{{"Z(36)", 3}, {"2(36)", 3}, "H.I(36)/3", "1(36)/3"},
        DivCase{{"1.23#-2(10)", 2}, {"1(10)", 2}, "0.01(10)/2", "0.01(10)/2"}));

TEST(Div, ZeroDivisorLeavesTheRemainderAlone) {
    // The last text is 0.0001, which counts as a zero divisor only once cut to the record's
    // precision.
    for (const char* zero : {"0(10)", "-0(10)", "1#-4(10)"}) {
        // The 42 is a marker, renewed for each divisor, so that any write to the remainder on the
        // failing path would show.
        auto mod = dec("42");
        auto q = A::opr_div(dec("5"), std::make_shared<TReal>(zero), mod);
        EXPECT_EQ(q->m_ef, TReal::kErrInvalid) << zero;
        EXPECT_EQ(TReal::str(q), "0(10)");
        EXPECT_EQ(TReal::str(mod), "42(10)") << zero;
    }
    auto mod = dec("42");
    EXPECT_EQ(A::opr_div(dec("5"), std::make_shared<TReal>(10), mod)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::str(mod), "42(10)");
}

TEST(Div, RemainderMayBeAnOperand) {
    auto a = dec("7"), b = dec("2");
    // The remainder's record is the dividend itself, so the division must finish reading its
    // digits before storing the 1 there.
    auto q = A::opr_div(a, b, a);
    EXPECT_EQ(TReal::str(q), "3.5(10)");
    EXPECT_EQ(TReal::str(a), "1(10)");
}

TEST(Div, LongOperands) {
    // (10^600 - 1) / (10^300 - 1) = 10^300 + 1 exactly.
    auto a = num(10, std::string(600, '9'), 0), b = num(10, std::string(300, '9'), 0);
    auto mod = std::make_shared<TReal>();
    auto q = A::opr_div(a, b, mod);
    // The 299 zeros in a row check that quotient positions where the divisor does not fit still
    // get their digit.
    EXPECT_EQ(q->m_str, "1" + std::string(299, '0') + "1");
    EXPECT_EQ(mod->m_str, "0");
}

}  // namespace
}  // namespace talvex::test
