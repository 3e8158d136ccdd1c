// Comparison by value across signs, zeros, precisions and radices.
#include <gtest/gtest.h>

#include <ostream>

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
                      CmpCase{"Z(36)", 0, "35(10)", 0, 0}));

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
