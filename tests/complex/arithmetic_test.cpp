// Complex comparison, arithmetic and the operators on handles.
#include <gtest/gtest.h>

#include "tests/complex/cx.h"

namespace talvex::test {
namespace {

TEST(ComplexArithmetic, Rectangular) {
    auto a = cx("1", "2", 2), b = cx("3", "4", 2);
    EXPECT_EQ(text(a + b), "4(10) + 6(10)i");
    EXPECT_EQ(text(a - b), "-2(10) - 2(10)i");
    EXPECT_EQ(text(a * b), "-5(10) + 10(10)i");
    EXPECT_EQ(text(a / b), "0.44(10) + 0.08(10)i");
    EXPECT_EQ(text(-a), "-1(10) - 2(10)i");
    EXPECT_EQ(text(a), "1(10) + 2(10)i");
    EXPECT_EQ(text(b), "3(10) + 4(10)i");
    // One object on both sides.
    EXPECT_EQ(text(b * b), "-7(10) + 24(10)i");
    EXPECT_EQ(text(b / b), "1(10) + 0(10)i");
    // The parts keep their own radices: the real operators give each the larger radix.
    auto h = std::make_shared<TCplx>(num("A(16)"), num("1(10)"));
    EXPECT_EQ(text(h + cx("1", "1", 0)), "B(16) + 2(10)i");
}

// A real right operand is the value obj + 0i, the zero in obj's radix and precision.
TEST(ComplexArithmetic, RealRightOperand) {
    auto z = cx("3", "4", 1);
    auto two = dec("2", 1);
    EXPECT_EQ(text(z + two), "5(10) + 4(10)i");
    EXPECT_EQ(text(z - two), "1(10) + 4(10)i");
    EXPECT_EQ(text(z * two), "6(10) + 8(10)i");
    EXPECT_EQ(text(z / two), "1.5(10) + 2(10)i");
    EXPECT_EQ(text(z + num("10(16)")), "13(16) + 4(16)i");
}

TEST(ComplexArithmetic, PolarOperands) {
    // A polar left operand gives a polar result.
    auto s = cx("2", "0", 6, true) + cx("1", "0", 6);
    EXPECT_EQ(text(s), "3(10) at angle 0(10)");
    // A polar right operand is converted first; the result has the left operand's form.
    auto r = cx("1", "0", 6) + cx("2", "0", 6, true);
    EXPECT_EQ(text(r), "3(10) + 0(10)i");
    // Negation of a polar value turns the angle by pi.
    auto n = -cx("2", "0", 6, true);
    EXPECT_TRUE(n->mc_phasor);
    EXPECT_TRUE(near(n, 2, 2e-5));
    EXPECT_EQ(TReal::str(n->mc_im), "3.141592(10)");
    // One polar object on both sides.
    auto p = cx("2", "0.5", 6, true);
    auto q = p * p;
    EXPECT_TRUE(q->mc_phasor);
    EXPECT_TRUE(near(q, 4, 1e-4));
    EXPECT_TRUE(near(q->mc_im, 1, 1e-4));
}

// Division by a complex zero: both parts carry the code, also for a polar left operand.
TEST(ComplexArithmetic, DivisionByZero) {
    for (const auto& left : {cx("1", "2"), cx("2", "0.5", 3, true)}) {
        for (const auto& zero : {cx("0", "0"), cx("0", "0.7", 3, true)}) {
            auto q = left / zero;
            EXPECT_EQ(q->m_ef, TReal::kErrInvalid) << text(left) << " / " << text(zero);
            EXPECT_EQ(q->mc_im->m_ef, TReal::kErrInvalid);
            EXPECT_EQ(q->mc_phasor, left->mc_phasor);
            EXPECT_TRUE(q == cx("0", "0"));
        }
    }
    auto q = cx("1", "2") / dec("0");
    EXPECT_EQ(q->m_ef + q->mc_im->m_ef, 2 * TReal::kErrInvalid);
}

TEST(ComplexArithmetic, Comparisons) {
    struct Case {
        TCplxPtr a, b;
        bool eq, lt, le, gt, ge;
    };
    const Case cases[] = {
        {cx("3", "4"), cx("5", "0"), false, false, true, false, true},
        {cx("0", "1"), cx("1", "1.5707963", 7, true), false, false, true, false, true},
        {cx("1", "0", 3, true), cx("1", "0"), true, false, true, false, true},
        {cx("1", "1"), cx("3", "0"), false, true, true, false, false},
        {cx("0", "-3"), cx("1", "1"), false, false, false, true, true},
        {cx("2", "3"), std::make_shared<TCplx>(dec("2"), num("3.0(10)")), true, false, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(text(k.a) + " vs " + text(k.b));
        EXPECT_EQ(k.a == k.b, k.eq);
        EXPECT_EQ(k.a != k.b, !k.eq);
        EXPECT_EQ(k.a < k.b, k.lt);
        EXPECT_EQ(k.a <= k.b, k.le);
        EXPECT_EQ(k.a > k.b, k.gt);
        EXPECT_EQ(k.a >= k.b, k.ge);
    }
    // Equality is by value, whatever the radices and precisions of the parts.
    EXPECT_TRUE(cx("2", "3") == std::make_shared<TCplx>(num("2(16)"), num("3.0(10)")));
    auto z = cx("3", "4");
    EXPECT_FALSE(z < z);
    EXPECT_TRUE(z <= z);
}

// No mix of complex and real handles compiles where it would compare addresses or drop the
// imaginary part; the meaningful ones do.
template <class L, class R>
concept Equal = requires(L l, R r) {
    l == r;
};
template <class L, class R>
concept Ordered = requires(L l, R r) {
    l < r;
}
|| requires(L l, R r) { l <= r; }
|| requires(L l, R r) { l > r; }
|| requires(L l, R r) { l >= r; }
|| requires(L l, R r) { l != r; };
template <class L, class R>
concept Sum = requires(L l, R r) {
    l + r;
}
|| requires(L l, R r) { l - r; }
|| requires(L l, R r) { l* r; }
|| requires(L l, R r) { l / r; }
|| requires(L l, R r) { l ^ r; };
template <class L, class R>
concept AllArithmetic = requires(L l, R r) {
    { l + r } -> std::same_as<TCplxPtr>;
    { l - r } -> std::same_as<TCplxPtr>;
    { l* r } -> std::same_as<TCplxPtr>;
    { l / r } -> std::same_as<TCplxPtr>;
    { l ^ r } -> std::same_as<TCplxPtr>;
};
template <class L, class R>
concept Remainder = requires(L l, R r) {
    l % r;
};

using CC = std::shared_ptr<const TCplx>;
using RC = std::shared_ptr<const TReal>;
static_assert(Equal<TCplxPtr, TCplxPtr> && Ordered<TCplxPtr, TCplxPtr>);
static_assert(AllArithmetic<TCplxPtr, TCplxPtr> && AllArithmetic<TCplxPtr, TRealPtr>);
static_assert(requires(TCplxPtr z) {
    { -z } -> std::same_as<TCplxPtr>;
});
static_assert(!Equal<TCplxPtr, TRealPtr> && !Equal<TRealPtr, TCplxPtr>);
static_assert(!Ordered<TCplxPtr, TRealPtr> && !Ordered<TRealPtr, TCplxPtr>);
static_assert(!Equal<TCplxPtr, CC> && !Equal<CC, TCplxPtr> && !Equal<TCplxPtr, RC> && !Equal<RC, TCplxPtr>);
static_assert(!Equal<TRealPtr, CC> && !Equal<CC, TRealPtr>);
static_assert(!Ordered<TCplxPtr, CC> && !Ordered<CC, TCplxPtr> && !Ordered<TCplxPtr, RC> && !Ordered<RC, TCplxPtr>);
static_assert(!Ordered<TRealPtr, CC> && !Ordered<CC, TRealPtr>);
static_assert(!Sum<TRealPtr, TCplxPtr>);
static_assert(!Remainder<TCplxPtr, TCplxPtr> && !Remainder<TCplxPtr, TRealPtr> && !Remainder<TRealPtr, TCplxPtr>);
// The real operators are untouched.
static_assert(Equal<TRealPtr, TRealPtr> && Remainder<TRealPtr, TRealPtr>);

TEST(ComplexArithmetic, OperatorsMatchTheirFunctions) {
    auto a = cx("1.5", "-2"), b = cx("0.25", "4");
    EXPECT_EQ(text(a + b), text(TCplx::op_Addition(a, b)));
    EXPECT_EQ(text(a - b), text(TCplx::op_Subtraction(a, b)));
    EXPECT_EQ(text(a * b), text(TCplx::op_Multiply(a, b)));
    EXPECT_EQ(text(a / b), text(TCplx::op_Division(a, b)));
}

}  // namespace
}  // namespace talvex::test
