// The general power operator, the rational power and the power settings.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// Every test leaves the settings at their defaults, whatever it set.
class Power : public ::testing::Test {
protected:
    void SetUp() override { TReal::setxorcnst(nullptr, nullptr, 0); }
    void TearDown() override { TReal::setxorcnst(nullptr, nullptr, 0); }
};

struct Case {
    const char* x;  // text with radix
    int32_t fx;
    const char* y;
    int32_t fy;
    const char* expected;  // show(), or "err1" / "err256"
};

void expect(const TRealPtr& r, const std::string& expected, const std::string& what) {
    if (expected == "err1" || expected == "err256") {
        EXPECT_EQ(r->m_ef, expected == "err1" ? TReal::kErrInvalid : TReal::kErrNoRealResult) << what << " gave " << show(r);
        return;
    }
    EXPECT_EQ(show(r), expected) << what;
    EXPECT_TRUE(IsCanonical(*r)) << what;
}

TEST_F(Power, Table) {
    const Case cases[] = {
        {"2(10)", 3, "10(10)", 3, "1024(10)/3"},
        {"-2(10)", 3, "3(10)", 3, "-8(10)/3"},
        {"-2(10)", 3, "2(10)", 3, "4(10)/3"},
        {"2(10)", 3, "-2(10)", 3, "0.25(10)/3"},
        {"-2(10)", 3, "-3(10)", 3, "-0.125(10)/3"},
        {"0(10)", 3, "0(10)", 3, "0(10)/3"},
        {"0(10)", 3, "-2(10)", 3, "0(10)/3"},
        {"A(16)", 3, "2(10)", 3, "64(16)/3"},
        {"1.5(10)", 5, "2(10)", 2, "2.25(10)/5"},
        // Fractional exponents go through the series and are cut to P significant figures.
        {"4(10)", 2, "0.5(10)", 2, "2(10)/2"},
        {"2(10)", 2, "0.5(10)", 2, "1.4(10)/2"},
        {"10(10)", 2, "2.5(10)", 2, "310(10)/2"},
        {"2(10)", 30, "0.5(10)", 30, "1.4142135623730950488016887242(10)/30"},
        {"2(10)", 30, "-0.3(10)", 30, "0.812252396356235522609709382775(10)/30"},
        {"-8(10)", 3, "0.5(10)", 3, "err256"},
        // The power 0.001^5 cuts to zero at three places: its reciprocal divides by zero.
        {"0.001(10)", 3, "-5(10)", 3, "err1"},
        // A power beyond the digit bound is refused before it is formed.
        {"2(10)", 3, "1000000000(10)", 0, "err1"},
        {"10(10)", 0, "200000000(10)", 0, "err1"},
    };
    for (const Case& c : cases) {
        auto x = std::make_shared<TReal>(c.x, c.fx, false), y = std::make_shared<TReal>(c.y, c.fy, false);
        const std::string bx = show(x), by = show(y);
        expect(x ^ y, c.expected, std::string(c.x) + " ^ " + c.y);
        EXPECT_EQ(show(x), bx);
        EXPECT_EQ(show(y), by);
    }
    // The integer power itself: a negative exponent beyond the bound is the zero its reciprocal
    // cuts to.
    EXPECT_EQ(show(A::power(dec("2"), dec("-1000000000", 0))), "0(10)/3");
    EXPECT_EQ(show(A::power(dec("0.5"), dec("1000000000", 0))), "0(10)/3");
}

TEST_F(Power, Settings) {
    auto two = dec("2"), ten = dec("10");
    TReal::setxorcnst(nullptr, nullptr, 6);
    EXPECT_EQ(show(two ^ ten), "1024(10)/6");
    TReal::setxorcnst(nullptr, nullptr, 0);
    EXPECT_EQ(show(two ^ ten), "1024(10)/3");
    // Mended: a negative working precision is the operands' own, as 0 is.
    TReal::setxorcnst(nullptr, nullptr, -4);
    EXPECT_EQ(TReal::m_xor_fp, 0);
    EXPECT_EQ(show(two ^ ten), "1024(10)/3");

    // The handles are stored: a number changed in place changes later powers. A tolerance of
    // zero or below (mended) refuses every fractional exponent; integer ones do not read it.
    auto ee = dec("0.000001", 6);
    TReal::setxorcnst(nullptr, ee, 0);
    EXPECT_EQ(show(two ^ dec("0.5")), "1.41(10)/3");
    TReal::op_Assign(ee, dec("0"));
    EXPECT_EQ((two ^ dec("0.5"))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(show(two ^ ten), "1024(10)/3");
    TReal::op_Assign(ee, dec("-1"));
    EXPECT_EQ((two ^ dec("0.5"))->m_ef, TReal::kErrInvalid);
}

TEST_F(Power, Epsilons) {
    EXPECT_EQ(show(TReal::SQRT_EPSILON(4, 6)), "0.01(10)/6");
    EXPECT_EQ(show(TReal::SQRT_SQRT_EPSILON(4, 6)), "0.1(10)/6");
    TReal::setxorcnst(nullptr, nullptr, 8);
    EXPECT_EQ(show(TReal::SQRT_EPSILON(3, 3)), "0.03162277(10)/8");
}

TEST(RationalPower, Table) {
    const Case cases[] = {
        {"8(10)", 3, "0.5(10)", 3, "2.828(10)/3"},
        {"8(10)", 2, "0.25(10)", 2, "1.68(10)/2"},
        {"8(10)", 3, "2(10)", 3, "64(10)/3"},
        {"4(10)", 3, "1.5(10)", 3, "8(10)/3"},
        {"27(10)", 3, "0.333(10)", 3, "3(10)/3"},
        {"A(16)", 3, "2(10)", 3, "64(16)/3"},
        // Mended: 0.222 reduces to 1 over 4.5; it is taken as 2/9, and 1.777 as 16/9.
        {"8(10)", 3, "0.222(10)", 3, "1.587(10)/3"},
        {"8(10)", 3, "1.777(10)", 3, "40.317(10)/3"},
        {"0(10)", 3, "2(10)", 3, "err1"},
        {"-8(10)", 3, "2(10)", 3, "err1"},
        {"8(10)", 3, "-1(10)", 3, "err1"},
    };
    for (const Case& c : cases) {
        auto x = std::make_shared<TReal>(c.x, c.fx, false), y = std::make_shared<TReal>(c.y, c.fy, false);
        expect(TReal::opr_xor(x, y), c.expected, std::string(c.x) + " opr_xor " + c.y);
    }
}

// 4 ^ 213.45 is the 20th root of 4^4269, a start some 10^2441 times the root: its value is
// that of the full iteration (and 4^213.45 cut at P places). 10 ^ 1.987 would be the 1000th
// root of 10^1987, millions of steps on its thousands of digits: refused. So is 4 ^ 213.45 at
// 20,000 places, some 10^5 steps each with a division to all those places and 2.3 P of them
// with a 19th power as well (minutes of work).
TEST(RationalPower, FarAboveTheRoot) {
    const std::string whole =
        "32337403740612358220755860516440052787963160139244949538468723717130692306694962442530314911620522068495910001470558"
        "1208159481398";
    const std::string places = "5078771739500372709638701405652184224903673603297057159533329855780895600027600218102296764550125908";
    const struct {
        int32_t P;
        std::string expected;
    } rows[] = {{2, whole + ".5(10)/2"}, {10, whole + "." + places.substr(0, 10) + "(10)/10"}, {100, whole + "." + places + "(10)/100"}};
    for (const auto& row : rows) expect(TReal::opr_xor(dec("4", row.P), dec("213.45", row.P)), row.expected, "4 opr_xor 213.45");
    expect(TReal::opr_xor(dec("10", 3), dec("1.987", 3)), "err1", "10 opr_xor 1.987");
    expect(TReal::opr_xor(dec("4", 20000), dec("213.45", 20000)), "err1", "4 opr_xor 213.45 at 20000 places");
}

// Mended: a thread that changes the settings while another raises powers. Each power uses the
// settings before or after a change, never a torn mix of the two.
TEST_F(Power, SettingsChangeWhilePowersRun) {
    auto two = dec("2"), ten = dec("10");
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) TReal::setxorcnst(nullptr, nullptr, i % 2 == 0 ? 6 : 0);
        done = true;
    });
    int seen = 0;
    while (!done || seen == 0) {
        const std::string r = show(two ^ ten);
        EXPECT_TRUE(r == "1024(10)/6" || r == "1024(10)/3") << r;
        ++seen;
    }
    writer.join();
}

}  // namespace
}  // namespace talvex::test
