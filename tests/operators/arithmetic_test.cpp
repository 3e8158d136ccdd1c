// The public operators: precision and radix of results, exact fractions, remainders.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/numbers.h"
#include "tests/support/record.h"

namespace talvex::test {
namespace {

// Drives + - * / % and unary minus on shared records and checks the printed value together with
// the precision. A table row is parsed into two operands, sent through apply, and compared; the
// result must be canonical and the operands must print as before. The tables cover fractions that
// recur, operands of different radices or precisions, and remainders. Separate tests cover
// negation and divisors that are zero or become zero.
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
        // Any other character means %, so a mistyped operator in a table would run as a remainder.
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

INSTANTIATE_TEST_SUITE_P(
    Fractions, Operators,
    ::testing::Values(OpCase{"0.333(10)", 3, '*', "3(10)", 3, "1(10)/3"}, OpCase{"0.333(10)", 3, '*', "0.333(10)", 3, "0.111(10)/3"},
                      OpCase{"1(10)", 3, '/', "0.333(10)", 3, "3(10)/3"}, OpCase{"1(10)", 3, '/', "3(10)", 3, "0.333(10)/3"},
                      OpCase{"0.666(10)", 3, '/', "0.333(10)", 3, "2(10)/3"}, OpCase{"2(10)", 3, '/', "0.666(10)", 3, "3(10)/3"},
                      OpCase{"-0.666(10)", 3, '*', "3(10)", 3, "-2(10)/3"}, OpCase{"0.11(10)", 2, '*', "9(10)", 2, "1(10)/2"},
                      OpCase{"0.333(10)", 3, '+', "0.111(10)", 3, "0.444(10)/3"}, OpCase{"0.222(10)", 3, '+', "0.222(10)", 3, "0.444(10)/3"},
                      OpCase{"0.222(10)", 3, '+', "0.333(10)", 3, "0.555(10)/3"}, OpCase{"0.999(10)", 3, '+', "0.001(10)", 3, "1.001(10)/3"},
                      OpCase{"1(10)", 3, '-', "0.333(10)", 3, "0.666(10)/3"}, OpCase{"0.33(10)", 2, '+', "0.5(10)", 3, "0.83(10)/3"},
                      OpCase{"-2.333(10)", 3, '+', "0(10)", 3, "-2.333(10)/3"}, OpCase{"5(10)", 2, '-', "7.25(10)", 3, "-2.25(10)/3"},
                      OpCase{"1.5(10)", 3, '*', "1.5(10)", 3, "2.25(10)/3"}));

INSTANTIATE_TEST_SUITE_P(Radices, Operators,
                         ::testing::Values(OpCase{"FF(16)", 2, '+', "1(10)", 5, "100(16)/5"}, OpCase{"0.8(16)", 2, '+', "0.1(2)", 2, "1(16)/2"},
                                           OpCase{"0.1(3)", 3, '+', "0(3)", 3, "0.022(3)/3"}, OpCase{"0.1(3)", 3, '+', "0(10)", 3, "0.333(10)/3"},
                                           OpCase{"0.1(3)", 3, '/', "1(3)", 3, "0.022(3)/3"}));

INSTANTIATE_TEST_SUITE_P(Remainders, Operators,
                         ::testing::Values(OpCase{"7(10)", 0, '%', "-3(10)", 0, "1(10)/0"}, OpCase{"-7(10)", 0, '%', "3(10)", 0, "-1(10)/0"},
                                           OpCase{"7.5(10)", 1, '%', "2(10)", 0, "1.5(10)/1"}, OpCase{"-7.5(10)", 1, '%', "2(10)", 0, "-1.5(10)/1"},
                                           OpCase{"1(10)", 3, '%', "0.333(10)", 3, "0(10)/3"}, OpCase{"2(10)", 3, '%', "0.333(10)", 3, "0(10)/3"},
                                           OpCase{"0.333(10)", 3, '%', "0.1(10)", 3, "0.033(10)/3"}));

TEST(Operators, NegationThroughTheFullFrame) {
    EXPECT_EQ(show(-std::make_shared<TReal>("-2.333(10)")), "2.333(10)/3");
    // Negation does more than flip the sign: the value takes the same way through decimal as in
    // the other operators, so 0.1(3) comes back as -0.022(3).
    EXPECT_EQ(show(-std::make_shared<TReal>("0.1(3)", 3, false)), "-0.022(3)/3");
    EXPECT_EQ(show(-std::make_shared<TReal>("0(10)")), "-0(10)/0");
}

TEST(Operators, ZeroDivisorIsAnErrorInRadix10) {
    // 0.1(16) is not zero as written, but at one place its value 0.0625 is cut to 0.0, so it must
    // be refused like a true zero.
    for (const char* zero : {"0(10)", "-0(16)", "0.1(16)"}) {
        auto d = std::make_shared<TReal>(zero, 1, false);
        for (auto r : {std::make_shared<TReal>("5(16)") / d, std::make_shared<TReal>("5(16)") % d}) {
            EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << zero;
            // The error value is in radix 10 although both operands are in radix 16.
            EXPECT_EQ(r->m_n, 10);
            EXPECT_EQ(r->m_str, "0");
        }
    }
}

// Records edited by hand, as a caller may leave them: a stale text, one that reads as a
// repeating fraction, a sign other than -1 or +1, an error code, a zero digit at either end, a
// digit beyond the precision.
using Edit = void (*)(TReal&);
const std::pair<const char*, Edit> kEdits[] = {
    {"as parsed", [](TReal&) {}},
    {"stale text", [](TReal& x) { x.m_str.assign(1, '7'); }},
    {"repeating text",
     [](TReal& x) {
         if (const size_t dot = x.m_str.find('.'); dot != std::string::npos) x.m_str.replace(dot + 1, std::string::npos, "333");
     }},
    {"text of one digit more", [](TReal& x) { x.m_str += "0"; }},
    {"sign 5", [](TReal& x) { x.m_s = 5; }},
    {"sign 0", [](TReal& x) { x.m_s = 0; }},
    {"error code", [](TReal& x) { x.m_ef = 3; }},
    {"leading zero", [](TReal& x) { x.m_nf.push_back(0), ++x.m_f; }},
    {"trailing zero", [](TReal& x) { x.m_nf.insert(x.m_nf.begin(), 0), ++x.m_f, ++x.m_p; }},
    {"digit beyond the precision", [](TReal& x) { x.m_nf.insert(x.m_nf.begin(), 7), ++x.m_f, ++x.m_p; }},
};

// / and % read each operand as its conversion to radix 10; a radix-10 operand in normal form is
// read as it stands, its text too. Records edited by hand (a stale text, one that reads as a
// repeating fraction, a sign other than -1 or +1, an error code, a zero digit at either end, a
// digit beyond the precision) must divide exactly as their conversions do, field by field,
// also where the digits themselves repeat and a stale text hides it.
TEST(Operators, DivisionReadsEachOperandAsItsConversion) {
    for (const auto& [name, edit] : kEdits)
        for (const char* text : {"2.125", "-3.5", "12", "-0.001", "0.333", "-1.777"})
            for (bool divisor : {false, true}) {
                auto x = dec(text, 3), other = dec(divisor ? "10.5" : "7", 3);
                edit(*x);
                const std::string before = support::describe(*x);
                const auto& [a, b] = divisor ? std::pair{other, x} : std::pair{x, other};
                const auto& [ca, cb] = divisor ? std::pair{other, TReal::cardinal(x, 10)} : std::pair{TReal::cardinal(x, 10), other};
                const std::string what = std::string(name) + ", " + text + (divisor ? " as divisor" : " as dividend");
                EXPECT_EQ(support::describe(*(a / b)), support::describe(*(ca / cb))) << what;
                EXPECT_EQ(support::describe(*(a % b)), support::describe(*(ca % cb))) << what;
                EXPECT_EQ(support::describe(*x), before) << what;
            }
}

// Unary minus is the product by the number -1 of the operand's radix and precision, for the
// hand-edited records too (and one whose point lies above its top digit), in radix 10 and in radices whose fractions convert on the way out;
// subtraction adds that negation, or passes it on where it failed.
TEST(Operators, NegationIsTheProductByMinusOne) {
    std::vector<std::pair<const char*, Edit>> edits(std::begin(kEdits), std::end(kEdits));
    edits.emplace_back("point above the top digit", [](TReal& x) { x.m_p = x.m_f + 2; });
    for (const auto& [name, edit] : edits)
        for (const auto& [radix, text] :
             {std::pair{10, "2.125"}, {10, "-0.001"}, {10, "0.333"}, {10, "-12"}, {16, "-A.8C"}, {2, "101.011"}, {36, "Z0"}})
            for (int32_t fp : {0, 3}) {
                auto x = std::make_shared<TReal>(radix, text, fp);
                edit(*x);
                const std::string before = support::describe(*x);
                const TRealPtr minus_one = std::make_shared<TReal>(radix, "-1", x->m_fp);
                const std::string what = std::string(name) + ", " + text + "(" + std::to_string(radix) + ") at " + std::to_string(fp);
                const TRealPtr negated = x * minus_one;
                EXPECT_EQ(support::describe(*(-x)), support::describe(*negated)) << what;
                const TRealPtr y = std::make_shared<TReal>(radix, "1.1", 3);
                EXPECT_EQ(support::describe(*(y - x)), support::describe(*(negated->m_ef != 0 ? negated : y + negated))) << what;
                EXPECT_EQ(support::describe(*x), before) << what;
            }
}

}  // namespace
}  // namespace talvex::test
