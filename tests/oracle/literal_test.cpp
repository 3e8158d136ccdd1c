// The library's digit routines against their slow literal transcription (literal.h), field by
// field, on small random inputs of every odd kind: -0, digit-less records, error values,
// leading integer zeros, parsed numbers that hold more fraction digits than their precision,
// negative precisions, stale texts and mixed radices.
//
// Seeds are fixed; set TALVEX_SEED to another number to explore, and quote the seed a failure
// prints when reporting it.
#include "tests/oracle/literal.h"
#include "tests/support/seed.h"
#include "tests/test_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace talvex {
namespace {

namespace L = literal;
using L::Rec;
using Access = TRealTestAccess;

// ---- Moving records between the two worlds.

Rec to_rec(const TReal& x) {
    Rec r;
    r.m_n = x.m_n;
    r.m_f = x.m_f;
    r.m_s = x.m_s;
    r.m_p = x.m_p;
    r.m_fp = x.m_fp;
    r.m_ef = x.m_ef;
    r.m_str = x.m_str;
    r.m_nf = x.m_nf;
    return r;
}

TRealPtr to_real(const Rec& r) {
    auto x = std::make_shared<TReal>();
    x->m_n = r.m_n;
    x->m_f = r.m_f;
    x->m_s = r.m_s;
    x->m_p = r.m_p;
    x->m_fp = r.m_fp;
    x->m_ef = r.m_ef;
    x->m_str = r.m_str;
    x->m_nf = r.m_nf;
    return x;
}

bool same(const Rec& a, const Rec& b) {
    return a.m_n == b.m_n && a.m_f == b.m_f && a.m_s == b.m_s && a.m_p == b.m_p && a.m_fp == b.m_fp && a.m_ef == b.m_ef && a.m_str == b.m_str &&
           a.m_nf == b.m_nf;
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

using support::seed_for;

// ---- Random inputs.

struct Rng {
    explicit Rng(uint64_t seed) : eng(seed) {}
    std::mt19937_64 eng;
    int32_t range(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(eng); }
    bool chance(int percent) { return range(0, 99) < percent; }
};

char digit_char(int32_t v, bool lower) {
    if (v < 10) return static_cast<char>('0' + v);
    return static_cast<char>((lower ? 'a' : 'A') + v - 10);
}

// A digit string of radix n: uniform, or runs of 0 and n-1 that stress carries and borrows.
std::string digit_string(Rng& g, int32_t n, int32_t len) {
    const int mode = g.range(0, 3);
    std::string s;
    for (int32_t i = 0; i < len; ++i) {
        int32_t v = 0;
        if (mode == 0)
            v = g.range(0, n - 1);
        else if (mode == 1)
            v = g.chance(50) ? 0 : n - 1;
        else if (mode == 2)
            v = g.chance(75) ? 0 : g.range(0, n - 1);
        else
            v = g.chance(80) ? n - 1 : g.range(0, n - 1);
        s += digit_char(v, g.chance(30));
    }
    return s;
}

// A number text of radix n: sign, integer and fraction digits (0..12 in all), sometimes an
// exponent, leading zeros, a bare "." or a rejected character.
std::string number_text(Rng& g, int32_t n) {
    std::string s;
    const int sign = g.range(0, 9);
    if (sign < 4)
        s += "-";
    else if (sign == 4)
        s += "+";
    const int32_t len = g.range(0, 12);
    const int32_t ilen = g.range(0, len);
    const int32_t flen = len - ilen;
    if (g.chance(15)) s += "00";
    s += digit_string(g, n, ilen);
    if (flen > 0 || g.chance(10)) s += "." + digit_string(g, n, flen);
    // A stray character in the mantissa, mostly rejected. Never in the exponent, where a
    // digit would ask for thousands of zeros and make the slow side crawl.
    if (g.chance(3) && !s.empty()) {
        const std::string bad = " x.+-z9";
        s.insert(s.begin() + g.range(0, static_cast<int32_t>(s.size())), bad[g.range(0, 6)]);
    }
    if (g.chance(30)) {
        s += "#";
        const int esign = g.range(0, 2);
        if (esign == 0) s += "-";
        if (esign == 1) s += "+";
        int32_t e = g.range(0, 7);
        std::string ed;
        do {
            ed.insert(ed.begin(), digit_char(e % n, g.chance(50)));
            e /= n;
        } while (e > 0);
        if (!g.chance(5)) s += ed;
        if (g.chance(5)) s += ".";
    }
    return s;
}

int32_t precision(Rng& g) { return g.chance(5) ? g.range(-3, -1) : g.range(0, 8); }

// How an input is built, so that both sides are built the same way.
struct Input {
    enum Kind { Text, Suffix, SuffixFp, Bare, Default, Error, Fields } kind = Text;
    int32_t n = 10;
    std::string text;
    int32_t fp = 3;
    bool bbb = false;
    Rec fields;

    Rec lit() const {
        switch (kind) {
            case Text: return L::make(n, text, fp);
            case Suffix: return L::make(text);
            case SuffixFp: return L::make(text, fp, bbb);
            case Bare: return L::make(n);
            case Default: return Rec{};
            case Error: return L::err(fp);
            case Fields: return fields;
        }
        return Rec{};
    }
    TRealPtr real() const {
        switch (kind) {
            case Text: return std::make_shared<TReal>(n, text, fp);
            case Suffix: return std::make_shared<TReal>(text);
            case SuffixFp: return std::make_shared<TReal>(text, fp, bbb);
            case Bare: return std::make_shared<TReal>(n);
            case Default: return std::make_shared<TReal>();
            case Error: return TReal::err(fp);
            case Fields: return to_real(fields);
        }
        return nullptr;
    }
    std::string describe() const {
        std::ostringstream os;
        switch (kind) {
            case Text: os << "TReal(" << n << ", " << in_quotes(text) << ", " << fp << ")"; break;
            case Suffix: os << "TReal(" << in_quotes(text) << ")"; break;
            case SuffixFp: os << "TReal(" << in_quotes(text) << ", " << fp << ", " << (bbb ? "true" : "false") << ")"; break;
            case Bare: os << "TReal(" << n << ")"; break;
            case Default: os << "TReal()"; break;
            case Error: os << "err(" << fp << ")"; break;
            case Fields: os << "fields" << L::dump(fields); break;
        }
        return os.str();
    }
};

// A record set field by field: any digits, a point below the top digit, leading zeros, more
// fraction digits than the precision; its text is the printer's, or now and then a stale one.
Rec field_record(Rng& g, int32_t n) {
    Rec r;
    r.m_n = n;
    r.m_f = g.range(1, 12);
    r.m_p = g.range(0, r.m_f - 1);
    const std::string d = digit_string(g, n, r.m_f);
    for (int32_t i = r.m_f - 1; i >= 0; --i) r.m_nf.push_back(L::char2int(d[static_cast<size_t>(i)]));
    r.m_s = g.chance(40) ? -1 : 1;
    r.m_fp = precision(g);
    r.m_ef = g.chance(5) ? 1 : 0;
    L::tostr(r);
    if (g.chance(8)) {
        Rec other = L::make(n, number_text(g, n), r.m_fp);
        if (other.m_ef == 0) r.m_str = other.m_str;
    }
    return r;
}

int32_t any_radix(Rng& g) {
    const int pick = g.range(0, 9);
    if (pick == 0) return 10;
    if (pick == 1) return 2;
    if (pick == 2) return 16;
    if (pick == 3) return 36;
    return g.range(2, 36);
}

// odd_radix: now and then a text in radix 0, 1 or 37, which only the constructors meet; the
// routines are compared on records of radix 2..36 and the digit-less default record.
Input input(Rng& g, int32_t n, bool allow_default = true, bool odd_radix = false) {
    Input in;
    in.n = n;
    in.fp = precision(g);
    const int pick = g.range(0, 99);
    if (pick < 45) {
        in.kind = Input::Text;
        in.text = number_text(g, n);
        if (odd_radix && g.chance(3)) in.n = g.chance(50) ? 37 : g.range(0, 1);
    } else if (pick < 55) {
        in.kind = Input::Suffix;
        in.text = number_text(g, n) + "(" + std::to_string(n) + ")";
    } else if (pick < 62) {
        in.kind = Input::SuffixFp;
        in.text = number_text(g, n) + "(" + std::to_string(n) + ")";
        in.bbb = g.chance(50);
    } else if (pick < 67) {
        in.kind = Input::Bare;
    } else if (pick < 69 && allow_default) {
        in.kind = Input::Default;
    } else if (pick < 73) {
        in.kind = Input::Error;
        in.fp = g.chance(50) ? 1 : 256;
    } else {
        in.kind = Input::Fields;
        in.fields = field_record(g, n);
    }
    return in;
}

// Two operands: often of one radix, sometimes of two, sometimes the same. Two default records
// (both of radix 0) only where asked: their sum and product are a known difference.
std::pair<Input, Input> operands(Rng& g, bool two_defaults = false) {
    const int32_t na = any_radix(g);
    const int32_t nb = g.chance(65) ? na : any_radix(g);
    Input a = input(g, na);
    Input b = input(g, nb, two_defaults || a.kind != Input::Default);
    if (g.chance(10) && (two_defaults || a.kind != Input::Default)) b = a;
    return {a, b};
}

// ---- Known differences, all in one place.
//
// Where the column algorithms meet a case they were not written for, the library gives the
// answer the value calls for and the transcription keeps the algorithm. Each such case is
// recognised here, and the random tests hold the library to the answer it is known to give
// instead; KnownDifferences below shows one reproducer of each, with both answers.

bool zero_rec(const Rec& x) {
    for (int32_t d : x.m_nf)
        if (d != 0) return false;
    return true;
}

Rec normalised(Rec x) {
    L::normalization(x);
    return x;
}

// A divisor that is not zero at its own precision but converts to zero in the dividend's
// larger radix: the long division would run with a zero divisor (every trial digit fits);
// the library refuses it as a zero divisor.
bool divisor_vanishes_in_conversion(const Rec& a, const Rec& b) {
    return b.m_n < a.m_n && !zero_rec(normalised(b)) && zero_rec(L::cardinal(b, a.m_n));
}

// A positive dividend that is zero at its own precision (a parsed number with more fraction
// digits than its precision) but not after conversion to the divisor's larger radix: the
// remainder step asks "is zero below the dividend?", gets no, and adds |divisor * quotient|
// where it should subtract it; the library takes the sign from m_s and subtracts.
bool dividend_vanishes_only_in_own_radix(const Rec& a, const Rec& b) {
    return a.m_s != -1 && a.m_n < b.m_n && zero_rec(normalised(a)) && !zero_rec(L::cardinal(a, b.m_n));
}

// A digit-less record against a nonzero number of the same sign and a smaller radix that
// converts to zero: the two-zeros test comes before the conversion, so the algorithm goes on to
// compare integer-digit counts (none against one) and calls them unequal; the library calls
// them equal. (With different signs both sides stop at the signs.)
bool zero_by_conversion_against_digitless(const Rec& a, const Rec& b) {
    auto one_way = [](const Rec& x, const Rec& y) {
        return y.m_f == 0 && x.m_n < y.m_n && x.m_s == y.m_s && !zero_rec(normalised(x)) && zero_rec(L::cardinal(normalised(x), y.m_n));
    };
    return one_way(a, b) || one_way(b, a);
}

// ---- Tallies: every disagreement counted, the first few shown with their reproducer.

struct Tally {
    std::string name;
    uint64_t seed;
    int cases = 0;
    int bad = 0;
    std::string shown;
    Tally(std::string n, uint64_t s) : name(std::move(n)), seed(s) {}
    void check(bool ok, const std::function<std::string()>& what) {
        ++cases;
        if (ok) return;
        if (++bad <= 8) shown += "\n  " + what();
    }
    ~Tally() {
        EXPECT_EQ(bad, 0) << name << ": " << bad << " of " << cases << " cases differ from the transcription (seed " << seed
                          << ", include this in bug reports):" << shown;
    }
};

std::string vs(const Rec& lib, const Rec& lit) { return "\n      library: " + L::dump(lib) + "\n      literal: " + L::dump(lit); }

// Checks that the library left its operand as it was built.
bool untouched(const TRealPtr& x, const Rec& before) { return same(to_rec(*x), before); }

// ---- The transcription on hand-worked cases, before it is trusted to judge the library.

struct TextCase {
    const char* what;
    std::function<Rec()> make;
    const char* expect;      // str() of the result
    int32_t fp = INT32_MIN;  // checked when set
    int32_t p = INT32_MIN;
    int32_t ef = INT32_MIN;
};

TEST(LiteralSelfCheck, TextAndParts) {
    const std::vector<TextCase> cases = {
        {"default", [] { return Rec{}; }, "0(0)", 3, 0, 0},
        {"12.50(10)", [] { return L::make("12.50(10)"); }, "12.5(10)", 2, 1},
        {"1.5#3(10)", [] { return L::make("1.5#3(10)"); }, "1500(10)", 1},
        {"7(40)", [] { return L::make("7(40)"); }, "0(10)", 0, 0, 1},
        {"no radix", [] { return L::make("12.5"); }, "0(10)", 0, 0, 1},
        {"fp 2", [] { return L::make("3.14159(10)", 2, false); }, "3.14(10)", 2},
        {"bbb", [] { return L::make("3.14159(10)", 2, true); }, "3.14159(10)", 5},
        {"err 256", [] { return L::err(256); }, "0(10)", 0, 0, 256},
        {"empty", [] { return L::make(10, "", 3); }, "0(10)"},
        {"+12", [] { return L::make(10, "+12", 3); }, "12(10)"},
        {"-0", [] { return L::make(10, "-0", 3); }, "-0(10)"},
        {"12.50", [] { return L::make(10, "12.50", 3); }, "12.5(10)"},
        {"0.0", [] { return L::make(10, "0.0", 3); }, "0(10)"},
        {"1.2345", [] { return L::make(10, "1.2345", 3); }, "1.234(10)"},
        {"1.2345#2", [] { return L::make(10, "1.2345#2", 3); }, "123.4(10)"},
        {"1.2345#-2", [] { return L::make(10, "1.2345#-2", 3); }, "0.0123(10)", 3, 5},
        {"1.2345#-2 normalised",
         [] {
             Rec r = L::make(10, "1.2345#-2", 3);
             L::normalization(r);
             return r;
         },
         "0.012(10)", 3, 3},
        {"1#3", [] { return L::make(10, "1#3", 3); }, "1000(10)"},
        {"1#+3", [] { return L::make(10, "1#+3", 3); }, "1000(10)"},
        {"1#-3", [] { return L::make(10, "1#-3", 3); }, "0.001(10)"},
        {"1#", [] { return L::make(10, "1#", 3); }, "1(10)"},
        {"1#.", [] { return L::make(10, "1#.", 3); }, "1(10)"},
        {"1#3.", [] { return L::make(10, "1#3.", 3); }, "1000(10)"},
        {"1#a", [] { return L::make(10, "1#a", 3); }, "10000000000(10)"},
        {"ff", [] { return L::make(16, "ff", 3); }, "FF(16)"},
        {"10#10", [] { return L::make(16, "10#10", 3); }, "100000000000000000(16)"},
        {"007", [] { return L::make(10, "007", 3); }, "007(10)"},
        {"007 normalised",
         [] {
             Rec r = L::make(10, "007", 3);
             L::normalization(r);
             return r;
         },
         "7(10)"},
        {".5", [] { return L::make(10, ".5", 3); }, "0.5(10)"},
        {"-.5", [] { return L::make(10, "-.5", 3); }, "-0.5(10)"},
        {"1.23x", [] { return L::make(10, "1.23x", 2); }, "1.23(10)"},
        {"1.2.3 fp 1", [] { return L::make(10, "1.2.3", 1); }, "1.2(10)"},
        {"1.2.3 fp 2", [] { return L::make(10, "1.2.3", 2); }, "0(10)", 0, 0, 1},
        {"12x4", [] { return L::make(10, "12x4", 3); }, "0(10)", 0, 0, 1},
        {" 12", [] { return L::make(10, " 12", 3); }, "0(10)", 0, 0, 1},
        {"1e5", [] { return L::make(10, "1e5", 3); }, "0(10)", 0, 0, 1},
        {"Z", [] { return L::make(10, "Z", 3); }, "0(10)", 0, 0, 1},
        {"2 in radix 2", [] { return L::make(2, "2", 3); }, "0(10)", 0, 0, 1},
        {"+", [] { return L::make(10, "+", 3); }, "(10)"},
        {"-", [] { return L::make(10, "-", 3); }, "-(10)"},
        {".", [] { return L::make(10, ".", 3); }, "(10)"},
        {"0012.3400 normalised",
         [] {
             Rec r;
             r.m_n = 10;
             r.m_nf = {0, 0, 4, 3, 2, 1, 0, 0};
             r.m_f = 8;
             r.m_p = 4;
             r.m_fp = 3;
             L::normalization(r);
             return r;
         },
         "12.34(10)"},
        {"5.0001 at precision 3",
         [] {
             Rec r = L::make(10, "5.0001", 4);
             r.m_fp = 3;
             L::normalization(r);
             return r;
         },
         "5(10)"},
        {"-1a.f", [] { return L::make(16, "-1a.f", 3); }, "-1A.F(16)"},
        // Parts of a number.
        {"int 12345.678", [] { return L::getInteger(L::make(10, "12345.678", 3)); }, "12345(10)"},
        {"dec 12345.678", [] { return L::getDecimal(L::make(10, "12345.678", 3)); }, "0.678(10)"},
        {"decint 12345.678", [] { return L::getDecimalInt(L::make(10, "12345.678", 3)); }, "12345678(10)"},
        {"int -0.5", [] { return L::getInteger(L::make(10, "-0.5", 3)); }, "-0(10)"},
        {"dec -0.5", [] { return L::getDecimal(L::make(10, "-0.5", 3)); }, "-0.5(10)"},
        {"decint -0.5", [] { return L::getDecimalInt(L::make(10, "-0.5", 3)); }, "-5(10)"},
        {"sgn -0.5", [] { return L::sgn(L::make(10, "-0.5", 3)); }, "-1(10)"},
        {"abs -0.5", [] { return L::abs(L::make(10, "-0.5", 3)); }, "0.5(10)"},
        {"dec -12", [] { return L::getDecimal(L::make(10, "-12", 3)); }, "-0(10)"},
        {"dec 12", [] { return L::getDecimal(L::make(10, "12", 3)); }, "0(10)"},
        {"int -1A.F", [] { return L::getInteger(L::make(16, "-1A.F", 3)); }, "-1A(16)"},
        {"dec -1A.F", [] { return L::getDecimal(L::make(16, "-1A.F", 3)); }, "-0.F(16)"},
        {"decint -1A.F", [] { return L::getDecimalInt(L::make(16, "-1A.F", 3)); }, "-1AF(16)"},
        {"sgn 0", [] { return L::sgn(L::make(10, "0", 3)); }, "1(10)"},
        {"abs -0", [] { return L::abs(L::make(10, "-0", 3)); }, "0(10)"},
        {"eps 3 3", [] { return L::EPSILON(3, 3); }, "0.001(10)", 3},
        {"eps 0 3", [] { return L::EPSILON(0, 3); }, "0.1(10)"},
        {"eps 1 3", [] { return L::EPSILON(1, 3); }, "0.1(10)"},
        {"eps 2 5", [] { return L::EPSILON(2, 5); }, "0.01(10)", 5},
        {"eps 5 3", [] { return L::EPSILON(5, 3); }, "0(10)"},
    };
    for (const TextCase& c : cases) {
        const Rec r = c.make();
        EXPECT_EQ(L::str(r), c.expect) << c.what << " " << L::dump(r);
        if (c.fp != INT32_MIN) {
            EXPECT_EQ(r.m_fp, c.fp) << c.what;
        }
        if (c.p != INT32_MIN) {
            EXPECT_EQ(r.m_p, c.p) << c.what;
        }
        if (c.ef != INT32_MIN) {
            EXPECT_EQ(r.m_ef, c.ef) << c.what;
        }
    }
}

Rec d10(const char* s, int32_t fp = 3) { return L::make(10, s, fp); }

TEST(LiteralSelfCheck, ArithmeticAndConversion) {
    struct Case {
        const char* what;
        std::function<Rec()> make;
        const char* expect;
        int32_t fp = INT32_MIN;
        int32_t s = 0;  // checked when nonzero
    };
    const std::vector<Case> cases = {
        {"12.5+7.75", [] { return L::opr_add(d10("12.5"), d10("7.75")); }, "20.25(10)"},
        {"5+-5", [] { return L::opr_add(d10("5"), d10("-5")); }, "0(10)", 3, 1},
        {"5+-96", [] { return L::opr_add(d10("5"), d10("-96")); }, "-91(10)"},
        {"1+-95", [] { return L::opr_add(d10("1"), d10("-95")); }, "-94(10)"},
        {"-99+-1", [] { return L::opr_add(d10("-99"), d10("-1")); }, "-100(10)"},
        {"-5+-6", [] { return L::opr_add(d10("-5"), d10("-6")); }, "-11(10)"},
        {"-50+-60", [] { return L::opr_add(d10("-50"), d10("-60")); }, "-110(10)"},
        {"-11+-11 radix 2", [] { return L::opr_add(L::make(2, "-11", 3), L::make(2, "-11", 3)); }, "-110(2)"},
        {"0.5+-1", [] { return L::opr_add(d10("0.5"), d10("-1")); }, "-0.5(10)"},
        {"-0.5+-0.25", [] { return L::opr_add(d10("-0.5"), d10("-0.25")); }, "-0.75(10)"},
        {"1+0.12345", [] { return L::opr_add(d10("1"), d10("0.12345", 5)); }, "1.123(10)", 3},
        {"0.12345+1", [] { return L::opr_add(d10("0.12345", 5), d10("1")); }, "1.12345(10)", 5},
        {"1(fp1)+-0.55", [] { return L::opr_add(d10("1", 1), d10("-0.55")); }, "0.5(10)"},
        {"FF+1", [] { return L::opr_add(L::make(16, "FF", 3), L::make(16, "1", 3)); }, "100(16)"},
        {"digit-less+7", [] { return L::opr_add(L::make(10), d10("7")); }, "7(10)", 3},
        {"12.5*0.4", [] { return L::opr_mul(d10("12.5"), d10("0.4")); }, "5(10)"},
        {"-2.5*-4", [] { return L::opr_mul(d10("-2.5"), d10("-4")); }, "10(10)"},
        {"0.125*0.125", [] { return L::opr_mul(d10("0.125"), d10("0.125")); }, "0.015(10)"},
        {"-3*0", [] { return L::opr_mul(d10("-3"), d10("0")); }, "-0(10)", 3, -1},
        {"mns 0", [] { return L::opr_mns(d10("0")); }, "-0(10)", 3, -1},
        {"mns -0.25", [] { return L::opr_mns(d10("-0.25")); }, "0.25(10)"},
        {"1.5*0.12345", [] { return L::opr_mul(d10("1.5"), d10("0.12345", 5)); }, "0.184(10)"},
        {"99999^2", [] { return L::opr_mul(d10("99999", 0), d10("99999", 0)); }, "9999800001(10)"},
        {"FF*FF", [] { return L::opr_mul(L::make(16, "FF", 3), L::make(16, "FF", 3)); }, "FE01(16)"},
        {"ZZ*ZZ", [] { return L::opr_mul(L::make(36, "ZZ", 3), L::make(36, "ZZ", 3)); }, "ZY01(36)"},
        {"0.1*0.1 radix 2", [] { return L::opr_mul(L::make(2, "0.1", 3), L::make(2, "0.1", 3)); }, "0.01(2)"},
        {"digit-less*7", [] { return L::opr_mul(L::make(10), d10("7")); }, "0(10)"},
        // Radix conversion.
        {"255 to 16", [] { return L::cardinal(d10("255"), 16); }, "FF(16)"},
        {"FF.8 to 10", [] { return L::cardinal(L::make("FF.8(16)"), 10); }, "255.5(10)"},
        {"-12.375 to 2", [] { return L::cardinal(d10("-12.375"), 2); }, "-1100.011(2)"},
        {"-12.375 round trip", [] { return L::cardinal(L::cardinal(d10("-12.375"), 2), 10); }, "-12.375(10)"},
        {"1000000 to 2", [] { return L::cardinal(d10("1000000", 0), 2); }, "11110100001001000000(2)"},
        {"0.1 to 3", [] { return L::cardinal(d10("0.1", 5), 3); }, "0.0022(3)"},
        {"0.1(3) to 3", [] { return L::cardinal(L::make(3, "0.1", 3), 3); }, "0.022(3)"},
        {"Z.Z to 10", [] { return L::cardinal(L::make(36, "Z.Z", 2), 10); }, "35.97(10)"},
        {"35.97 to 36", [] { return L::cardinal(d10("35.97", 2), 36); }, "Z.YX(36)"},
        {"0.1(16) to 36", [] { return L::cardinal(L::make(16, "0.1", 1), 36); }, "0(36)"},
        {"0.08(16) to 2", [] { return L::cardinal(L::make(16, "0.08", 4), 2); }, "0(2)"},
        {"0.1(2) to 16", [] { return L::cardinal(L::make(2, "0.1", 3), 16); }, "0.8(16)"},
        {"-0.01(7) to 10", [] { return L::cardinal(L::make(7, "-0.01", 2), 10); }, "-0.02(10)"},
        {"-0.1(16) to 10", [] { return L::cardinal(L::make(16, "-0.1", 1), 10); }, "-0(10)", 1, -1},
        {"-0.1(16) to 16", [] { return L::cardinal(L::make(16, "-0.1", 1), 16); }, "-0(16)", 1, -1},
        {"0 to 7", [] { return L::cardinal(d10("0", 4), 7); }, "0(7)", 4},
        {"err to 16", [] { return L::cardinal(L::err(1), 16); }, "0(16)", 0},
        {"to 37", [] { return L::cardinal(d10("5"), 37); }, "0(10)", 0},
    };
    for (const Case& c : cases) {
        const Rec r = c.make();
        EXPECT_EQ(L::str(r), c.expect) << c.what << " " << L::dump(r);
        EXPECT_EQ(r.m_ef, std::string(c.what) == "to 37" ? 1 : 0) << c.what;
        if (c.fp != INT32_MIN) {
            EXPECT_EQ(r.m_fp, c.fp) << c.what;
        }
        if (c.s != 0) {
            EXPECT_EQ(r.m_s, c.s) << c.what;
        }
    }
}

TEST(LiteralSelfCheck, Comparisons) {
    struct Case {
        Rec a, b;
        bool eq, lt;
    };
    const Rec hand = [] {
        Rec r = d10("1.2345", 4);
        r.m_fp = 3;
        return r;
    }();
    const std::vector<Case> cases = {
        {d10("2"), d10("10"), false, true},
        {d10("0.25"), d10("0.5"), false, true},
        {d10("-0.5"), d10("-0.25"), false, true},
        {d10("-5"), d10("-4"), false, true},
        {d10("-5"), d10("-5"), true, false},
        {d10("0"), d10("-0"), true, false},
        {d10("-0"), d10("0"), true, false},
        {L::make("12.50(10)"), d10("12.5"), true, false},
        {hand, d10("1.234"), true, false},
        {L::make(16, "10", 3), d10("16"), true, false},
        {L::make(16, "1.8", 1), d10("1.5", 1), true, false},
        {d10("0.1", 1), L::make(16, "0.2", 1), false, true},
    };
    for (const Case& c : cases) {
        const std::string what = L::str(c.a) + " vs " + L::str(c.b);
        EXPECT_EQ(L::op_Equality(c.a, c.b), c.eq) << what;
        EXPECT_EQ(L::op_Inequality(c.a, c.b), !c.eq) << what;
        EXPECT_EQ(L::op_LessThan(c.a, c.b), c.lt) << what;
        EXPECT_EQ(L::op_LessThanOrEqual(c.a, c.b), c.lt || c.eq) << what;
        EXPECT_EQ(L::op_GreaterThan(c.a, c.b), !c.lt && !c.eq) << what;
        EXPECT_EQ(L::op_GreaterThanOrEqual(c.a, c.b), !c.lt) << what;
    }
}

TEST(LiteralSelfCheck, Divisions) {
    struct Case {
        Rec a, b;
        const char* q;
        const char* r;
    };
    const std::vector<Case> cases = {
        {d10("7"), d10("2"), "3.5(10)", "1(10)"},
        {d10("-7"), d10("2"), "-3.5(10)", "-1(10)"},
        {d10("7"), d10("-2"), "-3.5(10)", "1(10)"},
        {d10("-7"), d10("-2"), "3.5(10)", "-1(10)"},
        {d10("7.5"), d10("2"), "3.75(10)", "1.5(10)"},
        {d10("-7.5"), d10("2"), "-3.75(10)", "-1.5(10)"},
        {d10("1", 5), d10("3", 5), "0.33333(10)", "1(10)"},
        {d10("22", 10), d10("7", 10), "3.1428571428(10)", "1(10)"},
        {d10("10", 0), d10("4", 0), "2(10)", "2(10)"},
        {d10("1", 2), d10("8", 2), "0.12(10)", "1(10)"},
        {d10("0.5"), d10("0.25"), "2(10)", "0(10)"},
        {d10("100"), d10("0.3"), "333.333(10)", "0.1(10)"},
        {d10("0.001", 6), d10("7", 6), "0.000142(10)", "0.001(10)"},
        {d10("0"), d10("5"), "0(10)", "0(10)"},
        {L::make(16, "FF", 3), L::make(16, "F", 3), "11(16)", "0(16)"},
        {L::make(16, "10", 4), L::make(16, "3", 4), "5.5555(16)", "1(16)"},
        {L::make(2, "1", 4), L::make(2, "11", 4), "0.0101(2)", "1(2)"},
        {L::make(36, "Z", 3), L::make(36, "2", 3), "H.I(36)", "1(36)"},
        {L::make(10, "1.23#-2", 2), d10("1", 2), "0.01(10)", "0.01(10)"},
    };
    for (const Case& c : cases) {
        Rec mod;
        const Rec q = L::opr_div(c.a, c.b, mod);
        const std::string what = L::str(c.a) + " / " + L::str(c.b);
        EXPECT_EQ(L::str(q), c.q) << what;
        EXPECT_EQ(L::str(mod), c.r) << what;
    }
    for (const char* zero : {"0", "-0"}) {
        Rec mod = d10("42");
        const Rec q = L::opr_div(d10("5"), d10(zero), mod);
        EXPECT_EQ(q.m_ef, 1);
        EXPECT_EQ(L::str(mod), "42(10)");
    }
}

// ---- The library against the transcription.

// One reproducer of each known difference: what the algorithm gives and what the library gives
// instead. The random tests leave out the first two kinds and hold the library to its own answer
// on the other three.
TEST(LiteralDifferential, KnownDifferences) {
    const std::string err1 = L::dump(L::err(1));
    auto lib = [](const TRealPtr& x) { return L::dump(to_rec(*x)); };
    auto num = [](int32_t n, const char* text, int32_t fp) { return std::make_shared<TReal>(n, text, fp); };
    // Sum and product of two default records give the radix-0 zero, and a radix-0 record
    // holding the digit 0 ("#1" parses to one) counts as zero: no difference there.
    for (const auto& [lit, got] : {std::pair{L::opr_add(Rec{}, Rec{}), Access::opr_add(std::make_shared<TReal>(), std::make_shared<TReal>())},
                                   std::pair{L::opr_mul(Rec{}, Rec{}), Access::opr_mul(std::make_shared<TReal>(), std::make_shared<TReal>())}}) {
        EXPECT_EQ(L::dump(lit), "{n=0 f=1 s=1 p=0 fp=3 ef=0 str=\"0\" nf=[0]}");
        EXPECT_EQ(lib(got), L::dump(lit));
    }
    EXPECT_EQ(L::str(L::opr_add(L::make(0, "#1", 3), L::make(10, "7", 3))), "7(10)");
    EXPECT_EQ(lib(Access::opr_add(num(0, "#1", 3), num(10, "7", 3))), L::dump(L::opr_add(L::make(0, "#1", 3), L::make(10, "7", 3))));
    // A divisor that converts to zero: the algorithm divides by it, the library refuses it.
    {
        Rec lmod = L::make(7, "1", 0);
        const Rec q = L::opr_div(L::make(36, "1", 3), L::make(16, "0.01", 2), lmod);
        EXPECT_EQ(L::str(q) + " " + L::str(lmod), "Z.ZZZ(36) 1(36)");
        EXPECT_TRUE(divisor_vanishes_in_conversion(L::make(36, "1", 3), L::make(16, "0.01", 2)));
        const TRealPtr mod = num(7, "1", 0);
        EXPECT_EQ(lib(Access::opr_div(num(36, "1", 3), num(16, "0.01", 2), mod)), err1);
        EXPECT_EQ(TReal::str(mod), "1(7)");
    }
    // A positive dividend that is zero at its own precision but not in the divisor's radix:
    // 0.0000001(2) is 0.0078 in radix 10; 0.0078 / 0.001 = 7.8 on both sides, and the remainder
    // is 0.0078 + 0.007 by the algorithm, 0.0078 - 0.007 by the library.
    {
        Rec lmod;
        const Rec q = L::opr_div(L::make(2, "1#-111", 4), L::make(10, "0.001", 4), lmod);
        EXPECT_EQ(L::str(q) + " " + L::str(lmod), "7.8(10) 0.0148(10)");
        EXPECT_TRUE(dividend_vanishes_only_in_own_radix(L::make(2, "1#-111", 4), L::make(10, "0.001", 4)));
        const TRealPtr mod = std::make_shared<TReal>();
        const TRealPtr got = Access::opr_div(num(2, "1#-111", 4), num(10, "0.001", 4), mod);
        EXPECT_EQ(TReal::str(got) + " " + TReal::str(mod), "7.8(10) 0.0008(10)");
    }
    // 0.0000001(14) at precision 7 converts to zero in radix 15: against the digit-less
    // TReal(15) the algorithm finds it larger, the library equal.
    {
        const Rec a = L::make(14, "0.0000001", 7);
        const Rec b = L::make(15);
        EXPECT_TRUE(L::op_GreaterThan(a, b));
        EXPECT_FALSE(L::op_Equality(a, b));
        EXPECT_TRUE(zero_by_conversion_against_digitless(a, b));
        EXPECT_TRUE(TReal::op_Equality(num(14, "0.0000001", 7), std::make_shared<TReal>(15)));
    }
}

TEST(LiteralDifferential, Construction) {
    const uint64_t seed = seed_for(1);
    Rng g(seed);
    Tally t("constructors and parser", seed);
    for (int k = 0; k < 20000; ++k) {
        const Input in = input(g, any_radix(g), true, true);
        const Rec lit = in.lit();
        const Rec lib = to_rec(*in.real());
        t.check(same(lib, lit), [&] { return in.describe() + vs(lib, lit); });
    }
    // Text after a record's digits: the parser replaces what the record held.
    for (int k = 0; k < 3000; ++k) {
        const int32_t n = any_radix(g);
        Rec lit = field_record(g, n);
        lit.m_str = number_text(g, n);
        const Rec start = lit;
        TRealPtr lib = to_real(lit);
        L::fromstr(lit);
        Access::fromstr(*lib);
        t.check(same(to_rec(*lib), lit), [&] { return "fromstr on fields" + L::dump(start) + vs(to_rec(*lib), lit); });
    }
    // Limits of the exponent and of the digit count.
    for (const auto& row : std::vector<std::pair<int32_t, std::string>>{{10, "1#2147483647"},
                                                                        {10, "1#2147483648"},
                                                                        {10, "1#-2147483648"},
                                                                        {16, "1#FFFFFFFFF"},
                                                                        {10, "1#100000000"},
                                                                        {10, "1#-100000000"},
                                                                        {2, "1#-1111111111111111111111111111111111"},
                                                                        {10, "1#99999999999999999999999999"}}) {
        const int32_t n = row.first;
        const std::string& text = row.second;
        const Rec lit = L::make(n, text, 3);
        const Rec lib = to_rec(TReal(n, text, 3));
        t.check(same(lib, lit), [&] { return "TReal(" + std::to_string(n) + ", " + in_quotes(text) + ", 3)" + vs(lib, lit); });
    }
}

TEST(LiteralDifferential, PrinterNormalisationAndStr) {
    const uint64_t seed = seed_for(2);
    Rng g(seed);
    Tally tp("tostr", seed);
    Tally tn("normalization", seed);
    Tally ts("str", seed);
    for (int k = 0; k < 6000; ++k) {
        const Input in = input(g, any_radix(g));
        Rec lit = in.lit();
        // A precision changed by hand, as callers do before normalising; now and then a point
        // moved to the top digit or above it, which normalisation leaves alone.
        if (g.chance(30)) lit.m_fp = precision(g);
        if (g.chance(5) && lit.m_f > 0) lit.m_p = lit.m_f + g.range(0, 1);
        const Rec start = lit;
        {
            Rec l = start;
            TRealPtr x = to_real(start);
            L::tostr(l);
            Access::tostr(*x);
            tp.check(same(to_rec(*x), l), [&] { return L::dump(start) + vs(to_rec(*x), l); });
        }
        {
            Rec l = start;
            TRealPtr x = to_real(start);
            L::normalization(l);
            TReal::normalization(x);
            tn.check(same(to_rec(*x), l), [&] { return L::dump(start) + vs(to_rec(*x), l); });
        }
        ts.check(TReal::str(to_real(start)) == L::str(start), [&] { return L::dump(start) + " -> " + TReal::str(to_real(start)); });
    }
}

// A unary routine on random inputs.
void unary(const char* name, uint64_t salt, int count, const std::function<Rec(const Rec&)>& lit,
           const std::function<TRealPtr(const TRealPtr&)>& lib) {
    const uint64_t seed = seed_for(salt);
    Rng g(seed);
    Tally t(name, seed);
    for (int k = 0; k < count; ++k) {
        const Input in = input(g, any_radix(g));
        const Rec a = in.lit();
        const TRealPtr x = in.real();
        const Rec want = lit(a);
        const Rec got = to_rec(*lib(x));
        t.check(same(got, want) && untouched(x, a), [&] { return std::string(name) + "(" + in.describe() + ")" + vs(got, want); });
    }
}

TEST(LiteralDifferential, Parts) {
    unary("getInteger", 10, 4000, L::getInteger, TReal::getInteger);
    unary("getDecimal", 11, 4000, L::getDecimal, TReal::getDecimal);
    unary("getDecimalInt", 12, 4000, L::getDecimalInt, TReal::getDecimalInt);
    unary("sgn", 13, 4000, L::sgn, TReal::sgn);
    unary("abs", 14, 4000, L::abs, TReal::abs);
    unary("opr_mns", 15, 4000, L::opr_mns, Access::opr_mns);

    const uint64_t seed = seed_for(16);
    Tally t("EPSILON", seed);
    for (int32_t fp = -2; fp <= 12; ++fp)
        for (int32_t mfp = -2; mfp <= 12; ++mfp) {
            const Rec want = L::EPSILON(fp, mfp);
            const Rec got = to_rec(*TReal::EPSILON(fp, mfp));
            t.check(same(got, want), [&] { return "EPSILON(" + std::to_string(fp) + ", " + std::to_string(mfp) + ")" + vs(got, want); });
        }
}

TEST(LiteralDifferential, Tmpsub) {
    const uint64_t seed = seed_for(17);
    Rng g(seed);
    Tally t("tmpsub", seed);
    for (int k = 0; k < 3000; ++k) {
        const int32_t n = any_radix(g);
        const int32_t f = g.range(1, 10);
        const int32_t p = g.range(0, f + 1);
        const int32_t fp = precision(g);
        const Rec want = L::tmpsub(Rec{}, n, p, fp, f);
        const Rec got = to_rec(*Access::tmpsub(std::make_shared<TReal>(), n, p, fp, f));
        t.check(same(got, want), [&] {
            return "tmpsub(n=" + std::to_string(n) + " p=" + std::to_string(p) + " fp=" + std::to_string(fp) + " f=" + std::to_string(f) + ")" +
                   vs(got, want);
        });
    }
}

// A binary routine on random operand pairs.
void binary(const char* name, uint64_t salt, int count, const std::function<Rec(const Rec&, const Rec&)>& lit,
            const std::function<TRealPtr(const TRealPtr&, const TRealPtr&)>& lib) {
    const uint64_t seed = seed_for(salt);
    Rng g(seed);
    Tally t(name, seed);
    for (int k = 0; k < count; ++k) {
        const auto pair = operands(g);
        const Input& ia = pair.first;
        const Input& ib = pair.second;
        const Rec a = ia.lit();
        const Rec b = ib.lit();
        const TRealPtr x = ia.real();
        // Now and then the same handle twice.
        const bool alias = ia.describe() == ib.describe() && g.chance(50);
        const TRealPtr y = alias ? x : ib.real();
        const Rec want = lit(a, b);
        const Rec got = to_rec(*lib(x, y));
        t.check(same(got, want) && untouched(x, a) && untouched(y, b),
                [&] { return std::string(name) + "(" + ia.describe() + ", " + ib.describe() + ")" + vs(got, want); });
    }
}

TEST(LiteralDifferential, Addition) {
    binary("opr_add", 20, 4000, L::opr_add, Access::opr_add);
    binary("opr_sub", 21, 3000, L::opr_sub, Access::opr_sub);
}

TEST(LiteralDifferential, Multiplication) { binary("opr_mul", 22, 4000, L::opr_mul, Access::opr_mul); }

TEST(LiteralDifferential, Comparison) {
    const uint64_t seed = seed_for(23);
    Rng g(seed);
    Tally t("comparisons", seed);
    for (int k = 0; k < 5000; ++k) {
        const auto pair = operands(g, true);
        const Input& ia = pair.first;
        const Input& ib = pair.second;
        const Rec a = ia.lit();
        const Rec b = ib.lit();
        const TRealPtr x = ia.real();
        const TRealPtr y = ib.real();
        bool want[6] = {L::op_Equality(a, b),        L::op_Inequality(a, b),  L::op_LessThan(a, b),
                        L::op_LessThanOrEqual(a, b), L::op_GreaterThan(a, b), L::op_GreaterThanOrEqual(a, b)};
        if (zero_by_conversion_against_digitless(a, b)) {
            const bool equal[6] = {true, false, false, true, false, true};
            std::copy(equal, equal + 6, want);
        }
        const bool got[6] = {TReal::op_Equality(x, y),        TReal::op_Inequality(x, y),  TReal::op_LessThan(x, y),
                             TReal::op_LessThanOrEqual(x, y), TReal::op_GreaterThan(x, y), TReal::op_GreaterThanOrEqual(x, y)};
        bool ok = untouched(x, a) && untouched(y, b);
        std::string diff;
        for (int i = 0; i < 6; ++i) {
            ok = ok && got[i] == want[i];
            diff += std::string(i ? " " : "") + (got[i] ? "1" : "0") + "/" + (want[i] ? "1" : "0");
        }
        t.check(ok, [&] {
            return ia.describe() + " vs " + ib.describe() + "\n      == != < <= > >= (library/literal): " + diff + "\n      " + L::dump(a) +
                   "\n      " + L::dump(b);
        });
    }
}

TEST(LiteralDifferential, Division) {
    const uint64_t seed = seed_for(24);
    Rng g(seed);
    Tally t("opr_div", seed);
    for (int k = 0; k < 3000; ++k) {
        auto pair = operands(g, true);
        const Input& ia = pair.first;
        Input& ib = pair.second;
        if (g.chance(5)) {
            ib.kind = Input::Text;
            ib.text = g.chance(50) ? "-0" : "0.000";
        }
        const Rec a = ia.lit();
        const Rec b = ib.lit();
        const Rec mod0 = L::make(7, "-6.5", 2);
        Rec lmod = mod0;
        Rec want = L::opr_div(a, b, lmod);
        if (divisor_vanishes_in_conversion(a, b)) {
            want = L::err(1);
            lmod = mod0;
        } else if (want.m_ef == 0 && dividend_vanishes_only_in_own_radix(a, b)) {
            lmod = L::opr_sub(a, L::abs(L::opr_mul(b, L::getInteger(want))));
        }
        const TRealPtr x = ia.real();
        const TRealPtr y = ib.real();
        const TRealPtr m = to_real(mod0);
        const Rec got = to_rec(*Access::opr_div(x, y, m));
        const Rec gmod = to_rec(*m);
        t.check(same(got, want) && same(gmod, lmod) && untouched(x, a) && untouched(y, b),
                [&] { return "opr_div(" + ia.describe() + ", " + ib.describe() + ")" + vs(got, want) + "\n      remainder" + vs(gmod, lmod); });
    }
}

TEST(LiteralDifferential, RadixConversion) {
    const uint64_t seed = seed_for(25);
    Rng g(seed);
    Tally tc("cardinal", seed);
    Tally tn("xn210", seed);
    Tally tx("x102n", seed);
    for (int k = 0; k < 3000; ++k) {
        const Input in = input(g, any_radix(g));
        const Rec a = in.lit();
        const TRealPtr x = in.real();
        int32_t n = any_radix(g);
        if (g.chance(3)) n = std::vector<int32_t>{-1, 0, 1, 37}[static_cast<size_t>(g.range(0, 3))];
        const Rec want = L::cardinal(a, n);
        const Rec got = to_rec(*TReal::cardinal(x, n));
        tc.check(same(got, want) && untouched(x, a), [&] { return "cardinal(" + in.describe() + ", " + std::to_string(n) + ")" + vs(got, want); });
        if (a.m_n >= 2 && a.m_n <= 36) {
            const Rec w2 = L::xn210(a, a.m_n);
            const Rec g2 = to_rec(*Access::xn210(x, a.m_n));
            tn.check(same(g2, w2), [&] { return "xn210(" + in.describe() + ")" + vs(g2, w2); });
        }
    }
    // The second stage on radix-10 records, also those that hold more fraction digits than
    // their precision (it reads the fraction from the text, at that precision). Not on stale
    // texts: its input always comes fresh from the first stage.
    for (int k = 0; k < 2000; ++k) {
        const Input in = input(g, 10);
        const Rec a = in.lit();
        Rec fresh = a;
        L::tostr(fresh);
        if (a.m_n != 10 || fresh.m_str != a.m_str) continue;
        const int32_t n = any_radix(g);
        const Rec want = L::x102n(a, n);
        const Rec got = to_rec(*Access::x102n(to_real(a), n));
        tx.check(same(got, want), [&] { return "x102n(" + L::dump(a) + ", " + std::to_string(n) + ")" + vs(got, want); });
    }
}

TEST(LiteralDifferential, DigitHelpers) {
    const uint64_t seed = seed_for(26);
    Rng g(seed);
    Tally t("digit helpers", seed);
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        t.check(Access::char2int(ch) == L::char2int(ch), [&] { return "char2int(" + std::to_string(c) + ")"; });
    }
    for (int k = 0; k < 2000; ++k) {
        const int32_t n = any_radix(g);
        std::string s = digit_string(g, n, g.range(1, 5));
        if (g.chance(10)) s.insert(s.begin(), g.chance(50) ? '-' : '.');
        t.check(Access::xn210(s, n) == L::xn210(s, n),
                [&] { return "xn210(" + in_quotes(s) + ", " + std::to_string(n) + "): " + Access::xn210(s, n) + " vs " + L::xn210(s, n); });
        // treal2int and treal2char read small non-negative integers.
        const int32_t v = g.range(0, 40);
        const Rec lit = L::cardinal(L::make(10, std::to_string(v), 0), n);
        const TRealPtr x = to_real(lit);
        t.check(Access::treal2int(x) == L::treal2int(lit) && Access::treal2char(x) == L::treal2char(lit),
                [&] { return "treal2int/treal2char of " + L::dump(lit); });
    }
}

}  // namespace
}  // namespace talvex
