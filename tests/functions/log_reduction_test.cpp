// The logarithm's reduction by powers of e on the words (functions/log_reduction.h) against the
// public operators it stands for: one step against op_Multiply, record for record, and walks of
// thousands of steps in blocks against the same walk one operator at a time, at precisions
// where the fraction digits of an intermediate repeat one digit now and then (the operator then
// reads them as an exact fraction).
#include <gtest/gtest.h>

#include <string>

#include "functions/fixed.h"
#include "functions/log_reduction.h"
#include "functions/series.h"
#include "tests/support/numbers.h"
#include "tests/support/record.h"

namespace talvex::test {
namespace {

namespace k = kernel;

// e at the working precision w, as the logarithm takes it up to 50 places, in units of 10^-w.
TRealPtr e_at(int32_t w) { return detail::constant(detail::kE50, w); }
// x cut to w places, in units of 10^-w.
k::Nat units(const TRealPtr& x, int32_t w) {
    const detail::Cut c = detail::cut(*x, w);
    return k::pack(c.d, static_cast<size_t>(c.count), detail::ten(), static_cast<size_t>(w - c.frac));
}

TEST(LogReduction, StepIsTheOperatorsProduct) {
    struct Row {
        int32_t w;
        std::string p;
    };
    const Row rows[] = {
        {2, "0.36"},
        {2, "0.33"},
        {2, "0.99"},
        {2, "14.11"},
        {2, "1.10"},
        {3, "0.333"},
        {3, "2718.777"},
        {3, "0.033"},
        {6, "0.367879"},
        {6, "41.222222"},
        {6, "9.999999"},
        {9, "0.555555555"},
        {10, "3.1111111111"},
        {14, "7.12345678901234"},
        {14, "123456789.44444444444444"},
        {20, "0.88888888888888888888"},
        {46, "1." + std::string(46, '6')},
        {46, "12345." + std::string(45, '0') + "7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p + " at " + std::to_string(r.w) + " places");
        const TRealPtr p = dec(r.p, r.w), Ev = e_at(r.w);
        const TRealPtr want = TReal::op_Multiply(p, Ev);
        detail::ReductionByE reduction(units(Ev, r.w), r.w);
        const TRealPtr got = detail::to_record(detail::Fixed{reduction.step(units(p, r.w)), 1}, r.w, r.w);
        EXPECT_EQ(support::describe(*got), support::describe(*want));
    }
}

// From 1/e on, `steps` products by e with the operators, and the same in blocks; and the first
// power at or above a bound, for bounds on and just past the walk's last value.
TEST(LogReduction, BlocksWalkTheOperatorsSteps) {
    struct Row {
        int32_t w;
        uint64_t steps;
        bool repeats;  // an intermediate of the walk repeats its fraction digit
    };
    // At 2 to 4 places a repeating intermediate comes every few hundred steps, most of them
    // inside the blocks' low parts; at 9 and 14 places it is the first product, 1/e * e cut to
    // 0.99...9, which the operator reads as 1.
    const Row rows[] = {{2, 3000, true}, {3, 3000, true}, {4, 2500, true}, {6, 2000, false}, {9, 2000, true}, {14, 2500, true}, {46, 4000, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE("w = " + std::to_string(r.w));
        const TRealPtr Ev = e_at(r.w), first = TReal::op_Division(dec("1", r.w), Ev);
        TRealPtr p = first;
        bool repeated = false;
        for (uint64_t i = 0; i < r.steps; ++i) {
            repeated = repeated || detail::repeats(units(p, r.w), r.w);
            p = TReal::op_Multiply(p, Ev);
        }
        EXPECT_EQ(repeated, r.repeats);
        detail::ReductionByE reduction(units(Ev, r.w), r.w);
        const k::Nat P0 = units(first, r.w), want = units(p, r.w);
        EXPECT_EQ(support::describe(*detail::to_record(detail::Fixed{reduction.advance(P0, r.steps), 1}, r.w, r.w)), support::describe(*p));
        uint64_t count = 0;
        EXPECT_EQ(reduction.reach(P0, want, count), want);
        EXPECT_EQ(count, r.steps);
        reduction.reach(P0, k::add(want, k::Nat{1}, detail::ten()), count);
        EXPECT_EQ(count, r.steps + 1);
    }
}

}  // namespace
}  // namespace talvex::test
