// A real step refused inside a complex operation reaches the caller as the error value, never as
// the zero that value holds: a product or sum beyond the digit bound, a quotient that does not
// end within it, a series that cannot be formed, a power with no real result.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/complex/cx.h"

namespace talvex::test {
namespace {

// 5 * 10^-(2^31 - 1) at precision 2^31 - 1: one digit, but every result that keeps it needs
// 2^31 - 1 places, beyond the digit bound.
TRealPtr far_below() {
    auto x = dec("1", 0);
    x->m_nf = {5};
    x->m_p = INT32_MAX;
    x->m_fp = INT32_MAX;
    TReal::normalization(x);
    return x;
}

// At the digit bound itself pi and the tolerances of the series are refused.
constexpr int32_t kAtBound = static_cast<int32_t>(TReal::kMaxDigits);

TCplxPtr polar_at(int32_t fp) {
    auto z = cx("1", "1", fp);
    TCplx::setPhasor(z, true);
    return z;
}

::testing::AssertionResult IsRefused(const TCplxPtr& z, int32_t code, bool polar) {
    if (!IsErrorValue(z, code) || !IsErrorValue(z->mc_im, code))
        return ::testing::AssertionFailure() << text(z) << " codes " << z->m_ef << ", " << z->mc_im->m_ef;
    if (z->mc_phasor != polar) return ::testing::AssertionFailure() << "the form is " << (z->mc_phasor ? "polar" : "rectangular");
    return ::testing::AssertionSuccess();
}

TEST(ComplexRefusal, EveryOperationEndsWithTheRefusedStep) {
    const auto tiny = std::make_shared<TCplx>(far_below(), dec("0", 0));
    const auto one = cx("1", "0", 0);
    const auto n = dec("20"), eps = dec("0.001");
    struct Row {
        const char* what;
        std::function<TCplxPtr()> call;
        int32_t code;
        bool polar;
    };
    const Row rows[] = {
        {"product beyond the bound", [&] { return tiny * one; }, TReal::kErrInvalid, false},
        {"product, polar left operand", [&] { return cx("1", "0", 0, true) * tiny; }, TReal::kErrInvalid, true},
        {"sum beyond the bound", [&] { return tiny + one; }, TReal::kErrInvalid, false},
        {"difference with a real operand", [&] { return tiny - dec("1", 0); }, TReal::kErrInvalid, false},
        {"quotient that does not end", [&] { return cx("1", "1", INT32_MAX) / cx("3", "0", INT32_MAX); }, TReal::kErrInvalid, false},
        {"quotient by a real", [&] { return cx("1", "1", INT32_MAX) / dec("3", INT32_MAX); }, TReal::kErrInvalid, false},
        {"integer power beyond the bound", [&] { return cx("1", "1") ^ dec("999999999", 0); }, TReal::kErrInvalid, false},
        {"complex exponent beyond the bound", [&] { return cx("1", "1") ^ cx("999999999", "0", 0); }, TReal::kErrInvalid, false},
        // EPSILON(0, 0) is zero, and the exponential refuses a tolerance of zero.
        {"power at precision 0", [&] { return cx("1", "1", 0) ^ dec("2", 0); }, TReal::kErrInvalid, false},
        {"negative modulus, fractional exponent", [&] { return cx("-2", "0", 3, true) ^ dec("0.5"); }, TReal::kErrNoRealResult, true},
        {"negative modulus, complex exponent", [&] { return cx("-2", "0", 3, true) ^ cx("1", "1"); }, TReal::kErrInvalid, true},
        {"ToOrthogonal", [&] { return TCplx::ToOrthogonal(polar_at(kAtBound)); }, TReal::kErrInvalid, false},
        {"ToPhasor", [&] { return TCplx::ToPhasor(cx("1", "1", kAtBound)); }, TReal::kErrInvalid, true},
        {"ToPhasor beyond the bound", [&] { return TCplx::ToPhasor(tiny); }, TReal::kErrInvalid, true},
        {"negation of a polar value", [&] { return -polar_at(kAtBound); }, TReal::kErrInvalid, true},
        {"polar constructor", [&] { return cx("1", "1", kAtBound, true); }, TReal::kErrInvalid, true},
        {"setTheta",
         [&] {
             auto z = cx("1", "1", kAtBound);
             TCplx::setTheta(z);
             return z;
         },
         TReal::kErrInvalid, true},
        {"logarithm whose conversion is refused", [&] { return TCplx::calcLog(cx("1", "1", kAtBound), n, eps, 3); }, TReal::kErrInvalid, false},
    };
    for (const Row& row : rows) EXPECT_TRUE(IsRefused(row.call(), row.code, row.polar)) << row.what;

    // The real results and the orderings, with an imaginary part edited into a state no routine
    // can read (a digit out of range): the error value, and no order at all.
    auto odd = cx("1", "1");
    odd->mc_im = dec("1");
    odd->mc_im->m_nf = {12};
    EXPECT_TRUE(IsErrorValue(TCplx::sqabs(odd)));
    EXPECT_TRUE(IsErrorValue(TCplx::abs(odd)));
    EXPECT_TRUE(IsErrorValue(TCplx::abs(cx("1", "1", kAtBound))));
    EXPECT_TRUE(IsRefused(odd * one, TReal::kErrInvalid, false));
    EXPECT_FALSE(odd < one);
    EXPECT_FALSE(odd <= one);
    EXPECT_FALSE(one > odd);
    EXPECT_FALSE(one >= odd);

    // The logarithm of zero: the real logarithm's refusal is the real part itself.
    EXPECT_TRUE(IsErrorValue(TCplx::calcLog(cx("0", "0"), n, eps, 3)));
}

// Where a step's refusal drops out of the result, the result stands: a refused logarithm
// multiplied by a zero imaginary exponent, or taken of a zero base.
TEST(ComplexRefusal, RefusalsThatDoNotCount) {
    auto sq = cx("-2", "0", 3, true) ^ dec("2");
    EXPECT_EQ(text(sq), "4(10) at angle 0(10)");
    auto sqc = cx("-2", "0", 3, true) ^ cx("2", "0");
    EXPECT_EQ(text(sqc), "4(10) at angle 0(10)");
    auto zero = cx("0", "0", 6) ^ cx("2", "1", 6);
    EXPECT_EQ(zero->m_ef + zero->mc_im->m_ef, 0);
    EXPECT_TRUE(zero == cx("0", "0"));
    // The ordinary results next to the refused ones above.
    EXPECT_EQ(text(cx("1", "1") * cx("3", "0", 0)), "3(10) + 3(10)i");
    EXPECT_EQ(text(cx("1", "1", 6) / cx("3", "0", 6)), "0.333333(10) + 0.333333(10)i");
    auto p = cx("1", "1", 6) ^ dec("2", 0);
    EXPECT_TRUE(near(p, 0, 1e-4));
    EXPECT_TRUE(near(p->mc_im, 2, 1e-4));
}

}  // namespace
}  // namespace talvex::test
