// The six comparisons, static and free forms, held against the reference's order.
#include "tests/oracle/oracle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace talvex::oracle {
namespace {

::testing::AssertionResult check_order(const TRealPtr& a, const TRealPtr& b) {
    // Copies taken before the library runs: the reference orders these, and the checks at the end
    // hold the operands against them to catch a comparison that changes its argument.
    const TReal a0(*a);
    const TReal b0(*b);
    const int c = compare(a0, b0);
    // One sign decides all six answers, in the order of kNames: c = -1 gives 0, 1, 1, 1, 0, 0.
    const bool want[6] = {c == 0, c != 0, c<0, c <= 0, c> 0, c >= 0};
    const bool got[6] = {TReal::op_Equality(a, b),        TReal::op_Inequality(a, b),  TReal::op_LessThan(a, b),
                         TReal::op_LessThanOrEqual(a, b), TReal::op_GreaterThan(a, b), TReal::op_GreaterThanOrEqual(a, b)};
    const bool free[6] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
    static const char* const kNames[6] = {"==", "!=", "<", "<=", ">", ">="};
    std::ostringstream bad;
    for (int i = 0; i < 6; ++i) {
        if (got[i] != want[i]) bad << " " << kNames[i] << " gave " << got[i] << ";";
        // Held against the static result, not the reference, so a wrong answer that both forms
        // share is reported once.
        if (free[i] != got[i]) bad << " free " << kNames[i] << " disagrees with the static form;";
    }
    ::testing::AssertionResult r = ::testing::AssertionSuccess();
    if (!bad.str().empty())
        r = ::testing::AssertionFailure() << "A compares " << (c < 0 ? "below" : c > 0 ? "above" : "equal to") << " B, but" << bad.str();
    if (r) r = unchanged(a0, *a);
    // Both handles may name one number, which the line above has then already checked.
    if (r && a.get() != b.get()) r = unchanged(b0, *b);
    // Printed from the copies, so the message shows the inputs even if a comparison changed them.
    if (!r) r << "\n  A = " << describe(a0) << "\n  B = " << describe(b0);
    return r;
}

TEST(CompareOracle, EachOperandCutToItsOwnPrecision) {
    run_cases("comparisons", [](Gen& g) {
        const auto [a, b] = operands(g, false);
        return check_order(a, b);
    });
}

TEST(CompareOracle, MixedRadicesCompareTheConvertedValue) {
    run_cases("comparisons mixed", [](Gen& g) {
        const auto [a, b] = operands(g, true);
        return check_order(a, b);
    });
}

}  // namespace
}  // namespace talvex::oracle
