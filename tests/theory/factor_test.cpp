// The factor finders, gcd3 and ratio: the edge cases over all four finders, the records they
// deliver, and repeated splitting as a factorisation.
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "tests/support/numbers.h"
#include "tests/support/seed.h"

namespace talvex::test {
namespace {

using Finder = bool (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&);
constexpr Finder kFinders[] = {TReal::Decomposition, TReal::Decomposition2, TReal::Decomposition3, TReal::Decomposition4};

struct Split {
    TRealPtr x;
    bool none;      // true: no factor found
    std::string p;  // show(): text, radix and precision
    std::string q;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const Split& c, std::ostream* out) {
    std::ostream& os = *out;
    os << show(c.x);
}

class Finders : public ::testing::TestWithParam<Split> {};

TEST_P(Finders, AllFour) {
    const Split& s = GetParam();
    const std::string before = show(s.x);
    for (size_t i = 0; i < std::size(kFinders); ++i) {
        // The out-parameters are overwritten whatever they held.
        const TRealPtr p = num("-12.75(16)"), q = std::make_shared<TReal>();
        EXPECT_EQ(kFinders[i](s.x, p, q), s.none) << "finder " << i + 1;
        EXPECT_EQ(show(p), s.p) << "finder " << i + 1;
        EXPECT_EQ(show(q), s.q) << "finder " << i + 1;
        EXPECT_TRUE(IsCanonical(*p) && IsCanonical(*q));
    }
    EXPECT_EQ(show(s.x), before);
}

INSTANTIATE_TEST_SUITE_P(Table, Finders,
                         ::testing::Values(Split{dec("12"), false, "2(10)/3", "6(10)/3"}, Split{dec("35"), false, "5(10)/3", "7(10)/3"},
                                           Split{dec("49"), false, "7(10)/3", "7(10)/3"}, Split{dec("91"), false, "7(10)/3", "13(10)/3"},
                                           Split{dec("2"), true, "1(10)/3", "2(10)/3"}, Split{dec("3"), true, "1(10)/3", "3(10)/3"},
                                           Split{dec("1"), true, "1(10)/3", "1(10)/3"}, Split{dec("0"), false, "2(10)/3", "0(10)/3"},
                                           // Negative numbers split as their magnitude; the cofactor keeps the sign.
                                           Split{dec("-9"), false, "3(10)/3", "-3(10)/3"}, Split{dec("-7"), true, "1(10)/3", "-7(10)/3"},
                                           Split{dec("-25"), false, "5(10)/3", "-5(10)/3"}, Split{dec("-1"), true, "1(10)/3", "-1(10)/3"},
                                           Split{dec("-0.5"), false, "2(10)/3", "-0(10)/3"},
                                           // Results in the radix of x; the fraction is dropped; the cofactor's precision is that of
                                           // N when it is N, that of the quotient otherwise.
                                           Split{num("23(16)"), false, "5(16)/3", "7(16)/3"}, Split{dec("35.5"), false, "5(10)/3", "7(10)/3"},
                                           Split{dec("35.5", 6), false, "5(10)/3", "7(10)/6"}, Split{dec("31.5", 6), true, "1(10)/3", "31(10)/6"},
                                           Split{dec("35", 0), false, "5(10)/3", "7(10)/3"}, Split{dec("31", 0), true, "1(10)/3", "31(10)/0"},
                                           Split{num("DE0B6B3A7640001(16)"), false, "65(16)/3", "232CE5E5C6B16D(16)/3"},
                                           Split{num("11111(2)"), true, "1(2)/3", "11111(2)/0"},
                                           Split{dec("999998999990000010999989"), false, "999999000001(10)/3", "999999999989(10)/3"},
                                           Split{dec("-999999999999999999999999999989"), true, "1(10)/3", "-999999999999999999999999999989(10)/3"},
                                           // Beyond 2^128: rho on the library's own numbers.
                                           Split{dec("170147308559917785786616098400254920622678698466973"), false, "1000003(10)/3",
                                                 "170146798119523427216334449396906729902488991(10)/3"},
                                           // An error value holds zero.
                                           Split{TReal::err(256), false, "2(10)/3", "0(10)/3"}));

// A record of no radix the library knows cannot be converted: both out-parameters become the
// conversion's error value, and no factor is reported.
TEST(Finders, RecordOfNoRadixGivesTheErrorValueInBoth) {
    std::vector<TRealPtr> records = {std::make_shared<TReal>()};  // the default record, radix 0
    for (int32_t radix : {1, 37}) {
        records.push_back(dec("12"));
        records.back()->m_n = radix;
    }
    for (const TRealPtr& x : records) {
        for (size_t i = 0; i < std::size(kFinders); ++i) {
            const TRealPtr p = dec("5"), q = dec("7");
            EXPECT_FALSE(kFinders[i](x, p, q)) << "finder " << i + 1 << ", radix " << x->m_n;
            EXPECT_EQ(p->m_ef, TReal::kErrInvalid) << "finder " << i + 1 << ", radix " << x->m_n;
            EXPECT_EQ(q->m_ef, TReal::kErrInvalid) << "finder " << i + 1 << ", radix " << x->m_n;
        }
    }
}

// Split off factors until the finder reports none: the factors multiply back to N and each
// is prime. Random N of up to 24 digits.
TEST(Finders, RepeatedSplittingFactorsCompletely) {
    SCOPED_TRACE(support::seed_note());
    std::mt19937_64 gen(support::seed_for("repeated splitting"));
    for (int i = 0; i < 300; ++i) {
        std::string text = std::to_string(gen() % 9 + 1);
        const int digits = static_cast<int>(gen() % 24);
        for (int j = 0; j < digits; ++j) text += static_cast<char>('0' + gen() % 10);
        const TRealPtr N = dec(text);
        SCOPED_TRACE("N = " + text);
        TRealPtr x = N, product = dec("1");
        const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        for (int steps = 0; steps < 100; ++steps) {
            const bool none = TReal::Decomposition(x, p, q);
            const TRealPtr factor = none ? q : p;
            if (!(none && factor == dec("1"))) {
                EXPECT_TRUE(TReal::isPrime(factor)) << show(factor);
                product = product * factor;
            }
            if (none) break;
            x = std::make_shared<TReal>(*q);
        }
        EXPECT_EQ(show(product), text + "(10)/3");
    }
}

struct Common {
    TRealPtr a, b;
    std::string g;  // show()
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const Common& c, std::ostream* out) {
    std::ostream& os = *out;
    os << show(c.a) << " and " << show(c.b);
}

class Gcd3 : public ::testing::TestWithParam<Common> {};

TEST_P(Gcd3, Table) {
    const Common& c = GetParam();
    EXPECT_EQ(show(TReal::gcd3(c.a, c.b)), c.g);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gcd3,
    ::testing::Values(Common{dec("0"), dec("5"), "1(10)/3"}, Common{dec("5"), dec("0"), "1(10)/3"}, Common{dec("5"), dec("25"), "5(10)/3"},
                      Common{dec("49"), dec("14"), "7(10)/3"}, Common{dec("14"), dec("49"), "7(10)/3"}, Common{dec("12"), dec("18"), "3(10)/3"},
                      Common{dec("-12"), dec("18"), "3(10)/3"}, Common{dec("30"), dec("42"), "3(10)/3"}, Common{dec("8"), dec("12"), "2(10)/3"},
                      Common{dec("7"), dec("14"), "7(10)/3"}, Common{dec("7"), dec("11"), "1(10)/3"}, Common{dec("1"), dec("1"), "1(10)/3"},
                      Common{dec("2"), dec("2"), "2(10)/3"},
                      // An integer part of zero has no prime factor.
                      Common{dec("0.5"), dec("6"), "1(10)/3"}, Common{dec("6"), dec("-0.25"), "1(10)/3"},
                      // The result is the entry of a's list: the final cofactor keeps a's precision when nothing
                      // was split off before it, and the quotients' precision otherwise; a factor split off has
                      // the constants' precision.
                      Common{dec("7", 6), dec("14"), "7(10)/6"}, Common{dec("49", 6), dec("14"), "7(10)/6"},
                      Common{dec("21", 6), dec("14"), "7(10)/6"}, Common{dec("21", 6), dec("6"), "3(10)/3"},
                      Common{dec("7", 0), dec("14"), "7(10)/0"}, Common{dec("5", 0), dec("0"), "1(10)/0"},
                      // The larger radix.
                      Common{num("C(16)"), dec("18"), "3(16)/3"}, Common{dec("18"), num("C(16)"), "3(16)/3"},
                      Common{num("110001(2)"), dec("14"), "7(10)/3"}, Common{dec("123456789123456789"), dec("987654321987654321"), "52579(10)/3"},
                      Common{dec("999999943999999559"), dec("999999945999999433"), "999999937(10)/3"},
                      Common{dec("999998999990000010999989"), dec("1999999999978"), "999999999989(10)/3"}));

TEST(Ratio, Interpolates) {
    EXPECT_EQ(show(TReal::ratio(dec("5"), dec("0"), dec("10"), dec("10"), dec("20"))), "15(10)/3");
    // The value in significant figures: 6.666... keeps three.
    EXPECT_EQ(show(TReal::ratio(dec("2"), dec("0"), dec("0"), dec("3"), dec("10"))), "6.66(10)/3");
    EXPECT_EQ(show(TReal::ratio(dec("-5"), dec("0"), dec("10"), dec("10"), dec("20"))), "5(10)/3");
    EXPECT_EQ(show(TReal::ratio(num("5(16)"), dec("0"), dec("10"), dec("10"), dec("20"))), "F(16)/3");
}

TEST(Ratio, NoRunIsAnError) {
    // c = b, and a run that the division's conversion cuts to zero (1/16 at one decimal place).
    const TRealPtr cases[][5] = {{dec("5"), dec("1"), dec("10"), dec("1"), dec("20")},
                                 {dec("5"), dec("0", 1), dec("10", 1), num("0.1(16)"), dec("20", 1)},
                                 {dec("5"), dec("3"), dec("10"), num("3(16)"), dec("20")}};
    for (const auto& c : cases) {
        const TRealPtr r = TReal::ratio(c[0], c[1], c[2], c[3], c[4]);
        EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << show(r);
        EXPECT_EQ(show(r), "0(10)/0");
    }
    auto bad = std::make_shared<TReal>(*dec("4"));
    bad->m_nf[0] = 11;
    EXPECT_EQ(TReal::ratio(dec("5"), dec("0"), bad, dec("10"), dec("20"))->m_ef, TReal::kErrInvalid);
}

}  // namespace
}  // namespace talvex::test
