// The two forms: the angle normalisation, the conversions between them, the measures, and
// parts that were never given.
#include <gtest/gtest.h>

#include "tests/complex/cx.h"

namespace talvex::test {
namespace {

// The polar constructor brings the angle into [-pi, pi] with pi at the modulus' precision
// (3.141 at three places, so 2pi is 6.282); pi itself and -pi stay.
TEST(ComplexForms, AngleNormalisation) {
    struct Case {
        const char* angle;
        const char* expected;
    };
    for (const Case& k :
         {Case{"7", "0.718(10)"}, Case{"-7", "-0.718(10)"}, Case{"4", "-2.282(10)"}, Case{"-4", "2.282(10)"}, Case{"3.141", "3.141(10)"},
          Case{"-3.141", "-3.141(10)"}, Case{"3.142", "-3.14(10)"}, Case{"0", "0(10)"}, Case{"12.566", "0.002(10)"}}) {
        auto z = cx("1", k.angle, 3, true);
        EXPECT_TRUE(z->mc_phasor);
        EXPECT_EQ(TReal::str(z->mc_im), k.expected) << k.angle;
        EXPECT_EQ(TReal::str(z), "1(10)");
    }
    // The precision of pi is the modulus', not the angle's.
    auto z = std::make_shared<TCplx>(dec("1", 1), dec("7", 3), true);
    EXPECT_EQ(TReal::str(z->mc_im), "0.8(10)");

    // setTheta reads the pair as it is stored and keeps the modulus, sign included.
    auto w = cx("-2", "7");
    const auto old = w->mc_im;
    TCplx::setTheta(w);
    EXPECT_EQ(text(w), "-2(10) at angle 0.718(10)");
    EXPECT_EQ(TReal::str(old), "7(10)");
}

TEST(ComplexForms, ToPhasorAndBack) {
    auto z = cx("3", "4", 6);
    auto p = TCplx::ToPhasor(z);
    EXPECT_EQ(text(p), "5(10) at angle 0.927295(10)");
    EXPECT_EQ(text(z), "3(10) + 4(10)i");
    auto back = TCplx::ToOrthogonal(p);
    EXPECT_FALSE(back->mc_phasor);
    EXPECT_TRUE(near(back, 3, 5e-5));
    EXPECT_TRUE(near(back->mc_im, 4, 5e-5));

    EXPECT_EQ(TReal::str(TCplx::ToPhasor(cx("3", "4", 50))), "5(10)");

    // A value already in the form asked for comes back as a copy.
    auto same = TCplx::ToPhasor(p);
    EXPECT_NE(same.get(), p.get());
    EXPECT_EQ(same->mc_im.get(), p->mc_im.get());
    EXPECT_EQ(TCplx::ToOrthogonal(z)->mc_im.get(), z->mc_im.get());
}

// The angles on the axes, including those of a zero real part.
TEST(ComplexForms, AnglesOnTheAxes) {
    struct Case {
        const char *re, *im, *expected;
    };
    for (const Case& k : {Case{"-1", "0", "1(10) at angle 3.141(10)"}, Case{"0", "1", "1(10) at angle 1.57(10)"},
                          Case{"0", "-2", "at angle -1.57(10)"}, Case{"0", "0", "0(10) at angle 0(10)"}, Case{"2", "0", "at angle 0(10)"}}) {
        const std::string got = text(TCplx::ToPhasor(cx(k.re, k.im)));
        EXPECT_NE(got.find(k.expected), std::string::npos) << k.re << " " << k.im << ": " << got;
    }
}

TEST(ComplexForms, SetPhasorThenToOrthogonal) {
    auto z = cx("3", "4", 6);
    TCplx::setPhasor(z, true);
    auto r = TCplx::ToOrthogonal(z);
    EXPECT_TRUE(near(r, 3 * std::cos(4.0), 1e-5));
    EXPECT_TRUE(near(r->mc_im, 3 * std::sin(4.0), 1e-5));
}

// abs and theta of a polar value are the objects held in it; sqabs is always new.
TEST(ComplexForms, Measures) {
    auto p = cx("-2", "0", 3, true);
    EXPECT_EQ(TReal::str(p), "-2(10)");
    const TRealPtr a = TCplx::abs(p);
    EXPECT_EQ(a.get(), static_cast<TReal*>(p.get()));
    EXPECT_EQ(TReal::str(a), "-2(10)");
    const TRealPtr none;
    EXPECT_EQ(TCplx::theta(p, none, none, 3, none).get(), p->mc_im.get());
    const TRealPtr s = TCplx::sqabs(p);
    EXPECT_EQ(TReal::str(s), "4(10)");
    EXPECT_NE(s.get(), static_cast<TReal*>(p.get()));

    auto z = cx("3", "4");
    EXPECT_EQ(TReal::str(TCplx::sqabs(z)), "25(10)");
    EXPECT_TRUE(near(TCplx::abs(z), 5, 0.011));
    auto t = TCplx::theta(z, dec("20"), dec("0.001"), 3, TReal::PI50(3));
    EXPECT_TRUE(near(t, 0.927, 0.002));
}

// A part never given counts as the zero of the other part's radix and precision, and its
// marker never reaches a result.
TEST(ComplexForms, UnsetPartsCountAsZero) {
    auto c = std::make_shared<TCplx>();
    TCplx::opr_eql(c, dec("5", 1));
    auto p = TCplx::ToPhasor(c);
    EXPECT_TRUE(near(p, 5, 0.11));
    EXPECT_EQ(TReal::str(p->mc_im), "0(10)");
    EXPECT_EQ(p->m_ef, 0);
    EXPECT_EQ(p->mc_im->m_ef, 0);
    EXPECT_EQ(TReal::str(TCplx::sqabs(c)), "25(10)");
    EXPECT_EQ(text(c + cx("1", "1", 0)), "6(10) + 1(10)i");
    EXPECT_EQ(text(c * cx("3", "4", 0)), "15(10) + 20(10)i");
    EXPECT_EQ(text(-c), "-5(10) - 0(10)i");
    EXPECT_EQ((-c)->mc_im->m_fp, 1);
    EXPECT_EQ(text(TCplx::calcLog(c, dec("20"), dec("0.001"), 3)).find(" + 0(10)i") != std::string::npos, true);

    // Both parts unset: zeros of radix 10.
    auto d = std::make_shared<TCplx>();
    auto s = d + d;
    EXPECT_EQ(text(s), "0(10) + 0(10)i");
    EXPECT_EQ(s->m_ef + s->mc_im->m_ef, 0);
    EXPECT_EQ(text(-d), "-0(10) - 0(10)i");
    EXPECT_EQ(text(TCplx::ToPhasor(d)), "0(10) at angle 0(10)");

    // An unset angle of a value marked polar.
    auto q = std::make_shared<TCplx>();
    TCplx::opr_eql(q, dec("2", 3));
    TCplx::setPhasor(q, true);
    EXPECT_EQ(text(TCplx::ToOrthogonal(q)), "2(10) + 0(10)i");
    TCplx::setTheta(q);
    EXPECT_EQ(text(q), "2(10) at angle 0(10)");
}

}  // namespace
}  // namespace talvex::test
