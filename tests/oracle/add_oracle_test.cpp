// Signed addition and the complement base, held against the reference.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

// Runs the library's signed addition and its tmpsub helper on generated operands and requires the
// results to match the reference functions. These two wrappers give check_binary one library call
// and one reference call to compare, for equal and for mixed radices.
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

// A stretch of columns that pass a carry or a borrow on (digit sums of radix - 1, or equal
// digits under opposite signs), as long as several blocks of columns and starting anywhere,
// often with a column below it that makes one.
TEST(AddOracle, CarriesAndBorrowsRunThroughLongStretchesOfColumns) {
    run_cases(
        "opr_add runs",
        [](Gen& g) {
            const int n = g.radix();
            const int len = g.between(60, 400);
            std::vector<int32_t> a = g.digits(len, n), b = g.digits(len, n);
            const bool difference = g.chance(50);
            const int start = g.between(0, len - 1), run = g.between(1, len - start);
            for (int i = start; i < start + run; ++i) b[i] = difference ? a[i] : n - 1 - a[i];
            if (start > 0 && g.chance(70)) {  // a carry, or a borrow when b is the smaller
                a[start - 1] = difference ? 0 : n - 1;
                b[start - 1] = n - 1;
            }
            const int places = g.between(0, len - 1);
            auto number = [&](const std::vector<int32_t>& d, bool negative) {
                std::string text = negative ? "-" : "";
                for (int i = len - 1; i >= 0; --i) {
                    if (i == places - 1) text += '.';
                    text += g.digit_char(d[i]);
                }
                return std::make_shared<TReal>(n, text, places);
            };
            return check_binary(number(a, false), number(b, difference), lib_add, ref_add);
        },
        2000);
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
