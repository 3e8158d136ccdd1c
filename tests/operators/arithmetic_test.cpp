// The public operators: precision and radix of results, exact fractions, remainders.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

struct OpCase {
    const char* a;
    int32_t fa;
    char op;
    const char* b;
    int32_t fb;
    const char* expected;  // str() and precision
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const OpCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a << " at " << c.fa << " " << c.op << " " << c.b << " at " << c.fb;
}

TRealPtr apply(char op, const TRealPtr& a, const TRealPtr& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return a / b;
        default: return a % b;
    }
}

class Operators : public ::testing::TestWithParam<OpCase> {};

TEST_P(Operators, Table) {
    const OpCase& c = GetParam();
    auto a = std::make_shared<TReal>(c.a, c.fa, false), b = std::make_shared<TReal>(c.b, c.fb, false);
    const std::string before_a = show(a), before_b = show(b);
    auto r = apply(c.op, a, b);
    const std::string what = std::string(c.a) + " " + c.op + " " + c.b;
    EXPECT_EQ(show(r), c.expected) << what;
    EXPECT_TRUE(IsCanonical(*r)) << what;
    EXPECT_EQ(show(a), before_a);
    EXPECT_EQ(show(b), before_b);
}

INSTANTIATE_TEST_SUITE_P(Fractions, Operators, ::testing::Values(
    OpCase{"0.333(10)", 3, '*', "3(10)", 3, "1(10)/3"},
    OpCase{"0.333(10)", 3, '*', "0.333(10)", 3, "0.111(10)/3"},
    OpCase{"1(10)", 3, '/', "0.333(10)", 3, "3(10)/3"},
    OpCase{"1(10)", 3, '/', "3(10)", 3, "0.333(10)/3"},
    OpCase{"0.666(10)", 3, '/', "0.333(10)", 3, "2(10)/3"},
    OpCase{"2(10)", 3, '/', "0.666(10)", 3, "3(10)/3"},
    OpCase{"-0.666(10)", 3, '*', "3(10)", 3, "-2(10)/3"},
    OpCase{"0.11(10)", 2, '*', "9(10)", 2, "1(10)/2"},
    OpCase{"0.333(10)", 3, '+', "0.111(10)", 3, "0.444(10)/3"},
    OpCase{"0.222(10)", 3, '+', "0.222(10)", 3, "0.444(10)/3"},
    OpCase{"0.222(10)", 3, '+', "0.333(10)", 3, "0.555(10)/3"},
    OpCase{"0.999(10)", 3, '+', "0.001(10)", 3, "1.001(10)/3"},
    OpCase{"1(10)", 3, '-', "0.333(10)", 3, "0.666(10)/3"},
    OpCase{"0.33(10)", 2, '+', "0.5(10)", 3, "0.83(10)/3"},
    OpCase{"-2.333(10)", 3, '+', "0(10)", 3, "-2.333(10)/3"},
    OpCase{"5(10)", 2, '-', "7.25(10)", 3, "-2.25(10)/3"},
    OpCase{"1.5(10)", 3, '*', "1.5(10)", 3, "2.25(10)/3"}));

INSTANTIATE_TEST_SUITE_P(Radices, Operators, ::testing::Values(
    OpCase{"FF(16)", 2, '+', "1(10)", 5, "100(16)/5"},
    OpCase{"0.8(16)", 2, '+', "0.1(2)", 2, "1(16)/2"},
    OpCase{"0.1(3)", 3, '+', "0(3)", 3, "0.022(3)/3"},
    OpCase{"0.1(3)", 3, '+', "0(10)", 3, "0.333(10)/3"},
    OpCase{"0.1(3)", 3, '/', "1(3)", 3, "0.022(3)/3"}));

INSTANTIATE_TEST_SUITE_P(Remainders, Operators, ::testing::Values(
    OpCase{"7(10)", 0, '%', "-3(10)", 0, "1(10)/0"},
    OpCase{"-7(10)", 0, '%', "3(10)", 0, "-1(10)/0"},
    OpCase{"7.5(10)", 1, '%', "2(10)", 0, "1.5(10)/1"},
    OpCase{"-7.5(10)", 1, '%', "2(10)", 0, "-1.5(10)/1"},
    OpCase{"1(10)", 3, '%', "0.333(10)", 3, "0(10)/3"},
    OpCase{"2(10)", 3, '%', "0.333(10)", 3, "0(10)/3"},
    OpCase{"0.333(10)", 3, '%', "0.1(10)", 3, "0.033(10)/3"}));

TEST(Operators, NegationThroughTheFullFrame) {
    EXPECT_EQ(show(-std::make_shared<TReal>("-2.333(10)")), "2.333(10)/3");
    EXPECT_EQ(show(-std::make_shared<TReal>("0.1(3)", 3, false)), "-0.022(3)/3");
    EXPECT_EQ(show(-std::make_shared<TReal>("0(10)")), "-0(10)/0");
}

TEST(Operators, ZeroDivisorIsAnErrorInRadix10) {
    for (const char* zero : {"0(10)", "-0(16)", "0.1(16)"}) {
        auto d = std::make_shared<TReal>(zero, 1, false);
        for (auto r : {std::make_shared<TReal>("5(16)") / d, std::make_shared<TReal>("5(16)") % d}) {
            EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << zero;
            EXPECT_EQ(r->m_n, 10);
            EXPECT_EQ(r->m_str, "0");
        }
    }
}

}  // namespace
}  // namespace talvex::test
