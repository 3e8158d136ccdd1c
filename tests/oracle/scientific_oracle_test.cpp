// Scientific text, the exponent of the leading digit and the cut to significant figures, held
// against texts and values built from the digits.
#include "tests/oracle/oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex::oracle {
namespace {

// A canonical number of any radix: random digits, long ones now and then (exponents of
// hundreds, written in the number's radix), zeros of either sign, and the error value, which
// counts as the zero it holds.
TRealPtr number(Gen& g) {
    const int n = g.radix();
    const int r = g.between(0, 99);
    if (r < 5) return g.zero(n, 1);
    if (r < 10) return g.zero(n, -1);
    if (r < 12) return g.error_value();
    if (r < 20) return g.canonical(n, g.precision(), g.between(150, 300));
    return g.canonical(n);
}

// A number-valued result against the reference: a fresh record, x unchanged.
::testing::AssertionResult check(const TRealPtr& x, const TReal& before, const TRealPtr& got, const TReal& want) {
    ::testing::AssertionResult r = same_record(*got, want);
    if (r) r = unchanged(before, *x);
    if (r && got.get() == x.get()) r = ::testing::AssertionFailure() << "returned its argument";
    return r << "\n  x = " << describe(before) << ", strE " << strE(before);
}

TEST(ScientificOracle, TextHoldsTheLeadingFiguresCutAndTheExponentInTheRadix) {
    run_cases("strE", [](Gen& g) {
        const TRealPtr x = number(g);
        const TReal before(*x);
        const std::string got = TReal::strE(x);
        const std::string want = strE(before);
        ::testing::AssertionResult r = ::testing::AssertionSuccess();
        if (got != want) r = ::testing::AssertionFailure() << "got \"" << got << "\", want \"" << want << "\"";
        if (r) r = unchanged(before, *x);
        return r << "\n  x = " << describe(before);
    });
}

TEST(ScientificOracle, FigureIsTheExponentOfTheLeadingDigit) {
    run_cases("getFigure", [](Gen& g) {
        const TRealPtr x = number(g);
        const TReal before(*x);
        const TRealPtr got = TReal::getFigure(x);
        ::testing::AssertionResult r = check(x, before, got, getFigure(before));
        return r ? IsCanonical(*got) : r;
    });
}

// Read back from the text, the number holds x cut toward zero to fp figures; a number of many
// integer digits at precision 0 becomes a zero with as many digits, as the exponent lays it out.
TEST(ScientificOracle, ValidCutsTowardZeroToThePrecisionInFigures) {
    run_cases("getValid", [](Gen& g) {
        const TRealPtr x = number(g);
        const TReal before(*x);
        const TRealPtr got = TReal::getValid(x);
        ::testing::AssertionResult r = check(x, before, got, getValid(before));
        if (r && value(*got) != significant(before))
            r = ::testing::AssertionFailure() << "value " << value(*got).get_str() << ", want " << significant(before).get_str()
                                              << "\n  x = " << describe(before);
        return r;
    });
}

// The forms a number takes before its first normalisation: leading integer zeros, more fraction
// digits than the precision, trailing fraction zeros, parsed texts and numbers without digits
// (of either sign). The scientific form is a property of the value, so the reference, which
// reads only the value, holds for these as for canonical numbers.
TEST(ScientificOracle, FormsBeforeNormalisationReadAsTheirValue) {
    run_cases("strE unnormalised", [](Gen& g) {
        const int n = g.radix();
        const int r = g.between(0, 99);
        TRealPtr x;
        if (r < 25)
            x = g.leading_zeros(n);
        else if (r < 45)
            x = g.excess_fraction(n);
        else if (r < 60)
            x = g.trailing_zeros(n);
        else if (r < 90)
            x = g.parsed(n);
        else if (r < 95)
            x = g.digitless(n);
        else
            x = std::make_shared<TReal>(n, g.chance(50) ? "-" : "+", g.precision());
        const TReal before(*x);
        ::testing::AssertionResult res = ::testing::AssertionSuccess();
        if (const std::string got = TReal::strE(x), want = strE(before); got != want)
            res = ::testing::AssertionFailure() << "strE got \"" << got << "\", want \"" << want << "\"";
        if (res) res = check(x, before, TReal::getFigure(x), getFigure(before));
        if (res) res = check(x, before, TReal::getValid(x), getValid(before));
        return res << "\n  x = " << describe(before);
    });
}

}  // namespace
}  // namespace talvex::oracle
