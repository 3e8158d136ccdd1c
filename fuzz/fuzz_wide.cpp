// libFuzzer target for the sizes the core target keeps away from: number texts of kilobytes,
// precisions up to 2^31-1, exponents at and beyond the digit bound, and the function families on
// such operands at small working precisions. fuzz/run.sh runs it with a time and a memory limit
// per input (-timeout, -rss_limit_mb), so an input that runs long or grows large is a finding as
// a crash is: every public operation owes a value or err(1) within both.
//
// Input: up to three lines, as for fuzz_core. The first two are number texts A and B of up to
// 4096 bytes; a text holding "(" is read with its radix suffix, any other in a radix and
// precision from the control bytes, which may also append an exponent to it. The third line is
// the control bytes: radices, precisions, exponents, the conversion target, the working
// precision and tolerance of the functions, and which of the functions of a family runs.
//
// Two reaches. By default precisions stop at 10^4 and exponents at 5,000 places, besides those
// so far beyond the digit bound that the parser refuses them unread. With TALVEX_FUZZ_HUGE=1 in
// the environment precisions go on to 10^7 and to 2^31-1, exponents to 5*10^6 places (a
// number of 10^8 digits takes half a gigabyte a copy, and the harness keeps several: such
// records are held by the regression tests instead), every operation must end within its own
// time limit (below), and the scientific form of a number is held to that of its value
// (leading zeros of a parsed text not counted).
//
// Checked on every result: a record the library may hand out (canonical, or the error value
// with code 1, or 256 for a real power of a negative number), no more digits than the bound,
// operands unchanged, the comparisons consistent, exact results for integer operands below
// 10^18 (also a radix-10 quotient that ends within the precision, and gcd and lcm), and for the
// functions a sign or range that a step which failed and was taken for a zero would break:
// e^x >= 1 for x >= 0, ln x >= 0 for x >= 1, cosh >= 1, x^y >= 1 for x >= 1 and y >= 0,
// factorials at least 1 and Bernoulli numbers B_2, B_4, ... nonzero where their digits show.
#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "tests/support/record.h"

namespace {

using talvex::TCplx;
using talvex::TCplxPtr;

constexpr size_t kMaxText = 4096;
constexpr int64_t kDefaultShift = 5000;
constexpr int32_t kDefaultPrecision = 10000;
constexpr int64_t kHugeShift = 5000000;
// The limit of one operation at the huge reach: 30 s in an optimised build, which the
// sanitizers and the coverage counters of a fuzzing build slow about eightfold.
// TALVEX_FUZZ_OPERATION_SECONDS sets another.
double g_operation_seconds = 240;

bool g_huge = false;
bool g_trace = false;  // TALVEX_FUZZ_TRACE=1: each operation's name and time on stderr

TRealPtr dec(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

const TRealPtr& zero() {
    static const TRealPtr z = dec("0", 0);
    return z;
}
const TRealPtr& one() {
    static const TRealPtr o = dec("1", 0);
    return o;
}

// ---- Sizes from the control bytes.

int32_t precision(Control& c) {
    const int32_t kind = c.pick(0, 7, 0);
    const int32_t lo = c.pick(0, 255, 3), hi = c.pick(0, 255, 0);
    switch (g_huge ? kind : kind % 4) {
        case 0: return lo % 61;
        case 1: return (hi * 256 + lo) % (kDefaultPrecision + 1);
        case 2: return -1 - lo % 8;
        case 3: return kind == 3 ? INT32_MIN + lo : 60 + lo;
        case 4: return 100000 * (1 + lo % 10);
        // Near 10^7: a result that takes all those places, converted from radix 10 to another
        // and back, ends within the time goal. (Results of some 5*10^7 digits in radices other
        // than 10 take minutes of conversion; the bound's own edge is held by the tests.)
        case 5: return 10000000 - 8 + lo % 16;
        case 6: return INT32_MAX - lo;
        default: return INT32_MAX;
    }
}

// The exponent appended to a plain text, or none (0 with `none`).
int64_t exponent(Control& c, bool& none) {
    const int32_t kind = c.pick(0, 7, 0);
    const int64_t lo = c.pick(0, 255, 0), hi = c.pick(0, 255, 0);
    const int64_t sign = c.pick(0, 1, 0) ? -1 : 1;
    const int64_t bound = TReal::kMaxDigits;
    none = false;
    switch (kind) {
        case 1: return sign * ((hi * 256 + lo) % (kDefaultShift + 1));
        case 2: return sign * (bound + 1 + lo);  // refused before any digit is placed
        case 3: return sign * INT32_MAX;
        case 4: return sign * (int64_t{1} << 40);
        case 5:
            if (g_huge) return sign * (kHugeShift - lo);
            break;
        case 6:
            if (g_huge) return sign * (100000 * (1 + lo % 50));
            break;
        default: break;
    }
    none = true;
    return 0;
}

// v written in radix n (2..36), with its sign.
std::string in_radix(int64_t v, int32_t n) {
    const bool negative = v < 0;
    uint64_t m = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string s;
    do {
        const auto d = static_cast<int32_t>(m % static_cast<uint64_t>(n));
        s.insert(s.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
        m /= static_cast<uint64_t>(n);
    } while (m != 0);
    return negative ? "-" + s : s;
}

// The exponent of a plain text in radix n as the parser reads it, when it holds one.
bool written_exponent(const std::string& text, int32_t n, int64_t& e) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos || n < 2 || n > 36) return false;
    size_t i = hash + 1;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    e = 0;
    for (; i < text.size(); ++i) {
        const int32_t d = digit_value(text[i]);
        if (d < 0 || d >= n) break;
        e = e * n + d;
        if (e > (int64_t{1} << 40)) return false;  // refused by the parser
    }
    if (negative) e = -e;
    return true;
}

// Whether a text in radix n holds an exponent that places digits beyond this run's reach (more
// than 5,000 places out, 5*10^6 at the huge reach), yet within the digit bound (beyond it the
// parser refuses it unread).
bool beyond_default_reach(const std::string& number_text, int64_t n) {
    int64_t e = 0;
    if (n < 2 || n > 36 || !written_exponent(number_text, static_cast<int32_t>(n), e)) return false;
    const int64_t reach = g_huge ? kHugeShift : kDefaultShift;
    return (e > reach || e < -reach) && e >= -TReal::kMaxDigits && e <= TReal::kMaxDigits;
}

// A number from one input line; nullptr when it lies beyond the reach of this run.
TRealPtr build(std::string text, Control& c) {
    TRealPtr x;
    const size_t open = text.find('(');
    if (open != std::string::npos) {
        // The exponent is read in the radix of the suffix.
        if (beyond_default_reach(text.substr(0, open), std::strtoll(text.c_str() + open + 1, nullptr, 10))) return nullptr;
        x = c.pick(0, 1, 0) == 0 ? std::make_shared<TReal>(text) : std::make_shared<TReal>(text, precision(c), c.pick(0, 1, 0) == 1);
    } else {
        const int32_t n = c.pick(0, 37, 10);
        const int32_t fp = precision(c);
        bool none = true;
        const int64_t e = exponent(c, none);
        if (!none && n >= 2 && n <= 36 && text.find('#') == std::string::npos) text += "#" + in_radix(e, n);
        if (beyond_default_reach(text, n)) return nullptr;
        x = std::make_shared<TReal>(n, text, fp);
        if (x->m_ef == 0) require(x->m_n == n && x->m_fp == fp, "TReal(n, str, fp): radix or precision not kept", x.get());
    }
    require(x->m_ef == 0 || is_error_value(*x, TReal::kErrInvalid), "parse: neither a number nor the error value", x.get());
    check_record(*x, "parse");
    return x;
}

// ---- Checks.

// A result of any operation: a sound record within the digit bound; the error value with code 1,
// or with code 256 where a real power of a negative number may ask for it.
// The parts of a number (getInteger and the like) keep a parsed text's leading zeros, so they
// are held to a sound record (`canonical` false) rather than to canonical form.
void check_any(const TRealPtr& r, const std::string& what, bool canonical = true) {
    require(r.get() != nullptr, what + ": null handle");
    const bool error = is_error_value(*r, TReal::kErrInvalid) || is_error_value(*r, TReal::kErrNoRealResult);
    require(r->m_ef == 0 || error, what + ": a nonzero code on a number that is not the error value", r.get());
    require(r->m_nf.size() <= static_cast<size_t>(TReal::kMaxDigits), what + ": more digits than the bound", r.get());
    if (canonical)
        check_canonical(*r, what);
    else
        check_record(*r, what, r->m_s);
}

template <class F>
TRealPtr run(const std::string& what, F&& fn, const TRealPtr& a, const TRealPtr& b, bool canonical = true) {
    const Snapshot sa(*a), sb(*b);
    const auto start = std::chrono::steady_clock::now();
    if (g_trace) std::fprintf(stderr, "run %.300s\n", what.c_str());
    TRealPtr r = fn();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (g_trace) std::fprintf(stderr, "  %.3f s\n", seconds);
    require(!g_huge || seconds <= g_operation_seconds, what + ": took " + std::to_string(seconds) + " s");
    require(sa.same(*a), what + ": first operand changed", &sa.v, a.get());
    require(sb.same(*b), what + ": second operand changed", &sb.v, b.get());
    check_any(r, what, canonical);
    return r;
}

std::string name2(const char* op, const TRealPtr& a, const TRealPtr& b) { return std::string(op) + " of " + brief(*a) + " and " + brief(*b); }

i128 magnitude(i128 v) { return v < 0 ? -v : v; }

i128 gcd(i128 a, i128 b) {
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        const i128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Integer operands below 10^18 of one radix: the sum, difference, product, remainder, gcd and lcm
// are exact whatever the precision, and so is a quotient whose expansion ends within it.
void check_exact(const char* op, const TRealPtr& a, const TRealPtr& b, const TRealPtr& r) {
    i128 x, y;
    if (a->m_n != b->m_n || !small_integer(*a, x) || !small_integer(*b, y)) return;
    const std::string s = op, what = name2(op, a, b);
    const int64_t P = std::max<int64_t>({a->m_fp, b->m_fp, 0});
    const int32_t n = a->m_n;
    i128 want = 0;
    int64_t scale = 0;
    if (s == "+") {
        want = x + y;
    } else if (s == "-") {
        want = x - y;
    } else if (s == "*") {
        want = x * y;
    } else if (s == "%" && y != 0) {
        want = x % y;
    } else if (s == "gcd" && x != 0 && y != 0) {
        want = gcd(x, y);
    } else if (s == "lcm") {
        want = x == 0 || y == 0 ? 0 : magnitude(x) / gcd(x, y) * magnitude(y);
    } else if (s == "/" && y != 0 && n == 10) {
        // The quotient is formed in radix 10 and then written in the radix of the operands, so
        // only there is it exact. x / y ends after k places when y's reduced denominator
        // divides 10^k.
        const i128 g = gcd(x, y);
        i128 den = magnitude(y) / g, num = x / g * (y < 0 ? -1 : 1);
        while (scale < P && den != 1 && magnitude(num) < (static_cast<i128>(1) << 112)) {
            const i128 h = gcd(den, n);
            if (h == 1) break;
            den /= h;
            num *= n / h;
            ++scale;
        }
        if (den != 1) return;  // no end within the places the harness follows
        want = num;
    } else {
        return;
    }
    require(r->m_ef == 0 && r->m_n == n, what + ": integer operands gave an error value or a wrong radix", r.get());
    i128 got;
    require(scaled_value(*r, scale, got) && got == want, what + ": wrong value", r.get());
}

void check_comparisons(const TRealPtr& a, const TRealPtr& b) {
    const std::string what = name2("comparison", a, b);
    const bool eq = TReal::op_Equality(a, b), ne = TReal::op_Inequality(a, b), lt = TReal::op_LessThan(a, b);
    const bool le = TReal::op_LessThanOrEqual(a, b), gt = TReal::op_GreaterThan(a, b), ge = TReal::op_GreaterThanOrEqual(a, b);
    require(eq == !ne && lt == !ge && gt == !le && int(lt) + int(eq) + int(gt) == 1, what + ": the comparisons disagree");
    require(eq == (b == a) && lt == (b > a), what + ": not symmetric");
}

void check_core(const TRealPtr& a, const TRealPtr& b) {
    using Binary = TRealPtr (*)(const TRealPtr&, const TRealPtr&);
    const struct {
        const char* name;
        Binary fn;
    } ops[] = {{"+", &TReal::op_Addition}, {"-", &TReal::op_Subtraction}, {"*", &TReal::op_Multiply}, {"/", &TReal::op_Division},
               {"%", &TReal::op_Modulus},  {"gcd", &TReal::gcd},          {"gcd2", &TReal::gcd2},     {"lcm", &TReal::lcm}};
    for (const auto& op : ops) {
        const std::string what = name2(op.name, a, b);
        const TRealPtr r = run(
            what, [&] { return op.fn(a, b); }, a, b);
        check_exact(op.name, a, b, r);
    }
    check_comparisons(a, b);
}

void check_unary(const TRealPtr& a, Control& c) {
    const std::string who = brief(*a);
    using Unary = TRealPtr (*)(const TRealPtr&);
    const struct {
        const char* name;
        Unary fn;
    } ops[] = {{"-a", &TReal::op_UnaryNegation},
               {"abs", &TReal::abs},
               {"getInteger", &TReal::getInteger},
               {"getDecimal", &TReal::getDecimal},
               {"getFigure", &TReal::getFigure},
               {"getValid", &TReal::getValid},
               {"sgn", &TReal::sgn}};
    for (const auto& op : ops)
        run(
            std::string(op.name) + " of " + who, [&] { return op.fn(a); }, a, a, false);
    const int32_t to = c.pick(2, 36, 16);
    const TRealPtr r = run(
        "cardinal to " + std::to_string(to) + " of " + who, [&] { return TReal::cardinal(a, to); }, a, a);
    if (!impossible(*a) && a->m_n >= 2 && a->m_n <= 36 && a->m_nf.size() > 0)
        require(r->m_ef != 0 || r->m_n == to, "cardinal: a number not of the radix asked for", r.get());

    const Snapshot before(*a);
    const std::string e = TReal::strE(a);
    require(before.same(*a), "strE changed its operand", &before.v, a.get());
    require(e.find('#') != std::string::npos && e.back() == ')', "strE: malformed text " + e, a.get());
    if (g_huge && a->m_ef == 0 && !impossible(*a) && a->m_n >= 2 && a->m_n <= 36) {
        // Scientific form reads the digits a number holds, and a parsed text's leading zeros are
        // none of its figures: without them the text is the same. (Fraction digits beyond the
        // precision, which a parsed text may hold too, are read as they stand.)
        auto stripped = std::make_shared<TReal>(*a);
        auto& d = stripped->m_nf;
        while (d.size() > static_cast<size_t>(std::max(stripped->m_p, 0)) + 1 && d.back() == 0) d.pop_back();
        stripped->m_f = static_cast<int32_t>(d.size());
        require(TReal::strE(stripped) == e, "strE differs from that of the number without its leading zeros: " + e, a.get());
    }

    for (const bool f : {false, true}) {
        const auto num = std::make_shared<TReal>(7, "6", 1), den = std::make_shared<TReal>(7, "5", 1);
        const Snapshot sn(*num), sd(*den);
        const bool repeating = TReal::fractional(a, num, den, f);
        require(before.same(*a), "fractional changed its operand", &before.v, a.get());
        if (a->m_ef == 0 && !impossible(*a) && a->m_n >= 2 && a->m_n <= 36 && (repeating || !sn.same(*num) || !sd.same(*den))) {
            // The parts are formed in radix 10: where a's value has no end there within the digit
            // bound (5/27 at a precision of 2^31-1), that conversion is refused and so are they.
            require((num->m_ef == 0 && den->m_ef == 0) || TReal::cardinal(a, 10)->m_ef != 0,
                    "fractional wrote an error value into its parts of " + who, num.get(), den.get());
            check_record(*num, "fractional numerator of " + who, a->m_s);
            check_record(*den, "fractional denominator of " + who);
        }
    }
}

// ---- The function layer, at working precisions of at most 30 places.

// |x| below 10^digits once in radix 10 (and a usable record).
bool within(const TRealPtr& x, int32_t digits) {
    if (impossible(*x) || x->m_ef != 0 || x->m_n < 2 || x->m_n > 36) return false;
    const TRealPtr d = TReal::cardinal(TReal::getInteger(x), 10);
    return d->m_ef == 0 && static_cast<int64_t>(d->m_nf.size()) - d->m_p <= digits;
}

bool at_least(const TRealPtr& r, const TRealPtr& v) { return r->m_ef != 0 || r >= v; }

// The series read an argument at its own precision when that is finer than theirs: a copy at
// no more than 40 places keeps a long operand's digits and the functions' cost small. (More
// fraction digits than the precision is a state the parser makes too.)
TRealPtr at_most_40_places(const TRealPtr& x) {
    if (x->m_fp <= 40) return x;
    auto y = std::make_shared<TReal>(*x);
    y->m_fp = 40;
    TReal::normalization(y);
    return y;
}

void check_functions(const TRealPtr& wide_a, const TRealPtr& wide_b, Control& c) {
    if (impossible(*wide_a) || impossible(*wide_b) || wide_a->m_ef != 0 || wide_b->m_ef != 0 || wide_a->m_n < 2 || wide_a->m_n > 36 ||
        wide_b->m_n < 2 || wide_b->m_n > 36)
        return;
    const TRealPtr a = at_most_40_places(wide_a), b = at_most_40_places(wide_b);
    const int32_t fp = c.pick(0, 30, 8);
    const auto n = dec("20", 0);
    const TRealPtr eps = c.pick(0, 3, 0) == 3 ? dec("0.001", 3) : TReal::EPSILON(fp + 2, fp + 2);
    const TRealPtr pi = TReal::PI50(fp), e = TReal::E50(fp);
    const std::string who = brief(*a) + " at fp " + std::to_string(fp);
    const bool positive = a > zero(), nonnegative = a >= zero(), above_one = a >= one();

    // The exponentials. The series on the whole argument take some |x| terms, so they run
    // where that is short, and where |x| is so large that they are refused before any term.
    const bool beyond = !within(a, 8) && !(TReal::abs(a) <= dec("230258533", 0));
    for (const auto f : {&TReal::calcExp, &TReal::calcExp2, &TReal::calcExp3}) {
        if (f == &TReal::calcExp ? !g_huge && !within(a, 4) : !within(a, f == &TReal::calcExp3 ? 2 : 3) && !beyond) continue;
        const TRealPtr r = run(
            "exp of " + who, [&] { return f(a, n, eps, fp); }, a, eps);
        require(!nonnegative || at_least(r, one()), "e^x below 1 for x >= 0: " + who, r.get());
        // calcExp3 cuts every power to x's precision, so for x < 0 its alternating sum holds
        // the error of the largest terms and may come out below zero; the others take 1 / e^|x|.
        if (f != &TReal::calcExp3) require(r->m_ef != 0 || r >= zero(), "e^x negative: " + who, r.get());
        if (beyond && f != &TReal::calcExp)
            require(is_error_value(*r, TReal::kErrInvalid), "a whole-argument series beyond the bound ran: " + who, r.get());
    }

    // The logarithms.
    const TRealPtr L = run(
        "calcLog of " + who, [&] { return TReal::calcLog(a, n, eps, fp); }, a, eps);
    require(positive || L->m_ef != 0, "the logarithm of a number at or below zero: " + who, L.get());
    require(!above_one || at_least(L, zero()), "ln x below 0 for x >= 1: " + who, L.get());
    const int32_t which_log = c.pick(0, 2, 0);
    if (which_log == 0 && within(a, 1))
        run(
            "calcLog2 of " + who, [&] { return TReal::calcLog2(a, n, eps, fp); }, a, eps);
    else if (which_log == 1 && within(a, 1))
        run(
            "calcLog3 of " + who, [&] { return TReal::calcLog3(a, n, eps, fp); }, a, eps);
    else
        run(
            name2("calcLogBase", a, b), [&] { return TReal::calcLogBase(a, b, n, eps, fp); }, a, b);

    // The power, under settings of the working precision, for an exponent of modest size.
    if (within(b, 3)) {
        TReal::setxorcnst(n, eps, fp);
        const TRealPtr r = run(
            name2("^", a, b), [&] { return a ^ b; }, a, b);
        TReal::setxorcnst(nullptr, nullptr, 0);
        require(!(above_one && b >= zero()) || at_least(r, one()), name2("x^y below 1 for x >= 1, y >= 0:", a, b), r.get());
    }

    // One trigonometric or hyperbolic function, and one of the constants.
    using Angular = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);
    const Angular angular[] = {&TReal::calcSin,   &TReal::calcCos,   &TReal::calcTan,  &TReal::calcAtan,  &TReal::calcAsin,  &TReal::calcAcos,
                               &TReal::calcSec,   &TReal::calcAcot,  &TReal::calcSinh, &TReal::calcCosh,  &TReal::calcTanh,  &TReal::calcAsinh,
                               &TReal::calcAcosh, &TReal::calcAtanh, &TReal::calcCsch, &TReal::calcAcoth, &TReal::calcAsech, &TReal::calcCoth};
    const auto k = static_cast<size_t>(c.pick(0, static_cast<int32_t>(std::size(angular)) - 1, 0));
    const TRealPtr t = run(
        "angular function " + std::to_string(k) + " of " + who, [&] { return angular[k](a, n, eps, fp, pi); }, a, pi);
    if (angular[k] == &TReal::calcCosh) require(at_least(t, one()), "cosh below 1: " + who, t.get());
    if (within(a, 1)) {
        const int32_t which = c.pick(0, 2, 0);
        if (which == 0)
            run(
                name2("calcAtan2", a, b), [&] { return TReal::calcAtan2(a, b, n, eps, fp, pi); }, a, b);
        if (which == 1)
            run(
                "calcPI2 of " + who, [&] { return TReal::calcPI2(a, n, eps, fp); }, a, eps);
        if (which == 2)
            run(
                "calcPI at " + std::to_string(fp), [&] { return TReal::calcPI(fp); }, a, a);
    }

    // Factorials, the binomial coefficient, the real factorials and the Bernoulli numbers, on
    // arguments whose results stay small.
    if (within(a, 3) && a < dec("3000", 0)) {
        // The factorial of 1 and 2 is the integer part as getInteger cut it from the text, a
        // parsed leading zero and all.
        const TRealPtr f = run(
            "factorial of " + who, [&] { return TReal::factorial(a); }, a, a, !canonical_fault(*a));
        require(!nonnegative || at_least(f, one()), "a factorial below 1: " + who, f.get());
        if (within(b, 3))
            run(
                name2("Binomial", a, b), [&] { return TReal::Binomial(a, b); }, a, b);
        const TRealPtr B = run(
            "Bernoulli of " + who, [&] { return TReal::Bernoulli(a, eps, fp); }, a, eps);
        // |B_m| >= 1/42 for every even m >= 2 up to 12 and grows beyond, so fp places of x's
        // radix show it once radix^fp exceeds 42.
        if (a >= dec("2", 0) && std::pow(a->m_n, fp) > 42)
            require(B->m_ef != 0 || B != zero(), "a Bernoulli number taken for zero: " + who, B.get());
    }
    if (within(a, 2)) {
        using Six = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&, const TRealPtr&);
        const Six six[] = {&TReal::factorial, &TReal::factorial2, &TReal::calcStirling, &TReal::calcStirling2};
        const auto i = static_cast<size_t>(c.pick(0, 3, 0));
        const int32_t gfp = std::min(fp, 20);
        const TRealPtr g = run(
            "real factorial " + std::to_string(i) + " of " + who, [&] { return six[i](a, n, eps, gfp, pi, e); }, a, eps);
        // x! >= 0.88 for x > 0. Below 10 places the cut constants and powers of Stirling's
        // approximation may cost all the digits, so the check starts there.
        require(!positive || gfp < 10 || g->m_ef != 0 || g > zero(), "a real factorial of a positive number at or below 0: " + who, g.get());
    }

    // Number theory on integers of at most 40 digits, factor search on at most 18.
    if (within(a, 40)) {
        const bool p = TReal::isPrime(a);
        require(TReal::isPrime2(a) == p && TReal::isPrime5(a) == p && (!p || TReal::isPrimeEasy(a)), "the primality tests disagree on " + who,
                a.get());
        if (within(a, 18)) {
            const auto P = std::make_shared<TReal>(), Q = std::make_shared<TReal>();
            TReal::Decomposition(a, P, Q);
            check_any(P, "factor of " + who);
            check_any(Q, "cofactor of " + who);
            if (within(b, 18))
                run(
                    name2("gcd3", a, b), [&] { return TReal::gcd3(a, b); }, a, b);
        }
    }

    // Complex values from small parts, at precisions of at most 8.
    if (within(a, 1) && within(b, 1) && a->m_fp <= 8 && b->m_fp <= 8 && a->m_nf.size() <= 16 && b->m_nf.size() <= 16) {
        const auto z = std::make_shared<TCplx>(a, b), w = std::make_shared<TCplx>(b, a, true);
        for (const TCplxPtr& r :
             {z + w, z * w, z / w, z ^ w, TCplx::ToPhasor(z), TCplx::ToOrthogonal(w), TCplx::calcLog(z, n, TReal::EPSILON(8, 8), 8)}) {
            check_record(*r, "complex result of " + who, r->m_s);
            check_record(*r->mc_im, "complex result of " + who, r->mc_im->m_s);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* huge = std::getenv("TALVEX_FUZZ_HUGE");
    g_huge = huge && huge[0] == '1';
    if (const char* limit = std::getenv("TALVEX_FUZZ_OPERATION_SECONDS")) g_operation_seconds = std::atof(limit);
    const char* trace = std::getenv("TALVEX_FUZZ_TRACE");
    g_trace = trace && trace[0] == '1';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input;
    if (!split_input(data, size, kMaxText, input)) return 0;
    Control& c = input.control;
    const TRealPtr a = build(input.a, c);
    if (!a) return 0;
    const TRealPtr b = input.has_b ? build(input.b, c) : a;
    if (!b) return 0;

    check_unary(a, c);
    if (b.get() != a.get()) check_unary(b, c);
    check_core(a, b);
    if (b.get() != a.get()) check_core(b, a);
    check_functions(a, b, c);
    return 0;
}
