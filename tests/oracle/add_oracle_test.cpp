// Signed addition and the complement base, held against the reference.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

TRealPtr lib_add(const TRealPtr& a, const TRealPtr& b) { return Access::opr_add(a, b); }
TReal ref_add(const TReal& a, const TReal& b) { return opr_add(a, b); }

TEST(AddOracle, SumOfBothOperandsCutToTheCommonPlaces) {
    run_cases("opr_add", [](Gen& g) {
        const auto [a, b] = operands(g, false);
        return check_binary(a, b, lib_add, ref_add);
    });
}

TEST(AddOracle, MixedRadicesConvertTheSmallerRadixFirst) {
    run_cases("opr_add mixed", [](Gen& g) {
        const auto [a, b] = operands(g, true);
        return check_binary(a, b, lib_add, ref_add);
    });
}

TEST(AddOracle, ComplementBaseIsOneDigitOneAboveZeros) {
    run_cases("tmpsub", [](Gen& g) {
        const int n = g.radix();
        const int f = g.between(1, 320);
        const int p = g.between(0, f - 1);
        const int fp = g.chance(20) ? g.between(-2, 40) : p + g.between(-3, 3);
        const TRealPtr unused = g.operand(n);
        const TRealPtr got = Access::tmpsub(unused, n, p, fp, f);
        return same_record(*got, tmpsub(n, p, fp, f)) << "\n  tmpsub(n=" << n << ", p=" << p << ", fp=" << fp << ", f=" << f << ")";
    });
}

}  // namespace
}  // namespace talvex::oracle
