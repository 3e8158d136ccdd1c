// The trigonometric and hyperbolic functions against their step-by-step transcription, record
// field by field, on small random arguments: the shared squares, the factorials made from the
// one before, the root of 2 made once per call and the loop bounds read once must change no
// digit, no precision and no error code.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "tests/functions/literal/literal_trig.h"
#include "tests/support/numbers.h"
#include "tests/support/seed.h"

namespace talvex::test {
namespace {

using Fn = std::function<TRealPtr(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&)>;

std::string fields(const TReal& x) {
    std::string d;
    for (auto v : x.m_nf) d += std::to_string(v) + ",";
    return "n=" + std::to_string(x.m_n) + " f=" + std::to_string(x.m_f) + " s=" + std::to_string(x.m_s) + " p=" + std::to_string(x.m_p) +
           " fp=" + std::to_string(x.m_fp) + " ef=" + std::to_string(x.m_ef) + " str=" + x.m_str + " nf=" + d;
}

::testing::AssertionResult same_record(const TReal& got, const TReal& want) {
    if (got.m_n == want.m_n && got.m_f == want.m_f && got.m_s == want.m_s && got.m_p == want.m_p && got.m_fp == want.m_fp && got.m_ef == want.m_ef &&
        got.m_str == want.m_str && got.m_nf == want.m_nf)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  fast:    " << fields(got) << "\n  literal: " << fields(want);
}

// Random arguments of the shapes that matter: any of several radices, a few digits, both
// signs, precisions below and above fp, fractions that repeat to the precision, loose, zero
// and negative tolerances, series counts that are not integers, and values of pi that are
// cut, foreign or not positive.
struct Gen {
    std::mt19937_64 rng;
    explicit Gen(uint64_t seed) : rng(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    std::string digits(int radix, int count) {
        static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string s;
        for (int i = 0; i < count; ++i) s += alphabet[pick(0, radix - 1)];
        return s;
    }
    TRealPtr arg(int fp, int max_int_digits) {
        static const int radices[] = {10, 10, 10, 2, 3, 8, 16, 36};
        const int radix = radices[pick(0, 7)];
        const int prec = std::max(0, fp + pick(-2, 2));
        std::string text = pick(0, 1) ? "-" : "";
        text.append(pick(0, max_int_digits) == 0 ? "0" : digits(radix, pick(1, max_int_digits)));
        if (pick(0, 4) == 0 && prec >= 2) {
            text.push_back('.');
            text.append(static_cast<size_t>(prec), digits(radix, 1)[0]);  // a repeating fraction
        } else if (pick(0, 3) != 0) {
            text.push_back('.');
            text.append(digits(radix, pick(1, 4)));
        }
        return num(radix, text, prec);
    }
    TRealPtr count() {
        switch (pick(0, 9)) {
            case 0: return dec("2.5", 1);
            case 1: return dec("-1", 0);
            case 2: return num(16, "A", 0);
            default: return dec(std::to_string(pick(0, 12)), 0);
        }
    }
    TRealPtr tolerance(int fp) {
        switch (pick(0, 9)) {
            case 0: return dec("0", 0);
            case 1: return dec("-0.001", 3);
            case 2: return dec("0.5", 1);
            default: {
                const int k = pick(1, fp + 2);
                std::string text = "0.";
                text.append(static_cast<size_t>(k - 1), '0');
                text.push_back('1');
                return dec(text, k);
            }
        }
    }
    TRealPtr pi(int fp) {
        switch (pick(0, 11)) {
            case 0: return dec("3", 0);
            case 1: return dec("3.1", 1);
            case 2: return num(16, "3.243F", 4);
            case 3: return dec("-3.14", 2);
            case 4: return dec("0", 0);
            default: return TReal::PI50(std::max(0, fp + pick(-1, 3)));
        }
    }
};

// 10^-fp at precision fp.
TRealPtr EPSILON_at(int fp) { return TReal::EPSILON(fp, fp); }

// The operands of one function come from the run's seed salted with its name and the run's
// label, so that each function and each setting draws its own.
void compare(const char* name, const Fn& fast, const Fn& literal, const std::string& label, int cases, int max_int_digits) {
    Gen g(support::seed_for((label + " " + name).c_str()));
    for (int i = 0; i < cases; ++i) {
        const int fp = g.pick(0, 8);
        const TRealPtr x = g.arg(fp, max_int_digits), n = g.count(), e = g.tolerance(fp), pi = g.pi(fp);
        const std::string before = TReal::str(x);
        const TRealPtr got = fast(x, n, e, fp, pi), want = literal(x, n, e, fp, pi);
        ASSERT_TRUE(same_record(*got, *want)) << name << "(" << before << ", n " << TReal::str(n) << ", eps " << TReal::str(e) << ", fp " << fp
                                              << ", pi " << TReal::str(pi) << ") case " << i;
        ASSERT_EQ(TReal::str(x), before) << "the argument was changed";
        if (got->m_ef == 0) {
            ASSERT_TRUE(IsCanonical(*got)) << name << " " << TReal::str(got);
        }
    }
}

struct Pair {
    const char* name;
    Fn fast, literal;
    int max_int_digits;
};

const Pair kPairs[] = {
    {"sin", TReal::calcSin, literal_trig::sin, 2},       {"cos", TReal::calcCos, literal_trig::cos, 2},
    {"tan", TReal::calcTan, literal_trig::tan, 2},       {"csc", TReal::calcCsc, literal_trig::csc, 2},
    {"sec", TReal::calcSec, literal_trig::sec, 2},       {"cot", TReal::calcCot, literal_trig::cot, 2},
    {"asin", TReal::calcAsin, literal_trig::asin, 1},    {"acos", TReal::calcAcos, literal_trig::acos, 1},
    {"atan", TReal::calcAtan, literal_trig::atan, 2},    {"acsc", TReal::calcAcsc, literal_trig::acsc, 2},
    {"asec", TReal::calcAsec, literal_trig::asec, 2},    {"acot", TReal::calcAcot, literal_trig::acot, 2},
    {"sinh", TReal::calcSinh, literal_trig::sinh, 1},    {"cosh", TReal::calcCosh, literal_trig::cosh, 1},
    {"tanh", TReal::calcTanh, literal_trig::tanh, 1},    {"asinh", TReal::calcAsinh, literal_trig::asinh, 2},
    {"acosh", TReal::calcAcosh, literal_trig::acosh, 2}, {"atanh", TReal::calcAtanh, literal_trig::atanh, 1},
};

TEST(TrigLiteral, EveryFunctionMatchesItsSteps) {
    SCOPED_TRACE(support::seed_note());
    for (const Pair& p : kPairs) compare(p.name, p.fast, p.literal, "trig literal", 120, p.max_int_digits);
}

// The root of 2 and the square roots follow the power operator's settings; a coarser working
// precision there must reach both versions alike.
TEST(TrigLiteral, UnderOtherPowerSettings) {
    SCOPED_TRACE(support::seed_note());
    for (int setting : {1, 3}) {
        TReal::setxorcnst(nullptr, nullptr, setting);
        for (const Pair& p : kPairs)
            compare(p.name, p.fast, p.literal, "trig literal power setting " + std::to_string(setting), 25, p.max_int_digits);
    }
    TReal::setxorcnst(nullptr, nullptr, 0);
}

TEST(TrigLiteral, Atan2MatchesItsSteps) {
    SCOPED_TRACE(support::seed_note());
    Gen g(support::seed_for("trig literal atan2"));
    for (int i = 0; i < 300; ++i) {
        const int fp = g.pick(0, 8);
        const TRealPtr x = g.pick(0, 5) == 0 ? dec("0", 0) : g.arg(fp, 1), y = g.arg(fp, 1);
        const TRealPtr n = g.count(), e = g.tolerance(fp), pi = g.pi(fp);
        ASSERT_TRUE(same_record(*TReal::calcAtan2(x, y, n, e, fp, pi), *literal_trig::atan2(x, y, n, e, fp, pi)))
            << "atan2(" << TReal::str(x) << ", " << TReal::str(y) << ", n " << TReal::str(n) << ", eps " << TReal::str(e) << ", fp " << fp << ", pi "
            << TReal::str(pi) << ") case " << i;
    }
}

TEST(TrigLiteral, EulerMatchesItsSteps) {
    for (int fp = 0; fp <= 6; ++fp)
        for (const char* eps : {"0.01", "0.001", "0.0003"}) {
            const TRealPtr n = dec("20", 0), e = dec(eps, 4);
            EXPECT_TRUE(same_record(*TReal::calcEuler(n, e, fp), *literal_trig::euler(n, e, fp))) << fp << " " << eps;
        }
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// At low precision the root of 2 is cut to 1 or 1.4, and the reductions as they stand can send
// an argument back into their own range without end. The nested calls no longer reduce again:
// every call ends, and every call that ended before gives the same record as before.
TEST(TrigLiteral, ReductionsEndAndKeepWhatEndedBefore) {
    int cycled = 0, ended = 0;
    for (int fp = 1; fp <= 3; ++fp) {
        const TRealPtr n = dec("30", 0), e = EPSILON_at(fp), pi = TReal::PI50(fp);
        for (int i = 0; i <= 120; ++i) {
            const TRealPtr x = dec(std::to_string(i / 20) + "." + std::to_string(100 + (i % 20) * 5).substr(1), 2);
            const TRealPtr mended = TReal::calcAtan(x, n, e, fp, pi);
            ASSERT_EQ(mended->m_ef, 0) << TReal::str(x) << " fp " << fp;
            const TRealPtr before = literal_trig::atan_as_written(x, n, e, fp, pi, 40);
            if (!before) {
                ++cycled;
                continue;
            }
            ++ended;
            EXPECT_TRUE(same_record(*mended, *before)) << "atan " << TReal::str(x) << " fp " << fp;
        }
        for (int i = 0; i <= 100; ++i) {
            const TRealPtr x = dec(i == 100 ? "1" : "0." + std::to_string(100 + i).substr(1), 2);
            const TRealPtr mended = TReal::calcAsin(x, n, e, fp, pi);
            const TRealPtr before = literal_trig::asin_as_written(x, n, e, fp, pi, 40);
            if (!before) {
                ++cycled;
                continue;
            }
            ++ended;
            EXPECT_TRUE(same_record(*mended, *before)) << "asin " << TReal::str(x) << " fp " << fp;
        }
    }
    EXPECT_GT(cycled, 0);  // the fault is real at these precisions
    EXPECT_GT(ended, 0);
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// Every argument of a fine grid at a few places, where some powers and some products of the
// arcsine's terms fill their places with one repeated digit and are taken as the fractions
// they repeat: the terms built from shorter integers must step aside there.
TEST(TrigLiteral, ArcsineOnAGridOfShortArguments) {
    const TRealPtr n = dec("12", 0), e = dec("0", 0);
    for (int32_t fp = 2; fp <= 4; ++fp)
        for (int i = 1; i <= 707; ++i) {
            std::string text = "0.";
            text.append(std::to_string(1000 + i).substr(1));
            const TRealPtr x = dec(text, fp), pi = TReal::PI50(fp);
            ASSERT_TRUE(same_record(*TReal::calcAsin(x, n, e, fp, pi), *literal_trig::asin(x, n, e, fp, pi))) << "asin " << text << " fp " << fp;
        }
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// An angle of nines that fills its places is the fraction 1 to the operators: the sine's first
// term is then 1, not the angle, and the terms built on exact integers must step aside. The
// sum takes 0.999 as 1 either way; a tolerance between the two tells them apart.
TEST(TrigLiteral, RepeatingNinesInTheSeries) {
    struct Row {
        const char* x;
        int32_t fp;
    } rows[] = {{"0.999", 3}, {"-0.99", 2}, {"0.9999", 4}, {"0.999", 5}};
    for (const Row& r : rows) {
        for (const char* tol : {"0", "0.99995"}) {
            const TRealPtr x = dec(r.x, r.fp), n = dec("10", 0), e = dec(tol, 5), pi = TReal::PI50(r.fp);
            EXPECT_TRUE(same_record(*TReal::calcSin(x, n, e, r.fp, pi), *literal_trig::sin(x, n, e, r.fp, pi))) << r.x;
            EXPECT_TRUE(same_record(*TReal::calcCos(x, n, e, r.fp, pi), *literal_trig::cos(x, n, e, r.fp, pi))) << r.x;
        }
    }
    // 0.999 at three places: 1 - 0.166 + 0.008: the first term is the fraction's 1.
    EXPECT_EQ(show(TReal::calcSin(dec("0.999", 3), dec("10", 0), dec("0", 0), 3, TReal::PI50(3))), "0.842(10)/3");
    // With eps = 0.9995 the first term, 1, does not stop the sum.
    EXPECT_EQ(show(TReal::calcSin(dec("0.999", 3), dec("10", 0), dec("0.9995", 4), 3, TReal::PI50(3))), "0.834(10)/3");
}

}  // namespace
}  // namespace talvex::test
