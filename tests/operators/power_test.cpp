// Integer powers and n-th roots.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// Checks n-th roots and integer powers as printed text that includes the radix and the number of
// places, so a result with the right value but the wrong precision fails too. Roots are compared
// with a table and then, for square roots, with a Newton iteration built from the library's own
// add, multiply, divide and power. Powers have a short table of their own.
struct RootCase {
    const char* a;
    int32_t fa;
    const char* n;
    int32_t fn;
    const char* expected;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const RootCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.a << " at " << c.fa << ", root " << c.n << " at " << c.fn;
}

class Roots : public ::testing::TestWithParam<RootCase> {};

TEST_P(Roots, Table) {
    const RootCase& k = GetParam();
    auto r = A::nthroot(std::make_shared<TReal>(k.a, k.fa, false), std::make_shared<TReal>(k.n, k.fn, false));
    if (std::string(k.expected) == "err") {
        EXPECT_EQ(r->m_ef, TReal::kErrInvalid);
        return;
    }
    EXPECT_EQ(show(r), k.expected) << k.a << " root " << k.n;
}

INSTANTIATE_TEST_SUITE_P(Table, Roots,
                         ::testing::Values(RootCase{"2(10)", 6, "2(10)", 6, "1.414213(10)/6"}, RootCase{"2(10)", 6, "2(10)", 0, "1.414213(10)/6"},
                                           RootCase{"100(10)", 3, "2(10)", 3, "10(10)/3"}, RootCase{"0.25(10)", 3, "2(10)", 3, "0.5(10)/3"},
                                           RootCase{"27(10)", 3, "3(10)", 3, "3(10)/3"}, RootCase{"8(10)", 3, "1(10)", 3, "8(10)/3"},
                                           RootCase{"8(10)", 3, "0(10)", 3, "1(10)/3"}, RootCase{"10(16)", 3, "2(10)", 3, "4(16)/3"},
                                           RootCase{"0(10)", 3, "2(10)", 3, "err"}, RootCase{"-8(10)", 3, "3(10)", 3, "err"},
                                           RootCase{"8(10)", 3, "-2(10)", 3, "err"}));

// Newton's iteration for the square root as it stands, against the direct root.
TEST(Roots, SquareRootMatchesTheIteration) {
    for (int fp = 0; fp <= 4; ++fp)
        for (int i = 1; i < 300; i += 11) {
            auto a = A::opr_div(dec(std::to_string(i), fp), dec("7", 0), std::make_shared<TReal>());
            // 1/7 at no places is 0, and the root of zero is the error value, so there is nothing
            // to iterate.
            if (a == dec("0", 0)) continue;
            auto two = dec("2", fp), one = dec("1", fp);
            auto m = dec("1", fp);
            // The larger of a and 1 is not below the root, so the iteration starts from above.
            auto x = a > one ? a : one;
            auto rest = std::make_shared<TReal>();
            for (;;) {
                auto prev = x;
                auto p = A::power(x, m);
                x = A::opr_div(A::opr_add(A::opr_mul(m, x), A::opr_div(a, p, rest)), two, rest);
                // The loop ends at the first step that does not fall, and x keeps that step's
                // value rather than prev. For 56/7 = 8 at no places, x runs 8, 4, 3, 2, 3 and the
                // expected root is 3.
                if (!(x < prev)) break;
            }
            EXPECT_EQ(show(A::nthroot(a, two)), show(x)) << show(a);
        }
}

// At the largest precision a root that never ends needs every place, so a step of the iteration
// is refused: that refusal is the result, not a zero that ends the iteration or shrinks x by
// (n - 1) / n a step without end.
TEST(Roots, RefusedStepIsTheResult) {
    const int32_t P = INT32_MAX;
    EXPECT_TRUE(IsErrorValue(A::nthroot(dec("2", P), dec("3", 0))));
    EXPECT_TRUE(IsErrorValue(TReal::opr_xor(dec("4", 0), std::make_shared<TReal>("2.25(10)", P, false))));
    EXPECT_EQ(show(A::nthroot(dec("1", P), dec("3", 0))), "1(10)/" + std::to_string(P));
}

// Newton's iteration for the n-th root as it stands: a power and a quotient every step, a
// refused step passed on as the result. It also counts the steps whose quotient was zero.
struct PlainRoot {
    TRealPtr x;
    int zero_quotients = 0;
};

PlainRoot plain_root(const TRealPtr& a, const TRealPtr& n) {
    const TRealPtr A = TReal::cardinal(a, 10), N = TReal::cardinal(n, 10);
    const TRealPtr zero = dec("0", a->m_fp), one = dec("1", a->m_fp);
    const TRealPtr m = N + -one;
    PlainRoot r;
    TRealPtr x = A > one ? A : one;
    for (;;) {
        const TRealPtr prev = x;
        if (x == zero) break;
        const TRealPtr p = A::power(x, m);
        if (p->m_ef != 0) return {p, r.zero_quotients};
        if (p == zero) break;
        const TRealPtr q = A::opr_div(A, p, nullptr);
        if (q->m_ef != 0) return {q, r.zero_quotients};
        if (q == zero) ++r.zero_quotients;
        x = A::opr_div(A::opr_add(A::opr_mul(m, x), q), N, nullptr);
        if (x->m_ef != 0) return {x, r.zero_quotients};
        if (!(x < prev)) break;
    }
    r.x = TReal::cardinal(x, std::max(a->m_n, n->m_n));
    return r;
}

::testing::AssertionResult same_record(const TReal& got, const TReal& want) {
    if (got.m_n == want.m_n && got.m_f == want.m_f && got.m_s == want.m_s && got.m_p == want.m_p && got.m_fp == want.m_fp && got.m_ef == want.m_ef &&
        got.m_str == want.m_str && got.m_nf == want.m_nf)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << show(std::make_shared<TReal>(got)) << ", want " << show(std::make_shared<TReal>(want));
}

// Far above the root the quotient A / x^(n-1) is cut to zero for many steps, which the library
// takes without the power: the records must be those of the full iteration. Radicands of 34 to
// 54 digits, in three radices, with and without the fraction digits and the degree's own
// precision above the radicand's (then x changes its places after the first step).
TEST(Roots, FarAboveTheRootMatchesTheIteration) {
    const struct {
        int32_t radix;
        const char* a;
    } radicands[] = {
        {10, "31415926535897932384626433832795028841971693.99"},
        {16, "3243F6A8885A308D313198A2E03707344A4093822299F.3"},
        {7, "6543210123456543210123456543210123456543210123.5"},
    };
    for (const auto& ra : radicands)
        for (int32_t P : {0, 1, 7, 30})
            for (int32_t degree : {3, 7, 20, 49})
                for (int32_t degree_places : {0, P + 2}) {
                    const TRealPtr a = num(ra.radix, ra.a, P), n = dec(std::to_string(degree), degree_places);
                    const PlainRoot want = plain_root(a, n);
                    const std::string what = std::string(ra.a) + "(" + std::to_string(ra.radix) + ") at " + std::to_string(P) + ", root " +
                                             std::to_string(degree) + " at " + std::to_string(degree_places);
                    ASSERT_GE(want.zero_quotients, 2) << what << ": the case does not reach the zero quotients";
                    EXPECT_TRUE(same_record(*A::nthroot(a, n), *want.x)) << what;
                }
}

TEST(Powers, Table) {
    auto p = [](const char* a, int32_t fp, const char* e) {
        return show(A::power(std::make_shared<TReal>(a, fp, false), std::make_shared<TReal>(e)));
    };
    EXPECT_EQ(p("2(10)", 3, "10(10)"), "1024(10)/3");
    EXPECT_EQ(p("-2(10)", 3, "3(10)"), "-8(10)/3");
    EXPECT_EQ(p("2(10)", 3, "-3(10)"), "0.125(10)/3");
    EXPECT_EQ(p("3(10)", 3, "0(10)"), "1(10)/3");
    // The result is in radix 10 although the base is given in radix 16.
    EXPECT_EQ(p("A(16)", 3, "2(10)"), "100(10)/3");
    EXPECT_EQ(p("1.5(10)", 1, "2(10)"), "2.2(10)/1");
    EXPECT_EQ(p("0.001(10)", 3, "-5(10)"), "0(10)/3");
}

}  // namespace
}  // namespace talvex::test
