// The hyperbolic functions and their inverses: values, radix, and the poles and ranges that
// must come back as errors.
#include <gtest/gtest.h>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);

// Passes a tolerance of 10^-26 for 20 places, six digits finer than the result asked for. The
// tests share these arguments, so a row needs no more than a function and an x.
TRealPtr at(Fn f, const TRealPtr& x) { return f(x, dec("20", 0), TReal::EPSILON(26, 26), 20, TReal::PI50(20)); }

// Within 50 units of the 20th place: the exponential and logarithm carry a few units, the
// divisions here cut once more.
::testing::AssertionResult near(const TRealPtr& r, const char* v) {
    // Checked before the subtraction, so that a failure reports its error code instead of a
    // meaningless distance.
    if (r->m_ef != 0) return ::testing::AssertionFailure() << "error value " << r->m_ef;
    // The result goes to radix 10 first, since it comes back in the radix of its argument. The
    // bound is 50 * 10^-20, that is 5 * 10^-19.
    if (TReal::abs(TReal::cardinal(r, 10) - num(10, v, 30)) <= dec("50", 0) * TReal::EPSILON(20, 20))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(r) << " is not near " << v;
}

// Two pairs of rows check each other through reciprocals: acosh 2 and asech 0.5 share one value,
// as do atanh 0.5 and acoth 2.
TEST(Hyperbolic, Values) {
    struct Row {
        Fn f;
        const char* x;
        const char* value;
    } rows[] = {
        {TReal::calcSinh, "0.5", "0.5210953054937473616224256"},   {TReal::calcSinh, "-2", "-3.626860407847018767668214"},
        {TReal::calcCosh, "0.5", "1.127625965206380785226225"},   {TReal::calcTanh, "0.5", "0.4621171572600097585023185"},
        {TReal::calcTanh, "-3", "-0.9950547536867304513318802"},   {TReal::calcCsch, "1", "0.8509181282393215451338428"},
        {TReal::calcSech, "1", "0.6480542736638853995749774"},     {TReal::calcCoth, "1", "1.313035285499331303636161"},
        // -ln(sqrt 2 + 1), as the negated logarithm of sqrt 2 + 1.
        {TReal::calcAsinh, "-1", "-0.8813735870195430252326093"},  {TReal::calcAsinh, "2", "1.443635475178810342493277"},
        {TReal::calcAcosh, "2", "1.316957896924816708625046"},    {TReal::calcAtanh, "0.5", "0.5493061443340548456976226"},
        {TReal::calcAtanh, "-0.25", "-0.255412811882995341602757"}, {TReal::calcAcsch, "2", "0.4812118250596034474977589"},
        {TReal::calcAsech, "0.5", "1.316957896924816708625046"},  {TReal::calcAcoth, "2", "0.5493061443340548456976226"},
    };
    for (const Row& r : rows) EXPECT_TRUE(near(at(r.f, dec(r.x, 20)), r.value)) << r.x;
}

// Compares with == instead of near(), whose margin would let a small residue pass as 0 or 1.
TEST(Hyperbolic, AtZeroAndOne) {
    const TRealPtr zero = dec("0", 0);
    EXPECT_TRUE(at(TReal::calcSinh, zero) == dec("0", 0));
    EXPECT_TRUE(at(TReal::calcCosh, zero) == dec("1", 0));
    EXPECT_TRUE(at(TReal::calcTanh, zero) == dec("0", 0));
    EXPECT_TRUE(at(TReal::calcAsinh, zero) == dec("0", 0));
    EXPECT_TRUE(at(TReal::calcAcosh, dec("1", 0)) == dec("0", 0));
}

TEST(Hyperbolic, RadixOfTheArgument) {
    // 0.8 in radix 16 is 8/16, so the value is that of sinh 0.5. near() converts to radix 10 and
    // cannot notice a wrong radix, hence the separate look at m_n.
    const TRealPtr r = at(TReal::calcSinh, num(16, "0.8", 20));
    EXPECT_EQ(r->m_n, 16);
    EXPECT_TRUE(near(r, "0.5210953054937473616224256"));
    EXPECT_EQ(at(TReal::calcAtanh, num(2, "0.1", 20))->m_n, 2);
}

// The rows sit on or outside the edges of the real domains: acosh needs x >= 1, atanh |x| < 1,
// acoth |x| > 1 and asech 0 < x <= 1, while csch, coth and acsch have a pole at 0.
TEST(Hyperbolic, OutOfRangeAndPolesAreErrors) {
    struct Row {
        Fn f;
        const char* x;
    } rows[] = {
        {TReal::calcAcosh, "0.5"}, {TReal::calcAtanh, "1"},  {TReal::calcAtanh, "-1"},
        {TReal::calcCsch, "0"},    {TReal::calcCoth, "0"},   {TReal::calcAcsch, "0"},
        {TReal::calcAsech, "2"},   {TReal::calcAsech, "0"},  {TReal::calcAsech, "-0.5"},
        {TReal::calcAcoth, "0"},   {TReal::calcAcoth, "0.5"}, {TReal::calcAcoth, "-1"},
    };
    for (const Row& r : rows) {
        const TRealPtr v = at(r.f, dec(r.x, 1));
        EXPECT_EQ(v->m_ef, TReal::kErrInvalid) << r.x << " " << show(v);
    }
    // A tolerance the exponential and the logarithm refuse.
    EXPECT_EQ(TReal::calcSinh(dec("1", 0), dec("20", 0), dec("0", 0), 10, TReal::PI50(10))->m_ef, TReal::kErrInvalid);
    // With the zero tolerance above, this negative one covers both kinds of refusal. The arguments
    // 1 and 0.5 lie inside the domains, so the error can come from nothing but the tolerance.
    EXPECT_EQ(TReal::calcAtanh(dec("0.5", 1), dec("20", 0), dec("-1", 0), 10, TReal::PI50(10))->m_ef,
              TReal::kErrInvalid);
}

}  // namespace
}  // namespace talvex::test
