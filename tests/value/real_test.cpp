// The value types Real and Complex: the records they give against the handle calls they stand
// for, integers as operands, sharing, formatting, and what must not compile.
#include <gtest/gtest.h>

#include <talvex/real.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/record.h"

namespace talvex::test {
namespace {

using support::describe;

// The radix comes from the suffix in the text and the precision from the places written, so
// "0.50(10)" gives radix 10 and two places. Trailing zeros in the test texts therefore matter:
// they set the precision of the result.
TRealPtr h(const std::string& text) { return std::make_shared<TReal>(text); }
// Here the precision is given apart from the text, so it can exceed the places written: "12" with
// 6 places is valid input for this form and carries no suffix.
TRealPtr h(const std::string& text, int32_t radix, int32_t fp) { return std::make_shared<TReal>(radix, text, fp); }

// The documented defaults, written out independently of the layer: n = 20, eps = 10^-(fp + 6)
// as a plain decimal text, pi from its stored places (fp <= 50) or the AGM series.
TRealPtr n20() { return h("20", 10, 0); }
// Writes fp + 5 zeros and then a 1: for fp = 10 that is 15 zeros and a 1 in the 16th place,
// 10^-16, held at exactly 16 places. fp must not be below -5, or the cast to size_t would wrap to
// a huge length; fp_of keeps it at 0 or more.
TRealPtr eps_for(int32_t fp) { return h("0." + std::string(static_cast<size_t>(fp + 5), '0') + "1", 10, fp + 6); }
// The index grows with the precision but never falls below 20: 2 places give 20, 10 places give
// 100 and 20 places give 200. The trigonometric rows and the argument of a complex value use it;
// the other families stay at n20().
TRealPtr index_for(int32_t fp) { return h(std::to_string(std::max(20, 10 * fp)), 10, 0); }
// The switch lies between 50 and 51 places. Both sides are exercised below, by pi(40) and pi(52)
// and by the sine row whose argument has more than 50 places.
TRealPtr pi_for(int32_t fp) { return fp <= 50 ? TReal::PI50(fp) : TReal::calcPI(fp); }
// Switches at the same precision as pi_for, but the computed branch also needs an index and an
// epsilon, taken from the same defaults.
TRealPtr e_for(int32_t fp) { return fp <= 50 ? TReal::E50(fp) : TReal::calcE(n20(), eps_for(fp), fp); }

// The first line of output shows that 0.333 is read as the repeating 1/3: cut to three places, the
// product with 3 would be 0.999 and not 1.
TEST(RealDoneWhen, SnippetPrintsWhatItSays) {
    std::ostringstream out;
    Real x("0.333(10)");
    out << x * 3 << '\n' << pi(30) << '\n' << Real(255).to_string(16, 0) << '\n';
    EXPECT_EQ(out.str(), "1(10)\n3.141592653589793238462643383279(10)\nFF(16)\n");
}

// ---- Every family against the handle call with the defaults, field by field.

struct FamilyCase {
    const char* name;
    std::vector<const char*> arguments;  // texts with radix suffix; the precision is written
    // The call under test, which is given nothing but x and must choose index, epsilon, precision
    // and constants by itself.
    std::function<Real(const Real&)> layer;
    // The reference: the same function on a plain handle with those choices spelled out by the
    // helpers above.
    std::function<TRealPtr(const TRealPtr&)> handle;
};

// A negative m_fp counts as 0, so that eps_for and index_for get a precision they can work with.
int32_t fp_of(const TRealPtr& x) { return std::max(x->m_fp, 0); }

std::vector<FamilyCase> families() {
    // Turns a five-argument member into a call on x alone. Everything else follows from the
    // precision of x: for "0.8000(16)", with 4 places, the index is 40 and epsilon is 10^-10.
    const auto trig = [](auto member) {
        return [member](const TRealPtr& x) { return member(x, index_for(fp_of(x)), eps_for(fp_of(x)), fp_of(x), pi_for(fp_of(x))); };
    };
    // Differs from trig only in the index, which stays 20 at any precision. For an argument with
    // 20 places trig passes 200 and this passes 20, so a family put under the wrong helper is
    // compared against a different call.
    const auto hyp = [](auto member) {
        return [member](const TRealPtr& x) { return member(x, n20(), eps_for(fp_of(x)), fp_of(x), pi_for(fp_of(x))); };
    };
    // Arguments strictly between -1 and 1, where asin, acos and atanh are all defined. They cover
    // both signs, three precisions (10, 20 and 4 places) and a second radix: 0.8 in radix 16 is
    // one half.
    const std::vector<const char*> unit = {"0.5000000000(10)", "-0.25000000000000000000(10)", "0.8000(16)"};
    // Arguments beyond 1 in size for functions defined on the whole line or, like tan, away from
    // isolated poles. 3.1 in radix 16 is 3.0625.
    const std::vector<const char*> wide = {"1.5000000000(10)", "-2.25000000000000000000(10)", "3.1000(16)"};
    // The sqrt row expects a power with exponent 0.5. The exponent gets at least one place even
    // for "16(10)", whose own precision is 0, because 0.5 needs one place to be written.
    return {
        {"sqrt",
         {"2.0000000000(10)", "0.25(10)", "16(10)", "A.8(16)"},
         [](const Real& x) { return sqrt(x); },
         [](const TRealPtr& x) { return TReal::op_ExclusiveOr(x, h("0.5", 10, std::max(fp_of(x), 1))); }},
        {"exp", wide, [](const Real& x) { return exp(x); }, [](const TRealPtr& x) { return TReal::calcExp(x, n20(), eps_for(fp_of(x)), fp_of(x)); }},
        {"log",
         {"2.0000000000(10)", "0.1000000000000000000000000000000000000000000000000000000(10)", "1A.8(16)"},
         [](const Real& x) { return log(x); },
         [](const TRealPtr& x) { return TReal::calcLog(x, n20(), eps_for(fp_of(x)), fp_of(x)); }},
        {"sin", wide, [](const Real& x) { return sin(x); }, trig(&TReal::calcSin)},
        {"cos", wide, [](const Real& x) { return cos(x); }, trig(&TReal::calcCos)},
        {"tan", wide, [](const Real& x) { return tan(x); }, trig(&TReal::calcTan)},
        {"asin", unit, [](const Real& x) { return asin(x); }, trig(&TReal::calcAsin)},
        {"acos", unit, [](const Real& x) { return acos(x); }, trig(&TReal::calcAcos)},
        {"atan", wide, [](const Real& x) { return atan(x); }, trig(&TReal::calcAtan)},
        {"sinh", wide, [](const Real& x) { return sinh(x); }, hyp(&TReal::calcSinh)},
        {"cosh", wide, [](const Real& x) { return cosh(x); }, hyp(&TReal::calcCosh)},
        {"tanh", wide, [](const Real& x) { return tanh(x); }, hyp(&TReal::calcTanh)},
        {"asinh", wide, [](const Real& x) { return asinh(x); }, hyp(&TReal::calcAsinh)},
        {"acosh", {"1.5000000000(10)", "3.1000(16)"}, [](const Real& x) { return acosh(x); }, hyp(&TReal::calcAcosh)},
        {"atanh", unit, [](const Real& x) { return atanh(x); }, hyp(&TReal::calcAtanh)},
        {"factorial",
         {"20(10)", "4.7(10)", "A(16)"},
         [](const Real& x) { return factorial(x); },
         [](const TRealPtr& x) { return TReal::factorial(x); }},
        {"gamma",
         {"0.5000000000000000(10)", "7.25000000000000000000(10)", "6(10)"},
         [](const Real& x) { return gamma(x); },
         [](const TRealPtr& x) {
             const int32_t fp = fp_of(x);
             // Gamma of x is the factorial of x - 1, so 6 leads to 5! = 120 and 0.5 to the
             // factorial of -0.5. The 1 is built in the radix of x, and epsilon, pi and e all use
             // the precision of x, not that of the difference.
             return TReal::factorial2(TReal::op_Subtraction(x, h("1", x->m_n, 0)), n20(), eps_for(fp), fp, pi_for(fp), e_for(fp));
         }},
        {"bernoulli",
         {"12.0000000000(10)", "1(10)", "30.00000000000000000000(10)"},
         [](const Real& x) { return bernoulli(x); },
         [](const TRealPtr& x) { return TReal::Bernoulli(x, eps_for(fp_of(x)), fp_of(x)); }},
        // Beyond 50 places pi is calcPI, not the stored text.
        {"sin above 50 places",
         {"2.5000000000000000000000000000000000000000000000000000000(10)"},
         [](const Real& x) { return sin(x); },
         trig(&TReal::calcSin)},
    };
}

// Both sides parse the text for themselves, so neither can see a change the other makes to its
// argument.
TEST(RealFunctions, GiveTheRecordsOfTheHandleCallsAtTheDefaults) {
    for (const FamilyCase& c : families()) {
        for (const char* text : c.arguments) {
            const Real x(text);
            const Real got = c.layer(x);
            const TRealPtr want = c.handle(h(text));
            // The records are compared as well as the text, because the text drops trailing zeros:
            // two results can print alike and still differ in precision.
            EXPECT_EQ(describe(*got.handle()), describe(*want)) << c.name << " of " << text;
            EXPECT_EQ(got.to_string(), TReal::str(want)) << c.name << " of " << text;
            // Checked after the call, against a fresh parse: a layer function that wrote into the
            // shared record of x would show here.
            EXPECT_EQ(x.to_string(), TReal::str(h(text))) << c.name << " changed its argument " << text;
        }
    }
}

TEST(RealFunctions, TwoArgumentFamiliesAndConstants) {
    // Both results are computed while the table is built, so the loop at the end only compares
    // them.
    struct Case {
        const char* name;
        Real got;
        TRealPtr want;
    };
    // The three precisions differ on purpose of the defaults: with 10 and 2 places "log base"
    // expects 10, and with 20 and 10 places "atan2" expects 20, the larger of the two operands in
    // both rows.
    const TRealPtr x = h("8.0000000000(10)"), b = h("2.00(10)"), y = h("-1.50000000000000000000(10)");
    const TRealPtr i60 = h("60(10)"), i7 = h("7(10)");
    // The rows marked explicit pass values unlike the defaults, such as 30 places for a base with
    // 2 or an index of 5 for the sine, so an argument dropped on the way would change the record.
    const Case cases[] = {
        {"log base", log(Real(x), Real(b)), TReal::calcLogBase(x, b, n20(), eps_for(10), 10)},
        {"pow", pow(Real(x), Real(b)), TReal::op_ExclusiveOr(x, b)},
        {"pow explicit", pow(Real(x), Real(y), Real(n20()), Real(eps_for(12)), 12), TReal::opr_xor(x, y, n20(), eps_for(12), 12)},
        {"sqrt explicit", sqrt(Real(b), Real(n20()), Real(eps_for(30)), 30), TReal::opr_xor(b, h("0.50(10)"), n20(), eps_for(30), 30)},
        // std::atan2's order: atan2(y, x) is the angle of the point (x, y).
        {"atan2", atan2(Real(y), Real(x)), TReal::calcAtan2(x, y, index_for(20), eps_for(20), 20, pi_for(20))},
        {"binomial", binomial(Real(i60), Real(i7)), TReal::Binomial(i60, i7)},
        {"gcd", gcd(Real(i60), Real(h("-42(10)"))), TReal::gcd(i60, h("-42(10)"))},
        {"lcm", lcm(Real(i60), Real(i7)), TReal::lcm(i60, i7)},
        {"pi 40", pi(40), TReal::PI50(40)},
        {"pi 52", pi(52), TReal::calcPI(52)},
        {"e 30", e(30), TReal::E50(30)},
        {"e 55", e(55), TReal::calcE(n20(), eps_for(55), 55)},
        {"euler 45", euler(45), TReal::Euler50(45)},
        {"bernoulli places", bernoulli(Real(12), 10), TReal::Bernoulli(h("12(10)"), eps_for(10), 10)},
        {"factorial explicit", factorial(Real(h("0.5000000000(10)")), Real(n20()), Real(eps_for(10)), 10, Real(pi_for(10)), Real(e_for(10))),
         TReal::factorial(h("0.5000000000(10)"), n20(), eps_for(10), 10, pi_for(10), e_for(10))},
        {"sin explicit", sin(Real(x), Real(h("5(10)")), Real(eps_for(3)), 3, Real(pi_for(3))),
         TReal::calcSin(x, h("5(10)"), eps_for(3), 3, pi_for(3))},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(*c.got.handle()), describe(*c.want)) << c.name;
}

TEST(RealFunctions, FactorListsThePrimesInOrder) {
    struct Case {
        const char* x;
        std::vector<std::string> factors;
    };
    // Prime factors come in ascending order, repeated by multiplicity, in the radix of the input:
    // FF is 255 = 3 * 5 * 17, and 17 prints as 11 in radix 16. The sign is dropped and only the
    // integer part counts, so 12.9 factors as 12. An integer part of 0 or 1 gives an empty list.
    const Case cases[] = {
        {"360(10)", {"2(10)", "2(10)", "2(10)", "3(10)", "3(10)", "5(10)"}},
        {"-97(10)", {"97(10)"}},
        {"1(10)", {}},
        {"0(10)", {}},
        {"-0.5(10)", {}},
        {"12.9(10)", {"2(10)", "2(10)", "3(10)"}},
        {"FF(16)", {"3(16)", "5(16)", "11(16)"}},
        {"999999000001(10)", {"999999000001(10)"}},
        {"1000000016000000063(10)", {"1000000007(10)", "1000000009(10)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Real& f : factor(Real(c.x))) got.push_back(f.to_string());
        EXPECT_EQ(got, c.factors) << c.x;
    }
    EXPECT_TRUE(is_prime(Real(97)));
    // 91 is 7 * 13, which isPrimeEasy lets through as prime, so this also shows that is_prime does
    // not rest on that quick test alone.
    EXPECT_FALSE(is_prime(Real(91)));
}

// ---- Construction, operators and integers.

TEST(RealValues, ConstructionAndAccessors) {
    struct Case {
        Real x;
        const char* text;
        int32_t radix, precision, error;
    };
    // INT64_MIN has a magnitude that int64_t cannot hold, and UINT64_MAX needs all 64 bits, so
    // both ends of the integer range are covered. "12.5" with 50 places keeps that precision
    // although its text is short. Radix 40, a text without a suffix and a null handle do not
    // throw: each gives zero in radix 10 with kErrInvalid.
    const Case cases[] = {
        {Real(), "0(10)", 10, 0, 0},
        {Real("1A.F(16)"), "1A.F(16)", 16, 1, 0},
        {Real("12.5", 10, 50), "12.5(10)", 10, 50, 0},
        {Real(42), "42(10)", 10, 0, 0},
        {Real(42, 16), "2A(16)", 16, 0, 0},
        {Real(-5, 2), "-101(2)", 2, 0, 0},
        {Real(INT64_MIN), "-9223372036854775808(10)", 10, 0, 0},
        {Real(UINT64_MAX, 36), "3W5E11264SGSF(36)", 36, 0, 0},
        {Real(7, 40), "0(10)", 10, 0, TReal::kErrInvalid},
        {Real("12.5"), "0(10)", 10, 0, TReal::kErrInvalid},
        {Real(TRealPtr()), "0(10)", 10, 0, TReal::kErrInvalid},
        {Real(h("-0.50(10)")), "-0.5(10)", 10, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x.to_string(), c.text);
        EXPECT_EQ(c.x.radix(), c.radix) << c.text;
        EXPECT_EQ(c.x.precision(), c.precision) << c.text;
        EXPECT_EQ(c.x.error(), c.error) << c.text;
        // ok() must agree with error() in both directions, for good values and for error values.
        EXPECT_EQ(c.x.ok(), c.error == 0) << c.text;
    }
    using namespace talvex::literals;
    // The _r10 literal takes its radix from its name, so its text has no suffix; _real below reads
    // the suffix, and accepts lower-case digits that print back in upper case.
    EXPECT_EQ(describe(*("0.333"_r10).handle()), describe(*h("0.333(10)")));
    EXPECT_EQ(("1a.f(16)"_real).to_string(), "1A.F(16)");
}

TEST(RealValues, OperatorsGiveThePublicOperatorsRecords) {
    // Radix 10 and radix 16 are mixed so that four of the six binary rows also go through operands
    // of unequal radix.
    const Real a("12.25(10)"), b("-0.333(10)"), c("1A.8(16)");
    using Bin = TRealPtr (*)(const TRealPtr&, const TRealPtr&);
    struct Case {
        const char* name;
        Real got;
        Bin member;
        // Points at the locals above, which outlive the table; the handles are read from them only
        // in the loop.
        const Real* l;
        const Real* r;
    };
    const Case cases[] = {
        {"+", a + b, &TReal::op_Addition, &a, &b}, {"-", a - c, &TReal::op_Subtraction, &a, &c}, {"*", b * c, &TReal::op_Multiply, &b, &c},
        {"/", a / b, &TReal::op_Division, &a, &b}, {"%", c % b, &TReal::op_Modulus, &c, &b},     {"^", (c ^ b), &TReal::op_ExclusiveOr, &c, &b},
    };
    for (const Case& k : cases) EXPECT_EQ(describe(*k.got.handle()), describe(*k.member(k.l->handle(), k.r->handle()))) << k.name;
    EXPECT_EQ(describe(*(-b).handle()), describe(*TReal::op_UnaryNegation(b.handle())));

    // x starts out sharing the record of a. The chain uses a again in the subtraction, and so does
    // the expected value, so a compound operator that wrote into the shared record would spoil the
    // comparison.
    Real x = a;
    x += b;
    x *= c;
    x -= a;
    x /= b;
    x %= c;
    x ^= Real(2);
    // The same six steps nested, innermost first: (((((a + b) * c) - a) / b) % c) ^ 2. The order
    // must follow the statements above, since intermediate results are cut to their precision.
    const TRealPtr want = TReal::op_ExclusiveOr(
        TReal::op_Modulus(
            TReal::op_Division(TReal::op_Subtraction(TReal::op_Multiply(TReal::op_Addition(a.handle(), b.handle()), c.handle()), a.handle()),
                               b.handle()),
            c.handle()),
        h("2(10)"));
    EXPECT_EQ(describe(*x.handle()), describe(*want));
}

TEST(RealValues, IntegersEnterInTheOtherOperandsRadix) {
    struct Case {
        const char* name;
        Real got;
        const char* text;
    };
    // The integer must take the radix of its neighbour for the texts to match: 1.1 in radix 2 is
    // 1.5, and adding 1 gives 2.5, printed as 10.1(2) and not as a decimal.
    const Real bin("1.1(2)"), hex("F(16)"), third("0.333(10)");
    // Integers stand on either side and in several widths and signs. 255 - F is 240, or F0, and F
    // ^ 2 is 225, or E1. 7 % -3 is 1: the remainder has the sign of the dividend. The rows with
    // third are exact because it is read as 1/3.
    const Case cases[] = {
        {"bin + 1", bin + 1, "10.1(2)"},      {"1 + bin", 1 + bin, "10.1(2)"},      {"hex * 2u", hex * 2u, "1E(16)"},
        {"255 - hex", 255 - hex, "F0(16)"},   {"third * 3", third * 3, "1(10)"},    {"3 * third", 3 * third, "1(10)"},
        {"1 / third", 1 / third, "3(10)"},    {"7 % -3", Real(7) % -3, "1(10)"},    {"hex ^ 2", hex ^ 2, "E1(16)"},
        {"2 ^ 10", 2 ^ Real(10), "1024(10)"}, {"-hex + 0LL", -hex + 0LL, "-F(16)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.to_string(), c.text) << c.name;

    Real x = hex;
    x += 1;
    x *= 2;
    x -= 3;
    x /= 2;
    x %= 5;
    x ^= 3;
    EXPECT_EQ(x.to_string(), "40(16)");  // (16 * 2 - 3) / 2 is 14 at precision 0; 14 % 5 = 4; 4^3 = 64
}

TEST(RealValues, ComparisonsByValue) {
    // half and half16 are the same number in different radices, so comparing fields or texts would
    // call them unequal. The negative zero must equal plain zero for the same reason.
    const Real half("0.5(10)"), half16("0.8(16)"), negzero("-0(10)");
    EXPECT_TRUE(half == half16);
    EXPECT_TRUE(negzero == Real(0));
    EXPECT_TRUE(negzero == 0);
    EXPECT_TRUE(0 == negzero);
    EXPECT_TRUE(half != 1);
    EXPECT_TRUE(half < 1 && 1 > half && half <= half16 && half >= half16 && -1 < half);
    // -1.1 in radix 2 is -1.5, so the order is decided by value across radices, and among negative
    // numbers the larger magnitude is the smaller value.
    EXPECT_TRUE(Real("-2.5(10)") < Real("-1.1(2)"));
    // The ordering is weak and not strong because equivalent values can still be told apart, here
    // by their radix and text.
    EXPECT_EQ(half <=> half16, std::weak_ordering::equivalent);
    EXPECT_EQ(Real(3) <=> Real("3.5(10)"), std::weak_ordering::less);
    EXPECT_EQ(Real(4, 16) <=> 3, std::weak_ordering::greater);
    EXPECT_EQ(3 <=> Real(4, 16), std::weak_ordering::less);
    // An error value counts as its zero, as everywhere in the library.
    EXPECT_TRUE(Real(1) / 0 == 0);
}

// ---- Sharing.

TEST(RealValues, CopiesAreIndependent) {
    Real a("1.5(10)");
    Real b = a;
    EXPECT_EQ(a.handle().get(), b.handle().get());  // shared until one of them is given a new value
    // The sum goes into a record of its own and b is pointed at it; a keeps the old one. An
    // addition in place would turn a into 2.5 too.
    b += 1;
    EXPECT_EQ(a.to_string(), "1.5(10)");
    EXPECT_EQ(b.to_string(), "2.5(10)");
    Real c;
    c = a;
    // Reads and assigns the same object while its record is still shared with a.
    c = -c;
    EXPECT_EQ(a.to_string(), "1.5(10)");
    EXPECT_EQ(c.to_string(), "-1.5(10)");

    // A handle given in is copied: later edits of it do not reach the Real.
    const TRealPtr p = h("7(10)");
    const Real fromp(p);
    // Writes straight into the digits of the caller's record, which would make fromp print 8 if it
    // had kept the handle.
    p->m_nf[0] = 8;
    TReal::normalization(p);
    EXPECT_EQ(fromp.to_string(), "7(10)");
    // A handle nobody else holds is taken over without a copy.
    TRealPtr q = h("9(10)");
    // The address has to be taken before the move, which leaves q null.
    const TReal* raw = q.get();
    const Real fromq(std::move(q));
    EXPECT_EQ(fromq.handle().get(), raw);

    // to_handle gives a record of the caller's own.
    const TRealPtr mine = a.to_handle();
    // Flips the sign in the caller's record; if to_handle gave out the shared one, a would now
    // print -1.5.
    mine->m_s = -1;
    TReal::normalization(mine);
    EXPECT_EQ(a.to_string(), "1.5(10)");
}

TEST(RealValues, MovedFromAndDefaultStatesStayUsable) {
    Real a("2.5(10)");
    Real b = std::move(a);
    EXPECT_EQ(b.to_string(), "2.5(10)");
    // A moved-from Real still holds a record, and the next line shows it is the old value: 2.5 + 1
    // is 3.5. Operators can therefore use handle() without a null check on this account.
    EXPECT_NE(a.handle(), nullptr);             // NOLINT(bugprone-use-after-move): the point of the test
    EXPECT_EQ((a + 1).to_string(), "3.5(10)");  // NOLINT(bugprone-use-after-move)
    Real c;
    c = std::move(b);
    EXPECT_EQ((b * 2).to_string(), "5(10)");  // NOLINT(bugprone-use-after-move)
    // The braces are needed: with TRealPtr() in parentheses this line would declare a function and
    // not an object.
    const Real none(TRealPtr{});
    EXPECT_FALSE(none.ok());
    // The error value enters the sum as zero, so the result is just the 1.
    EXPECT_EQ((none + 1).to_string(), "1(10)");
    EXPECT_EQ(sqrt(Real()).to_string(), "0(10)");
    Complex z;
    Complex w = std::move(z);
    EXPECT_EQ((z + w).to_string(), "0(10) + 0(10)i");  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(Complex(TCplxPtr{}).ok());
}

// ---- Formatting.

TEST(RealFormat, RoundTripsInSeveralRadices) {
    // The values include a long fraction, a negative number, a radix 2 fraction, an integer and a
    // computed constant, each written in five radices at three precisions.
    const Real values[] = {Real("3.14159265358979323846(10)"), Real("-1A.F(16)"), Real("0.0001(2)"), Real(255), pi(40)};
    for (const Real& x : values) {
        for (const int32_t radix : {2, 3, 10, 16, 36}) {
            for (const int32_t places : {0, 5, 40}) {
                const std::string s = format(x, radix, places);
                // The text reads back as the converted record itself, and prints as it was.
                const Real back(s);
                // The precision is set first and the radix changed afterwards. The order matters,
                // because places are counted in the current radix: five binary places and five
                // decimal places keep different parts of a value.
                const Real converted = x.with_precision(places).in_radix(radix);
                // back has only as many places as its text shows, as trailing zeros are not
                // written: 255 formatted with 40 places reads back with precision 0. It is raised
                // to the asked precision before the records are compared.
                EXPECT_EQ(describe(*back.with_precision(places).handle()), describe(*converted.handle())) << s;
                EXPECT_EQ(back.to_string(), s);
                // The text form of the specification is radix, point, places, so radix 16 with 5
                // places is "16.5".
                EXPECT_EQ(format(x, std::to_string(radix) + "." + std::to_string(places)), s);
            }
        }
        // A decimal value written in radix 10 at its own places is itself.
        if (x.radix() == 10) {
            EXPECT_EQ(format(x, 10, std::max(x.precision(), 0)), x.to_string());
        }
    }
    // Has three places but needs one, so the results below show that formatting does not pad with
    // zeros.
    const Real x("12.5", 10, 3);
    // Either half of the specification may be left out and then comes from the value itself. ".0"
    // turns 12.5 into 12, and "2.2" asks for two places but writes one. Text after the radix, or a
    // radix of 40, gives the zero text and no exception.
    EXPECT_EQ(format(x, ""), "12.5(10)");
    EXPECT_EQ(format(x, "16"), "C.8(16)");
    EXPECT_EQ(format(x, ".0"), "12(10)");
    EXPECT_EQ(format(x, "2.2"), "1100.1(2)");
    EXPECT_EQ(format(x, "16x"), "0(10)");
    EXPECT_EQ(format(x, "40"), "0(10)");
    std::ostringstream os;
    os << x << ' ' << Real(-3, 7);
    EXPECT_EQ(os.str(), "12.5(10) -3(7)");
    // The part after # is the exponent: 1.25 times 10 to the power 1.
    EXPECT_EQ(x.to_scientific(), "1.25#1(10)");
    EXPECT_EQ(Real("1.2345(10)").with_precision(2).to_string(), "1.23(10)");
    EXPECT_EQ(x.in_radix(16).to_string(), "C.8(16)");
#if defined(__cpp_lib_format)
    // The standard formatter takes the same specifications after the colon, and empty braces give
    // the plain text of the value.
    EXPECT_EQ(std::format("{:16.4} {} {:.0}", x, x, x), "C.8(16) 12.5(10) 12(10)");
#endif
}

// ---- Complex.

TEST(ComplexValues, GiveTheRecordsOfTCplx) {
    const Real a("1.50(10)"), b("-2.25(10)"), c("0.5(10)"), d("3(10)");
    const Complex z(a, b), w(c, d);
    const TCplxPtr zh = std::make_shared<TCplx>(a.handle(), b.handle()), wh = std::make_shared<TCplx>(c.handle(), d.handle());
    // Compares the complex record and, separately, the record of its imaginary part, then the
    // polar flag and the streamed text. The flag matters because the same two numbers mean
    // different points in the two forms.
    const auto same = [](const Complex& got, const TCplxPtr& want) {
        std::ostringstream g, x;
        g << got.handle();
        x << want;
        return describe(*got.handle()) == describe(*want) && describe(*got.handle()->mc_im) == describe(*want->mc_im) &&
               got.is_polar() == want->mc_phasor && g.str() == x.str();
    };
    EXPECT_TRUE(same(z + w, TCplx::op_Addition(zh, wh)));
    EXPECT_TRUE(same(z - w, TCplx::op_Subtraction(zh, wh)));
    EXPECT_TRUE(same(z * w, TCplx::op_Multiply(zh, wh)));
    EXPECT_TRUE(same(z / w, TCplx::op_Division(zh, wh)));
    EXPECT_TRUE(same(z * d, TCplx::op_Multiply(zh, d.handle())));
    // A real number on the left is expected to act as a complex one with imaginary part 0.
    EXPECT_TRUE(same(d - z, TCplx::op_Subtraction(std::make_shared<TCplx>(d.handle(), h("0", 10, 0)), zh)));
    EXPECT_TRUE(same(-z, TCplx::op_UnaryNegation(zh)));
    // The parts of z have two places, so the defaults here are those for 2: epsilon is 10^-8.
    EXPECT_TRUE(same(log(z), TCplx::calcLog(zh, n20(), eps_for(2), 2)));
    EXPECT_TRUE(same(pow(z, w), TCplx::op_ExclusiveOr(zh, wh)));
    EXPECT_TRUE(same(z.to_polar(), TCplx::ToPhasor(zh)));
    EXPECT_EQ(describe(*z.abs().handle()), describe(*TCplx::abs(zh)));
    // arg follows the trigonometric defaults, with index_for(2) = 20 since 10 * 2 does not exceed
    // the floor.
    EXPECT_EQ(describe(*z.arg().handle()), describe(*TCplx::theta(zh, index_for(2), eps_for(2), 2, pi_for(2))));
    EXPECT_EQ(z.real().to_string(), "1.5(10)");
    EXPECT_EQ(imag(z).to_string(), "-2.25(10)");
    EXPECT_EQ(z.to_string(), "1.5(10) - 2.25(10)i");
    // Equality goes by value: -2.250 has three places and the part it is compared with has two.
    EXPECT_TRUE(z == Complex(Real("1.5(10)"), Real("-2.250(10)")));
    EXPECT_FALSE(z == w);

    // Polar: the parts read back through the rectangular form.
    const Complex p = Complex::polar(Real("2.0000000000(10)"), Real("0.0000000000(10)"));
    EXPECT_TRUE(p.is_polar());
    EXPECT_EQ(p.real().to_string(), "2(10)");
    EXPECT_EQ(p.imag().to_string(), "0(10)");
    Complex q = z;
    q += w;
    q *= Real(2);
    // q started as a copy of z, and the two compound operators must leave z as it was.
    EXPECT_EQ(z.to_string(), "1.5(10) - 2.25(10)i");
    EXPECT_TRUE(same(q, TCplx::op_Multiply(TCplx::op_Addition(zh, wh), h("2", 10, 0))));
}

// ---- What must not compile: no silent conversion to or comparison with a handle, no
// floating-point construction, no ordering of complex values.

template <class A, class B>
concept Comparable = requires(const A& a, const B& b) {
    // One of the three comparisons is enough to make the concept true, so a negated assertion
    // below proves that ==, < and != are all rejected for that pair and order of operands.
    a == b;
}
|| requires(const A& a, const B& b) { a < b; }
|| requires(const A& a, const B& b) { a != b; };
template <class A, class B>
concept Addable = requires(const A& a, const B& b) {
    a + b;
};

static_assert(!std::is_convertible_v<Real, TRealPtr>);
// Construction from a handle does exist, as the tests above use it, but it has to be written out.
static_assert(!std::is_convertible_v<TRealPtr, Real>);
static_assert(!std::is_convertible_v<std::string, Real>);
static_assert(!std::is_convertible_v<const char*, Real>);
// Stronger than the conversion checks around it: a double is refused even when the constructor is
// called explicitly.
static_assert(!std::is_constructible_v<Real, double>);
// bool and char are integral types, so a constructor open to all of these would accept them; they
// must be kept out while int below still converts.
static_assert(!std::is_convertible_v<bool, Real>);
static_assert(!std::is_convertible_v<char, Real>);
static_assert(std::is_convertible_v<int, Real>);
static_assert(!Comparable<Real, TRealPtr>);
static_assert(!Comparable<TRealPtr, Real>);
static_assert(!Comparable<Real, TCplxPtr>);
static_assert(!Comparable<Complex, TCplxPtr>);
// A null pointer constant would otherwise be a candidate for the handle type, which Real can be
// built from.
static_assert(!Comparable<Real, std::nullptr_t>);
static_assert(!Comparable<Real, double>);
static_assert(!Addable<Real, TRealPtr>);
static_assert(!Addable<TRealPtr, Real>);
static_assert(!Addable<Real, double>);
template <class A>
concept Ordered = requires(const A& a) {
    a < a;
};
static_assert(!Ordered<Complex>);
static_assert(Ordered<Real>);
static_assert(!std::is_convertible_v<Real, Complex>);
// The positive cases guard the concepts themselves: if one were false for all types, the negated
// assertions above would pass without proving anything.
static_assert(Comparable<Real, int> && Comparable<long, Real> && Addable<unsigned, Real>);

}  // namespace
}  // namespace talvex::test
