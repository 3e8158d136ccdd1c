// Comparison by value across signs, zeros, precisions and radices.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

struct CmpCase {
    const char* a;
    int32_t fa;
    const char* b;
    int32_t fb;
    int order;  // -1: a < b, 0: equal, +1: a > b
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const CmpCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a << " at " << c.fa << " with " << c.b << " at " << c.fb;
}

class Compare : public ::testing::TestWithParam<CmpCase> {};

TEST_P(Compare, AllSixAgree) {
    const CmpCase& c = GetParam();
    auto a = std::make_shared<TReal>(c.a, c.fa, false), b = std::make_shared<TReal>(c.b, c.fb, false);
    const std::string what = std::string(c.a) + " vs " + c.b;
    EXPECT_EQ(a == b, c.order == 0) << what;
    EXPECT_EQ(a != b, c.order != 0) << what;
    EXPECT_EQ(a < b, c.order < 0) << what;
    EXPECT_EQ(a <= b, c.order <= 0) << what;
    EXPECT_EQ(a > b, c.order > 0) << what;
    EXPECT_EQ(a >= b, c.order >= 0) << what;
    // The same answers with the operands swapped.
    EXPECT_EQ(TReal::op_LessThan(b, a), c.order > 0) << what;
    EXPECT_EQ(TReal::op_Equality(b, a), c.order == 0) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Compare,
    ::testing::Values(CmpCase{"2(10)", 3, "10(10)", 3, -1}, CmpCase{"0.25(10)", 3, "0.5(10)", 3, -1}, CmpCase{"-0.25(10)", 3, "-0.5(10)", 3, 1},
                      CmpCase{"-5(10)", 3, "-4(10)", 3, -1}, CmpCase{"-5(10)", 3, "-5(10)", 3, 0}, CmpCase{"0(10)", 3, "-0(10)", 3, 0},
                      CmpCase{"-0(10)", 3, "0.001(10)", 3, -1}, CmpCase{"-0(10)", 3, "-0.001(10)", 3, 1}, CmpCase{"12.50(10)", 3, "12.5(10)", 3, 0},
                      CmpCase{"007(10)", 3, "7(10)", 0, 0}, CmpCase{"1.2345(10)", 4, "1.234(10)", 3, 1},
                      CmpCase{"1.2345#-2(10)", 3, "0.012(10)", 3, 0},  // cut to its own precision first
                      CmpCase{"0.99(10)", 2, "1(10)", 0, -1}, CmpCase{"10(16)", 3, "16(10)", 3, 0}, CmpCase{"1.8(16)", 1, "1.5(10)", 1, 0},
                      CmpCase{"0.1(10)", 1, "0.2(16)", 1, -1}, CmpCase{"0.1(3)", 3, "0.333(10)", 3, 0},  // compared as converted
                      CmpCase{"Z(36)", 0, "35(10)", 0, 0}, CmpCase{"100(16)", 0, "256(10)", 0, 0}, CmpCase{"FF(16)", 0, "256(10)", 0, -1},
                      CmpCase{"12.9(10)", 0, "C(16)", 0, 0},  // cut to the integer first
                      // Short values at long precisions: ordered without converting every place.
                      CmpCase{"1.5(10)", 10000000, "1.8(16)", 10000000, 0}, CmpCase{"1.5(10)", 10000000, "1.9(16)", 10000000, -1},
                      CmpCase{"0.3(6)", 10000000, "0.6(12)", 10000000, 0}, CmpCase{"0.1(3)", 10000000, "0.3(9)", 10000000, -1},
                      CmpCase{"-0.1(3)", 10000000, "-0.3(9)", 10000000, 1}, CmpCase{"2(3)", 10000000, "1.8(16)", 10000000, 1}));

// Mixed radices against the comparison's definition taken literally: each operand cut to its
// own precision, the one of the smaller radix converted, then compared digit by digit. The
// operands are simple fractions written in both radices at many precisions, one unit of the
// last place apart or equal, so that the conversion's two cuts decide as often as the values.
TEST(Compare, MixedRadicesOrderAsConverted) {
    const std::pair<int32_t, int32_t> radices[] = {{2, 10}, {3, 9}, {10, 16}, {6, 12}, {3, 10}, {10, 36}, {7, 14}, {5, 10}, {2, 3}};
    const std::pair<int, int> fractions[] = {{1, 2}, {1, 3}, {2, 3}, {5, 4}, {1, 5}, {7, 6}, {1, 9}, {3, 16}, {1, 49}, {1, 1000}, {12, 1}};
    const int32_t precisions[] = {0, 1, 3, 8, 20, 40};
    const auto in = [](int32_t radix, int n, int d, int32_t fp) {
        return A::opr_div(num(radix, std::to_string(n), fp), num(radix, std::to_string(d), fp), std::make_shared<TReal>());
    };
    for (const auto& [rs, R] : radices)
        for (const auto& [n, d] : fractions)
            for (const int32_t ps : precisions)
                for (const int32_t pl : precisions) {
                    const TRealPtr s = in(rs, n, d, ps), l = in(R, n, d, pl);
                    const TRealPtr unit = num(R, pl == 0 ? "1" : "0." + std::string(static_cast<size_t>(pl - 1), '0') + "1", pl);
                    for (const TRealPtr& b : {l, A::opr_add(l, unit), A::opr_sub(l, unit)}) {
                        auto copy = std::make_shared<TReal>(*s);
                        TReal::normalization(copy);
                        const TRealPtr converted = TReal::cardinal(copy, R);
                        const std::string what = show(s) + " vs " + show(b);
                        EXPECT_EQ(s < b, converted < b) << what;
                        EXPECT_EQ(s == b, converted == b) << what;
                        EXPECT_EQ(b < s, b < converted) << what;
                    }
                }
}

TEST(Compare, DigitLessAndErrorValuesAreZero) {
    auto none = std::make_shared<TReal>(), ten = std::make_shared<TReal>(10);
    EXPECT_TRUE(none == ten);
    EXPECT_TRUE(TReal::err(256) == std::make_shared<TReal>("0(10)"));
    EXPECT_TRUE(none < std::make_shared<TReal>("0.5(10)"));
    EXPECT_TRUE(std::make_shared<TReal>("-3(16)") < none);
}

// No mix of handles falls back to the address comparison of std::shared_ptr.
template <class L, class R>
concept Comparable = requires(L l, R r) {
    l == r;
    l != r;
    l < r;
    l <= r;
    l > r;
    l >= r;
};
static_assert(Comparable<TRealPtr, TRealPtr>);
static_assert(!Comparable<TRealPtr, std::shared_ptr<const TReal>>);
static_assert(!Comparable<std::shared_ptr<const TReal>, TRealPtr>);
template <class L, class R>
concept EqualityOnly = requires(L l, R r) {
    l == r;
};
static_assert(!EqualityOnly<TRealPtr, std::shared_ptr<const TReal>>);
static_assert(!EqualityOnly<std::shared_ptr<const TReal>, TRealPtr>);

// Handles compare by value, never by address: equal values in distinct objects are equal and
// one object is not less than itself.
TEST(Compare, HandlesCompareValues) {
    auto a = std::make_shared<TReal>("5(10)"), b = std::make_shared<TReal>("5(10)");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(a != b);
}

}  // namespace
}  // namespace talvex::test
