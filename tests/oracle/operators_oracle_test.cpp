// The public operators held against the reference on operands that the fraction test passes
// by, through the static functions and the free operators alike; then a few operands that it
// does take for exact fractions, held against exact rationals.
#include "tests/oracle/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace talvex::oracle {
namespace {

using Lib = TRealPtr (*)(const TRealPtr&, const TRealPtr&);
using Ref = TReal (*)(const TReal&, const TReal&);

struct Operator {
    const char* name;
    char op;
    Lib stat;
    Lib free;
    Ref ref;
};

const Operator kAdd{"op_Addition", '+', TReal::op_Addition, [](const TRealPtr& a, const TRealPtr& b) { return a + b; }, op_add};
const Operator kSub{"op_Subtraction", '-', TReal::op_Subtraction, [](const TRealPtr& a, const TRealPtr& b) { return a - b; }, op_sub};
const Operator kMul{"op_Multiply", '*', TReal::op_Multiply, [](const TRealPtr& a, const TRealPtr& b) { return a * b; }, op_mul};
const Operator kDiv{"op_Division", '/', TReal::op_Division, [](const TRealPtr& a, const TRealPtr& b) { return a / b; }, op_div};
const Operator kMod{"op_Modulus", '%', TReal::op_Modulus, [](const TRealPtr& a, const TRealPtr& b) { return a % b; }, op_mod};
const Operator kNeg{"op_UnaryNegation", 'n', [](const TRealPtr& a, const TRealPtr&) { return TReal::op_UnaryNegation(a); },
                    [](const TRealPtr& a, const TRealPtr&) { return -a; }, [](const TReal& a, const TReal&) { return op_neg(a); }};

// A canonical number: mostly random digits, sometimes a zero of either sign.
TRealPtr number(Gen& g, int n) {
    const int r = g.between(0, 99);
    if (r < 6) return g.zero(n, 1);
    if (r < 12) return g.zero(n, -1);
    return g.canonical(n);
}

// A number of radix n whose value lies at or next to x's: x converted, at another precision,
// one unit of its last place away, or of the other sign (where sums cancel to a signed zero).
TRealPtr kin(Gen& g, const TReal& x, int n) {
    if (n != x.m_n) {
        TReal y = cardinal(x, n);
        if (g.chance(50)) y = canonical(n, -y.m_s, value(y) < 0 ? mpq_class(-value(y)) : value(y), y.m_fp);
        return std::make_shared<TReal>(std::move(y));
    }
    for (;;) {
        TRealPtr y = g.neighbour(x);
        if (IsCanonical(*y)) return y;
    }
}

// One unit in the last of k places of radix m: whether it survives the conversion to radix 10
// at the operator's precision decides between a quotient and the zero-divisor error.
TRealPtr small_divisor(Gen& g) {
    const int m = g.radix();
    const int k = g.between(1, 6);
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), static_cast<unsigned long>(m), static_cast<unsigned long>(k));
    return std::make_shared<TReal>(canonical(m, g.chance(50) ? 1 : -1, mpq_class(1, den), k));
}

// Two operands for op that no operand the fraction test recognises meets on the way: in radix
// 10 or in any two radices, now and then the same handle twice or two related values.
std::pair<TRealPtr, TRealPtr> plain_operands(Gen& g, char op) {
    for (;;) {
        const bool decimal = g.chance(40);
        const int na = decimal ? 10 : g.radix();
        const int nb = decimal ? 10 : g.radix();
        TRealPtr a = number(g, na);
        TRealPtr b;
        const int r = g.between(0, 99);
        if (r < 8) {
            b = a;
        } else {
            b = r < 30 ? kin(g, *a, nb) : number(g, nb);
            if ((op == '/' || op == '%') && g.chance(6)) b = small_divisor(g);
            if (g.chance(50)) std::swap(a, b);
        }
        if (!meets_fraction(op, *a, *b)) return {a, b};
    }
}

// The result of both spellings against the reference: a fresh canonical record, operands
// unchanged.
::testing::AssertionResult check(const Operator& o, const TRealPtr& a, const TRealPtr& b) {
    const TReal a0(*a);
    const TReal b0(*b);
    const TReal want = o.ref(a0, b0);
    ::testing::AssertionResult r = ::testing::AssertionSuccess();
    for (const Lib lib : {o.stat, o.free}) {
        const TRealPtr got = lib(a, b);
        r = same_record(*got, want);
        if (r) r = IsCanonical(*got);
        if (r) r = unchanged(a0, *a);
        if (r && a.get() != b.get()) r = unchanged(b0, *b);
        if (r && (got.get() == a.get() || got.get() == b.get())) r = ::testing::AssertionFailure() << "returned an argument";
        if (!r) {
            r << "\n  through " << (lib == o.stat ? o.name : "the free operator");
            break;
        }
    }
    if (!r) {
        r << "\n  A = " << describe(a0);
        if (o.op != 'n') r << "\n  B = " << describe(b0) << (a.get() == b.get() ? " (the same handle)" : "");
    }
    return r;
}

void run_operator(const Operator& o) {
    run_cases(o.name, [&o](Gen& g) {
        const auto [a, b] = plain_operands(g, o.op);
        return check(o, a, b);
    });
}

TEST(OperatorsOracle, AdditionIsTheDigitSumInTheLargerRadix) { run_operator(kAdd); }

TEST(OperatorsOracle, SubtractionAddsTheNegationAsTheOperatorMadeIt) { run_operator(kSub); }

TEST(OperatorsOracle, NegationMultipliesByMinusOneAlsoForZero) { run_operator(kNeg); }

TEST(OperatorsOracle, MultiplicationIsTheDigitProductInTheLargerRadix) { run_operator(kMul); }

TEST(OperatorsOracle, DivisionWorksInRadixTenAndFailsOnAZeroDivisor) { run_operator(kDiv); }

TEST(OperatorsOracle, RemainderIsTheLongDivisionsRemainder) { run_operator(kMod); }

// Integer divisors of one to ten digits, mostly in radix 10, of either sign, dividing numbers
// of any radix and length: the quotient by a divisor below 10^9 is found in one pass over the
// digits, every other one by the long division, and both must give the reference's record.
TEST(OperatorsOracle, DivisionByAShortIntegerIsTheLongDivision) {
    run_cases("op_Division by short integers", [](Gen& g) {
        for (;;) {
            const int na = g.chance(60) ? 10 : g.radix();
            const int nb = g.chance(80) ? 10 : g.radix();
            const TRealPtr a = g.chance(80) ? number(g, na) : g.operand(na);
            const int digits = g.between(1, 10);
            mpz_class w = 0;
            for (int i = 0; i < digits; ++i) w = w * 10 + (i == 0 ? g.between(1, 9) : g.between(0, 9));
            if (g.chance(5)) w = 1;
            const TRealPtr b = std::make_shared<TReal>(canonical(nb, g.chance(85) ? 1 : -1, mpq_class(w), g.precision()));
            if (!meets_fraction('/', *a, *b)) return check(kDiv, a, b);
        }
    });
}

// Products by a number of one nonzero digit at any place (0.5, 3, 0.007, 20), on either side
// and in any radix, are found in one pass over the other operand's digits; they must give the
// reference's record, also where the other operand's radix differs.
TEST(OperatorsOracle, MultiplicationByOneDigitIsTheDigitProduct) {
    run_cases("op_Multiply by one digit", [](Gen& g) {
        for (;;) {
            const int n = g.radix();
            const int nb = g.chance(85) ? n : g.radix();
            TRealPtr a = g.chance(80) ? number(g, n) : g.operand(n);
            const int fp = g.precision();
            const int place = g.between(-std::max(fp, 0) - 1, 4);
            mpz_class scale;
            mpz_ui_pow_ui(scale.get_mpz_t(), static_cast<unsigned long>(nb), static_cast<unsigned long>(place < 0 ? -place : place));
            const mpq_class v = place < 0 ? mpq_class(g.between(1, nb - 1), scale) : mpq_class(g.between(1, nb - 1) * scale);
            TRealPtr b = std::make_shared<TReal>(canonical(nb, g.chance(70) ? 1 : -1, v, std::max(fp, std::max(-place, 0))));
            if (g.chance(50)) std::swap(a, b);
            if (!meets_fraction('*', *a, *b)) return check(kMul, a, b);
        }
    });
}

// Operands taken for exact fractions, where the result is the exact rational cut toward zero
// to P places. The result radices here hold these values exactly also after the final pass
// through radix 10. A zero result has sign +1.
TEST(OperatorsOracle, RecognisedFractionsGiveTheExactRationalCut) {
    struct Row {
        const char* a;
        char op;
        const char* b;
        int fp;         // the precision both operands are read with
        long num, den;  // the exact result
    };
    const Row rows[] = {
        {"0.333(10)", '*', "3(10)", 3, 1, 1},     {"0.333(10)", '*', "0.333(10)", 3, 1, 9}, {"-0.666(10)", '*', "3(10)", 3, -2, 1},
        {"0.11(10)", '*', "9(10)", 2, 1, 1},      {"1(10)", '/', "0.333(10)", 3, 3, 1},     {"2(10)", '/', "0.666(10)", 3, 3, 1},
        {"0.666(10)", '/', "0.333(10)", 3, 2, 1}, {"0.222(10)", '+', "0.333(10)", 3, 5, 9}, {"0.999(10)", '+', "0.001(10)", 3, 1001, 1000},
        {"-2.333(10)", '+', "0(10)", 3, -7, 3},   {"1(10)", '-', "0.333(10)", 3, 2, 3},     {"0.333(10)", '-', "0.111(10)", 3, 2, 9},
        {"0.333(10)", 'n', "0(10)", 3, -1, 3},    {"1(10)", '%', "0.333(10)", 3, 0, 1},     {"2(10)", '%', "0.333(10)", 3, 0, 1},
        {"0.555(16)", '*', "3(16)", 3, 1, 1},     {"0.AAA(16)", '*', "3(16)", 3, 2, 1},     {"0.FFF(16)", '+', "0.8(16)", 3, 3, 2},
        {"0.333(10)", '*', "3(16)", 3, 1, 1},     {"1(16)", '/', "0.555(16)", 3, 3, 1},  // 0.555(16) is 0.333 in radix 10
        {"2(16)", '%', "0.555(16)", 3, 0, 1},
    };
    for (const Row& row : rows) {
        const auto a = std::make_shared<TReal>(std::string(row.a), row.fp, false);
        const auto b = std::make_shared<TReal>(std::string(row.b), row.fp, false);
        const int R = std::max(a->m_n, b->m_n);
        const mpq_class exact(row.num, row.den);
        const mpq_class cut_value = truncate(exact, R, row.fp);
        const TReal want = canonical(R, exact < 0 ? -1 : 1, exact < 0 ? mpq_class(-cut_value) : cut_value, row.fp);
        TRealPtr got;
        switch (row.op) {
            case '+': got = a + b; break;
            case '-': got = a - b; break;
            case '*': got = a * b; break;
            case '/': got = a / b; break;
            case '%': got = a % b; break;
            default: got = -a;
        }
        EXPECT_TRUE(same_record(*got, want)) << row.a << ' ' << row.op << ' ' << row.b << " at precision " << row.fp;
    }
}

}  // namespace
}  // namespace talvex::oracle
