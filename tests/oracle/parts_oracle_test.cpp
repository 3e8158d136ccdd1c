// Integer and fraction parts, the digit string as an integer, sign, magnitude and epsilon,
// held against the reference on fresh-text numbers.
#include "tests/oracle/oracle.h"

#include <gtest/gtest.h>

namespace talvex::oracle {
namespace {

using Lib = TRealPtr (*)(const TRealPtr&);
using Ref = TReal (*)(const TReal&);

// Numbers as callers hold them: any fresh-text kind, parsed ones with leading zeros and with
// more fraction digits than the precision among them.
TRealPtr part_operand(Gen& g, int n, bool with_errors) {
    for (;;) {
        TRealPtr x = g.chance(15) ? g.parsed(n) : g.operand(n);
        if (x->m_ef == 0 || with_errors) return x;
    }
}

void check_part(const char* what, Lib lib, Ref ref, bool with_errors = true) {
    run_cases(what, [&](Gen& g) {
        const TRealPtr x = part_operand(g, g.radix(), with_errors);
        const TReal before(*x);
        const TRealPtr got = lib(x);
        ::testing::AssertionResult r = same_record(*got, ref(before));
        if (r) r = unchanged(before, *x);
        if (r && got.get() == x.get()) r = ::testing::AssertionFailure() << "returned its argument";
        return r << "\n  x = " << describe(before);
    });
}

TEST(PartsOracle, IntegerPartKeepsTheDigitsAsHeldAndTheSign) { check_part("getInteger", TReal::getInteger, getInteger); }

TEST(PartsOracle, FractionPartCutToThePrecisionWithTheSign) { check_part("getDecimal", TReal::getDecimal, getDecimal); }

// An error value is left out: the digit string is read from a copy of the argument, so what
// becomes of its code is no part of this routine's promise.
TEST(PartsOracle, DigitStringReadAsOneInteger) { check_part("getDecimalInt", TReal::getDecimalInt, getDecimalInt, false); }

TEST(PartsOracle, SignFactorComesFromTheSignField) { check_part("sgn", TReal::sgn, sgn); }

TEST(PartsOracle, MagnitudeIsPositiveAlsoForMinusZero) { check_part("abs", TReal::abs, abs); }

TEST(PartsOracle, EpsilonOverAGridOfPrecisions) {
    for (int fp = -3; fp <= 45; ++fp) {
        for (int mfp = -3; mfp <= 45; ++mfp) {
            const TRealPtr got = TReal::EPSILON(fp, mfp);
            EXPECT_TRUE(same_record(*got, EPSILON(fp, mfp))) << "EPSILON(" << fp << ", " << mfp << ")";
        }
    }
}

}  // namespace
}  // namespace talvex::oracle
