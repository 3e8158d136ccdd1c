// Exact fractions of repeating expansions, and the gcd family.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <string>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// Checks TReal::fractional and the gcd, gcd2 and lcm functions against tables of expected text,
// then against other computations. Each table row becomes one parameterised test that builds its
// numbers from a string and a count of places. After the tables, one test uses arguments of very
// different size, and the last one compares gcd and gcd2 with literal_gcd2, a plain loop that
// subtracts once per step and so shows what the library's result has to be.
struct FracCase {
    const char* a;
    int32_t fp;
    bool f;
    // The expected return value, which says nothing by itself about b and c: 0.25 gives false in
    // both modes, but with f set the fraction 1/4 is still written.
    bool recognised;
    const char* b;  // "" when b and c must stay untouched
    const char* c;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const FracCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a << " at " << c.fp << (c.f ? ", terminating too" : "");
}

class Fractional : public ::testing::TestWithParam<FracCase> {};

TEST_P(Fractional, Table) {
    const FracCase& k = GetParam();
    auto a = std::make_shared<TReal>(k.a, k.fp, false);
    // 77 and 88 are marker values, so a row with empty b can tell that neither output was written.
    auto b = std::make_shared<TReal>("77(10)"), c = std::make_shared<TReal>("88(10)");
    auto b_before = b, c_before = c;
    EXPECT_EQ(TReal::fractional(a, b, c, k.f), k.recognised) << k.a;
    // The result must be written into the object the caller passed, not delivered by pointing b at
    // a new one.
    EXPECT_EQ(b.get(), b_before.get());
    if (*k.b == 0) {
        EXPECT_EQ(b->m_str, "77") << k.a;
        EXPECT_EQ(c->m_str, "88") << k.a;
    } else {
        EXPECT_EQ(TReal::str(b), k.b) << k.a;
        EXPECT_EQ(TReal::str(c), k.c) << k.a;
        EXPECT_EQ(b->m_fp, a->m_fp);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Fractional,
    ::testing::Values(FracCase{"0.111(10)", 3, false, true, "1(10)", "9(10)"}, FracCase{"0.222(10)", 3, false, true, "1(10)", "4.5(10)"},
                      FracCase{"0.333(10)", 3, false, true, "1(10)", "3(10)"}, FracCase{"0.444(10)", 3, false, true, "4(10)", "9(10)"},
                      FracCase{"0.555(10)", 3, false, true, "5(10)", "9(10)"}, FracCase{"0.666(10)", 3, false, true, "2(10)", "3(10)"},
                      FracCase{"0.777(10)", 3, false, true, "3.5(10)", "4.5(10)"}, FracCase{"0.888(10)", 3, false, true, "8(10)", "9(10)"},
                      FracCase{"0.999(10)", 3, false, true, "1(10)", "1(10)"}, FracCase{"2.333(10)", 3, false, true, "7(10)", "3(10)"},
                      FracCase{"-2.333(10)", 3, false, true, "-7(10)", "3(10)"}, FracCase{"-0.333(10)", 3, false, true, "-1(10)", "3(10)"},
                      FracCase{"0.25(10)", 3, false, false, "", ""}, FracCase{"1.5(10)", 3, false, false, "", ""},
                      FracCase{"0.AAA(16)", 3, false, true, "2(16)", "3(16)"}, FracCase{"0.555(16)", 3, false, true, "1(16)", "3(16)"},
                      FracCase{"0.FFF(16)", 3, false, true, "1(16)", "1(16)"}, FracCase{"1.333(16)", 3, false, true, "6(16)", "5(16)"},
                      FracCase{"0.444(16)", 3, false, true, "1.555(16)", "5(16)"}, FracCase{"0.11(2)", 2, false, true, "1(2)", "1(2)"},
                      FracCase{"0.25(10)", 2, true, false, "1(10)", "4(10)"}, FracCase{"-2.25(10)", 2, true, false, "-9(10)", "4(10)"},
                      FracCase{"0.3(10)", 2, true, false, "3(10)", "10(10)"}, FracCase{"0.6(10)", 2, true, false, "3(10)", "5(10)"},
                      FracCase{"0.12(10)", 2, true, false, "3(10)", "25(10)"}, FracCase{"0.21(10)", 2, true, false, "21(10)", "100(10)"},
                      FracCase{"12.5(10)", 2, true, false, "25(10)", "2(10)"}, FracCase{"5(10)", 2, true, false, "5(10)", "1(10)"},
                      FracCase{"0.8(16)", 2, true, false, "1(16)", "2(16)"}));

struct GcdCase {
    const char* a;
    const char* b;
    int32_t fp;
    const char* gcd;
    const char* gcd2;
    const char* lcm;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const GcdCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a << " and " << c.b << " at " << c.fp;
}

class GcdFamily : public ::testing::TestWithParam<GcdCase> {};

TEST_P(GcdFamily, Table) {
    const GcdCase& k = GetParam();
    auto a = std::make_shared<TReal>(k.a, k.fp, false), b = std::make_shared<TReal>(k.b, k.fp, false);
    EXPECT_EQ(TReal::str(TReal::gcd(a, b)), k.gcd) << k.a << ", " << k.b;
    EXPECT_EQ(TReal::str(TReal::gcd2(a, b)), k.gcd2) << k.a << ", " << k.b;
    EXPECT_EQ(TReal::str(TReal::lcm(a, b)), k.lcm) << k.a << ", " << k.b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GcdFamily,
    ::testing::Values(GcdCase{"12(10)", "18(10)", 0, "6(10)", "6(10)", "36(10)"}, GcdCase{"0(10)", "18(10)", 0, "1(10)", "1(10)", "0(10)"},
                      GcdCase{"2(10)", "9(10)", 0, "1(10)", "2(10)", "18(10)"}, GcdCase{"7(10)", "9(10)", 0, "1(10)", "2(10)", "63(10)"},
                      GcdCase{"4(10)", "6(10)", 0, "2(10)", "2(10)", "12(10)"}, GcdCase{"0.5(10)", "0.3(10)", 1, "0.1(10)", "0.3(10)", "1.5(10)"},
                      GcdCase{"-12(10)", "18(10)", 0, "6(10)", "-12(10)", "36(10)"}, GcdCase{"-4(10)", "6(10)", 0, "2(10)", "-4(10)", "12(10)"},
                      GcdCase{"A(16)", "6(10)", 0, "2(16)", "2(16)", "1E(16)"}));

TEST(GcdFamily, FarApartArgumentsTakeOneDivisionPerRun) {
    auto one = std::make_shared<TReal>("1(10)"), big = std::make_shared<TReal>("1000000000000000000(10)");
    // Subtracting 1 from 10^18 one step at a time would take about 10^18 steps, so this call ends
    // in reasonable time only if whole runs are skipped.
    EXPECT_EQ(TReal::str(TReal::gcd(one, big)), "1(10)");
    EXPECT_EQ(TReal::str(TReal::gcd(big, one)), "1(10)");
    auto b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
    std::string digits = "0.";
    // The digits cycle through 1, 8, 5, 2, 9, 6, 3, 0, 7, 4. The 400th is 4, so no trailing zero
    // shortens the expansion.
    for (int i = 0; i < 400; ++i) digits.push_back(static_cast<char>('0' + (i * 7 + 1) % 10));
    auto a = std::make_shared<TReal>(digits + "(10)");
    TReal::fractional(a, b, c, true);
    EXPECT_EQ(TReal::str(TReal::op_Division(b, c)), TReal::str(a));
}

// The subtraction chains, one subtraction at a time, on small positive arguments: the runs
// that the library takes in one division must end on the same values.
TRealPtr literal_gcd2(TRealPtr x, TRealPtr y, bool stop_at_root) {
    // A zero argument gives 1, as in the table. Without this exit the plain chain would go on
    // subtracting 0 and never reach equality.
    if (x == dec("0", 0) || y == dec("0", 0)) return dec("1", x->m_fp);
    // The bound comes from the starting y and stays fixed while y shrinks.
    auto root = A::nthroot(y, std::make_shared<TReal>(10, "2", y->m_fp));
    for (;;) {
        if (x == y) return x;
        if (x < y)
            y = A::opr_sub(y, x);
        else
            x = A::opr_sub(x, y);
        // Without the root bound, equality is the only way out of the loop.
        if (!stop_at_root) continue;
        // y is tested before x, which decides the result when both are below the root. For 0.5 and
        // 0.3 at one place, x drops to 0.2 and y is still 0.3, so 0.3 is returned.
        if (y < root) return y;
        if (x < root) return x;
    }
}

TEST(GcdFamily, RunsMatchTheOneAtATimeChain) {
    for (int fa = 0; fa <= 2; ++fa)
        for (int fb = 0; fb <= 2; ++fb)
            for (int i = 1; i <= 40; i += 3)
                for (int j = 1; j <= 60; j += 7) {
                    // The quotient keeps the dividend's places, so 1/7 is 0 at no places and 0.14
                    // at two. The zeros exercise the early exit above.
                    auto a = A::opr_div(dec(std::to_string(i), fa), dec("7", 0), std::make_shared<TReal>());
                    auto b = A::opr_div(dec(std::to_string(j), fb), dec("3", 0), std::make_shared<TReal>());
                    const std::string what = show(a) + ", " + show(b);
                    EXPECT_EQ(show(TReal::gcd2(a, b)), show(literal_gcd2(a, b, true))) << what;
                    // With equal places both values are multiples of the same last-place unit and
                    // the chain must meet. With unequal places a difference can be cut to zero,
                    // and the unbounded chain might not end.
                    if (fa == fb) {
                        EXPECT_EQ(show(TReal::gcd(a, b)), show(literal_gcd2(a, b, false))) << what;
                    }
                }
}

// The bound gcd2 stops below is Newton's root at the second argument's precision, which may
// be far finer than the values of the chain: second arguments on both sides of squares (the
// root just below, at or just above a grid point of the chain) at several precisions, first
// arguments around the root, integers and values with places.
TEST(GcdFamily, StopsBelowTheRootAtItsOwnPrecision) {
    const char* const firsts[] = {"1", "2", "2.5", "3", "6", "9.75", "10", "11", "20.5", "31", "32", "63"};
    for (int t : {3, 10, 31})
        for (int e : {0, 1, 2, t - 1, t, 2 * t - 1, 2 * t})
            for (int fy : {0, 1, 2, 4})
                for (int fx : {0, 2})
                    for (const char* x : firsts) {
                        auto a = dec(x, fx), b = dec(std::to_string(t * t + e), fy);
                        EXPECT_EQ(show(TReal::gcd2(a, b)), show(literal_gcd2(a, b, true))) << show(a) << ", " << show(b);
                        auto c = dec(std::to_string(t * t + e) + ".5", fy);
                        EXPECT_EQ(show(TReal::gcd2(a, c)), show(literal_gcd2(a, c, true))) << show(a) << ", " << show(c);
                    }
}

// Pairs with small partial quotients and a common factor: the longest chains for their
// length, which the kernel takes many runs at a time. The precisions make the chains uncut
// (the values hold no more places than either keeps) except in the last column.
TEST(GcdFamily, LongChainsMatchTheOneAtATimeChain) {
    std::mt19937 g(20270102);
    const auto zero_fp = [](const TRealPtr& v) {
        auto r = std::make_shared<TReal>(*v);
        r->m_fp = 0;
        return r;
    };
    for (int pair = 0; pair < 10; ++pair) {
        TRealPtr p = dec("1", 0), q = dec("0", 0);
        for (int i = 0; i < 90 + pair * 6; ++i) {
            const TRealPtr next = zero_fp(A::opr_add(A::opr_mul(dec(std::to_string(1 + g() % 3), 0), p), q));
            q = p;
            p = next;
        }
        const TRealPtr factor = dec(std::to_string(1 + g() % 5000), 0);
        const std::string big = TReal::str(A::opr_mul(p, factor)), small = TReal::str(A::opr_mul(q, factor));
        const auto digits = [](const std::string& s) { return s.substr(0, s.size() - 4); };  // without "(10)"
        struct Places {
            int32_t fa, fb;
            bool hundredths, cut;
        };
        for (const Places k : {Places{0, 0, false, false}, Places{0, 3, false, false}, Places{4, 0, false, false}, Places{2, 5, true, false},
                               Places{1, 2, true, true}}) {
            const auto value = [&](const std::string& s, int32_t fp) {
                const std::string d = digits(s);
                return dec(k.hundredths ? d.substr(0, d.size() - 2) + "." + d.substr(d.size() - 2) : d, fp);
            };
            for (const bool swap : {false, true}) {
                auto a = value(swap ? small : big, k.fa), b = value(swap ? big : small, k.fb);
                const std::string what = show(a) + ", " + show(b);
                EXPECT_EQ(show(TReal::gcd2(a, b)), show(literal_gcd2(a, b, true))) << what;
                if (!k.cut) {  // cut, the one-at-a-time gcd chain may never end
                    EXPECT_EQ(show(TReal::gcd(a, b)), show(literal_gcd2(a, b, false))) << what;
                }
            }
        }
    }
}

// Consecutive Fibonacci numbers: every partial quotient is 1, the longest chain there is.
TEST(GcdFamily, ConsecutiveFibonacciNumbersOfThousandsOfDigits) {
    TRealPtr a = dec("1", 0), b = dec("1", 0);
    for (int i = 0; i < 12000; ++i) {
        TRealPtr next = A::opr_add(a, b);
        a = b;
        b = next;
    }
    ASSERT_GT(TReal::str(b).size(), 2500u);
    EXPECT_EQ(show(TReal::gcd(a, b)), "1(10)/0");
    EXPECT_EQ(show(TReal::gcd(b, A::opr_mul(a, dec("6", 0)))), "1(10)/0");
    EXPECT_EQ(show(TReal::gcd(A::opr_mul(b, dec("14", 0)), A::opr_mul(a, dec("6", 0)))), "2(10)/0");
    // The Fibonacci number below the square root of b that the chain reaches first.
    TRealPtr u = dec("1", 0), v = dec("1", 0);
    const TRealPtr root = A::nthroot(b, dec("2", 0));
    while (!(v < root) || !(A::opr_add(u, v) > root)) {
        TRealPtr next = A::opr_add(u, v);
        u = v;
        v = next;
    }
    EXPECT_EQ(show(TReal::gcd2(a, b)), show(v));
}

// At the largest precision the gcd family gives what a fitting precision gives: none of its
// steps here needs all its places, so none may be refused or read as a zero.
TEST(GcdFamily, RefusedStepsReachTheCallerAtTheLargestPrecision) {
    const int32_t P = INT32_MAX;
    EXPECT_EQ(TReal::str(TReal::gcd2(dec("7", P), dec("9", P))), "2(10)");
    EXPECT_EQ(TReal::str(TReal::gcd2(dec("3", P), dec("9", P))), "3(10)");
    EXPECT_EQ(TReal::str(TReal::gcd(dec("4", P), dec("6", P))), "2(10)");
    EXPECT_EQ(TReal::str(TReal::lcm(dec("4", P), dec("6", P))), "12(10)");
    EXPECT_EQ(TReal::str(TReal::lcm(dec("6", P), dec("4", P))), "12(10)");
    // 0.1(16) is 0.0625, which divides 1: the values a fitting precision gives.
    const TRealPtr sixteenth = std::make_shared<TReal>("0.1(16)", P, false), one = dec("1", P);
    EXPECT_EQ(TReal::str(TReal::lcm(sixteenth, one)), "1(16)");
    EXPECT_EQ(TReal::str(TReal::gcd(sixteenth, one)), "0.1(16)");
    auto b = dec("77"), c = dec("88");
    EXPECT_FALSE(TReal::fractional(dec("0.5", P), b, c, true));
    EXPECT_EQ(TReal::str(b) + " " + TReal::str(c), "1(10) 2(10)");
    // The candidate gcd2 gives (30) divides neither 345 nor 1000, and 1000 / 30 has no end: the
    // fraction stays unreduced, as at 100 places.
    for (const int32_t fp : {100, P}) {
        EXPECT_FALSE(TReal::fractional(dec("12.345", fp), b, c, true));
        EXPECT_EQ(TReal::str(b) + " " + TReal::str(c), "12345(10) 1000(10)") << fp;
    }
}

// Long precisions with short values: the root the chain stops below is needed only to the
// places the values hold.
TEST(GcdFamily, ShortValuesAtLongPrecisions) {
    const int32_t P = 10'000'000;
    EXPECT_EQ(show(TReal::gcd2(dec("3", P), dec("9", P))), "3(10)/10000000");
    EXPECT_EQ(show(TReal::gcd2(dec("7", P), dec("9", P))), "2(10)/10000000");
    auto b = dec("77"), c = dec("88");
    EXPECT_FALSE(TReal::fractional(dec("0.5", P), b, c, true));
    EXPECT_EQ(TReal::str(b) + " " + TReal::str(c), "1(10) 2(10)");
    // A third written out to a million places is recognised as the fraction it repeats.
    const int32_t places = 1'000'000;
    EXPECT_TRUE(TReal::fractional(dec("0." + std::string(places, '3'), places), b, c, false));
    EXPECT_EQ(TReal::str(b) + " " + TReal::str(c), "1(10) 3(10)");
}

}  // namespace
}  // namespace talvex::test
