// Reading, printing and normalising, held against the reference on random texts and records.
#include "tests/oracle/oracle.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace talvex::oracle {
namespace {

using Access = TRealTestAccess;

// One draw of radix, text and precision goes both to the constructor and to the reference parse,
// so a difference between the two records comes from the reading alone.
TEST(TextOracle, ParserMatchesTheReadingContract) {
    run_cases("parser", [](Gen& g) {
        const int n = g.radix();
        // The wider draw of 0 to 40 includes precision 0, where no fraction digit is kept.
        const int fp = g.chance(20) ? g.between(0, 40) : g.precision();
        const std::string text = g.number_text(n, fp);
        const TReal got(n, text, fp);
        return same_record(got, parse(n, text, fp)) << "\n  TReal(" << n << ", \"" << text << "\", " << fp << ")";
    });
}

TEST(TextOracle, SuffixedConstructorsTakeRadixAndPrecisionFromTheText) {
    run_cases("suffixed constructors", [](Gen& g) {
        const int n = g.radix();
        const int fp = g.precision();
        static const char* const kRadixForms[] = {"%", " %", "% ", "+%", " +% "};
        std::string radix = kRadixForms[g.between(0, 4)];
        // Each form must hold a '%', since replace throws when find returns npos. Radix 16 in the
        // last form gives the suffix "( +16 )".
        radix.replace(radix.find('%'), 1, std::to_string(n));
        const std::string text = g.number_text(n, fp) + "(" + radix + ")" + (g.chance(10) ? "junk" : "");
        const int form = g.between(0, 2);
        // Form 0 takes the constructor with text alone, where fp shapes only the generated text;
        // forms 1 and 2 pass fp explicitly, with bbb false and then true.
        const bool bbb = form == 2;
        const TReal got = form == 0 ? TReal(text) : TReal(text, fp, bbb);
        const TReal want = form == 0 ? parse_suffixed(text) : parse_suffixed(text, true, fp, bbb);
        return same_record(got, want) << "\n  text \"" << text << "\", form " << form << ", fp " << fp;
    });
}

// Corners that random texts seldom reach: radices at and beyond the ends, exponents too large
// for 32 bits or for the digit limit (which must fail before anything is allocated).
TEST(TextOracle, OddRadicesAndHugeExponents) {
    struct Row {
        int n;
        const char* text;
        int fp;
        const char* want;  // printed text, or nullptr for the error value
    };
    // The exponent after '#' is read in the number's radix, though a letter keeps its digit value
    // even in radix 10: "1#a" is 1 with ten zeros, and "10#10" in radix 16 is 10 with sixteen
    // more. Text past the last kept fraction digit is not judged, so "1.2.3" passes at precision 1
    // and fails at 2.
    const Row rows[] = {
        {37, "1", 3, nullptr},
        {40, "", 3, nullptr},
        {0, "", 3, nullptr},  // the empty text reads as "0", and radix 0 has no digit
        {0, "1", 3, nullptr},
        {1, "000", 3, "000"},
        {1, "1", 3, nullptr},
        {10, "1#2147483648", 0, nullptr},
        {16, "1#FFFFFFFFF", 0, nullptr},
        {10, "1#200000000", 0, nullptr},
        {10, "1#-200000000", 0, nullptr},
        {10, "1#a", 3, "10000000000"},
        {16, "10#10", 3, "100000000000000000"},
        {10, "1.2.3", 1, "1.2"},
        {10, "1.2.3", 2, nullptr},
        {10, "1.23x", 2, "1.23"},
        {10, "123.4#-1", 3, "012.34"},
        {10, "1.2345#-2", 3, "0.0123"},
    };
    for (const Row& r : rows) {
        const TReal got(r.n, r.text, r.fp);
        const TReal want = parse(r.n, r.text, r.fp);
        EXPECT_TRUE(same_record(got, want)) << "TReal(" << r.n << ", \"" << r.text << "\", " << r.fp << ")";
        // The literal is compared with the reference; the check above ties the parser to it, so a
        // mistake shared by both still shows here.
        if (r.want == nullptr) {
            EXPECT_EQ(want.m_ef, TReal::kErrInvalid) << r.text;
        } else {
            EXPECT_EQ(want.m_str, r.want) << r.text;
        }
    }
}

// A record of any shape with its fields set by hand, the kind a caller edits.
TRealPtr hand_made(Gen& g, int n) {
    switch (g.between(0, 4)) {
        case 0: return g.leading_zeros(n);
        case 1: return g.excess_fraction(n);
        case 2: return g.trailing_zeros(n);
        case 3: return g.operand(n);
        default: {
            // No integer digit: the point above every digit.
            auto x = g.canonical(n, 40, g.between(1, 10));
            // m_p counts the fraction digits among the m_f digits held, so making them equal
            // leaves m_f - m_p = 0 integer digits.
            x->m_p = x->m_f;
            return x;
        }
    }
}

TEST(TextOracle, PrinterWritesTheDigitsAsHeld) {
    run_cases("printer", [](Gen& g) {
        auto x = hand_made(g, g.radix());
        // With m_p = 0 every digit becomes an integer digit. This must precede the copy below, so
        // that both sides print the same record.
        if (x->m_f <= x->m_p && x->m_f > 0) x->m_p = 0;  // the printer needs an integer digit
        TReal want(*x);
        want.m_str = printed(want);
        // The stale text proves that tostr rebuilds m_str from the digits; the other fields are
        // expected to stay as copied.
        x->m_str = "stale";
        Access::tostr(*x);
        return same_record(*x, want);
    });
    // Parsed in radix 10 first, because the parser itself rejects radix 37; changing m_n
    // afterwards lets the printer meet it.
    TReal wide = parse(10, "12", 3);
    wide.m_n = 37;
    Access::tostr(wide);
    EXPECT_TRUE(same_record(wide, error(TReal::kErrInvalid))) << "a radix above 36 has no digit characters";
}

TEST(TextOracle, NormalizationCutsTheFractionAndKeepsSignRadixPrecisionAndCode) {
    run_cases("normalization", [](Gen& g) {
        auto x = hand_made(g, g.radix());
        if (g.chance(30)) x->m_str = "stale";
        if (g.chance(20)) x->m_ef = g.chance(50) ? TReal::kErrInvalid : TReal::kErrNoRealResult;
        // Taken before the call, which changes x in place.
        const TReal want = normalization(*x);
        // The pointer and reference overloads are held to the same result.
        if (g.chance(50)) {
            TReal::normalization(x);
        } else {
            TReal::normalization(*x);
        }
        return same_record(*x, want);
    });
}

TEST(TextOracle, PrintedTextReadsBackToTheSameNumber) {
    run_cases("round trip", [](Gen& g) {
        const int n = g.radix();
        const int r = g.between(0, 9);
        const TRealPtr x = r == 0 ? g.zero(n, -1) : r == 1 ? g.zero(n, 1) : g.canonical(n);
        const TReal before(*x);
        const std::string text = TReal::str(x);
        // The suffix gives the radix in decimal, whatever the radix: 1.5 in radix 16 prints as
        // "1.5(16)".
        if (text != x->m_str + "(" + std::to_string(n) + ")")
            return ::testing::AssertionFailure() << "str gave \"" << text << "\" for " << describe(*x);
        if (auto u = unchanged(before, *x); !u) return u;
        TReal want(*x);
        // The text carries no precision, so the reader takes the number of fraction digits
        // written: "1.50(10)" comes back with precision 2, whatever x had.
        want.m_fp = x->m_p;
        return same_record(TReal(text), want) << "\n  read back from \"" << text << "\"";
    });
}

}  // namespace
}  // namespace talvex::oracle
