// The record, its constructors and the text form.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

// Covers how a TReal is built, copied, normalised and printed. Text enters through two
// constructors, one taking the radix as an argument and one reading it from a suffix in brackets;
// bad text yields a radix-10 zero whose m_ef is set. Parsing may leave leading zeros or more
// fraction digits than the precision allows, and normalization removes them and rebuilds the text.
// The tests therefore compare the printed form before and after that step, along with the raw
// digit fields.
TEST(Record, Defaults) {
    TReal x;
    EXPECT_EQ(x.m_n, 0);
    EXPECT_EQ(x.m_f, 0);
    EXPECT_EQ(x.m_s, 1);
    EXPECT_EQ(x.m_p, 0);
    EXPECT_EQ(x.m_fp, 3);
    EXPECT_EQ(x.m_ef, 0);
    EXPECT_EQ(x.m_str, "0");
    EXPECT_TRUE(x.m_nf.empty());
    EXPECT_EQ(TReal(16).m_n, 16);
}

TEST(Record, TextWithRadix) {
    auto x = num("12.50(10)");
    EXPECT_EQ(x->m_n, 10);
    // The precision counts the fraction characters as written, 2 for "50", while the digits held
    // drop the trailing zero: m_p is 1 and the digits, lowest first, are {5, 2, 1}.
    EXPECT_EQ(x->m_fp, 2);
    EXPECT_EQ(x->m_nf, (std::vector<int32_t>{5, 2, 1}));
    EXPECT_EQ(x->m_p, 1);
    EXPECT_EQ(TReal::str(x), "12.5(10)");
    // The exponent moves the point but does not alter the precision, which still comes from the
    // mantissa: 1 for 1.5 and 2 for 1.50.
    EXPECT_EQ(show(num("1.5#3(10)")), "1500(10)/1");
    EXPECT_EQ(show(num("1.50#3(10)")), "1500(10)/2");
    EXPECT_EQ(show(num("-1a.f(16)")), "-1A.F(16)/1");
    EXPECT_EQ(show(num("7( +10 )")), "7(10)/0");
    // The flag decides what the given precision means. With false it is final and the text is cut
    // to it; with true it is a minimum, raised to the number of fraction characters written, so 2
    // becomes 5 for 3.14159 and 4 stays 4 for 3.1.
    EXPECT_EQ(show(std::make_shared<TReal>("3.14159(10)", 2, false)), "3.14(10)/2");
    EXPECT_EQ(show(std::make_shared<TReal>("3.14159(10)", 2, true)), "3.14159(10)/5");
    EXPECT_EQ(show(std::make_shared<TReal>("3.1(10)", 4, true)), "3.1(10)/4");
}

TEST(Record, RejectedTextsGiveTheErrorValue) {
    for (const char* t : {"7(40)", "12.5", "(", "1(", "1()", "1(abc)", "1(99999999999)", "12x4(10)", " 12(10)", "1e5(10)", "Z(10)", "2(2)", "1(0)",
                          "1(-5)", "1(1)"}) {
        auto x = num(t);
        EXPECT_EQ(x->m_ef, TReal::kErrInvalid) << t;
        EXPECT_EQ(TReal::str(x), "0(10)") << t;
        EXPECT_EQ(x->m_fp, 0) << t;
    }
    EXPECT_EQ(num("0(1)")->m_ef, 0);  // radix 1 knows the digit 0 only
}

TEST(Record, CopiesAndAssignmentAreDeep) {
    auto b = dec("12.5");
    auto a = std::make_shared<TReal>();
    auto value = TReal::op_Assign(a, b);
    // Editing the source after the assignment would show through in a or in value if either shared
    // its digits.
    b->m_nf[0] = 7;
    EXPECT_EQ(a->m_nf[0], 5);
    EXPECT_EQ(value->m_nf[0], 5);
    EXPECT_NE(value.get(), b.get());
    // The slot starts as null and opr_eql fills it with the assigned value.
    TRealPtr slot;
    TReal::opr_eql(a, a, slot);  // self-assignment
    EXPECT_EQ(TReal::str(a), "12.5(10)");
    EXPECT_EQ(TReal::str(slot), "12.5(10)");
    TReal c(b);
    EXPECT_EQ(c.m_nf, b->m_nf);
    c.m_nf[0] = 1;
    EXPECT_EQ(b->m_nf[0], 7);
    auto e = TReal::err(256);
    EXPECT_EQ(e->m_ef, 256);
    EXPECT_EQ(e->m_str, "0");
    EXPECT_EQ(e->m_nf, std::vector<int32_t>{0});
}

// A row holds both the text right after parsing and the text after normalization, since the two
// differ for input such as 007 or 1.2345#-2.
struct ParseCase {
    int32_t radix;
    const char* text;
    int32_t fp;
    const char* printed;  // str() of the parsed number, or "err"
    int32_t p;            // fraction digits held
    const char* normalised;
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const ParseCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << '"' << c.text << "\" in " << c.radix << " at " << c.fp;
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, Text) {
    const ParseCase& c = GetParam();
    auto x = num(c.radix, c.text, c.fp);
    // An error row ends here, because its remaining columns are only placeholders.
    if (std::string(c.printed) == "err") {
        EXPECT_EQ(x->m_ef, TReal::kErrInvalid);
        EXPECT_EQ(x->m_n, 10);
        return;
    }
    EXPECT_EQ(x->m_ef, 0);
    EXPECT_EQ(TReal::str(x), c.printed);
    EXPECT_EQ(x->m_p, c.p);
    EXPECT_EQ(x->m_f, static_cast<int32_t>(x->m_nf.size()));
    // Rewrites x in place, so the checks on the parsed state have to come first.
    TReal::normalization(x);
    EXPECT_EQ(TReal::str(x), c.normalised);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Parse,
    ::testing::Values(ParseCase{10, "", 3, "0(10)", 0, "0(10)"}, ParseCase{10, "+12", 3, "12(10)", 0, "12(10)"},
                      ParseCase{10, "-0", 3, "-0(10)", 0, "-0(10)"}, ParseCase{10, "12.50", 3, "12.5(10)", 1, "12.5(10)"},
                      ParseCase{10, "0.0", 3, "0(10)", 0, "0(10)"}, ParseCase{10, "1.2345", 3, "1.234(10)", 3, "1.234(10)"},
                      ParseCase{10, "1.2345#2", 3, "123.4(10)", 1, "123.4(10)"}, ParseCase{10, "1.2345#-2", 3, "0.0123(10)", 5, "0.012(10)"},
                      ParseCase{10, "1#3", 3, "1000(10)", 0, "1000(10)"}, ParseCase{10, "1#+3", 3, "1000(10)", 0, "1000(10)"},
                      ParseCase{10, "1#-3", 3, "0.001(10)", 3, "0.001(10)"}, ParseCase{10, "1#", 3, "1(10)", 0, "1(10)"},
                      ParseCase{10, "1#.", 3, "1(10)", 0, "1(10)"}, ParseCase{10, "1#3.", 3, "1000(10)", 0, "1000(10)"},
                      ParseCase{10, "1#a", 3, "10000000000(10)", 0, "10000000000(10)"}, ParseCase{16, "ff", 3, "FF(16)", 0, "FF(16)"},
                      ParseCase{16, "10#10", 3, "100000000000000000(16)", 0, "100000000000000000(16)"},
                      ParseCase{10, "007", 3, "007(10)", 0, "7(10)"}, ParseCase{10, "123.4#-1", 3, "012.34(10)", 2, "12.34(10)"},
                      ParseCase{10, ".5", 3, "0.5(10)", 1, "0.5(10)"}, ParseCase{10, "-.5", 3, "-0.5(10)", 1, "-0.5(10)"},
                      ParseCase{10, "1.23x", 2, "1.23(10)", 2, "1.23(10)"}, ParseCase{10, "1.2.3", 1, "1.2(10)", 1, "1.2(10)"},
                      ParseCase{10, "1.2.3", 2, "err", 0, ""}, ParseCase{10, "12x4", 3, "err", 0, ""}, ParseCase{10, " 12", 3, "err", 0, ""},
                      ParseCase{10, "1e5", 3, "err", 0, ""}, ParseCase{10, "Z", 3, "err", 0, ""}, ParseCase{2, "2", 3, "err", 0, ""},
                      ParseCase{37, "1", 3, "err", 0, ""}, ParseCase{0, "1", 3, "err", 0, ""}, ParseCase{10, "+", 3, "(10)", 0, "(10)"},
                      ParseCase{10, "-", 3, "-(10)", 0, "-(10)"}, ParseCase{10, ".", 3, "(10)", 0, "(10)"},
                      // An empty mantissa with an exponent e of 0 or more is e zero digits; only e = 0 leaves
                      // the number without digits.
                      ParseCase{22, "-#+7", 3, "-0000000(22)", 0, "-0(22)"}, ParseCase{22, "-#", 3, "-(22)", 0, "-(22)"},
                      ParseCase{10, ".#2", 3, "00(10)", 0, "0(10)"}, ParseCase{10, "#-2", 3, "(10)", 0, "(10)"},
                      ParseCase{10, "0012.3400", 3, "0012.34(10)", 2, "12.34(10)"},
                      // A negative precision reads as 0.
                      ParseCase{10, "1.9", -4, "1(10)", 0, "1(10)"},
                      // Exponents outside 32 bits, and texts beyond the digit bound.
                      ParseCase{10, "1#2147483648", 3, "err", 0, ""}, ParseCase{10, "1#-2147483649", 3, "err", 0, ""},
                      ParseCase{10, "1#99999999999999999999", 3, "err", 0, ""}, ParseCase{10, "1#100000000", 3, "err", 0, ""},
                      ParseCase{10, "1#-100000000", 3, "err", 0, ""}));

TEST(Parse, HugeExponentIsRejectedBeforeAllocating) {
    // 2^31 - 1 zeros would be 8 GiB of digits; the bound rejects the text at once.
    EXPECT_EQ(num("1#7FFFFFFF(16)")->m_ef, TReal::kErrInvalid);
}

TEST(Parse, LongTextParsesAndRoundTrips) {
    std::string digits(200000, '7');
    digits[0] = '1';
    auto x = num(10, digits + ".25", 2);
    // 200000 integer digits and 2 fraction digits; m_f counts both.
    EXPECT_EQ(x->m_f, 200002);
    auto back = num(TReal::str(x));
    EXPECT_EQ(back->m_nf, x->m_nf);
    // The suffix constructor takes its precision from the text, and ".25" has two fraction
    // characters.
    EXPECT_EQ(back->m_fp, 2);
}

TEST(Normalise, CutsFractionAfterPrecisionIsLowered) {
    auto x = dec("5.0001", 4);
    // Setting the field alone changes neither digits nor text. Normalization then cuts 5.0001 to
    // 5.000 and drops the trailing zeros, which leaves m_p at 0.
    x->m_fp = 3;
    TReal::normalization(x);
    EXPECT_EQ(TReal::str(x), "5(10)");
    EXPECT_EQ(x->m_p, 0);
    // Without digits, or without an integer digit, nothing changes, not even a stale text.
    TReal empty;
    empty.m_str = "stale";
    TReal::normalization(empty);
    EXPECT_EQ(empty.m_str, "stale");
    TReal frac(10);
    frac.m_nf = {5};
    frac.m_f = 1;
    // With m_f and m_p both 1 the only digit is a fraction digit, so the record has no integer
    // digit.
    frac.m_p = 1;
    frac.m_str = "stale";
    TReal::normalization(frac);
    EXPECT_EQ(frac.m_str, "stale");
}

TEST(Print, ShowsAtMostOneDigitBeyondThePrecision) {
    auto x = dec("1.2345#-3", 2);  // the mantissa is cut to 1.23 first: it holds 0.00123
    // Three places are shown, the precision 2 plus one, while the record goes on holding all five.
    EXPECT_EQ(x->m_str, "0.001");
    EXPECT_EQ(x->m_p, 5);
}

// The printer against a plain digit-by-digit writing: every length up to a few blocks of
// eight characters (the reversal works in such blocks), with and without a point, in radix 36;
// a digit outside the alphabet, which only an edit can make, prints as "?" (normalisation
// refuses such a record, so the printer is called directly).
TEST(Print, EveryLengthAgainstPlainWriting) {
    const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int32_t f = 1; f <= 40; ++f)
        for (int32_t p : {0, f / 2}) {
            TReal x(36);
            x.m_fp = 100;
            for (int32_t i = 0; i < f; ++i) x.m_nf.push_back((i * 7 + f) % 36);
            x.m_nf[0] = 1;  // no trailing fraction zero for the normalisation to cut
            x.m_nf.back() = 35;
            x.m_f = f;
            x.m_p = p;
            std::string want;
            for (int32_t i = f - 1; i >= 0; --i) {
                want += alphabet[x.m_nf[static_cast<size_t>(i)]];
                if (i == p && p > 0) want += '.';
            }
            TReal::normalization(x);
            EXPECT_EQ(x.m_str, want) << f << " digits, point " << p;
        }
    TReal bad(10);
    bad.m_nf = {1, 40, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7};
    bad.m_f = 17;
    TRealTestAccess::tostr(bad);
    EXPECT_EQ(bad.m_str, "765432198765432?1");
}

}  // namespace
}  // namespace talvex::test
