// Multiplication, negation and subtraction, held against the reference.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

// Thin wrappers give the library routine and the reference the plain function shape that
// check_binary takes; the reference works on values, the library on shared handles.
TRealPtr lib_mul(const TRealPtr& a, const TRealPtr& b) { return Access::opr_mul(a, b); }
TReal ref_mul(const TReal& a, const TReal& b) { return opr_mul(a, b); }
TRealPtr lib_sub(const TRealPtr& a, const TRealPtr& b) { return Access::opr_sub(a, b); }
TReal ref_sub(const TReal& a, const TReal& b) { return opr_sub(a, b); }

TEST(MulOracle, ProductOfOperandsCutToTheFirstOperandsPrecision) {
    run_cases("opr_mul", [](Gen& g) {
        const auto [a, b] = operands(g, false);
        return check_binary(a, b, lib_mul, ref_mul);
    });
}

TEST(MulOracle, MixedRadicesConvertTheSmallerRadixFirst) {
    run_cases("opr_mul mixed", [](Gen& g) {
        const auto [a, b] = operands(g, true);
        return check_binary(a, b, lib_mul, ref_mul);
    });
}

// Operands of thousands of digits, where the products leave the schoolbook range.
TEST(MulOracle, LongOperandsReachTheFastProducts) {
    run_cases(
        "opr_mul long",
        [](Gen& g) {
            const int n = g.radix();
            // A precision is at most 40, so with 300 digits or more at least 260 stand before the
            // point.
            const TRealPtr a = g.canonical(n, g.precision(), g.between(300, 4000));
            // Three times in ten the second operand may be as short as one digit, which gives very
            // unequal lengths.
            const int shortest = g.chance(30) ? 1 : 300;
            // A fifth of the cases pass the same handle twice, which makes the product a square of
            // one shared object.
            const TRealPtr b = g.chance(20) ? a : g.canonical(n, g.precision(), g.between(shortest, 4000));
            return check_binary(a, b, lib_mul, ref_mul);
        },
        300);
}

TEST(MulOracle, NegationFlipsTheSignAlsoOfZero) {
    run_cases("opr_mns", [](Gen& g) {
        const TRealPtr a = g.operand(g.radix());
        // Copied before the call, so that a change made to the argument in place still shows up.
        const TReal before(*a);
        const TRealPtr got = Access::opr_mns(a);
        ::testing::AssertionResult r = same_record(*got, opr_mns(before));
        // Each later check runs only while the earlier ones pass, so the first failure is the one
        // reported.
        if (r) r = unchanged(before, *a);
        if (r && got.get() == a.get()) r = ::testing::AssertionFailure() << "returned its argument";
        return r << "\n  A = " << describe(before);
    });
}

TEST(MulOracle, SubtractionAddsTheNegation) {
    run_cases("opr_sub", [](Gen& g) {
        const auto [a, b] = operands(g, g.chance(20));
        return check_binary(a, b, lib_sub, ref_sub);
    });
}

}  // namespace
}  // namespace talvex::oracle
