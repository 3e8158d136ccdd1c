// Bad input and what the library makes of it: texts at the edges of the grammar and of the
// digit bound, negative precisions, the default record and error values as operands, and
// records edited by hand into states that no operation produces.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <random>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// ---- Texts.

struct TextCase {
    std::string text;
    const char* expected;  // show(), or "err" for the error value
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const TextCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << '"' << c.text << '"';
}

class SuffixText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SuffixText, Reads) {
    const auto& c = GetParam();
    const auto x = num(c.text);
    if (std::string(c.expected) == "err")
        EXPECT_TRUE(IsErrorValue(x));
    else
        EXPECT_EQ(show(x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SuffixText,
                         ::testing::Values(TextCase{"1( 10 )", "1(10)/0"},  // blanks around the radix
                                           TextCase{"1(\t+10)", "1(10)/0"},
                                           TextCase{"1(10)(16)", "1(10)/0"},                   // everything after the first ")" is ignored
                                           TextCase{"1(1 0)", "err"},                          // a blank inside the radix
                                           TextCase{"1(10", "err"}, TextCase{"1(-5)", "err"},  // below radix 2 no digit but 0 has a value
                                           TextCase{"0(1)", "0(1)/0"}, TextCase{"1(37)", "err"}, TextCase{"1(2147483648)", "err"},  // beyond 32 bits
                                           TextCase{"1(-2147483649)", "err"}, TextCase{"-(1)", "-(1)/0"},  // a sign alone: no digits, in any radix
                                           TextCase{"+(0)", "(0)/0"},
                                           TextCase{std::string("1\0"
                                                                "2(10)",
                                                                6),
                                                    "err"},                               // a NUL among the digits
                                           TextCase{std::string("12(10\0)", 7), "err"},   // a NUL inside the radix
                                           TextCase{std::string("1.5\0(10)", 8), "err"},  // the NUL is a counted fraction character
                                           TextCase{std::string("1.5(10)\0x", 9), "1.5(10)/1"}));

struct PlainCase {
    int32_t radix;
    std::string text;
    int32_t fp;
    const char* expected;  // show(), or "err"
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const PlainCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << '"' << c.text << "\" in " << c.radix << " at " << c.fp;
}

class PlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, Reads) {
    const auto& c = GetParam();
    const auto x = num(c.radix, c.text, c.fp);
    if (std::string(c.expected) == "err")
        EXPECT_TRUE(IsErrorValue(x));
    else
        EXPECT_EQ(show(x), c.expected);
}

// The digit bound counts the digits and the zeros the exponent adds; an exponent outside 32
// bits is refused while it is read, however long it is written.
INSTANTIATE_TEST_SUITE_P(Bound, PlainText,
                         ::testing::Values(PlainCase{16, "1#5F5E100", 0, "err"},   // 1 + 10^8 digits
                                           PlainCase{16, "12#5F5E0FF", 0, "err"},  // 2 + 10^8 - 1 digits
                                           PlainCase{16, "1#-5F5E100", 0, "err"}, PlainCase{16, "#5F5E101", 0, "err"},
                                           PlainCase{16, "1#80000000", 0, "err"},   // 2^31
                                           PlainCase{16, "1#-80000000", 0, "err"},  // -2^31 fits 32 bits, not the bound
                                           PlainCase{16, "1#-80000001", 0, "err"}, PlainCase{16, "1#FFFFFFFFFFFFFFFFFFFFFFFF", 0, "err"},
                                           PlainCase{36, "1#ZZZZZZZZZZZZZZZZZZZZ", 0, "err"},
                                           PlainCase{10, "1#-0000000000000000000003", 3, "0.001(10)/3"}));

// A negative precision reads as 0; the field keeps what it was given.
INSTANTIATE_TEST_SUITE_P(NegativePrecision, PlainText,
                         ::testing::Values(PlainCase{10, "1.25", -3, "1(10)/-3"}, PlainCase{10, "-0.999", -1, "-0(10)/-1"},
                                           PlainCase{10, "1.x", -1, "1(10)/-1"},  // no fraction character is examined
                                           PlainCase{16, "F.F#1", -2, "F0(16)/-2"},
                                           PlainCase{10, "1.25#-1", -5, "0.1(10)/-5"},  // the cut comes before the exponent
                                           PlainCase{10, std::string("1.\0", 3), -1, "1(10)/-1"}));

TEST(NegativePrecision, SuffixTextAndOperators) {
    EXPECT_EQ(show(std::make_shared<TReal>("1.25(10)", -2, false)), "1(10)/-2");
    EXPECT_EQ(show(std::make_shared<TReal>("1.25(10)", -2, true)), "1.25(10)/2");
    const auto third = dec("1", -4), x = dec("7", -1);
    EXPECT_EQ(show(x / dec("2", -3)), "3(10)/-1");
    EXPECT_EQ(show(x % dec("2", -3)), "1(10)/-1");
    EXPECT_EQ(show(third / dec("3", -4)), "0(10)/-4");
    auto y = dec("1.25", 2);
    y->m_fp = -4;
    TReal::normalization(y);
    EXPECT_EQ(show(y), "1(10)/-4");
}

TEST(LongText, MillionDigitsParse) {
    std::string digits;
    digits.reserve(1000000);
    while (digits.size() < 1000000) digits += "9876543210";
    digits[0] = '1';
    const auto x = num(10, digits, 0);
    ASSERT_EQ(x->m_ef, 0);
    EXPECT_EQ(x->m_f, 1000000);
    EXPECT_EQ(x->m_nf.back(), 1);
    EXPECT_EQ(x->m_nf.front(), 0);
    EXPECT_EQ(x->m_str, digits);
    // One digit more than the precision keeps is examined after the point: the rest is cut.
    const auto y = num(10, "0." + digits + "x", 3);
    EXPECT_EQ(show(y), "0.187(10)/3");
}

// ---- The default record and error values as operands: zeros, and results of their own.

TEST(ZeroLike, OperandsCountAsZero) {
    const auto x = dec("7.5", 1);
    struct Zero {
        const char* name;
        TRealPtr z;
        const char* sum;  // x + z, z + x and x - z: radix and precision follow the usual rules
        const char* product;
    };
    const Zero zeros[] = {
        {"TReal()", std::make_shared<TReal>(), "7.5(10)/3", "0(10)/3"},
        {"TReal(16)", std::make_shared<TReal>(16), "7.8(16)/3", "0(16)/3"},
        {"err(1)", TReal::err(TReal::kErrInvalid), "7.5(10)/1", "0(10)/1"},
        {"err(256)", TReal::err(TReal::kErrNoRealResult), "7.5(10)/1", "0(10)/1"},
    };
    for (const auto& c : zeros) {
        SCOPED_TRACE(c.name);
        for (const auto& r : {x + c.z, c.z + x, x - c.z}) {
            EXPECT_EQ(show(r), c.sum);
            EXPECT_EQ(r->m_ef, 0);
        }
        EXPECT_EQ(show(x * c.z), c.product);
        EXPECT_TRUE(IsErrorValue(x / c.z));
        EXPECT_TRUE(IsErrorValue(x % c.z));
        EXPECT_EQ(TReal::str(c.z / x), "0(" + std::to_string(std::max(c.z->m_n, 10)) + ")");
        EXPECT_EQ((c.z % x)->m_ef, 0);
        EXPECT_TRUE(c.z == dec("0") && c.z == dec("-0") && c.z < x && -x < c.z);
        EXPECT_EQ(TReal::str(TReal::gcd(x, c.z)), TReal::str(TReal::gcd(c.z, x)));
        EXPECT_EQ(TReal::lcm(c.z, x)->m_str, "0");
        EXPECT_EQ(TReal::gcd2(c.z, x)->m_str, "1");
    }
}

TEST(ZeroLike, TwoDefaultRecords) {
    // Neither operand has a radix: the sum and product are radix-0 zeros; a quotient has a
    // zero divisor; the gcd family must convert to radix 0 and cannot.
    const auto a = std::make_shared<TReal>(), b = std::make_shared<TReal>();
    for (const auto& r : {a + b, a * b}) {
        EXPECT_EQ(r->m_n, 0);
        EXPECT_EQ(r->m_nf, std::vector<int32_t>{0});
        EXPECT_EQ(r->m_ef, 0);
        EXPECT_TRUE(r == dec("0"));
    }
    EXPECT_TRUE(IsErrorValue(a / b));
    EXPECT_TRUE(IsErrorValue(a % b));
    EXPECT_TRUE(IsErrorValue(TReal::gcd(a, b)));
    EXPECT_TRUE(IsErrorValue(TReal::lcm(a, b)));
}

// ---- Records edited by hand.

// A valid number, then one field or digit set to a value no operation writes.
struct Edit {
    const char* name;
    std::function<void(TReal&)> apply;
};

const Edit kEdits[] = {
    {"m_f one too many", [](TReal& x) { x.m_f += 1; }},
    {"m_f one too few", [](TReal& x) { x.m_f -= 1; }},
    {"m_f negative", [](TReal& x) { x.m_f = -1; }},
    {"m_p negative", [](TReal& x) { x.m_p = -1; }},
    {"m_n 40", [](TReal& x) { x.m_n = 40; }},
    {"m_n 0 with nonzero digits", [](TReal& x) { x.m_n = 0; }},
    {"m_n -7", [](TReal& x) { x.m_n = -7; }},
    {"digit 99", [](TReal& x) { x.m_nf[1] = 99; }},
    {"digit -1", [](TReal& x) { x.m_nf[0] = -1; }},
    {"digit equal to the radix", [](TReal& x) { x.m_nf[2] = 10; }},
    {"digits gone, m_f kept", [](TReal& x) { x.m_nf.clear(); }},
};

TRealPtr edited(const Edit& e) {
    auto x = dec("12.5", 3);
    e.apply(*x);
    return x;
}

TEST(EditedRecord, EveryOperationGivesTheErrorValue) {
    const auto y = dec("3", 0);
    using Binary = std::function<TRealPtr(const TRealPtr&, const TRealPtr&)>;
    struct BinaryOp {
        const char* name;
        Binary fn;
        bool second;  // also checked with the edited record as the second operand
    };
    const BinaryOp binary[] = {
        {"+", TReal::op_Addition, true}, {"-", TReal::op_Subtraction, true}, {"*", TReal::op_Multiply, true}, {"/", TReal::op_Division, true},
        {"%", TReal::op_Modulus, true},  {"gcd", TReal::gcd, true},          {"gcd2", TReal::gcd2, true},     {"lcm", TReal::lcm, true},
    };
    using Unary = std::function<TRealPtr(const TRealPtr&)>;
    const std::pair<const char*, Unary> unary[] = {
        {"-x", TReal::op_UnaryNegation},
        {"cardinal 16", [](const TRealPtr& x) { return TReal::cardinal(x, 16); }},
        {"cardinal 10", [](const TRealPtr& x) { return TReal::cardinal(x, 10); }},
        {"getInteger", TReal::getInteger},
        {"getDecimal", TReal::getDecimal},
        {"getDecimalInt", TReal::getDecimalInt},
        {"sgn", TReal::sgn},
        {"abs", TReal::abs},
        {"getFigure", TReal::getFigure},
        {"getValid", TReal::getValid},
    };
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.name);
        const auto x = edited(e);
        for (const auto& op : binary) {
            EXPECT_TRUE(IsErrorValue(op.fn(x, y))) << "x " << op.name << " y";
            EXPECT_TRUE(IsErrorValue(op.fn(x, x))) << "x " << op.name << " x";
            if (op.second) {
                EXPECT_TRUE(IsErrorValue(op.fn(y, x))) << "y " << op.name << " x";
            }
        }
        for (const auto& [name, op] : unary) EXPECT_TRUE(IsErrorValue(op(x))) << name;
        EXPECT_EQ(TReal::strE(x), "0#0(10)");

        // fractional reads nothing from such a record and writes nothing.
        const auto b = dec("5"), c = dec("6");
        EXPECT_FALSE(TReal::fractional(x, b, c, true));
        EXPECT_EQ(show(b), "5(10)/3");
        EXPECT_EQ(show(c), "6(10)/3");

        // Comparisons see a zero; normalisation turns the record into the error value.
        EXPECT_TRUE(x == dec("0") && x < y && dec("-1") < x && !(x != dec("-0")));
        EXPECT_TRUE(x == x);
        auto n = std::make_shared<TReal>(*x);
        TReal::normalization(n);
        EXPECT_TRUE(IsErrorValue(n));
    }
}

// An edited record is read, never written: the operation leaves it exactly as it was.
TEST(EditedRecord, OperandIsLeftAlone) {
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.name);
        const auto x = edited(e);
        const TReal before = *x;
        (void)(x + dec("1"));
        (void)(x / x);
        (void)TReal::cardinal(x, 2);
        (void)TReal::strE(x);
        EXPECT_EQ(x->m_f, before.m_f);
        EXPECT_EQ(x->m_p, before.m_p);
        EXPECT_EQ(x->m_n, before.m_n);
        EXPECT_EQ(x->m_nf, before.m_nf);
        EXPECT_EQ(x->m_str, before.m_str);
    }
}

// States that are odd but readable: a text that no longer matches the digits, a sign other
// than -1 (read as +1), a precision below zero. Operations read the digits, not the text.
TEST(EditedRecord, ReadableStatesGiveValues) {
    auto stale = dec("12.5", 1);
    stale->m_str = "#?";
    EXPECT_EQ(show(stale + dec("1", 1)), "13.5(10)/1");
    EXPECT_EQ(show(TReal::cardinal(stale, 16)), "C.8(16)/1");
    auto sign = dec("12.5", 1);
    sign->m_s = 5;
    EXPECT_EQ(show(sign * dec("-2", 1)), "-25(10)/1");
    EXPECT_TRUE(sign == dec("12.5"));
    auto fp = dec("12.5", 1);
    fp->m_fp = -9;
    EXPECT_EQ(show(fp + dec("0.25", 2)), "12.75(10)/2");  // the larger precision is 2
    EXPECT_EQ(show(fp + dec("0.25", -1)), "12(10)/-1");
    EXPECT_TRUE(fp == dec("12"));
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// Findings of the fuzzer, each as the smallest record that showed it.
TEST(FuzzFindings, DigitLessRecordOfAnUnknownRadixComparesAsZero) {
    const auto none = std::make_shared<TReal>(40);
    EXPECT_FALSE(none == dec("2"));
    EXPECT_TRUE(none < dec("2"));
    EXPECT_TRUE(none > dec("-2"));
    EXPECT_TRUE(none == dec("-0"));
}

TEST(FuzzFindings, HugePrecisionIsRefusedOrCostsNothing) {
    auto at_limit = [](const char* text) {
        auto x = std::make_shared<TReal>(text);
        x->m_fp = INT32_MAX;
        return x;
    };
    // A fraction without an end, wanted to 2^31 - 1 places, is refused, not passed on as a zero.
    EXPECT_TRUE(TReal::cardinal(at_limit("0.1(3)"), 3)->m_ef == TReal::kErrInvalid);
    EXPECT_TRUE((at_limit("0.1(3)") + at_limit("1(10)"))->m_ef == TReal::kErrInvalid);
    EXPECT_TRUE((at_limit("05.5(20)") / dec("0.9", 1))->m_ef == TReal::kErrInvalid);
    // One that ends is formed to its end: 0.208, 1.5 and 17.5 in radix 10.
    EXPECT_EQ(TReal::str(TReal::cardinal(at_limit("0.55(25)"), 25)), "0.55(25)");
    EXPECT_EQ(TReal::str(at_limit("0.8(16)") + at_limit("1(10)")), "1.8(16)");
    EXPECT_EQ(TReal::str(at_limit("05.5(20)") / dec("0.3", 1)), "H.A(20)");
    // Where no fraction digit is needed, nothing is allocated for the places.
    EXPECT_EQ(TReal::str(TReal::cardinal(at_limit("5(16)"), 10)), "5(10)");
    EXPECT_EQ(TReal::str(at_limit("0(10)") / dec("3")), "0(10)");
    EXPECT_EQ(TReal::str(TReal::gcd2(dec("3", 0), at_limit("9(10)"))), "3(10)");
    EXPECT_EQ(TReal::str(at_limit("6(10)") * at_limit("7(10)")), "42(10)");
}

// The functions that compute in radix 10 end with the refusal of an argument's conversion
// instead of taking it for the zero that the error value holds (gcd then gave 1, lcm 0).
TEST(RefusedConversion, EndsTheRadixTenFunctions) {
    auto refused = std::make_shared<TReal>("0.1(3)");  // a third has no end in radix 10
    refused->m_fp = INT32_MAX;
    const auto three = dec("3", 0);
    const std::vector<std::pair<const char*, std::function<TRealPtr()>>> calls = {
        {"gcd", [&] { return TReal::gcd(refused, three); }},     {"gcd second", [&] { return TReal::gcd(three, refused); }},
        {"gcd2", [&] { return TReal::gcd2(refused, three); }},   {"lcm", [&] { return TReal::lcm(three, refused); }},
        {"nthroot", [&] { return A::nthroot(refused, three); }}, {"power", [&] { return A::power(refused, three); }},
    };
    for (const auto& [what, call] : calls) EXPECT_TRUE(IsErrorValue(call())) << what;
}

TEST(FuzzFindings, SubtractionPassesAFailedNegationOn) {
    auto x = dec("12.5");
    x->m_nf[0] = 99;
    EXPECT_EQ((dec("3") - x)->m_ef, TReal::kErrInvalid);
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// The record check once computed top - digit in signed arithmetic, which overflows for a digit
// of INT32_MIN written by hand.
TEST(FuzzFindings, ExtremeDigitIsRejectedWithoutOverflow) {
    for (int32_t digit : {INT32_MIN, INT32_MAX, -1, 10}) {
        auto x = dec("0.333");
        x->m_nf[1] = digit;
        EXPECT_EQ((-x)->m_ef, TReal::kErrInvalid) << digit;
    }
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// A conversion to 2^31 - 1 places is refused; the comparison then orders the exact values
// instead of taking the refused conversion for a zero.
TEST(FuzzFindings, ComparisonSurvivesARefusedConversion) {
    auto a = dec("-5.2");
    a->m_fp = INT32_MAX;
    auto none = std::make_shared<TReal>(22);
    none->m_s = -1;
    EXPECT_TRUE(a < none);
    EXPECT_FALSE(a == none);
    auto c = dec("5.2");
    c->m_fp = INT32_MAX;
    const auto b = num(16, "5.4", 1);  // 5.25, and 0.2 has no end in radix 16
    EXPECT_TRUE(c < b);
    EXPECT_TRUE(b > c);
    EXPECT_FALSE(c == b);
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// The digit bound is about the digits a result holds, not the places its precision allows: a
// value that ends within the bound is formed (in time of its own digits), and only one that
// would need more digits is refused.
TEST(DigitBound, CountsTheDigitsOfTheValue) {
    auto at = [](const char* text, int32_t fp) {
        auto x = num(text);
        x->m_fp = fp;
        return x;
    };
    const int32_t top = INT32_MAX, near = 99'999'999;
    struct Row {
        const char* what;
        std::function<TRealPtr()> call;
        const char* expected;  // str(), or "err"
    };
    const std::vector<Row> rows = {
        {"1 / 4", [&] { return at("1(10)", top) / at("4(10)", top); }, "0.25(10)"},
        {"-1 / 4", [&] { return at("-1(10)", top) / at("4(10)", top); }, "-0.25(10)"},
        {"6 / 3", [&] { return at("6(10)", top) / at("3(10)", top); }, "2(10)"},
        {"1 / 1024", [&] { return at("1(10)", top) / at("1024(10)", top); }, "0.0009765625(10)"},
        {"1 / 0.0001", [&] { return at("1(10)", top) / at("0.0001(10)", top); }, "10000(10)"},
        {"1 % 7", [&] { return at("1(10)", top) % at("7(10)", top); }, "1(10)"},
        {"-7.5 % 2", [&] { return at("-7.5(10)", top) % at("2(10)", top); }, "-1.5(10)"},
        {"1 % 0.7", [&] { return at("1(10)", near) % at("0.7(10)", near); }, "0.3(10)"},
        {"0.1(2) * 0.1(2)", [&] { return at("0.1(2)", top) * at("0.1(2)", top); }, "0.01(2)"},
        {"cardinal(0.5, 2)", [&] { return TReal::cardinal(at("0.5(10)", top), 2); }, "0.1(2)"},
        {"cardinal(0.I(36), 6)", [&] { return TReal::cardinal(at("0.I(36)", top), 6); }, "0.3(6)"},
        {"cardinal(0.5, 36) at 10^7", [&] { return TReal::cardinal(at("0.5(10)", 10'000'000), 36); }, "0.I(36)"},
        {"cardinal(0.04, 5) at 10^7", [&] { return TReal::cardinal(at("0.04(10)", 10'000'000), 5); }, "0.01(5)"},
        // A divisor with a factor of 3 ends when the dividend shares it.
        {"3 / 12", [&] { return at("3(10)", top) / at("12(10)", top); }, "0.25(10)"},
        {"-21 / 0.12", [&] { return at("-21(10)", top) / at("0.12(10)", top); }, "-175(10)"},
        // No end: the places are all needed.
        {"1 / 3", [&] { return at("1(10)", top) / at("3(10)", top); }, "err"},
        {"1 / 7 at the bound", [&] { return at("1(10)", near + 1) / at("7(10)", near + 1); }, "err"},
        {"0.5 / 6 at the bound, by one word", [&] { return at("0.5(10)", near + 1) / at("6(10)", 0); }, "err"},
        {"cardinal(0.2, 16)", [&] { return TReal::cardinal(at("0.2(10)", top), 16); }, "err"},
        {"0.1(3) + 0", [&] { return at("0.1(3)", top) + at("0(10)", top); }, "err"},
        // 19 divides the divisor of 130,322 digits and not the dividend: refused without the
        // long division.
        {"0.3 / 4 * 19^130321", [&] { return at("0.3(10)", top) / at("4#10000(19)", top); }, "err"},
    };
    for (const Row& r : rows) {
        const TRealPtr got = r.call();
        if (std::string(r.expected) == "err")
            EXPECT_TRUE(IsErrorValue(got)) << r.what;
        else
            EXPECT_EQ(TReal::str(got), r.expected) << r.what;
    }
    // A long divisor of 2s and 5s only: the quotient ends, 3,001 places down.
    EXPECT_EQ(TReal::str(at("3(10)", top) / at("2#3000(10)", top)), "0." + std::string(2999, '0') + "15(10)");
}

// The remainder of a division whose quotient is formed to its end is the one its integer part
// leaves.
TEST(DigitBound, DivisionThatEndsHandsBackItsRemainder) {
    auto a = dec("7");
    a->m_fp = INT32_MAX;
    auto mod = dec("5");
    EXPECT_EQ(TReal::str(TRealTestAccess::opr_div(a, dec("-4"), mod)), "-1.75(10)");
    EXPECT_EQ(TReal::str(mod), "3(10)");
    // A refused quotient leaves the remainder as it was.
    EXPECT_TRUE(IsErrorValue(TRealTestAccess::opr_div(a, dec("3"), mod)));
    EXPECT_EQ(TReal::str(mod), "3(10)");
}

}  // namespace
}  // namespace talvex::test

namespace talvex::test {
namespace {

// A quotient or conversion at 2^31 - 1 places is the one at a precision its value fits in
// (here 300 places, checked by its agreement with 400): every field but the precision agrees.
// A value that needs all of 400 places has no end in sight and is refused at the top.
TEST(DigitBound, AtTheTopAValueThatEndsIsTheOneAtAFittingPrecision) {
    std::mt19937 rng(17);
    auto text = [&](int32_t radix) {
        std::string t;
        const int digits = std::uniform_int_distribution<int>(1, 6)(rng);
        const int point = std::uniform_int_distribution<int>(0, digits)(rng);
        for (int i = 0; i < digits; ++i) {
            if (i == point && i > 0) t += '.';
            t += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[std::uniform_int_distribution<int>(0, radix - 1)(rng)];
        }
        return t;
    };
    auto at = [](const TRealPtr& x, int32_t fp) {
        auto c = std::make_shared<TReal>(*x);
        c->m_fp = fp;
        return c;
    };
    auto expect_as_at = [&](const std::function<TRealPtr(int32_t)>& f, const std::string& what) {
        const TRealPtr fits = f(300), finer = f(400), top = f(INT32_MAX);
        if (TReal::str(fits) == TReal::str(finer) && finer->m_p < 400) {
            EXPECT_EQ(TReal::str(top), TReal::str(fits)) << what;
            EXPECT_EQ(top->m_nf, fits->m_nf) << what;
            EXPECT_EQ(top->m_s, fits->m_s) << what;
        } else {
            EXPECT_TRUE(IsErrorValue(top)) << what;
        }
    };
    for (int32_t radix : {2, 3, 10, 12, 16, 30, 36}) {
        for (int i = 0; i < 40; ++i) {
            std::string sign = i % 3 == 0 ? "-" : "";
            const TRealPtr a = num(radix, sign + text(radix), 400), b = num(radix, text(radix), 400);
            const std::string what = TReal::str(a) + " / " + TReal::str(b);
            if (!TReal::op_Equality(b, num(radix, "0", 0)))
                expect_as_at([&](int32_t fp) { return TRealTestAccess::opr_div(at(a, fp), b, nullptr); }, what);
            const int32_t to = std::uniform_int_distribution<int>(2, 36)(rng);
            expect_as_at([&](int32_t fp) { return TReal::cardinal(at(a, fp), to); }, TReal::str(a) + " to radix " + std::to_string(to));
        }
    }
}

// ---- Results beyond the digit bound, and records whose point lies far above their digits.

// A record edited into a readable but extreme state: one digit `places` below the point, at
// precision 2^31 - 1. Normalisation leaves such a record as it stands.
TRealPtr far_below(int32_t digit, int32_t sign, int32_t places = INT32_MAX) {
    auto x = dec("1", 0);
    x->m_nf = {digit};
    x->m_p = places;
    x->m_fp = INT32_MAX;
    x->m_s = sign;
    TReal::normalization(x);
    return x;
}

// Its value needs 2^31 - 1 places, so every result that keeps it is refused; results that
// cancel it or cut it away are exact. Nothing lays out its places: one column per place would
// be 8 GiB, and the column count once overflowed 32 bits.
TEST(FarBelowThePoint, ExactResultOrTheErrorValue) {
    const auto x = far_below(5, 1), zero = far_below(0, 1), one = dec("1", 0);
    const std::string at = "/" + std::to_string(INT32_MAX);
    const std::pair<const char*, std::function<TRealPtr()>> rows[] = {
        {"x + 1", [&] { return x + one; }},
        {"1 + x", [&] { return one + x; }},
        {"x + x", [&] { return x + x; }},
        {"x - x", [&] { return x - x; }},  // the negation is refused first
        {"-x", [&] { return -x; }},
        {"x * 1", [&] { return x * one; }},
        {"1 * x", [&] { return one * x; }},
        {"abs", [&] { return TReal::abs(x); }},
        {"getValid", [&] { return TReal::getValid(x); }},
        {"cardinal 16", [&] { return TReal::cardinal(x, 16); }},
        {"x + 0.1 far below", [&] { return x + far_below(1, 1, 150000000); }},
    };
    for (const auto& [what, call] : rows) EXPECT_TRUE(IsErrorValue(call())) << what;
    EXPECT_EQ(show(x + far_below(5, -1)), "0(10)" + at);
    EXPECT_EQ(show(x * x), "0(10)" + at);  // 25 at 2^32 - 2 places, cut to 2^31 - 1
    EXPECT_EQ(show(zero + one), "1(10)" + at);
    EXPECT_EQ(show(one - zero), "1(10)" + at);
    EXPECT_EQ(show(zero * one), "0(10)" + at);
    EXPECT_EQ(TReal::strE(x), "5#-2147483647(10)");
    EXPECT_EQ(show(TReal::getFigure(x)), "-2147483647(10)" + at);
    // Nearer the point the top digit's place is read off the same way, without the magnitude.
    const auto near = far_below(3, -1, 60000000);
    EXPECT_EQ(TReal::strE(near), "-3#-60000000(10)");
    EXPECT_EQ(show(TReal::getFigure(near)), "-60000000(10)" + at);
}

// A product or conversion whose digits would exceed the bound is refused before they are
// formed: 10^-60000000 squared needs 1.2 * 10^8 places, and 36^19342814 has 10^8 + 1 binary
// digits.
TEST(DigitBound, ProductsAndConversionsBeyondItAreRefused) {
    const auto tiny = far_below(1, 1, 60000000);
    EXPECT_TRUE(IsErrorValue(tiny * tiny));
    EXPECT_TRUE(IsErrorValue(tiny * far_below(3, -1, 40000001)));
    // One place beyond the precision: the one digit that might be kept is 0, and so is the product.
    EXPECT_EQ(show(tiny * far_below(3, -1, INT32_MAX - 59999999)), "-0(10)/" + std::to_string(INT32_MAX));
    EXPECT_TRUE(IsErrorValue(far_below(5, 1, 60000000) * far_below(5, 1, INT32_MAX - 59999999)));  // 2 at 2^31 - 1 places
    const auto wide = num(36, "1#BIL0E", 0);  // 36^19342814 (BIL0E is that exponent in radix 36)
    ASSERT_EQ(wide->m_f, 19342815);
    EXPECT_TRUE(IsErrorValue(TReal::cardinal(wide, 2)));
}

// % forms only the remainder, so a quotient beyond the bound does not stop a short remainder.
TEST(DigitBound, RemainderNeedsNoQuotientDigits) {
    auto seven = dec("7", 0);
    seven->m_fp = INT32_MAX;
    EXPECT_EQ(show(dec("1", 0) % seven), "1(10)/" + std::to_string(INT32_MAX));
    EXPECT_EQ(show(dec("-100", 0) % seven), "-2(10)/" + std::to_string(INT32_MAX));
    EXPECT_EQ(show(dec("1", 99999999) % dec("0.7", 1)), "0.3(10)/99999999");
}

}  // namespace
}  // namespace talvex::test
