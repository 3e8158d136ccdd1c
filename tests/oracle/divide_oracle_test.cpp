// Long division with remainder, held against the reference, plus the identity that ties the
// quotient's integer part and the remainder back to the dividend.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

#include <memory>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

// Quotient, remainder and operands of one division against the reference. mod starts as an
// unrelated number, which a zero divisor must leave alone.
::testing::AssertionResult check_division(Gen& g, const TRealPtr& a, const TRealPtr& b) {
    const TRealPtr mod = g.operand(g.radix());
    const TReal a0(*a);
    const TReal b0(*b);
    const TReal mod0(*mod);
    TReal want_mod(mod0);
    const TReal want = opr_div(a0, b0, &want_mod);

    const TRealPtr got = Access::opr_div(a, b, mod);
    ::testing::AssertionResult r = same_record(*got, want);
    if (r) r = same_record(*mod, want_mod) << "\n  (the remainder)";
    if (r) r = unchanged(a0, *a);
    if (r && a.get() != b.get()) r = unchanged(b0, *b);
    if (r && (got.get() == a.get() || got.get() == b.get() || got.get() == mod.get())) r = ::testing::AssertionFailure() << "returned an argument";
    if (!r) r << "\n  A = " << describe(a0) << "\n  B = " << describe(b0) << "\n  mod before = " << describe(mod0);
    return r;
}

mpz_class power_of(int n, int k) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    return r;
}

// A dividend that B divides exactly, now and then: the remainder must come out zero.
TRealPtr multiple_of(Gen& g, const TReal& b) {
    const mpq_class m = cut(b, fp_of(b)) * g.between(-50, 50);
    const int sign = m < 0 ? -1 : 1;
    const mpq_class mag = m < 0 ? mpq_class(-m) : m;
    return std::make_shared<TReal>(canonical(b.m_n, sign, mag, fp_of(b) + g.between(0, 4)));
}

TEST(DivideOracle, QuotientCutToTheDividendsPrecisionAndItsRemainder) {
    run_cases("opr_div", [](Gen& g) {
        auto [a, b] = operands(g, false);
        if (g.chance(15)) a = multiple_of(g, *b);
        return check_division(g, a, b);
    });
}

// Dividends of thousands of digits over divisors of hundreds to thousands, where the quotient
// leaves the schoolbook range.
TEST(DivideOracle, LongOperandsReachTheFastDivision) {
    run_cases(
        "opr_div long",
        [](Gen& g) {
            const int n = g.radix();
            const TRealPtr a = g.canonical(n, g.precision(), g.between(1000, 4000));
            const TRealPtr b = g.canonical(n, g.precision(), g.between(g.chance(20) ? 1 : 300, a->m_f));
            return check_division(g, a, b);
        },
        300);
}

TEST(DivideOracle, MixedRadicesConvertTheSmallerRadixFirst) {
    run_cases("opr_div mixed", [](Gen& g) {
        const auto [a, b] = operands(g, true);
        return check_division(g, a, b);
    });
}

// Divisors whose value is zero once cut to their own precision, of either sign, and divisors
// that the conversion to the dividend's larger radix cuts to zero (0.1 in radix 16 at one
// place is 0.0625, which one decimal place cannot hold).
TEST(DivideOracle, ZeroDivisorGivesTheErrorValueAndLeavesTheRemainderAlone) {
    run_cases("opr_div by zero", [](Gen& g) {
        int n = g.radix();
        TRealPtr b;
        switch (g.between(0, 4)) {
            case 0: b = g.zero(n, g.chance(50) ? 1 : -1); break;
            case 1: b = g.digitless(n); break;
            case 2: b = n == 10 ? g.error_value() : g.zero(n, -1); break;
            case 3: {  // one unit in the last of k places of a radix above 10
                const int m = g.between(11, 35);
                const int k = g.between(1, 5);
                const mpq_class unit(1, power_of(m, k));
                b = std::make_shared<TReal>(canonical(m, g.chance(50) ? 1 : -1, unit, k));
                n = g.between(m + 1, 36);
                break;
            }
            default: {  // nonzero digits, but all of them beyond the precision
                b = g.zero(n, g.chance(50) ? 1 : -1);
                b->m_fp = g.between(0, 5);
                const int k = b->m_fp + g.between(1, 4);
                for (int i = 0; i < k; ++i) b->m_nf.insert(b->m_nf.begin(), i < b->m_fp ? 0 : g.between(1, n - 1));
                b->m_p = k;
                b->m_f += k;
                b->m_str = printed(*b);
            }
        }
        return check_division(g, g.operand(n), b);
    });
}

// For canonical operands, B * I + remainder == A exactly (I the quotient's integer part),
// provided B's fraction fits the dividend's precision, and the remainder never outweighs B.
// This uses the library's own results only.
TEST(DivideOracle, IntegerPartTimesDivisorPlusRemainderIsTheDividend) {
    run_cases("opr_div identity", [](Gen& g) {
        const int n = g.radix();
        const TRealPtr a = g.canonical(n);
        TRealPtr b = g.canonical(n, g.between(0, std::max(a->m_fp, 0)), g.length());
        if (g.chance(20)) b = g.canonical(n, b->m_fp, g.between(1, 3));
        if (value(*b) == 0) return ::testing::AssertionSuccess();
        const TRealPtr mod = std::make_shared<TReal>();
        const TRealPtr q = Access::opr_div(a, b, mod);
        const mpq_class whole = truncate(value(*q), n, 0);
        const mpq_class rest = value(*mod);
        ::testing::AssertionResult r = ::testing::AssertionSuccess();
        if (value(*b) * whole + rest != value(*a))
            r = ::testing::AssertionFailure() << "B * I + remainder is not A";
        else if (rest != 0 && (rest < 0) != (value(*a) < 0))
            r = ::testing::AssertionFailure() << "the remainder's sign is not the dividend's";
        else if (rest * rest >= value(*b) * value(*b))
            r = ::testing::AssertionFailure() << "the remainder is not below the divisor";
        if (!r) r << "\n  A = " << describe(*a) << "\n  B = " << describe(*b) << "\n  Q = " << describe(*q) << "\n  remainder = " << describe(*mod);
        return r;
    });
}

}  // namespace
}  // namespace talvex::oracle
