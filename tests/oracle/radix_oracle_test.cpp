// Radix conversion, its two stages and the digit helpers, held against the reference.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

// A target radix: any, the source's own (which still passes through radix 10), or 10.
int target_radix(Gen& g, int from) {
    const int r = g.between(0, 9);
    return r == 0 ? from : r == 1 ? 10 : g.radix();
}

::testing::AssertionResult check_conversion(const TRealPtr& x, int n, const TRealPtr& got, const TReal& want, const TReal& before) {
    ::testing::AssertionResult r = same_record(*got, want);
    if (r) r = unchanged(before, *x);
    if (r && got.get() == x.get()) r = ::testing::AssertionFailure() << "returned its argument";
    return r << "\n  x = " << describe(before) << ", to radix " << n;
}

TEST(RadixOracle, CardinalCutsTwiceThroughRadixTen) {
    run_cases("cardinal", [](Gen& g) {
        const TRealPtr x = g.operand(g.radix());
        const int n = target_radix(g, x->m_n);
        const TReal before(*x);
        return check_conversion(x, n, TReal::cardinal(x, n), cardinal(before, n), before);
    });
}

// Numbers of thousands of digits, where the conversion leaves the schoolbook range.
TEST(RadixOracle, LongNumbersReachTheFastConversion) {
    run_cases(
        "cardinal long",
        [](Gen& g) {
            const TRealPtr x = g.canonical(g.radix(), g.precision(), g.between(300, 4000));
            const int n = target_radix(g, x->m_n);
            const TReal before(*x);
            return check_conversion(x, n, TReal::cardinal(x, n), cardinal(before, n), before);
        },
        300);
}

// Radices that share their primes: the integer part goes from one to the other without radix
// 10 (by regrouping bits between powers of two), while the fraction still takes both cuts.
TEST(RadixOracle, RadicesOfSharedPrimesKeepBothCutsOfTheFraction) {
    const int pairs[][2] = {{8, 16}, {16, 8}, {2, 32}, {32, 4}, {9, 27}, {27, 3}, {25, 5}, {36, 6}, {6, 36}, {14, 28}, {20, 10}};
    run_cases(
        "cardinal shared primes",
        [&pairs](Gen& g) {
            const auto& pair = pairs[g.between(0, static_cast<int>(std::size(pairs)) - 1)];
            const TRealPtr x = g.canonical(pair[0], g.precision(), g.between(1, 3000));
            const TReal before(*x);
            return check_conversion(x, pair[1], TReal::cardinal(x, pair[1]), cardinal(before, pair[1]), before);
        },
        400);
}

TEST(RadixOracle, CardinalToARadixOutsideTwoToThirtySixIsInvalid) {
    Gen g(support::seed_for("radix outside"));
    for (int n : {-1, 0, 1, 37, 100}) {
        const TRealPtr x = g.operand(g.radix());
        const TReal before(*x);
        EXPECT_TRUE(check_conversion(x, n, TReal::cardinal(x, n), error(TReal::kErrInvalid), before));
    }
}

// The two stages are held only against numbers whose text shows every digit they hold: the
// stages may read either the text or the digits, and only a number with more fraction digits
// than its precision tells the two apart (cardinal never hands a stage such a number).
TEST(RadixOracle, FirstStageHoldsTheValueCutToDecimalPlaces) {
    run_cases("xn210", [](Gen& g) {
        const TRealPtr x = g.full_text_operand(g.radix());
        const TReal before(*x);
        return check_conversion(x, 10, Access::xn210(x, x->m_n), xn210(before), before);
    });
}

TEST(RadixOracle, SecondStageCutsTheDecimalValueInTheTargetRadix) {
    run_cases("x102n", [](Gen& g) {
        const TRealPtr x = g.full_text_operand(10);
        const int n = g.radix();
        const TReal before(*x);
        return check_conversion(x, n, Access::x102n(x, n), x102n(before, n), before);
    });
}

TEST(RadixOracle, CharacterValuesForEveryByte) {
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        int want = 0;
        if (ch >= '0' && ch <= '9') want = ch - '0';
        if (ch >= 'a' && ch <= 'z') want = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'Z') want = ch - 'A' + 10;
        EXPECT_EQ(Access::char2int(ch), want) << "character code " << c;
    }
}

TEST(RadixOracle, SmallIntegersAsIntAndAsDigitCharacter) {
    Gen g(support::seed_for("small integers"));
    for (int v = 0; v <= 1000; ++v) {
        const int n = g.radix();
        const TRealPtr a = std::make_shared<TReal>(canonical(n, 1, v, g.precision()));
        EXPECT_EQ(Access::treal2int(a), v) << describe(*a);
        if (v <= 40) {
            const char want = v < 10 ? static_cast<char>('0' + v) : v < 36 ? static_cast<char>('A' + v - 10) : '\0';
            EXPECT_EQ(Access::treal2char(a), want) << describe(*a);
        }
    }
}

TEST(RadixOracle, DigitTextToDecimalText) {
    run_cases("xn210 on text", [](Gen& g) {
        const int n = g.radix();
        const int most = static_cast<int>(31 / std::log2(n));  // n^most stays below 2^31
        std::string text;
        for (int32_t d : g.digits(g.between(1, most), n)) text += g.digit_char(d);
        const mpz_class v(text, n);
        const std::string got = Access::xn210(text, n);
        if (got == v.get_str(10)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "xn210(\"" << text << "\", " << n << ") gave \"" << got << "\", want " << v.get_str(10);
    });
}

}  // namespace
}  // namespace talvex::oracle
