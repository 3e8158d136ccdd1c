// The complex power and logarithm.
#include <gtest/gtest.h>

#include "tests/complex/cx.h"

namespace talvex::test {
namespace {

TEST(ComplexPower, Examples) {
    auto sq = cx("1", "1", 6) ^ dec("2", 6);
    EXPECT_FALSE(sq->mc_phasor);
    EXPECT_TRUE(near(sq, 0, 1e-4));
    EXPECT_TRUE(near(sq->mc_im, 2, 1e-4));

    auto root = cx("-1", "0", 6) ^ dec("0.5", 6);
    EXPECT_TRUE(near(root, 0, 1e-4));
    EXPECT_TRUE(near(root->mc_im, 1, 1e-4));

    // A complex exponent: (1 + i)^(0.5 + 0.5i).
    auto w = cx("1", "1", 8) ^ cx("0.5", "0.5", 8);
    EXPECT_TRUE(near(w, 0.677772, 1e-5));
    EXPECT_TRUE(near(w->mc_im, 0.430602, 1e-5));

    // A polar base gives a polar result: modulus squared, angle doubled.
    auto p = cx("2", "0.5", 6, true) ^ dec("2", 6);
    EXPECT_TRUE(p->mc_phasor);
    EXPECT_TRUE(near(p, 4, 1e-4));
    EXPECT_TRUE(near(p->mc_im, 1, 1e-4));

    // A zero base gives zero.
    auto z = cx("0", "0", 6) ^ cx("2", "1", 6);
    EXPECT_TRUE(z == cx("0", "0"));
}

TEST(ComplexLog, Examples) {
    auto n = dec("20"), eps = dec("0.0000001", 7);
    auto l = TCplx::calcLog(cx("-1", "0", 6), n, eps, 6);
    EXPECT_FALSE(l->mc_phasor);
    EXPECT_EQ(TReal::str(l), "0(10)");
    EXPECT_EQ(TReal::str(l->mc_im), "3.141592(10)");

    // A polar value: the result is rectangular and shares the angle.
    auto p = cx("1", "0.75", 6, true);
    auto lp = TCplx::calcLog(p, n, eps, 6);
    EXPECT_FALSE(lp->mc_phasor);
    EXPECT_EQ(lp->mc_im.get(), p->mc_im.get());
    EXPECT_EQ(TReal::str(lp), "0(10)");

    auto g = TCplx::calcLog(cx("1", "2", 8), n, dec("0.000000001", 9), 8);
    EXPECT_TRUE(near(g, 0.80471896, 1e-6));
    EXPECT_TRUE(near(g->mc_im, 1.10714872, 1e-6));

    // A zero modulus: the real logarithm's error value is the real part.
    auto zero = TCplx::calcLog(cx("0", "0"), n, eps, 3);
    EXPECT_EQ(zero->m_ef, TReal::kErrInvalid);
}

}  // namespace
}  // namespace talvex::test
