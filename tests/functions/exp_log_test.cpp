// The exponential and logarithm families and e.
#include <gtest/gtest.h>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t);

struct Case {
    const char* name;
    Fn f;
    const char* x;  // text with radix
    int32_t fx;
    const char* eps;  // radix-10 text; its precision is its written places
    int32_t fp;
    const char* expected;  // show(), or "err" for err(kErrInvalid)
};

TRealPtr tolerance(const char* text) {
    const std::string t(text);
    const size_t dot = t.find('.');
    return dec(t, dot == std::string::npos ? 0 : static_cast<int32_t>(t.size() - dot - 1));
}

const TRealPtr& twenty() {
    static const TRealPtr n = dec("20", 0);
    return n;
}

const char* const kTight = "0.000000001";  // 10^-(3+6), the sensible tolerance for fp = 3

TEST(ExpLog, Table) {
    const Case cases[] = {
        // Early returns: radix 10 at fp + 6 places, whatever the argument's radix.
        {"exp", TReal::calcExp, "0(16)", 0, kTight, 2, "1(10)/8"},
        {"exp2", TReal::calcExp2, "-0(10)", 0, kTight, 2, "1(10)/8"},
        {"log", TReal::calcLog, "1(16)", 0, kTight, 3, "0(10)/9"},
        {"log2", TReal::calcLog2, "1(10)", 0, kTight, 3, "0(10)/9"},
        // calcExp3 and calcLog3 have none: the result is in the argument's radix.
        {"exp3", TReal::calcExp3, "0(16)", 0, kTight, 2, "1(16)/2"},
        {"log3", TReal::calcLog3, "1(10)", 2, kTight, 3, "0(10)/3"},

        // e^1.5 = 4.4817: the loose tolerance still gives 4.48.
        {"exp", TReal::calcExp, "1.5(10)", 1, "0.001", 2, "4.48(10)/2"},
        {"exp2", TReal::calcExp2, "1.5(10)", 1, kTight, 2, "4.48(10)/2"},
        // e^-1.5 = 0.22313: the series sums e^0.5 and takes its reciprocal.
        {"exp", TReal::calcExp, "-1.5(10)", 1, kTight, 3, "0.223(10)/3"},
        {"exp2", TReal::calcExp2, "-1.5(10)", 1, kTight, 3, "0.223(10)/3"},
        // calcExp3 raises x at x's own precision: at one place 1.5^2 is 2.2, and the sum shows it.
        {"exp3", TReal::calcExp3, "1.5(10)", 1, kTight, 2, "4.42(10)/2"},
        // An argument with more places than the nine the series work at raises the precision.
        {"exp3", TReal::calcExp3, "-1.5(10)", 10, kTight, 3, "0.2231(10)/4"},
        // A radix-16 argument: e^1.5 cut to three decimal places (4.481), then written with three
        // places of radix 16.
        {"exp", TReal::calcExp, "1.8(16)", 1, kTight, 3, "4.7B2(16)/3"},

        // ln 1.2 = 0.1823. r = e / 1.2 is above 2, and the tolerance added to the flipped argument
        // shows at a loose tolerance.
        {"log", TReal::calcLog, "1.2(10)", 1, "0.001", 3, "0.185(10)/3"},
        {"log", TReal::calcLog, "1.2(10)", 1, kTight, 3, "0.182(10)/3"},
        {"log2", TReal::calcLog2, "1.2(10)", 1, kTight, 3, "0.182(10)/3"},
        {"log3", TReal::calcLog3, "1.2(10)", 1, kTight, 3, "0.182(10)/3"},
        // ln 0.01 = -4.60517: the second reduction branch (e^-5 <= 0.01 < e^-4).
        {"log", TReal::calcLog, "0.01(10)", 2, kTight, 3, "-4.605(10)/3"},
        {"log3", TReal::calcLog3, "0.01(10)", 2, kTight, 3, "-4.605(10)/3"},
        {"log2", TReal::calcLog2, "0.5(10)", 2, kTight, 3, "-0.693(10)/3"},
        // ln 26.5 = 3.2771 is 3.46E in radix 16 (3.277 written with three places of radix 16).
        {"log", TReal::calcLog, "1A.8(16)", 1, kTight, 3, "3.46E(16)/3"},
        {"log", TReal::calcLog, "0(10)", 0, kTight, 3, "err"},
        {"log", TReal::calcLog, "-2(10)", 0, kTight, 3, "err"},
        {"log2", TReal::calcLog2, "0(10)", 0, kTight, 3, "err"},
        {"log2", TReal::calcLog2, "-2(10)", 0, kTight, 3, "err"},
        {"log3", TReal::calcLog3, "0(10)", 0, kTight, 3, "err"},
        {"log3", TReal::calcLog3, "-2(10)", 0, kTight, 3, "err"},

        // Mended: a tolerance of zero or below stops no series; the forms that read it refuse.
        {"exp", TReal::calcExp, "1.5(10)", 1, "0", 3, "err"},
        {"exp", TReal::calcExp, "0(10)", 1, "-0.001", 3, "err"},
        {"exp", TReal::calcExp, "1.5(10)", 1, "0.0001", 3, "4.481(10)/3"},
        {"exp2", TReal::calcExp2, "1.5(10)", 1, "-0.001", 3, "err"},
        {"log", TReal::calcLog, "1.2(10)", 1, "0", 3, "err"},
        {"log2", TReal::calcLog2, "1.2(10)", 1, "-1", 3, "err"},
        {"exp3", TReal::calcExp3, "1.5(10)", 9, "0", 3, "4.481(10)/3"},
        {"log3", TReal::calcLog3, "1.2(10)", 1, "-1", 3, "0.182(10)/3"},
        // Mended: an argument below every power of e the working precision holds (10^-20, with
        // more places than the nine the series work at) cuts the reduction's power to zero.
        {"log", TReal::calcLog, "0.00000000000000000001(10)", 25, kTight, 3, "err"},
        // At fp = -6 the series work at no places: 1/e cuts to zero, and no power of it would
        // ever reach x.
        {"log", TReal::calcLog, "28(10)", 0, "0.001", -6, "err"},
        {"log", TReal::calcLog, "0.5(10)", 1, "0.001", -6, "err"},
    };
    for (const Case& c : cases) {
        auto x = std::make_shared<TReal>(c.x, c.fx, false);
        const std::string before = show(x);
        auto r = c.f(x, twenty(), tolerance(c.eps), c.fp);
        const std::string what = std::string(c.name) + "(" + c.x + ") eps " + c.eps;
        EXPECT_EQ(show(x), before) << what;
        if (std::string(c.expected) == "err") {
            EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << what << " gave " << show(r);
            continue;
        }
        EXPECT_EQ(show(r), c.expected) << what;
        EXPECT_TRUE(IsCanonical(*r)) << what;
    }
}

TEST(ExpLog, E) {
    const std::string e50 = "2.71828182845904523536028747135266249775724709369995";
    auto tight = [](int32_t fp) { return TReal::EPSILON(fp + 6, fp + 6); };
    EXPECT_EQ(show(TReal::calcE(twenty(), tight(20), 20)), e50.substr(0, 22) + "(10)/20");
    // Up to 44 places the stored text serves, whatever the tolerance.
    EXPECT_EQ(show(TReal::calcE(twenty(), dec("0.001"), 44)), e50.substr(0, 46) + "(10)/44");
    // From 45 places e is summed, and a loose tolerance shows in its digits.
    EXPECT_EQ(show(TReal::calcE(twenty(), tight(45), 45)), e50.substr(0, 47) + "(10)/45");
    EXPECT_EQ(show(TReal::calcE(twenty(), dec("0.001"), 45)), "2.718055555555555555555555555555555555555555555(10)/45");
    EXPECT_EQ(TReal::calcE(twenty(), dec("0"), 20)->m_ef, TReal::kErrInvalid);
    // Above 50 working places the sum itself: e to 100 places.
    EXPECT_EQ(TReal::str(TReal::calcE(twenty(), tight(100), 100)),
              "2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138217852516642"
              "74(10)");
}

TEST(ExpLog, LogBase) {
    auto tol = TReal::EPSILON(9, 9);
    auto lb = [&](const char* x, const char* y) { return TReal::calcLogBase(dec(x, 0), dec(y, 0), twenty(), tol, 3); };
    // A quotient of two cut logarithms: 3 within a few units of the last place.
    auto three = lb("8", "2");
    EXPECT_EQ(three->m_ef, 0);
    EXPECT_TRUE(TReal::abs(three - dec("3")) <= dec("0.003")) << show(three);
    EXPECT_EQ(lb("8", "1")->m_ef, TReal::kErrInvalid);
    // Mended: an error value of either logarithm is the error, not a zero quotient.
    for (auto [x, y] : {std::pair{"0", "2"}, {"-8", "2"}, {"8", "0"}, {"8", "-2"}})
        EXPECT_EQ(lb(x, y)->m_ef, TReal::kErrInvalid) << x << " base " << y;
    EXPECT_EQ(TReal::calcLogBase(dec("8", 0), dec("2", 0), twenty(), dec("0"), 3)->m_ef, TReal::kErrInvalid);
}

// Arguments whose reduced r lies just below 2 (0.5, where (1/e) * e is cut to just below 1,
// and values just above e^k / 2) take the flipped series from r = 1.875 on; with the plain
// series just below 2 they needed some 1/eps terms and never ended at 30 places or more.
TEST(ExpLog, LogJustBelowTheFlip) {
    const std::string ln_half = "-0.69314718055994530941723212145817656807550013436025";
    for (const int32_t fp : {3, 30, 50}) {
        const TRealPtr eps = TReal::EPSILON(fp + 6, fp + 6);
        const TRealPtr r = TReal::calcLog(dec("0.5"), twenty(), eps, fp);
        ASSERT_EQ(r->m_ef, 0) << fp;
        // Within a few units of the last place of ln 0.5, cut toward zero.
        const TRealPtr d = TReal::abs(r - dec(ln_half.substr(0, static_cast<size_t>(fp) + 3), fp));
        EXPECT_TRUE(d <= TReal::op_Multiply(dec("3", fp), TReal::EPSILON(fp, fp))) << show(r);
    }
    // sqrt(0.5) through the power operator, and ln of a value just above e / 2.
    TReal::setxorcnst(nullptr, nullptr, 0);
    const TRealPtr root = dec("0.50000000000000000000000000000000000000", 40) ^ dec("0.5", 1);
    EXPECT_EQ(root->m_ef, 0);
    EXPECT_TRUE(TReal::abs(root - dec("0.7071067811865475244008443621048490392848", 40)) <= dec("0.0000000000000000000000000000000000000003", 40))
        << show(root);
    const TRealPtr near = TReal::calcLog(dec("1.3591409142295226176801437356763", 31), twenty(), TReal::EPSILON(37, 37), 31);
    EXPECT_EQ(near->m_ef, 0);
    EXPECT_TRUE(TReal::abs(near - dec("0.3068528194400546905827678785418", 31)) <= dec("0.0000000000000000000000000000030", 31)) << show(near);
}

// The series on the whole argument pass a term beyond the digit bound once |x| exceeds
// (kMaxDigits + 10) ln 10; such an argument, however short its text, is refused at once rather
// than after some |x| terms (a negative one too: its sum for |x| comes first).
TEST(ExpLog, WholeArgumentSeriesBeyondTheBound) {
    const TRealPtr eps = TReal::EPSILON(9, 9);
    for (const char* x : {"230258534", "-230258534", "5#4000", "-1#100"})
        for (const Fn f : {&TReal::calcExp2, &TReal::calcExp3}) EXPECT_TRUE(IsErrorValue(f(dec(x, 3), twenty(), eps, 3))) << x;
}

// A sum whose work surely passes the time budget is refused before its first term; the bound
// reads the terms the tolerance asks for, not |x| alone (eps = 10^7 ends the sum at once).
TEST(ExpLog, SeriesBeyondTheWorkBudget) {
    struct Work {
        Fn f;
        const char* x;
        int32_t fp;
        const char* eps;  // nullptr: 10^-(fp+6)
        bool refused;
    };
    const Work cases[] = {
        {&TReal::calcExp2, "3000", 3, nullptr, false},    {&TReal::calcExp2, "1000000", 3, nullptr, true},
        {&TReal::calcExp2, "-1000000", 3, nullptr, true}, {&TReal::calcExp2, "1000000", 3, "10000000", false},
        {&TReal::calcExp3, "300", 3, nullptr, false},     {&TReal::calcExp3, "-30000", 3, nullptr, true},
        {&TReal::calcExp, "0.5", 1000, nullptr, false},   {&TReal::calcExp, "0.5", 1000000, nullptr, true},
    };
    for (const Work& c : cases) {
        const TRealPtr eps = c.eps ? dec(c.eps, 0) : TReal::EPSILON(c.fp + 6, c.fp + 6);
        const TRealPtr r = c.f(dec(c.x, 3), twenty(), eps, c.fp);
        EXPECT_EQ(static_cast<bool>(IsErrorValue(r)), c.refused) << c.x << " at " << c.fp;
    }
}

// The three exponentials and the three logarithms agree, and undo each other, to within a few
// units of the last place at tight tolerances.
TEST(ExpLog, VariantsAgree) {
    const int32_t fp = 30, w = fp + 6;
    auto tol = TReal::EPSILON(w, w);
    auto ulps = dec("0.00000000000000000000000000005", 30);  // 5 units of the 30th place
    for (const char* s : {"0.75", "-0.3", "1.1", "2.5", "-3.7"}) {
        auto x = dec(s, w);
        auto e1 = TReal::calcExp(x, twenty(), tol, fp), e2 = TReal::calcExp2(x, twenty(), tol, fp), e3 = TReal::calcExp3(x, twenty(), tol, fp);
        EXPECT_TRUE(TReal::abs(e1 - e2) <= ulps) << s << ": " << show(e1) << " " << show(e2);
        EXPECT_TRUE(TReal::abs(e1 - e3) <= ulps) << s << ": " << show(e1) << " " << show(e3);
        auto back = TReal::calcLog(e1, twenty(), tol, fp);
        EXPECT_TRUE(TReal::abs(back - x) <= ulps) << s << ": " << show(back);
    }
    for (const char* s : {"0.4", "1.2", "1.9", "0.07"}) {
        auto x = dec(s, w);
        auto l1 = TReal::calcLog(x, twenty(), tol, fp), l2 = TReal::calcLog2(x, twenty(), tol, fp), l3 = TReal::calcLog3(x, twenty(), tol, fp);
        EXPECT_TRUE(TReal::abs(l1 - l2) <= ulps) << s << ": " << show(l1) << " " << show(l2);
        EXPECT_TRUE(TReal::abs(l1 - l3) <= ulps) << s << ": " << show(l1) << " " << show(l3);
    }
}

}  // namespace
}  // namespace talvex::test
