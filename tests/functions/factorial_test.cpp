// Factorials and binomial coefficients of integer parts.
#include <gtest/gtest.h>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

struct Case {
    const char* x;  // text with radix
    int32_t fp;
    const char* expected;  // show(), or "err" for err(kErrInvalid)
};

TRealPtr in_radix(int32_t radix, int32_t v, int32_t fp) {
    std::string t;
    do {
        t.insert(t.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % radix]);
        v /= radix;
    } while (v != 0);
    return num(radix, t, fp);
}

void expect(const TRealPtr& r, const char* expected, const std::string& what) {
    if (std::string(expected) == "err") {
        EXPECT_EQ(r->m_ef, TReal::kErrInvalid) << what << " gave " << show(r);
        return;
    }
    EXPECT_EQ(show(r), expected) << what;
    EXPECT_TRUE(IsCanonical(*r)) << what;
}

TEST(Factorial, Table) {
    const Case cases[] = {
        {"0(10)", 3, "1(10)/3"},
        {"1(10)", 3, "1(10)/3"},
        {"2(10)", 3, "2(10)/3"},
        {"5(10)", 3, "120(10)/3"},
        {"4.7(10)", 3, "24(10)/3"},
        {"A(16)", 0, "375F00(16)/0"},
        {"25(10)", 2, "15511210043330985984000000(10)/2"},  // beyond one machine word
        {"101(2)", 1, "1111000(2)/1"},
        {"-0.5(10)", 1, "1(10)/1"},  // the integer part -0 equals 0
        // Mended: the factorial of a negative integer part does not exist.
        {"-3(10)", 0, "err"},
        {"-1.5(10)", 1, "err"},
    };
    for (const Case& c : cases) {
        auto x = std::make_shared<TReal>(c.x, c.fp, false);
        const std::string before = show(x);
        expect(TReal::factorial(x), c.expected, c.x);
        EXPECT_EQ(show(x), before);
    }
}

// The product tree against the chain of public products it replaces: k! = (k-1)! * k, field by
// field, across the lengths where the tree's halves and the kernel's product methods change.
TEST(Factorial, EachIsThePreviousTimesTheNext) {
    for (int32_t radix : {10, 7, 16, 36})
        for (int32_t fp : {0, 4}) {
            for (int32_t k = 3; k <= 400; k += (k < 40 ? 1 : 37)) {
                auto kk = in_radix(radix, k, fp);
                auto fk = TReal::factorial(kk);
                TRealPtr chain = TReal::factorial(in_radix(radix, k - 1, fp)) * kk;
                EXPECT_EQ(show(fk), show(chain)) << "radix " << radix << " k " << k;
                EXPECT_EQ(fk->m_s, 1);
                EXPECT_TRUE(IsCanonical(*fk));
            }
        }
}

TEST(Factorial, BeyondTheDigitBoundIsRefused) {
    EXPECT_EQ(TReal::factorial(dec("100000000", 0))->m_ef, TReal::kErrInvalid);
    EXPECT_EQ(TReal::factorial(dec("123456789012345678901234567890", 0))->m_ef, TReal::kErrInvalid);
}

struct BinomialCase {
    const char* n;
    int32_t fn;
    const char* k;
    int32_t fk;
    const char* expected;
};

TEST(Binomial, Table) {
    const BinomialCase cases[] = {
        {"5(10)", 0, "2(10)", 0, "10(10)/0"},
        {"5.5(10)", 1, "2(10)", 0, "10(10)/1"},    // 5.5 - 2 = 3.5: 5! / (3! 2!)
        {"5.2(10)", 1, "2.7(10)", 1, "30(10)/1"},  // 5.2 - 2.7 = 2.5: 5! / (2! 2!)
        {"5(10)", 0, "2(10)", 4, "10(10)/4"},      // the larger precision
        {"A(16)", 0, "3(10)", 0, "78(16)/0"},      // radix of n, whatever k's
        {"3(10)", 0, "A(16)", 0, "0(10)/0"},
        {"40(10)", 0, "20(10)", 0, "137846528820(10)/0"},
        {"7(10)", 0, "7(10)", 0, "1(10)/0"},
        // The middle factorial is of N - K as the operators form it: 13.9999 repeats its nines and
        // reads as 14, so 13! / (10! 4!) = 71.5; 1.F(16) + 0.7 = 2.6375 gives 1! / (2! 0!).
        {"13.9999(10)", 4, "4(10)", 0, "71.5(10)/4"},
        {"1.F(16)", 4, "-0.7(10)", 1, "0.8(16)/4"},
        {"18(16)", 0, "O.WWWW(33)", 4, "err"},  // 24 - 25: the middle factorial is refused
        {"7(10)", 0, "0(10)", 0, "1(10)/0"},
        // Mended: no way of choosing more than there are or fewer than none; no negative n.
        {"2(10)", 0, "3(10)", 0, "0(10)/0"},
        {"5(10)", 2, "-1(10)", 0, "0(10)/2"},
        {"5(16)", 0, "6(10)", 0, "0(16)/0"},
        {"-1(10)", 0, "0(10)", 0, "err"},
        {"-2(10)", 0, "-3(10)", 0, "err"},
    };
    for (const BinomialCase& c : cases) {
        auto n = std::make_shared<TReal>(c.n, c.fn, false), k = std::make_shared<TReal>(c.k, c.fk, false);
        expect(TReal::Binomial(n, k), c.expected, std::string(c.n) + " choose " + c.k);
    }
}

// The exact quotient against the three factorials divided with the public operators.
TEST(Binomial, IsTheQuotientOfTheFactorials) {
    for (int32_t n = 0; n <= 90; n += 3)
        for (int32_t k = 0; k <= n; k += 1 + n / 7) {
            auto N = dec(std::to_string(n), 1), K = dec(std::to_string(k), 0);
            auto literal = TReal::factorial(N) / (TReal::factorial(N - K) * TReal::factorial(K));
            EXPECT_EQ(show(TReal::Binomial(N, K)), show(literal)) << n << " choose " << k;
        }
    auto big = TReal::Binomial(dec("1000", 0), dec("500", 0));
    EXPECT_EQ(big->m_f, 300);
    EXPECT_EQ(TReal::str(big).substr(0, 12), "270288240945");
}

}  // namespace
}  // namespace talvex::test
