// The trigonometric functions and their inverses: the worked examples, the settled open
// points, and every failure that must reach the caller as an error.
#include <gtest/gtest.h>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);

// n = 100, eps = 10^-20, fp = 20, pi from the stored text: enough for 20 places, give or take
// the cut of every term and of pi (50 units of the last place here).
struct Fine {
    TRealPtr n = dec("100", 0), eps = TReal::EPSILON(20, 20), pi = TReal::PI50(20);
    TRealPtr operator()(Fn f, const TRealPtr& x) const { return f(x, n, eps, 20, pi); }
};

// |r - v| within `ulps` units of the 20th place.
::testing::AssertionResult near(const TRealPtr& r, const char* v, int ulps = 50) {
    if (r->m_ef != 0) return ::testing::AssertionFailure() << "error value " << r->m_ef;
    const TRealPtr d = TReal::abs(TReal::cardinal(r, 10) - num(10, v, 30));
    if (d <= dec(std::to_string(ulps), 0) * TReal::EPSILON(20, 20)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(r) << " is not near " << v;
}

TEST(Trig, ShortSeriesTakeTheirTerms) {
    // x = 0.5, eps = 10^-6, fp = 4, pi = 3.1416: each term cut to 4 places.
    const TRealPtr x = dec("0.5", 1), e = dec("0.000001", 6), pi = dec("3.1416", 4);
    struct Row {
        Fn f;
        const char* n;
        const char* expected;
    } rows[] = {
        {TReal::calcSin, "0", "0.5(10)/4"},                                       // the single term X
        {TReal::calcSin, "1", "0.4792(10)/4"}, {TReal::calcCos, "0", "0(10)/4"},  // the cosine takes one term fewer: none
        {TReal::calcCos, "1", "1(10)/4"},      {TReal::calcCos, "2", "0.875(10)/4"},
    };
    for (const Row& r : rows) EXPECT_EQ(show(r.f(x, dec(r.n, 0), e, 4, pi)), r.expected) << r.n;
}

TEST(Trig, Values) {
    const Fine f;
    EXPECT_EQ(show(f(TReal::calcSin, dec("0", 0))), "0(10)/20");
    EXPECT_EQ(show(f(TReal::calcCos, dec("0", 0))), "1(10)/20");
    // 5.5 reaches the series as pi - 5.5, about -2.358.
    EXPECT_TRUE(near(f(TReal::calcSin, dec("5.5", 1)), "-0.7055403255703919062319192"));
    EXPECT_TRUE(near(f(TReal::calcCos, dec("-4", 0)), "-0.6536436208636119146391682"));
    EXPECT_TRUE(near(f(TReal::calcTan, dec("1", 0)), "1.557407724654902230506975"));
    EXPECT_TRUE(near(f(TReal::calcTan, dec("-2", 0)), "2.185039863261518991643306"));
    EXPECT_TRUE(near(f(TReal::calcCot, dec("1", 0)), "0.64209261593433070300642"));
    EXPECT_TRUE(near(f(TReal::calcSec, dec("1", 0)), "1.850815717680925617911753"));
    EXPECT_TRUE(near(f(TReal::calcCsc, dec("1", 0)), "1.188395105778121216261599"));
    // 0.8 is taken as pi/2 - arcsin 0.6.
    EXPECT_TRUE(near(f(TReal::calcAsin, dec("0.8", 20)), "0.9272952180016122324285125"));
    EXPECT_TRUE(near(f(TReal::calcAsin, dec("-0.3", 20)), "-0.304692654015397507972003"));
    EXPECT_TRUE(near(f(TReal::calcAcos, dec("0.3", 20)), "1.266103672779499111259319"));
    // 3 is taken as pi/2 - arctan(1/3), 1 as pi/4 + arctan 0.
    EXPECT_TRUE(near(f(TReal::calcAtan, dec("3", 0)), "1.249045772398254425829917"));
    EXPECT_EQ(show(f(TReal::calcAtan, dec("1", 0))), "0.78539816339744830961(10)/20");
    EXPECT_TRUE(near(f(TReal::calcAtan, dec("-0.2", 20)), "-0.1973955598498807583700498"));
    EXPECT_TRUE(near(f(TReal::calcAcsc, dec("2", 0)), "0.5235987755982988730771072"));
    EXPECT_TRUE(near(f(TReal::calcAsec, dec("2", 0)), "1.047197551196597746154214"));
    EXPECT_TRUE(near(f(TReal::calcAcot, dec("2", 0)), "0.4636476090008061162142562"));
}

TEST(Trig, ArgumentPrecisionCutsThePowers) {
    // x carries one place: its powers are cut to one place, so arcsin 0.3 is its first term.
    const Fine f;
    EXPECT_EQ(show(f(TReal::calcAsin, dec("0.3", 1))), "0.3(10)/20");
}

TEST(Trig, ArcsineAtOneIsHalfPiInRadix10) {
    const Fine f;
    EXPECT_EQ(show(f(TReal::calcAsin, num("1(16)"))), "1.57079632679489661923(10)/20");
    EXPECT_EQ(show(f(TReal::calcAsin, num("-1(16)"))), "-1.57079632679489661923(10)/20");
    EXPECT_EQ(f(TReal::calcAsin, dec("1.5", 1))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(f(TReal::calcAcos, dec("-1.5", 1))->m_ef, TReal::kErrInvalid);
}

TEST(Trig, ResultsInTheRadixOfX) {
    const Fine f;
    const TRealPtr r = f(TReal::calcSin, num(16, "0.8", 20));
    EXPECT_EQ(r->m_n, 16);
    EXPECT_TRUE(near(r, "0.4794255386042030002732879"));
    EXPECT_EQ(f(TReal::calcAtan, num(2, "0.1", 20))->m_n, 2);
}

TEST(Trig, PrecisionIsTheLargestOfFpXAndPi) {
    const TRealPtr n = dec("100", 0), e = TReal::EPSILON(20, 20);
    EXPECT_EQ(TReal::calcSin(dec("0.5", 1), n, e, 20, TReal::PI50(50))->m_fp, 50);
    EXPECT_EQ(TReal::calcAtan(dec("0.5", 30), n, e, 20, TReal::PI50(20))->m_fp, 30);
    EXPECT_EQ(TReal::calcCos(dec("0.5", 1), n, e, 20, TReal::PI50(10))->m_fp, 20);
}

TEST(Trig, Atan2Quadrants) {
    const TRealPtr n = dec("100", 0), e = TReal::EPSILON(20, 20), pi = TReal::PI50(20);
    auto at = [&](const char* x, const char* y) { return TReal::calcAtan2(dec(x, 0), dec(y, 0), n, e, 20, pi); };
    EXPECT_EQ(show(at("1", "1")), "0.78539816339744830961(10)/20");
    EXPECT_TRUE(near(at("-1", "-1"), "-2.356194490192344928846983"));
    EXPECT_EQ(show(at("-1", "0")), "3.14159265358979323846(10)/20");
    // On the vertical axis: pi/2 above, -pi/2 below, 0 at the origin.
    EXPECT_EQ(show(at("0", "1")), "1.57079632679489661923(10)/20");
    EXPECT_EQ(show(at("0", "-3")), "-1.57079632679489661923(10)/20");
    EXPECT_EQ(show(at("0", "0")), "0(10)/20");
    EXPECT_EQ(TReal::calcAtan2(num(16, "0", 0), dec("1", 0), n, e, 20, pi)->m_n, 16);
}

TEST(Trig, ArccotangentOfZeroIsHalfPi) {
    const Fine f;
    EXPECT_EQ(show(f(TReal::calcAcot, dec("0", 0))), "1.57079632679489661923(10)/20");
    EXPECT_EQ(f(TReal::calcAcsc, dec("0", 0))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(f(TReal::calcAsec, dec("0", 0))->m_ef, TReal::kErrInvalid);
}

// Every failure inside reaches the caller as err(1), never as a zero.
TEST(Trig, InnerFailuresAreErrors) {
    const Fine f;
    const TRealPtr none = dec("0", 0), e = f.eps, pi = f.pi;
    EXPECT_EQ(f(TReal::calcCsc, dec("0", 0))->m_ef, TReal::kErrInvalid);  // sine 0
    EXPECT_EQ(f(TReal::calcCot, dec("0", 0))->m_ef, TReal::kErrInvalid);  // tangent 0
    // A cosine of no terms is 0: the secant and the tangent divide by it.
    EXPECT_EQ(TReal::calcSec(dec("1", 0), none, e, 20, pi)->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::calcTan(dec("1", 0), none, e, 20, pi)->m_ef, TReal::kErrInvalid);
    // 1/x beyond 1 for the inverse reciprocals.
    EXPECT_EQ(f(TReal::calcAcsc, dec("0.5", 1))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(f(TReal::calcAsec, dec("-0.5", 1))->m_ef, TReal::kErrInvalid);
    // y / x where x is nonzero but zero once in radix 10 at its precision.
    EXPECT_EQ(TReal::calcAtan2(num(16, "0.1", 1), dec("1", 0), f.n, e, 20, pi)->m_ef, TReal::kErrInvalid);
    // A root of 2 the power operator refuses (no tolerance can stop its series).
    TReal::setxorcnst(nullptr, dec("0", 0), 0);
    EXPECT_EQ(f(TReal::calcAtan, dec("0.5", 20))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(f(TReal::calcAsin, dec("0.5", 20))->m_ef, TReal::kErrInvalid);
    TReal::setxorcnst(nullptr, nullptr, 0);
    // At a precision past the digit bound a term with no end (0.5^3 / 6) is refused, and so is
    // pi's mean iteration, whose working precision would pass 2^31 - 1.
    EXPECT_TRUE(IsErrorValue(TReal::calcSin(dec("0.5", 1), f.n, e, INT32_MAX, pi)));
    EXPECT_TRUE(IsErrorValue(TReal::calcCos(dec("0.5", 1), f.n, e, INT32_MAX, pi)));
    EXPECT_TRUE(IsErrorValue(TReal::calcAsin(dec("0.5", 1), f.n, e, INT32_MAX, pi)));
    EXPECT_TRUE(IsErrorValue(TReal::calcPI(INT32_MAX)));
}

TEST(Trig, PiMustBePositive) {
    const TRealPtr n = dec("10", 0), e = dec("0.001", 3), x = dec("0.5", 1);
    const Fn fns[] = {TReal::calcSin,  TReal::calcCos,  TReal::calcTan,  TReal::calcCsc,  TReal::calcSec,  TReal::calcCot,
                      TReal::calcAsin, TReal::calcAcos, TReal::calcAtan, TReal::calcAcsc, TReal::calcAsec, TReal::calcAcot};
    for (const char* pi : {"0", "-3.14"}) {
        for (Fn fn : fns) EXPECT_EQ(fn(x, n, e, 3, dec(pi, 2))->m_ef, TReal::kErrInvalid) << pi;
        EXPECT_EQ(TReal::calcAcot(dec("0", 0), n, e, 3, dec(pi, 2))->m_ef, TReal::kErrInvalid);
        EXPECT_EQ(TReal::calcAtan2(x, x, n, e, 3, dec(pi, 2))->m_ef, TReal::kErrInvalid);
        EXPECT_EQ(TReal::calcAtan2(dec("0", 0), x, n, e, 3, dec(pi, 2))->m_ef, TReal::kErrInvalid);
    }
}

// At fp 1 the root of 2 is cut to 1, and the arctangent's reductions once sent most
// arguments between 0 and 6 round for ever; at fp 2 and 3 arguments near 2.4 did.
TEST(Trig, LowPrecisionReductionsEnd) {
    const TRealPtr n = dec("30", 0);
    for (int32_t fp = 1; fp <= 3; ++fp)
        for (const char* x : {"0.5", "1", "2.4", "2.41", "3", "5.9"}) {
            const TRealPtr a = TReal::calcAtan(dec(x, 2), n, TReal::EPSILON(fp, fp), fp, TReal::PI50(fp));
            EXPECT_EQ(a->m_ef, 0) << x << " fp " << fp;
            EXPECT_LT(TReal::abs(a - dec("0.8", 1)), dec("0.8", 1)) << x << " fp " << fp << " " << show(a);
        }
    for (const char* x : {"0.71", "0.75", "0.9", "0.99"}) {
        const TRealPtr a = TReal::calcAsin(dec(x, 2), n, dec("0.1", 1), 1, TReal::PI50(1));
        EXPECT_EQ(a->m_ef, 0) << x;
    }
}

// With no tolerance a series runs to its last index n, but once its terms are cut to zero for
// good the rest adds nothing: n = 10^9 ends at once, with the record a short n gives. The
// arguments have more places than fp, so the terms carry x's precision.
TEST(Trig, NoToleranceEndsOnTermsCutToZero) {
    const TRealPtr zero = dec("0", 0), pi = TReal::PI50(30);
    for (const Fn f : {&TReal::calcSin, &TReal::calcCos, &TReal::calcAsin, &TReal::calcAtan, &TReal::calcAcos})
        for (const char* x : {"0.3", "-0.9", "0.05"}) {
            const TRealPtr a = dec(x, 25);
            EXPECT_EQ(show(f(a, dec("1000000000", 0), zero, 12, pi)), show(f(a, dec("400", 0), zero, 12, pi))) << x;
        }
}

}  // namespace
}  // namespace talvex::test
