// Bernoulli numbers: the small ones, the index rule, the tolerance and the bad arguments.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

TRealPtr bern(const std::string& x, const std::string& eps, int32_t fp) { return TReal::Bernoulli(num(x), num(eps), fp); }

struct Case {
    const char* x;
    const char* eps;
    int32_t fp;
    const char* expected;  // show() of the result, or "err"
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const Case& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.x << " with eps " << c.eps << " at " << c.fp;
}

class BernoulliTable : public ::testing::TestWithParam<Case> {};

TEST_P(BernoulliTable, Values) {
    const Case& c = GetParam();
    const TRealPtr r = bern(c.x, c.eps, c.fp);
    if (std::string(c.expected) == "err") {
        EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << c.x;
        EXPECT_EQ(show(r), "0(10)/0");
        return;
    }
    EXPECT_EQ(r->m_ef, 0) << c.x;
    EXPECT_EQ(show(r), c.expected) << c.x << " eps " << c.eps;
    EXPECT_TRUE(IsCanonical(*r));
}

INSTANTIATE_TEST_SUITE_P(
    Small, BernoulliTable,
    ::testing::Values(
        // 1/6, -1/30, 1/42, -1/30, 5/66, -691/2730, each cut to the precision.
        Case{"2(10)", "0.0000000001(10)", 10, "0.1666666666(10)/10"}, Case{"4(10)", "0.0000000001(10)", 10, "-0.0333333333(10)/10"},
        Case{"6(10)", "0.0000000001(10)", 10, "0.0238095238(10)/10"}, Case{"8(10)", "0.0000000001(10)", 10, "-0.0333333333(10)/10"},
        Case{"10(10)", "0.0000000001(10)", 10, "0.0757575757(10)/10"}, Case{"12(10)", "0.0000000001(10)", 10, "-0.2531135531(10)/10"},
        // The largest even index not above x.
        Case{"7(10)", "0.0000000001(10)", 10, "0.0238095238(10)/10"}, Case{"6.5(10)", "0.0000000001(10)", 10, "0.0238095238(10)/10"},
        Case{"13.99(10)", "0.0000000001(10)", 10, "-0.2531135531(10)/10"}, Case{"23(10)", "0.001(10)", 3, "6192.123(10)/3"},
        // B_0 = 1 below 2; no index below 0.
        Case{"1(10)", "0.001(10)", 3, "1(10)/3"}, Case{"1.99(10)", "0.001(10)", 3, "1(10)/3"}, Case{"0(10)", "0.001(10)", 3, "1(10)/3"},
        Case{"-0(10)", "0.001(10)", 3, "1(10)/3"}, Case{"0.5(10)", "0.001(10)", 3, "1(10)/3"}, Case{"-1(10)", "0.001(10)", 3, "err"},
        Case{"-0.5(10)", "0.001(10)", 3, "err"},
        // The result takes the radix of x; the tolerance's radix does not matter.
        Case{"C(16)", "0.001(10)", 3, "-0.40C(16)/3"}, Case{"1(16)", "0.001(10)", 3, "1(16)/3"}, Case{"12(10)", "0.8(16)", 3, "-0.253(10)/3"},
        // A tolerance that its own precision cuts to zero in radix 10 (1/256 at two places).
        Case{"12(10)", "0.01(16)", 3, "err"},
        // 1/eps only bounds the reduction: a negative or loose tolerance gives the same value, a
        // zero one is a division by zero.
        Case{"12(10)", "-0.001(10)", 3, "-0.253(10)/3"}, Case{"12(10)", "5(10)", 3, "-0.253(10)/3"}, Case{"12(10)", "0(10)", 3, "err"},
        // Precision 0: integer part only, with the sign of the quotient.
        Case{"12(10)", "1(10)", 0, "-0(10)/0"}, Case{"14(10)", "1(10)", 0, "1(10)/0"}));

TEST(Bernoulli, ZeroToleranceBelowTwoStillGivesOne) {
    // Below 2 there is no reduction, so no bound is formed.
    EXPECT_EQ(show(bern("1(10)", "0(10)", 4)), "1(10)/4");
}

TEST(Bernoulli, UnreadableArguments) {
    auto bad = std::make_shared<TReal>(10, "5", 3);
    bad->m_nf[0] = 12;  // a digit outside radix 10
    EXPECT_EQ(TReal::Bernoulli(bad, dec("0.001"), 3)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::Bernoulli(dec("4"), bad, 3)->m_ef, TReal::kErrInvalid);
    // Indices whose table of tangent numbers would pass the digit bound, refused at once.
    EXPECT_EQ(TReal::Bernoulli(dec("1#12", 0), dec("0.001"), 3)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::Bernoulli(dec("8000", 0), dec("0.001"), 3)->m_ef, TReal::kErrInvalid);
}

TEST(Bernoulli, ArgumentsUnchangedAndResultFresh) {
    const TRealPtr x = num("C(16)"), eps = dec("0.001");
    const std::string before = show(x) + show(eps);
    const TRealPtr r = TReal::Bernoulli(x, eps, 3);
    EXPECT_EQ(show(x) + show(eps), before);
    EXPECT_NE(r.get(), x.get());
    const TRealPtr one = TReal::Bernoulli(dec("1"), eps, 3);
    EXPECT_NE(one.get(), eps.get());
}

// Threads asking for different indices at once, so that the shared table grows under them,
// give the digits a lone caller gets.
TEST(Bernoulli, ConcurrentCallers) {
    const std::vector<int> index{40, 120, 60, 200, 80, 160, 100, 180};
    std::vector<std::string> alone(index.size()), together(index.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < index.size(); ++i)
        threads.emplace_back([&, i] { together[i] = show(TReal::Bernoulli(dec(std::to_string(index[i]), 0), dec("0.00001", 5), 5)); });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < index.size(); ++i) alone[i] = show(TReal::Bernoulli(dec(std::to_string(index[i]), 0), dec("0.00001", 5), 5));
    EXPECT_EQ(together, alone);
}

}  // namespace
}  // namespace talvex::test
