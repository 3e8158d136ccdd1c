// libFuzzer target for the arithmetic core and the function layer: numbers built from arbitrary
// text, then every public operation on them, with the record's invariants checked on each result.
//
// Input: up to three lines. The first two are number texts A and B; a text holding "(" is read
// with its radix suffix, any other text in a radix and precision taken from the third line.
// Without a second line B is the same object as A, so every operation also meets aliased
// operands. The third line is raw control bytes: radices, precisions, the target radices of
// the conversions, and the hand edits that push a record into a state no operation makes.
// Missing control bytes give radix 10, precision 3 and no edit, so a seed can be plain text
// such as "0.333(10)\n3(10)\n".
//
// Sizes stay small so that a run explores breadth: texts of at most 64 bytes, precisions of at
// most 60, and an exponent either within 200 places or so far out that the parser refuses it
// before allocating. The functions (factorial, Binomial, the exponential and logarithm families,
// the power) run on the operands as parsed when their values are small enough for the series to
// end quickly, at fp up to 60, with tolerances tight, loose, zero and negative taken from the
// control bytes that the core's checks leave over.
#include <talvex/treal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "tests/support/record.h"

namespace {

constexpr size_t kMaxText = 64;
constexpr int64_t kMaxShift = 200;

// ---- Values by hand, for operands whose value the harness can state independently.

// The sign and place-indexed digits of x cut toward zero to `places` fraction digits (INT32_MAX:
// no cut), most significant first, without leading or trailing zeros. Zero gives no digits.
struct Value {
    int32_t sign = 1;
    int64_t top = 0;  // place of the first digit
    std::vector<int32_t> digits;
};

Value value_of(const TReal& x, int64_t places) {
    Value v;
    const int64_t f = static_cast<int64_t>(x.m_nf.size());
    const int64_t low = std::max<int64_t>(0, x.m_p - places);
    int64_t hi = f - 1;
    while (hi >= low && x.m_nf[static_cast<size_t>(hi)] == 0) --hi;
    if (hi < low) return v;
    int64_t lo = low;
    while (x.m_nf[static_cast<size_t>(lo)] == 0) ++lo;
    v.sign = x.m_s == -1 ? -1 : 1;
    v.top = hi - x.m_p;
    for (int64_t i = hi; i >= lo; --i) v.digits.push_back(x.m_nf[static_cast<size_t>(i)]);
    return v;
}

// The order of two values of one radix: -1, 0, +1.
int order(const Value& a, const Value& b) {
    const bool za = a.digits.empty(), zb = b.digits.empty();
    if (za && zb) return 0;
    const int sa = za ? 0 : a.sign, sb = zb ? 0 : b.sign;
    if (sa != sb) return sa < sb ? -1 : 1;
    int mag = 0;
    if (a.top != b.top) {
        mag = a.top < b.top ? -1 : 1;
    } else {
        const size_t n = std::min(a.digits.size(), b.digits.size());
        for (size_t i = 0; i < n && mag == 0; ++i)
            if (a.digits[i] != b.digits[i]) mag = a.digits[i] < b.digits[i] ? -1 : 1;
        if (mag == 0 && a.digits.size() != b.digits.size()) mag = a.digits.size() < b.digits.size() ? -1 : 1;
    }
    return sa == 1 ? mag : -mag;
}

// Whether the operators may take x as a repeating expansion: its fraction, cut to the
// precision, fills at least two places of it with one nonzero digit.
bool may_repeat(const TReal& x) {
    const int32_t P = prec(x);
    // A point above the top digit puts zeros in the first places: nothing repeats there.
    if (P < 2 || x.m_p < P || x.m_p > static_cast<int32_t>(x.m_nf.size())) return false;
    const size_t first = static_cast<size_t>(x.m_p - P);
    const int32_t d = x.m_nf[first + static_cast<size_t>(P) - 1];
    for (size_t i = first; i < first + static_cast<size_t>(P); ++i)
        if (x.m_nf[i] != d) return false;
    return d != 0;
}

// ---- Building operands.

// The radix a text with a suffix is read in, as the constructor finds it (0 when unreadable).
int64_t suffix_radix(const std::string& s) {
    const size_t open = s.find('(');
    const size_t close = s.find(')', open + 1);
    if (open == std::string::npos || close == std::string::npos) return 0;
    std::string inner = s.substr(open + 1, close - open - 1);
    char* end = nullptr;
    const long long v = std::strtoll(inner.c_str(), &end, 10);
    return end == inner.c_str() ? 0 : v;
}

// True when the "#" exponent of a number text read in radix n would make the parser allocate
// more than a few hundred digits; the parser refuses exponents beyond the digit bound itself.
bool exponent_too_far(const std::string& number_text, int64_t n) {
    if (n > 36) return false;  // refused before the exponent is read
    const size_t hash = number_text.find('#');
    if (hash == std::string::npos) return false;
    size_t i = hash + 1;
    if (i < number_text.size() && (number_text[i] == '+' || number_text[i] == '-')) ++i;
    int64_t e = 0;
    for (; i < number_text.size(); ++i) {
        const int32_t d = digit_value(number_text[i]);
        if (d < 0) break;
        e = e * n + d;
        if (e > (int64_t{1} << 40) || e < -(int64_t{1} << 40)) return false;  // refused by the parser
    }
    const int64_t a = e < 0 ? -e : e;
    return a > kMaxShift && a <= TReal::kMaxDigits;
}

// The count of characters after the first "." of the mantissa (before any "#" and "(").
int32_t written_places(const std::string& s) {
    const std::string number = s.substr(0, s.find('('));
    const std::string mantissa = number.substr(0, number.find('#'));
    const size_t dot = mantissa.find('.');
    return dot == std::string::npos ? 0 : static_cast<int32_t>(mantissa.size() - dot - 1);
}

// A number from one input line; nullptr when the line is outside the explored sizes.
TRealPtr build(const std::string& text, Control& c) {
    TRealPtr x;
    if (text.find('(') != std::string::npos) {
        const std::string number = text.substr(0, text.find('('));
        if (exponent_too_far(number, suffix_radix(text))) return nullptr;
        const int32_t form = c.pick(0, 3, 0);
        const int32_t places = written_places(text);
        if (form == 0) {
            x = std::make_shared<TReal>(text);
            if (x->m_ef == 0) require(x->m_fp == places, "TReal(str): precision is not the written count", x.get());
        } else {
            const int32_t fp = c.pick(-5, 60, 3);
            const bool bbb = form == 2;
            x = std::make_shared<TReal>(text, fp, bbb);
            if (x->m_ef == 0) require(x->m_fp == (bbb && fp < places ? places : fp), "TReal(str, fp, bbb): precision", x.get());
        }
    } else {
        const int32_t n = c.pick(0, 40, 10);
        const int32_t fp = c.pick(-5, 60, 3);
        if (exponent_too_far(text, n)) return nullptr;
        x = std::make_shared<TReal>(n, text, fp);
        if (x->m_ef == 0) {
            require(x->m_n == n && x->m_fp == fp, "TReal(n, str, fp): radix or precision not kept", x.get());
            require(n <= 36, "TReal(n, str, fp): radix above 36 accepted", x.get());
        }
    }
    // A parsed number: the printer's text, no trailing fraction zero; an error value has code 1.
    require(x->m_ef == 0 || x->m_ef == TReal::kErrInvalid, "parse: unexpected error code", x.get());
    check_record(*x, "parse");
    require(x->m_p == 0 || x->m_nf.front() != 0, "parse: trailing fraction zero", x.get());
    return x;
}

// Edits a record by hand into a state no operation produces. Returns false for "no edit".
bool edit(TReal& x, Control& c) {
    const int32_t kind = c.pick(0, 31, 0);
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const size_t at = f > 0 ? static_cast<size_t>(c.pick(0, 255, 0)) % static_cast<size_t>(f) : 0;
    switch (kind) {
        case 1: x.m_f = f + 1; break;
        case 2: x.m_f = f - 1; break;
        case 3: x.m_f = -1; break;
        case 4: x.m_p = -1; break;
        case 5: x.m_p = f + 1 + c.pick(0, 3, 0); break;
        case 6: x.m_p = f; break;  // no integer digit: a state the library tolerates
        case 7: x.m_p = INT32_MAX; break;
        case 8: x.m_n = 40; break;
        case 9: x.m_n = 0; break;
        case 10: x.m_n = -1; break;
        case 11: x.m_n = 1; break;
        case 12: x.m_n = INT32_MIN; break;
        case 13:
            if (f) x.m_nf[at] = 99;
            break;
        case 14:
            if (f) x.m_nf[at] = -1;
            break;
        case 15:
            if (f) x.m_nf[at] = x.m_n;
            break;
        case 16:
            if (f) x.m_nf[at] = INT32_MIN;
            break;
        case 17: x.m_str = "#.-("; break;  // a stale text: digits fine, text not theirs
        case 18: x.m_str.clear(); break;
        case 19: x.m_fp = -7; break;
        case 20: x.m_fp = INT32_MIN; break;
        case 21: x.m_s = 0; break;
        case 22: x.m_s = 5; break;
        case 23: x.m_nf.clear(); break;  // m_f now disagrees unless it was 0
        case 24: x.m_nf.push_back(0); break;
        // A precision far beyond the digit bound: a result that would need it is refused.
        case 25: x.m_fp = INT32_MAX; break;
        default: return false;
    }
    return true;
}

// ---- The operations.

using Binary = TRealPtr (*)(const TRealPtr&, const TRealPtr&);

struct Op {
    const char* name;
    Binary fn;
    bool may_fail;  // a zero divisor, or results beyond the digit bound
};

const Op kBinary[] = {
    {"+", &TReal::op_Addition, false}, {"-", &TReal::op_Subtraction, false}, {"*", &TReal::op_Multiply, false}, {"/", &TReal::op_Division, true},
    {"%", &TReal::op_Modulus, true},   {"gcd", &TReal::gcd, false},          {"gcd2", &TReal::gcd2, false},     {"lcm", &TReal::lcm, false},
};

// Runs one operation and checks that no operand changed and that a new object came back
// (handles are compared by address: == on TRealPtr compares values).
template <class F>
TRealPtr run(const std::string& what, F&& fn, const TRealPtr& a, const TRealPtr& b) {
    const Snapshot sa(*a), sb(*b);
    TRealPtr r = fn();
    require(sa.same(*a), what + ": first operand changed", &sa.v, a.get());
    require(sb.same(*b), what + ": second operand changed", &sb.v, b.get());
    require(r.get() != a.get() && r.get() != b.get(), what + ": returned an operand");
    return r;
}

std::string name2(const char* op, const TRealPtr& a, const TRealPtr& b) { return std::string(op) + " of " + describe(*a) + " and " + describe(*b); }

// The comparisons against each other, and against an order computed here when both operands
// share a radix. An impossible record compares as a zero.
void check_comparisons(const TRealPtr& a, const TRealPtr& b) {
    const std::string what = name2("comparison", a, b);
    const Snapshot sa(*a), sb(*b);
    const bool eq = TReal::op_Equality(a, b);
    const bool ne = TReal::op_Inequality(a, b), lt = TReal::op_LessThan(a, b), le = TReal::op_LessThanOrEqual(a, b);
    const bool gt = TReal::op_GreaterThan(a, b), ge = TReal::op_GreaterThanOrEqual(a, b);
    require(eq == !ne, what + ": == and != disagree");
    require(lt == !ge, what + ": < and >= disagree");
    require(gt == !le, what + ": > and <= disagree");
    require(int(lt) + int(eq) + int(gt) == 1, what + ": not exactly one of <, ==, >");
    require(eq == TReal::op_Equality(b, a), what + ": == not symmetric");
    require(lt == TReal::op_GreaterThan(b, a), what + ": a < b but not b > a");
    require((a == b) == eq && (a < b) == lt && (a >= b) == ge, what + ": free operators disagree");
    require(TReal::op_Equality(a, a), what + ": a == a fails", a.get());
    require(sa.same(*a) && sb.same(*b), what + ": an operand changed");

    const bool ia = impossible(*a), ib = impossible(*b);
    if (ia || ib) {
        const auto zero = std::make_shared<TReal>(10, "0", 0);
        const TRealPtr& x = ia ? zero : a;
        const TRealPtr& y = ib ? zero : b;
        require(eq == TReal::op_Equality(x, y) && lt == TReal::op_LessThan(x, y), what + ": an impossible record does not compare as zero");
        return;
    }
    if (a->m_n == b->m_n || a->m_nf.empty() || b->m_nf.empty()) {
        const int want = order(value_of(*a, prec(*a)), value_of(*b, prec(*b)));
        require(want == (lt ? -1 : eq ? 0 : 1), what + ": order differs from the digits' order", a.get(), b.get());
    }
}

// Exact results for integer operands of one radix, computed in 128 bits.
void check_exact(const Op& op, const TRealPtr& a, const TRealPtr& b, const TRealPtr& r) {
    i128 x, y;
    if (a->m_n != b->m_n || !small_integer(*a, x) || !small_integer(*b, y)) return;
    const std::string what = name2(op.name, a, b);
    const int32_t P = std::max(prec(*a), prec(*b));
    i128 want;
    int32_t scale = 0;
    const std::string s = op.name;
    if (s == "+")
        want = x + y;
    else if (s == "-")
        want = x - y;
    else if (s == "*")
        want = x * y;
    else if (s == "%") {
        if (y == 0) return;
        want = x % y;  // truncating division: the remainder takes the dividend's sign
    } else if (s == "/") {
        if (y == 0 || a->m_n != 10 || P > 18) return;
        i128 scaled = x;
        for (int32_t i = 0; i < P; ++i) scaled *= 10;
        want = scaled / y;
        scale = P;
    } else {
        return;
    }
    require(r->m_ef == 0 && r->m_n == a->m_n, what + ": error or wrong radix for integer operands", r.get());
    i128 got;
    require(scaled_value(*r, scale, got) && got == want, what + ": wrong value", r.get());
}

void check_binary(const Op& op, const TRealPtr& a, const TRealPtr& b) {
    const std::string what = name2(op.name, a, b);
    const TRealPtr r = run(
        what, [&] { return op.fn(a, b); }, a, b);
    check_result(r, what);
    if (impossible(*a) || impossible(*b)) {
        require(is_error_value(*r, TReal::kErrInvalid), what + ": impossible operand did not give the error value", r.get());
        return;
    }
    // A precision beyond the digit bound (set by hand) may make any step refuse its result;
    // the operation then owes the error value or a valid record, nothing more.
    if (prec(*a) > TReal::kMaxDigits || prec(*b) > TReal::kMaxDigits) return;
    const int32_t R = std::max(a->m_n, b->m_n);
    if (R < 2 || R > 36) return;  // the final conversion refuses such a radix
    const std::string s = op.name;
    // -b is b times the number -1 of b's radix; where that radix cannot write -1, the factor
    // is the error value, and the negation comes out as a radix-10 zero of precision 0.
    const bool odd_negation = s == "-" && (b->m_n < 2 || b->m_n > 36);
    if (r->m_ef == 0 && !odd_negation) require(r->m_n == R, what + ": result not in the larger radix", r.get());
    if (s == "/" || s == "%") {
        // Only a divisor that is zero in radix 10 at the common precision fails.
        // The divisor is zero when it is zero in radix 10 at the larger precision.
        const auto zero = std::make_shared<TReal>(10, "0", 0);
        auto y = std::make_shared<TReal>(*b);
        y->m_fp = std::max(a->m_fp, b->m_fp);
        const bool zero_divisor = TReal::op_Equality(TReal::cardinal(y, 10), zero);
        require(!zero_divisor || r->m_ef != 0, what + ": zero divisor accepted", r.get());
        if (prec(*a) <= TReal::kMaxDigits && prec(*b) <= TReal::kMaxDigits)
            require(zero_divisor || r->m_ef == 0, what + ": error for a nonzero divisor", r.get());
    } else if (!op.may_fail) {
        require(r->m_ef == 0, what + ": unexpected error value", r.get());
    }
    if (r->m_ef == 0 && s != "gcd" && s != "gcd2" && s != "lcm" && !odd_negation)
        require(r->m_fp == std::max(a->m_fp, b->m_fp), what + ": precision is not the larger one", r.get());
    check_exact(op, a, b, r);
}

void check_unary(const TRealPtr& a, Control& c) {
    const bool bad = impossible(*a);
    const bool huge = prec(*a) > TReal::kMaxDigits;
    const std::string who = describe(*a);
    const auto self = [&](const TRealPtr& r, const std::string& what) {
        check_record(*r, what, a->m_s);
        if (bad) require(is_error_value(*r, TReal::kErrInvalid), what + ": impossible operand accepted", r.get());
    };

    // Negation is an operator with its full frame.
    const TRealPtr neg = run(
        "-a of " + who, [&] { return TReal::op_UnaryNegation(a); }, a, a);
    check_result(neg, "-a of " + who);
    if (bad) require(is_error_value(*neg, 1), "-a: impossible operand accepted", neg.get());
    if (!bad && !huge && a->m_n >= 2 && a->m_n <= 36) {
        require(neg->m_ef == 0 && neg->m_n == a->m_n && neg->m_fp == a->m_fp, "-a: radix, precision or code", neg.get(), a.get());
        if (a->m_n == 10 && !may_repeat(*a)) {
            Value v = value_of(*a, prec(*a));
            v.sign = -v.sign;
            require(order(value_of(*neg, INT32_MAX), v) == 0, "-a: not the negated value", neg.get(), a.get());
        }
    }

    // Normalisation of a copy.
    auto n = std::make_shared<TReal>(*a);
    TReal::normalization(n);
    if (bad) {
        require(is_error_value(*n, TReal::kErrInvalid), "normalization of an impossible record", n.get(), a.get());
    } else if (a->m_nf.empty() || a->m_p >= static_cast<int32_t>(a->m_nf.size())) {
        require(Snapshot(*a).same(*n), "normalization changed a record it must leave alone", n.get(), a.get());
    } else {
        // The sign is kept as it is, also a sign edited to neither +1 nor -1.
        if (a->m_s == 1 || a->m_s == -1) check_canonical(*n, "normalization of " + who);
        require(n->m_s == a->m_s && n->m_n == a->m_n && n->m_fp == a->m_fp && n->m_ef == a->m_ef,
                "normalization changed sign, radix, precision or code", n.get(), a.get());
        require(order(value_of(*n, INT32_MAX), value_of(*a, prec(*a))) == 0, "normalization changed the value beyond the cut", n.get(), a.get());
    }

    // Radix conversion: two target radices from the control bytes, and the integer round trip.
    for (const int32_t to : {c.pick(-1, 40, 16), c.pick(-1, 40, 10)}) {
        const std::string what = "cardinal to " + std::to_string(to) + " of " + who;
        const TRealPtr r = run(
            what, [&] { return TReal::cardinal(a, to); }, a, a);
        check_result(r, what);
        if (bad || to < 2 || to > 36) {
            require(is_error_value(*r, TReal::kErrInvalid), what + ": expected the error value", r.get());
            continue;
        }
        if (huge) continue;  // places beyond the digit bound may be refused anywhere
        require(r->m_ef == 0 && r->m_n == to && r->m_fp == a->m_fp && r->m_s == (a->m_s == -1 ? -1 : 1), what + ": radix, precision, sign or code",
                r.get());
        if (a->m_n == 10 && to == 10) require(order(value_of(*r, INT32_MAX), value_of(*a, prec(*a))) == 0, what + ": value changed", r.get());
        if (a->m_n >= 2 && !n->m_nf.empty() && n->m_p == 0 && n->m_ef == 0) {
            const TRealPtr back = TReal::cardinal(r, a->m_n);
            require(back->m_nf == n->m_nf && back->m_s == (n->m_s == -1 ? -1 : 1), what + ": integer does not come back", back.get(), n.get());
        }
    }

    // Parts of a number.
    self(run(
             "getInteger", [&] { return TReal::getInteger(a); }, a, a),
         "getInteger of " + who);
    self(run(
             "getDecimal", [&] { return TReal::getDecimal(a); }, a, a),
         "getDecimal of " + who);
    // A digit-less record passes through normalisation untouched, text and all; only the point
    // that getDecimalInt clears before normalising differs.
    const TRealPtr whole = run(
        "getDecimalInt", [&] { return TReal::getDecimalInt(a); }, a, a);
    if (a->m_nf.empty() && !bad) {
        TReal cleared(*a);
        cleared.m_p = 0;
        require(Snapshot(cleared).same(*whole), "getDecimalInt of a digit-less record changed it", whole.get(), a.get());
    } else
        self(whole, "getDecimalInt of " + who);
    self(run(
             "sgn", [&] { return TReal::sgn(a); }, a, a),
         "sgn of " + who);
    self(run(
             "abs", [&] { return TReal::abs(a); }, a, a),
         "abs of " + who);

    // Scientific notation.
    const Snapshot before(*a);
    const std::string e = TReal::strE(a);
    require(before.same(*a), "strE changed its operand", &before.v, a.get());
    if (bad) require(e == "0#0(10)", "strE of an impossible record: " + e, a.get());
    require(e.find('#') != std::string::npos && e.back() == ')', "strE: malformed text " + e, a.get());
    const TRealPtr fig = run(
        "getFigure", [&] { return TReal::getFigure(a); }, a, a);
    self(fig, "getFigure of " + who);
    const TRealPtr valid = run(
        "getValid", [&] { return TReal::getValid(a); }, a, a);
    self(valid, "getValid of " + who);
    // For a canonical number of a usable radix both are stated exactly: the place of the first
    // significant digit, and the value cut to m_fp significant figures.
    if (!bad && a->m_ef == 0 && a->m_n >= 2 && a->m_n <= 36 && !canonical_fault(*a)) {
        const Value v = value_of(*a, INT32_MAX);
        const int64_t place = v.digits.empty() ? 0 : v.top;
        const TRealPtr got10 = fig->m_ef == 0 ? TReal::cardinal(fig, 10) : fig;
        require(fig->m_ef == 0 && fig->m_n == a->m_n && fig->m_p == 0, "getFigure: not an integer of the radix", fig.get(), a.get());
        i128 g;
        require(small_integer(*got10, g) && g == place, "getFigure: wrong place", fig.get(), a.get());
        Value cut = v;
        if (cut.digits.size() > static_cast<size_t>(prec(*a))) cut.digits.resize(static_cast<size_t>(prec(*a)));
        while (!cut.digits.empty() && cut.digits.back() == 0) cut.digits.pop_back();
        require(valid->m_ef == 0 && valid->m_n == a->m_n && order(value_of(*valid, INT32_MAX), cut) == 0,
                "getValid: not the value cut to m_fp significant figures (" + e + ")", valid.get(), a.get());
    }

    // Exact fractions, into out-parameters that hold a marker value beforehand.
    for (const bool f : {false, true}) {
        const auto b = std::make_shared<TReal>(7, "6", 1), d = std::make_shared<TReal>(7, "5", 1);
        const Snapshot sb(*b), sd(*d);
        const Snapshot sa(*a);
        const bool rep = TReal::fractional(a, b, d, f);
        require(sa.same(*a), "fractional changed its operand", &sa.v, a.get());
        if (bad) require(!rep && sb.same(*b) && sd.same(*d), "fractional of an impossible record", a.get());
        if (!rep && !f) require(sb.same(*b) && sd.same(*d), "fractional(f=false) wrote its out-parameters", b.get(), d.get());
        // A whole number is handed back as it stands, so its parts are only as sound as it is.
        if ((rep || !sb.same(*b)) && !record_fault(*a)) {
            check_record(*b, "fractional numerator of " + who, a->m_s);
            check_record(*d, "fractional denominator of " + who);
            // Radix 1 has no digit 1, so its denominator cannot be written there.
            if (a->m_n >= 2 && a->m_n <= 36 && !huge)
                require(b->m_n == a->m_n && d->m_n == a->m_n, "fractional: parts not in the radix of a", b.get(), d.get());
        }
    }
}

// Number theory on the integer part N of a. The tests answer at any length; the finders and
// gcd3 factor completely, so they run only where N has at most 18 digits (rho on one word).
bool factorable(const TRealPtr& a) {
    if (impossible(*a)) return true;  // counts as zero
    return TReal::getInteger(TReal::cardinal(a, 10))->m_f <= 18;
}

void check_theory(const TRealPtr& a) {
    const std::string who = describe(*a);
    const Snapshot sa(*a);
    const bool prime = TReal::isPrime(a);
    require(TReal::isPrime2(a) == prime && TReal::isPrime3(a) == prime && TReal::isPrime4(a) == prime && TReal::isPrime5(a) == prime,
            "the primality tests disagree on " + who, a.get());
    require(!prime || TReal::isPrimeEasy(a), "a prime fails the quick test: " + who, a.get());
    require(sa.same(*a), "a primality test changed its operand", &sa.v, a.get());
    if (!factorable(a)) return;
    using Finder = bool (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&);
    const Finder finders[] = {&TReal::Decomposition, &TReal::Decomposition2, &TReal::Decomposition3, &TReal::Decomposition4};
    const auto p0 = std::make_shared<TReal>(), q0 = std::make_shared<TReal>();
    const bool none = TReal::Decomposition(a, p0, q0);
    require(sa.same(*a), "a factor finder changed its operand", &sa.v, a.get());
    for (const TRealPtr* r : {&p0, &q0}) check_result(*r, "factor finder of " + who);
    for (const Finder f : finders) {
        const auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        require(f(a, p, q) == none && Snapshot(*p0).same(*p) && Snapshot(*q0).same(*q), "the factor finders disagree on " + who, p.get(), q.get());
    }
    if (p0->m_ef != 0) return;  // the radix of a cannot hold the results
    const auto one = std::make_shared<TReal>(10, "1", 0);
    // The finders work on |N|; the cofactor keeps N's sign.
    const TRealPtr N = TReal::getInteger(TReal::cardinal(a, 10)), M = TReal::abs(N);
    const bool prime_magnitude = TReal::isPrime(M);
    require(N->m_s == -1 || prime_magnitude == prime, "isPrime of N and of |N| differ: " + who, a.get());
    if (none) {
        require(TReal::op_Equality(p0, one) && TReal::op_Equality(q0, N) && (prime_magnitude || M <= one),
                "no factor, yet not 1 and N, or |N| not prime: " + who, p0.get(), q0.get());
    } else {
        require(TReal::isPrime(p0) && TReal::op_Equality(TReal::op_Multiply(p0, q0), N) && !prime_magnitude,
                "factor not prime, product not N, or |N| prime: " + who, p0.get(), q0.get());
    }
}

void check_theory_pair(const TRealPtr& a, const TRealPtr& b) {
    const std::string what = name2("ratio", a, b);
    const TRealPtr r = run(
        what, [&] { return TReal::ratio(a, b, a, b, a); }, a, b);
    check_result(r, what);
    if (!factorable(a) || !factorable(b)) return;
    const TRealPtr g = run(
        name2("gcd3", a, b), [&] { return TReal::gcd3(a, b); }, a, b);
    check_result(g, name2("gcd3", a, b));
    if (g->m_ef != 0 || impossible(*a) || impossible(*b)) return;
    const auto one = std::make_shared<TReal>(10, "1", 0), zero = std::make_shared<TReal>(10, "0", 0);
    if (TReal::op_Equality(g, one)) return;
    const TRealPtr A = TReal::getInteger(TReal::cardinal(a, 10)), B = TReal::getInteger(TReal::cardinal(b, 10));
    require(TReal::isPrime(g) && TReal::op_Equality(A % g, zero) && TReal::op_Equality(B % g, zero),
            "gcd3 not a prime dividing both: " + name2("gcd3", a, b), g.get());
}

// The real-argument factorials and the Bernoulli numbers, on arguments small enough that a
// run stays quick: |x| up to 40 (150 for Bernoulli), precisions up to 20, and one of the four
// factorials per input (each costs a few logarithms). The tolerance is b, 10^-fp, zero or
// negative. Checked: the error value exactly where the argument calls for it (an unreadable
// record, a negative index, a pole, a tolerance refused), the result's radix, B_0 = 1 below
// 2, and the exact factorial for integers.
void check_gamma(const TRealPtr& a, const TRealPtr& b, Control& c) {
    const int32_t fp = c.pick(0, 20, 12);
    const auto which = static_cast<size_t>(c.pick(0, 3, 0));
    const int32_t pick = c.pick(0, 3, 0);
    const TRealPtr eps = pick == 0   ? std::make_shared<TReal>(10, "1#-" + std::to_string(std::max(fp, 1)), std::max(fp, 1))
                         : pick == 1 ? std::make_shared<TReal>(10, "0", 3)
                         : pick == 2 ? std::make_shared<TReal>(10, "-0.001", 3)
                                     : b;
    const auto n = std::make_shared<TReal>(10, "20", 0);
    const auto pi = std::make_shared<TReal>(10, "3.14159265358979323846264338327950288419716939937510", fp);
    const auto e = std::make_shared<TReal>(10, "2.71828182845904523536028747135266249775724709369995", fp);
    const std::string who = describe(*a) + " eps " + describe(*eps) + " fp " + std::to_string(fp);
    // calcStirling does not read the tolerance; the others convert it first.
    const bool bad_x = impossible(*a), bad_eps = impossible(*eps), bad = bad_x || bad_eps;
    const auto zero = std::make_shared<TReal>(10, "0", 0);
    using Six = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&, const TRealPtr&);
    const Six six[] = {&TReal::factorial, &TReal::factorial2, &TReal::calcStirling, &TReal::calcStirling2};
    const char* names[] = {"factorial", "factorial2", "calcStirling", "calcStirling2"};
    const auto call = [&](const std::string& what, auto&& fn) {
        const TRealPtr r = run(what + " of " + who, fn, a, eps);
        check_result(r, what + " of " + who);
        if (bad_x || (bad_eps && what != "calcStirling"))
            require(is_error_value(*r, TReal::kErrInvalid), what + ": unreadable argument accepted", r.get());
        return r;
    };
    if (bad) {
        call("Bernoulli", [&] { return TReal::Bernoulli(a, eps, fp); });
        call(names[which], [&] { return six[which](a, n, eps, fp, pi, e); });
        return;
    }
    if (a->m_n < 2 || a->m_n > 36 || prec(*a) > 60 || prec(*eps) > 60) return;
    const TRealPtr X = TReal::cardinal(a, 10), E = TReal::cardinal(eps, 10);
    const TRealPtr mag = TReal::abs(X);
    if (TReal::op_GreaterThan(mag, std::make_shared<TReal>(10, "150", 0))) return;

    const TRealPtr B = call("Bernoulli", [&] { return TReal::Bernoulli(a, eps, fp); });
    if (TReal::op_LessThan(X, zero)) {
        require(is_error_value(*B, TReal::kErrInvalid), "Bernoulli: negative index accepted", B.get());
    } else if (TReal::op_LessThan(X, std::make_shared<TReal>(10, "2", 0))) {
        require(B->m_ef == 0 && B->m_n == a->m_n && B->m_fp == fp && B->m_str == "1", "Bernoulli: B_0 is not 1", B.get());
    } else {
        const bool zero_eps = TReal::op_Equality(E, zero);
        require(zero_eps == (B->m_ef != 0), "Bernoulli: error value and zero tolerance disagree", B.get());
        if (!zero_eps) require(B->m_n == a->m_n && B->m_fp == fp, "Bernoulli: radix or precision", B.get());
    }

    if (TReal::op_GreaterThan(mag, std::make_shared<TReal>(10, "40", 0))) return;
    const bool integer = TReal::op_Equality(TReal::getDecimal(X), zero);
    const bool pole = integer && TReal::op_LessThan(X, zero);
    const bool refused = TReal::op_LessThanOrEqual(E, zero);
    {
        const size_t i = which;
        const TRealPtr r = call(names[i], [&] { return six[i](a, n, eps, fp, pi, e); });
        const bool series = i == 1 || i == 3;
        const bool exact = i < 2 && integer;
        if (pole || (series && refused && !exact)) {
            require(is_error_value(*r, TReal::kErrInvalid), std::string(names[i]) + ": no error value", r.get(), X.get());
            return;
        }
        require(r->m_ef == 0, std::string(names[i]) + ": unexpected error value", r.get(), X.get());
        require(r->m_n == (i < 2 ? 10 : a->m_n), std::string(names[i]) + ": wrong radix", r.get());
        if (exact) {
            const TRealPtr f = TReal::factorial(X);
            require(Snapshot(*f).same(*r), std::string(names[i]) + ": not the exact factorial", r.get(), f.get());
        }
    }
}

// ---- The function layer.

TRealPtr dec(const char* text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

// A function's result: canonical, and either a valid number or the error value with one of the
// codes the library uses.
void check_function_result(const TRealPtr& r, const std::string& what) {
    require(r.get() != nullptr, what + ": null handle");
    require(r->m_ef == 0 || is_error_value(*r, TReal::kErrInvalid) || is_error_value(*r, TReal::kErrNoRealResult), what + ": unexpected error code",
            r.get());
    check_canonical(*r, what);
}

void require_error(const TRealPtr& r, int32_t code, const std::string& what) {
    require(is_error_value(*r, code), what + ": expected the error value with code " + std::to_string(code), r.get());
}

// |x| < limit with at most 40 digits: an argument whose series end quickly.
bool modest(const TRealPtr& x, const char* limit) {
    if (x->m_n < 2 || x->m_n > 36 || impossible(*x) || x->m_nf.size() > 40 || prec(*x) > 60) return false;
    return TReal::abs(x) < dec(limit, 0);
}

// The tolerance a function is given: tight, loose, in radix 16, zero, negative, or a positive
// number that its own precision or the conversion to radix 10 cuts to zero. `refused` tells
// whether it is zero or below in radix 10, where the series read it.
TRealPtr tolerance(Control& c, int32_t fp, bool& refused) {
    TRealPtr e;
    switch (c.pick(0, 8, 0)) {
        case 1: e = TReal::EPSILON(c.pick(1, fp + 6, 3), fp + 6); break;
        case 2: e = dec("0.5", 3); break;
        case 3: e = std::make_shared<TReal>(16, "0.01", 3); break;
        case 4: e = std::make_shared<TReal>(16, "0.001", 3); break;  // 1/4096, 0 at three decimal places
        case 5: e = dec("0", 3); break;
        case 6: e = dec("-0.001", 3); break;
        case 7: e = TReal::EPSILON(fp + 9, fp + 6); break;
        case 8: e = std::make_shared<TReal>(10, "-0", 2); break;
        default: e = TReal::EPSILON(fp + 6, fp + 6); break;
    }
    refused = !(TReal::cardinal(e, 10) > dec("0", 0));
    return e;
}

using Series = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t);

void check_functions(const TRealPtr& a, const TRealPtr& b, Control& c) {
    if (a->m_n < 2 || a->m_n > 36 || b->m_n < 2 || b->m_n > 36 || impossible(*a) || impossible(*b)) return;
    const int32_t fp = c.pick(0, 60, 5);
    bool refused = false;
    const TRealPtr eps = tolerance(c, fp, refused);
    const TRealPtr n = c.pick(0, 1, 0) == 0 ? dec("20", 3) : std::make_shared<TReal>(a->m_n, "7", 1);
    const TRealPtr zero = dec("0", 0), one = dec("1", 0);
    // The functions read their arguments in radix 10 at their own precision.
    const TRealPtr X = TReal::cardinal(a, 10), Y = TReal::cardinal(b, 10);
    const std::string who = describe(*a) + " at fp " + std::to_string(fp) + ", eps " + describe(*eps);

    // Factorial and binomial coefficient of integer parts below 300.
    if (modest(a, "300")) {
        const TRealPtr r = run(
            "factorial of " + who, [&] { return TReal::factorial(a); }, a, a);
        // The factorial of 1 and 2 is the integer part itself, as getInteger cut it from the
        // text: a parsed "02" keeps its leading zero there.
        if (canonical_fault(*a))
            check_record(*r, "factorial of " + who);
        else
            check_function_result(r, "factorial of " + who);
        if (TReal::getInteger(a) < zero)
            require_error(r, TReal::kErrInvalid, "factorial of " + who);
        else
            require(r->m_ef == 0 && r->m_n == a->m_n && r->m_p == 0, "factorial: not an integer of a's radix", r.get());
        if (modest(b, "300")) {
            const std::string what = name2("Binomial", a, b);
            const TRealPtr k = run(
                what, [&] { return TReal::Binomial(a, b); }, a, b);
            check_function_result(k, what);
            const TRealPtr in = TReal::getInteger(a), ik = TReal::getInteger(b);
            // N - K as the operators form it (a repeating fraction read as what it stands for):
            // below -1 its factorial is refused and the quotient is a division by zero.
            const TRealPtr middle = TReal::getInteger(TReal::cardinal(a, 10) + (-TReal::cardinal(b, 10)));
            if (in < zero) {
                require_error(k, TReal::kErrInvalid, what);
            } else if (ik < zero || in < ik) {
                require(k->m_ef == 0 && k->m_n == a->m_n && k == zero, what + ": k outside 0..n does not give 0", k.get());
            } else if (middle < zero) {
                require_error(k, TReal::kErrInvalid, what);
            } else {
                require(k->m_ef == 0 && k->m_n == a->m_n && k >= zero, what + ": radix or sign", k.get());
                if (a->m_fp >= 0 && b->m_fp >= 0) require(k->m_fp == std::max(a->m_fp, b->m_fp), what + ": precision", k.get());
            }
        }
    }

    // The exponential family: calcExp and calcExp2 for |x| < 50, calcExp3 for |x| < 5.
    const struct {
        const char* name;
        Series fn;
        const char* limit;
        bool reads_eps;
    } exps[] = {{"calcExp", &TReal::calcExp, "50", true}, {"calcExp2", &TReal::calcExp2, "50", true}, {"calcExp3", &TReal::calcExp3, "5", false}};
    for (const auto& f : exps) {
        if (!modest(a, f.limit)) continue;
        const std::string what = std::string(f.name) + " of " + who;
        const TRealPtr r = run(
            what, [&] { return f.fn(a, n, eps, fp); }, a, a);
        check_function_result(r, what);
        if (f.reads_eps && refused) {
            require_error(r, TReal::kErrInvalid, what);
            continue;
        }
        require(r->m_ef == 0, what + ": an error value", r.get());
        // calcExp3 cuts every square of its powers to x's precision, so an argument of fewer
        // places than the working precision can sum to below zero (-4.5 at one place, fp 5).
        if (f.reads_eps || int64_t{a->m_fp} >= int64_t{fp} + 6) require(r >= zero, what + ": negative", r.get());
        // calcExp and calcExp2 return 1 of radix 10 for a zero argument; calcExp3 sums its terms.
        require(r->m_n == (X == zero && f.reads_eps ? 10 : a->m_n), what + ": not in the radix of x", r.get());
    }
    {
        const std::string what = "calcE at fp " + std::to_string(fp) + ", eps " + describe(*eps);
        const TRealPtr r = run(
            what, [&] { return TReal::calcE(n, eps, fp); }, eps, eps);
        check_function_result(r, what);
        if (refused)
            require_error(r, TReal::kErrInvalid, what);
        else
            require(r->m_ef == 0 && r >= dec("2", 0) && r < dec("3", 0), what + ": not between 2 and 3", r.get());
    }

    // The logarithm family: calcLog below 10^6, calcLog2 within 0.25..4, calcLog3 within 0.1..10
    // (their series slow down as their arguments leave those ranges); x <= 0 fails.
    const bool positive = X > zero;
    const struct {
        const char* name;
        Series fn;
        const char* low;
        const char* high;
        bool reads_eps;
    } logs[] = {{"calcLog", &TReal::calcLog, "0", "1000000", true},
                {"calcLog2", &TReal::calcLog2, "0.25", "4", true},
                {"calcLog3", &TReal::calcLog3, "0.1", "10", false}};
    for (const auto& f : logs) {
        if (!modest(a, "1000000")) continue;
        if (positive && (!(X > dec(f.low, 2)) || !(X < dec(f.high, 0)))) continue;
        const std::string what = std::string(f.name) + " of " + who;
        const TRealPtr r = run(
            what, [&] { return f.fn(a, n, eps, fp); }, a, a);
        check_function_result(r, what);
        if ((f.reads_eps && refused) || !positive) {
            require_error(r, TReal::kErrInvalid, what);
            continue;
        }
        // calcLog fails when a tiny argument with many places cuts its power of e to zero.
        if (r->m_ef != 0) {
            require(f.fn == &TReal::calcLog && X < TReal::EPSILON(fp + 6, fp + 6) && prec(*X) > fp + 6, what + ": unexpected error value", r.get());
            continue;
        }
        if (X == one) require(r == zero, what + ": the logarithm of 1 is not 0", r.get());
    }
    if (modest(a, "1000000") && modest(b, "1000000")) {
        const std::string what = name2("calcLogBase", a, b) + " at fp " + std::to_string(fp);
        const TRealPtr r = run(
            what, [&] { return TReal::calcLogBase(a, b, n, eps, fp); }, a, b);
        check_function_result(r, what);
        if (refused || !positive || !(Y > zero) || Y == one) require_error(r, TReal::kErrInvalid, what);
    }

    // The power, through the operator with settings from the control bytes, for a base below
    // 1000 and an exponent below 20 in magnitude.
    if (modest(a, "1000") && modest(b, "20")) {
        bool ee_refused = false;
        const int32_t setting = c.pick(0, 3, 0);
        const int32_t sfp = setting == 0 ? 0 : c.pick(-3, 60, 5);
        const TRealPtr ee = setting >= 2 ? tolerance(c, std::max(sfp, 0), ee_refused) : nullptr;
        const TRealPtr nn = setting == 3 ? dec("20", 0) : nullptr;
        TReal::setxorcnst(nn, ee, sfp);
        const std::string what = name2("^", a, b) + " with settings fp " + std::to_string(sfp);
        const TRealPtr r = run(
            what, [&] { return a ^ b; }, a, b);
        TReal::setxorcnst(nullptr, nullptr, 0);
        check_function_result(r, what);
        // What the operator sees: both in radix 10 at the working precision.
        const int32_t P = sfp > 0 ? sfp : std::max(prec(*a), prec(*b));
        auto y = TReal::cardinal(b, 10);
        y->m_fp = P;
        auto x = TReal::cardinal(a, 10);
        x->m_fp = P;
        const bool fraction = TReal::getDecimal(y) != zero;
        if (x != zero && x < zero && fraction)
            require_error(r, TReal::kErrNoRealResult, what);
        else if (x > zero && fraction && ee_refused)
            require_error(r, TReal::kErrInvalid, what);
        else if (x == zero)
            require(r->m_ef == 0 && r == zero, what + ": a zero base does not give 0", r.get());
        else if (r->m_ef != 0)
            require(is_error_value(*r, TReal::kErrInvalid) && y < zero, what + ": an error value that only a reciprocal may give", r.get());
    }

    // The rational power, for exponents whose fraction has a small denominator: one fraction
    // digit, or a repeating one of two or three places that fills the precision.
    if (modest(a, "20") && modest(b, "3") && prec(*a) <= prec(*b) && b->m_n == 10 && (prec(*b) <= 1 || (prec(*b) <= 3 && may_repeat(*b)))) {
        const std::string what = name2("opr_xor", a, b);
        const TRealPtr r = run(
            what, [&] { return TReal::opr_xor(a, b); }, a, b);
        check_function_result(r, what);
        if (!(a > zero) || b < zero)
            require_error(r, TReal::kErrInvalid, what);
        else
            require(r->m_ef == 0, what + ": unexpected error value", r.get());
    }
}

void check_pair(const TRealPtr& a, const TRealPtr& b) {
    check_comparisons(a, b);
    for (const Op& op : kBinary) check_binary(op, a, b);
    check_theory_pair(a, b);
}

// ---- The constants, trigonometric and hyperbolic functions: one of them per input, chosen by
// a control byte, on arguments of at most three integer digits in radix 10, fp <= 40, n <= 40,
// a tolerance of either sign or zero, and pi either the stored one, its negation, zero or the
// second operand (kept to two integer digits). A result is canonical or err(1), the operands
// stay as they were, and the trigonometric family refuses a pi that is not positive.

using Angular = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);

struct AngularFunction {
    const char* name;
    Angular fn;
    bool needs_positive_pi;
};

const AngularFunction kAngular[] = {
    {"calcSin", &TReal::calcSin, true},      {"calcCos", &TReal::calcCos, true},      {"calcTan", &TReal::calcTan, true},
    {"calcCsc", &TReal::calcCsc, true},      {"calcSec", &TReal::calcSec, true},      {"calcCot", &TReal::calcCot, true},
    {"calcAsin", &TReal::calcAsin, true},    {"calcAcos", &TReal::calcAcos, true},    {"calcAtan", &TReal::calcAtan, true},
    {"calcAcsc", &TReal::calcAcsc, true},    {"calcAsec", &TReal::calcAsec, true},    {"calcAcot", &TReal::calcAcot, true},
    {"calcSinh", &TReal::calcSinh, false},   {"calcCosh", &TReal::calcCosh, false},   {"calcTanh", &TReal::calcTanh, false},
    {"calcCsch", &TReal::calcCsch, false},   {"calcSech", &TReal::calcSech, false},   {"calcCoth", &TReal::calcCoth, false},
    {"calcAsinh", &TReal::calcAsinh, false}, {"calcAcosh", &TReal::calcAcosh, false}, {"calcAtanh", &TReal::calcAtanh, false},
    {"calcAcsch", &TReal::calcAcsch, false}, {"calcAsech", &TReal::calcAsech, false}, {"calcAcoth", &TReal::calcAcoth, false},
};
constexpr int32_t kAngularCount = static_cast<int32_t>(sizeof kAngular / sizeof kAngular[0]);

// At most `digits` integer digits once in radix 10.
bool modest_argument(const TRealPtr& x, int32_t digits) {
    if (impossible(*x) || x->m_n < 2 || x->m_n > 36) return false;
    const TRealPtr d = TReal::cardinal(x, 10);
    return d->m_ef == 0 && d->m_f - d->m_p <= digits;
}

void check_angular(const TRealPtr& a, const TRealPtr& b, Control& c) {
    const int32_t which = c.pick(0, kAngularCount + 3, kAngularCount + 4);
    if (which > kAngularCount + 3 || !modest_argument(a, 3)) return;
    const int32_t fp = c.pick(0, 40, 3);
    const auto n = std::make_shared<TReal>(10, std::to_string(c.pick(0, 40, 10)), 0);
    const int32_t places = c.pick(0, 12, 3);
    std::string tol = places == 0 ? "0" : "0." + std::string(static_cast<size_t>(places - 1), '0') + "1";
    if (c.pick(0, 3, 0) == 3) tol = "-" + tol;
    const auto eps = std::make_shared<TReal>(10, tol, places);
    TRealPtr pi = TReal::PI50(fp);
    switch (c.pick(0, 4, 0)) {
        case 1: pi = TReal::op_UnaryNegation(pi); break;
        case 2: pi = std::make_shared<TReal>(10, "0", 0); break;
        case 3:
            if (modest_argument(b, 2)) pi = b;
            break;
        default: break;
    }
    const bool pi_refused = !TReal::op_GreaterThan(pi, std::make_shared<TReal>(10, "0", 0));
    if (which < kAngularCount) {
        const AngularFunction& f = kAngular[which];
        const std::string what = std::string(f.name) + " of " + describe(*a) + " at fp " + std::to_string(fp);
        const TRealPtr r = run(
            what, [&] { return f.fn(a, n, eps, fp, pi); }, a, pi);
        check_result(r, what);
        if (f.needs_positive_pi && pi_refused) require(r->m_ef == TReal::kErrInvalid, what + ": pi not refused", r.get());
        return;
    }
    const std::string what = "constant " + std::to_string(which - kAngularCount) + " of " + describe(*a);
    TRealPtr r;
    switch (which - kAngularCount) {
        case 0:
            r = run(
                what, [&] { return TReal::calcAtan2(a, b, n, eps, fp, pi); }, a, b);
            if (pi_refused) require(r->m_ef == TReal::kErrInvalid, what + ": pi not refused", r.get());
            break;
        case 1: r = TReal::calcPI(fp % 16); break;
        case 2:
            if (!modest_argument(a, 1)) return;  // 2x + 1 powers of 10
            r = run(
                what, [&] { return TReal::calcPI2(a, n, eps, fp % 16); }, a, eps);
            break;
        default:
            // Each term of the series costs a logarithm: a loose tolerance keeps it short.
            if (places > 3) return;
            r = run(
                what, [&] { return TReal::calcEuler(n, eps, fp % 8); }, n, eps);
            if (!TReal::op_GreaterThan(eps, std::make_shared<TReal>(10, "0", 0)))
                require(r->m_ef == TReal::kErrInvalid, what + ": a tolerance that cannot stop the sum", r.get());
            break;
    }
    check_result(r, what);
}

}  // namespace

#include "fuzz/fuzz_complex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input;
    if (!split_input(data, size, kMaxText, input)) return 0;
    Control& c = input.control;

    const TRealPtr a = build(input.a, c);
    if (!a) return 0;
    TRealPtr b = a;
    if (input.has_b) {
        b = build(input.b, c);
        if (!b) return 0;
    }

    check_unary(a, c);
    check_theory(a);
    if (b.get() != a.get()) check_unary(b, c);
    check_pair(a, b);
    check_gamma(a, b, c);
    if (b.get() != a.get()) check_pair(b, a);

    // The same operations on records edited by hand; an edit of A is made on a copy, so B
    // (which may be A itself) stays as it was.
    const auto ea = std::make_shared<TReal>(*a);
    if (edit(*ea, c)) {
        check_unary(ea, c);
        check_pair(ea, b);
        check_pair(b, ea);
        check_pair(ea, ea);
    }
    // The function layer on the operands as parsed.
    check_functions(a, b, c);
    if (b.get() != a.get()) check_functions(b, a, c);
    check_angular(a, b, c);
    check_complex(a, b);

    // The defaults and an error value as operands.
    const int32_t extra = c.pick(0, 3, 0);
    if (extra == 1) {
        check_pair(a, std::make_shared<TReal>());
        check_pair(std::make_shared<TReal>(), a);
    } else if (extra == 2) {
        check_pair(a, TReal::err(TReal::kErrInvalid));
        check_pair(TReal::err(TReal::kErrNoRealResult), a);
    }
    return 0;
}
