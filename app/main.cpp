// talvex: a calculator over the library's public headers.
//
// One statement a line (or several separated by ";"), read from -e arguments, a script file,
// standard input or an interactive prompt. Every number is a TReal, or a TCplx pair where the
// constant i enters; every operator and function is one call of the library, with the series
// parameters taken from the settings. The program adds no arithmetic of its own beyond two
// compositions of library calls: the prime factors by talvex::factor (repeated Decomposition),
// and an integer power of a complex number by repeated products, as the real power forms one.
//
// The values are held as handles rather than as talvex::Real and talvex::Complex. The value
// layer fills the series parameters in from its argument's precision, while the calculator
// takes them from its settings (scale, set n, set eps), which a user may change between
// statements; the layer's overloads with the parameters given would be the same handle calls
// one step removed. The library's own names (calcSin, Decomposition2, cardinal, ...) are
// handle members with no value-layer counterpart, and the complex comparisons exist on
// handles only. The layer serves where it does the calculator's work: the factorisation list
// and the products of the complex power.
#include <talvex/real.h>
#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#ifdef TALVEX_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

#ifndef TALVEX_VERSION
// Fallback for a build that does not define the macro; it feeds --version and the greeting of the
// prompt.
#define TALVEX_VERSION "unknown"
#endif

namespace {

using talvex::TCplx;
using talvex::TCplxPtr;
using talvex::TReal;
using talvex::TRealPtr;

// A value of the calculator: a real number, a complex one (im set), or a text that only
// prints (a factorisation, a fraction).
struct Value {
    // Either text is set and both handles are empty, or re is set and text is empty; im is only
    // ever set beside re. Code that takes a Value must therefore look at text before it touches
    // re.
    TRealPtr re;
    TRealPtr im;
    // A text ends its use in arithmetic: real() and complex() refuse it, and run_statement neither
    // assigns it nor keeps it in last.
    std::optional<std::string> text;
};

// A fault in the statement at column `col` (from 1).
struct Fault {
    // Columns count characters of the input line, so run_line can put its caret under the spot by
    // printing col - 1 spaces.
    Fault(std::string m, size_t c) : message(std::move(m)), col(c) {}
    std::string message;
    size_t col;
};

// The text must carry its own radix suffix, as in num("0.5(10)"), because ibase is applied in
// literal() and not here.
TRealPtr num(const std::string& text) { return std::make_shared<TReal>(text); }
// The value is spelled in radix 10 whatever ibase says: num(20) parses "20(10)". Constants inside
// the calculator thus do not change meaning when the user changes the input radix.
TRealPtr num(long v) { return num(std::to_string(v) + "(10)"); }

// Read anew by each statement and each function call, so a change takes effect from the next
// evaluation on, while values already stored keep the digits they were computed with. The two
// empty handles stand for defaults that depend on the precision of the call, which is why they are
// worked out in count() and eps() and not stored here.
struct Settings {
    int32_t scale = 20;
    int32_t ibase = 10;
    int32_t obase = 0;  // 0: print in the result's own radix
    bool plain = false;
    TRealPtr n;    // empty: 20, and for the circular functions 10 fp when that is larger
    TRealPtr eps;  // empty: 10^-(scale + 6)
};

// The defaults named in this text are set elsewhere: scale and the radices in Settings, the series
// count in Calculator::count, the tolerance in Calculator::eps, and the exit codes in main. A
// change in one of those places needs the same change here.
const char* const kHelp =
    "usage: talvex [--plain] [-e EXPR]... [FILE]\n"
    "\n"
    "Reads statements from each -e EXPR, else from FILE, else from standard input (an\n"
    "interactive prompt when it is a terminal). One statement a line, or several separated\n"
    "by ';'; '#' starts a comment. Exits 0, 1 when a statement failed, 2 on a usage error.\n"
    "\n"
    "Numbers\n"
    "  1A.F(16)  -0.333(10)  1.2#-3(10)  the library's notation: digits, '.', '#' exponent,\n"
    "            radix suffix; read with the precision of the written fraction digits\n"
    "  12.5      no suffix: read in radix ibase with precision scale (or the written places)\n"
    "  i         the imaginary unit: (3 + 4*i) / (1 - 2*i)\n"
    "\n"
    "Statements\n"
    "  EXPR              print the value (kept in last and _)\n"
    "  NAME = EXPR       assign a variable\n"
    "  scale N           precision of literals without a suffix and of functions (20)\n"
    "  ibase N           radix of literals without a suffix (10)\n"
    "  obase N           print results converted to radix N by cardinal (0: own radix)\n"
    "  set n EXPR|auto   count of the series (auto: 20, circular functions 10 scale)\n"
    "  set eps EXPR      tolerance of the series (default 10^-(scale+6); 'set eps 0' resets)\n"
    "  set plain on|off  print without the radix suffix (as --plain)\n"
    "  show              print the settings\n"
    "\n"
    "Operators, loosest first\n"
    "  == != < <= > >=   comparisons, giving 1 or 0\n"
    "  + -               addition, subtraction\n"
    "  * / %             product, quotient, remainder\n"
    "  ^                 power (right to left)\n"
    "  - ( )             negation, grouping\n"
    "\n"
    "Constants  pi e gamma_const i last _\n"
    "Functions (series parameters from the settings)\n"
    "  sqrt exp ln log(x, b) sin cos tan csc sec cot asin acos atan atan2(y, x) acsc asec acot\n"
    "  sinh cosh tanh csch sech coth asinh acosh atanh acsch asech acoth\n"
    "  fact(x) binom(n, k) gamma(x) bernoulli(n) isprime(x) factor(x) gcd lcm gcd3\n"
    "  frac(x) sci(x) figures(x, k) int(x) dec(x) abs sgn radix(x, n)\n"
    "  polar(r, t) re im arg\n"
    "Every public function is there under its own name too, its series parameters optional:\n"
    "  calcExp(x, n, eps, fp)  calcSin(x, n, eps, fp, pi)  PI50(fp)  isPrime3(x)\n"
    "  Decomposition(x)  prints the answer, factor and cofactor\n"
    "and the others talvex(1) lists.\n"
    "\n"
    "Options\n"
    "  -e EXPR    run EXPR (may be repeated)\n"
    "  --plain    print numbers without their radix suffix\n"
    "  --help     this text\n"
    "  --version  the version\n";

// ---- Lexer ----------------------------------------------------------------------------

enum class Tok { Num, Name, Op, End };

// Op tokens hold one or two characters, End holds an empty text, and col is the column of the
// token's first character, counted from 1.
struct Token {
    Tok kind;
    std::string text;
    size_t col;
};

// The cast keeps a negative char out of std::isalnum, whose behaviour is undefined for such
// values.
bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Splits one statement into tokens and closes the list with an End token placed one column past
// the text. The parser depends on that last token: it can look at the current token without
// testing an index, and an unfinished expression such as "2 +" gets a column to report.
std::vector<Token> lex(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        size_t start = i;
        // A number starts with a digit or a point and then swallows letters too, since they may be
        // digits of a higher radix. So "2x" is one Num token and not a product, and "FF" starts as
        // a Name, to be settled in primary().
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            // Digits, letters and points of any radix, a '#' exponent, a radix suffix.
            while (i < s.size() && (is_alnum(s[i]) || s[i] == '.' || s[i] == '_')) ++i;
            // A sign belongs to the number only straight after '#'. In "1.2#-3" the whole text is
            // one token, while in "1.2-3" the minus ends the number and becomes an operator.
            if (i < s.size() && s[i] == '#') {
                ++i;
                if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
                while (i < s.size() && (is_alnum(s[i]) || s[i] == '.')) ++i;
            }
            if (i < s.size() && s[i] == '(') {
                size_t j = i + 1;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                // The parenthesis is taken only when it holds nothing but digits and is closed, as
                // in "12(16)". With "12()" or "12(x)" the index stays on '(' and the parenthesis
                // becomes an operator token of its own.
                if (j > i + 1 && j < s.size() && s[j] == ')') i = j + 1;
            }
            out.push_back({Tok::Num, s.substr(start, i - start), start + 1});
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            while (i < s.size() && (is_alnum(s[i]) || s[i] == '_')) ++i;
            out.push_back({Tok::Name, s.substr(start, i - start), start + 1});
            continue;
        }
        // Two-character operators are tried before single ones; otherwise "<=" would come out as
        // "<" followed by "=", and "a == 1" would look like an assignment to run_statement.
        static const char* const two[] = {"==", "!=", "<=", ">="};
        bool matched = false;
        for (const char* t : two) {
            if (s.compare(i, 2, t) == 0) {
                out.push_back({Tok::Op, t, start + 1});
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // A lone '!' ends here, as it only has a meaning within "!=".
        if (std::strchr("+-*/%^()<>=,", c) == nullptr) throw Fault{std::string("unexpected character '") + c + "'", start + 1};
        out.push_back({Tok::Op, std::string(1, c), start + 1});
        ++i;
    }
    out.push_back({Tok::End, "", s.size() + 1});
    return out;
}

// ---- Evaluation ------------------------------------------------------------------------

std::string error_text(int32_t code) {
    if (code == TReal::kErrNoRealResult) return "no real result";
    if (code == TReal::kErrInvalid) return "invalid argument";
    return "error code " + std::to_string(code);
}

// A library error value met in an expression; reported with the column of its call.
struct LibraryError {
    int32_t code;
};

// Holds the state that lasts from one line to the next (settings, variables, last result) and the
// recursive descent parser, which computes values while it reads and builds no tree. The function
// table holds lambdas that captured this, so an instance must stay where it was built: the
// functions of a copy would still read the settings of the first one.
class Calculator {
public:
    // A zero in last_ makes last and _ usable before any result exists.
    explicit Calculator(Settings s) : set_(std::move(s)) { last_.re = num(0); }

    // Runs one line; writes results to out and messages to err. False when a statement failed.
    bool run_line(const std::string& line, std::ostream& out, std::ostream& err);

    Settings& settings() { return set_; }

private:
    Settings set_;
    std::map<std::string, Value> vars_;
    // Changed only by a statement that prints a number; assignments, settings and text results
    // leave it alone.
    Value last_;
    // Filled once by run_statement and left unchanged while the statement is parsed. The
    // references to tokens that sum(), product() and others hold across nested parsing stay valid
    // only because of that.
    std::vector<Token> toks_;
    size_t pos_ = 0;

    using Fn = std::function<Value(const std::vector<Value>&, size_t col)>;
    struct Function {
        // Checked by call() before fn runs, so a function may index its arguments up to min_args
        // without a test of its own and needs a size test only for the optional ones.
        size_t min_args, max_args;
        Fn fn;
    };
    // Built once, during construction. The lambdas read set_ when they are called, not when they
    // are made, so later settings reach them.
    std::map<std::string, Function> fns_ = make_functions();

    // Signals a failure by throwing Fault; on every normal path it returns true.
    bool run_statement(const std::string& stmt, std::ostream& out);
    std::map<std::string, Function> make_functions();

    const Token& peek() const { return toks_[pos_]; }
    // Steps over the token only on a match, so a caller can try one operator after another. It
    // matches Op tokens alone: a name or number with the same text does not count.
    bool accept(const char* op) {
        if (peek().kind == Tok::Op && peek().text == op) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(const char* op) {
        if (!accept(op)) throw Fault(std::string("expected '") + op + "'", peek().col);
    }

    Value comparison();
    Value sum();
    Value product();
    Value power();
    Value unary();
    Value primary();
    Value literal(const Token& t);
    Value call(const Token& name);

    // Working precision: the scale, or more when an argument holds more places.
    int32_t fp_of(const std::vector<Value>& a) const {
        // With scale 20 and an argument of 35 places the result is 35, so a function does not cut
        // a more precise argument down to the scale. Text values have no re and are passed over.
        int32_t fp = set_.scale;
        for (const Value& v : a)
            if (v.re && v.re->m_fp > fp) fp = v.re->m_fp;
        return fp;
    }
    TRealPtr eps(int32_t fp) const {
        // An explicit tolerance is used as it is, whatever fp is. The default for fp = 20 is
        // "1#-26" held with 26 places: six places beyond the result, and the number needs that
        // many places of its own to be anything but zero.
        if (set_.eps) return set_.eps;
        return std::make_shared<TReal>(10, "1#-" + std::to_string(fp + 6), fp + 6);
    }
    // The count of a series unless set: 20, and for the circular functions and their inverses,
    // whose series end at their n-th term whatever eps says, 10 fp when that is larger, so that
    // a result does not print places its series never reached (the value types' default too).
    TRealPtr count(int32_t fp, bool circular = false) const {
        // For fp = 30 the default is 300 terms in the circular case and 20 otherwise; for fp = 1
        // both give 20. The 10L keeps the product in long.
        if (set_.n) return set_.n;
        return num(circular ? std::max<long>(20, 10L * fp) : 20L);
    }
    // Up to 50 places the library's PI50 serves, and beyond that calcPI works the constant out.
    // e() and gamma_const switch at the same limit, with the series settings passed to the longer
    // calculation.
    static TRealPtr pi(int32_t fp) { return fp <= 50 ? TReal::PI50(fp) : TReal::calcPI(fp); }
    TRealPtr e(int32_t fp) const { return fp <= 50 ? TReal::E50(fp) : TReal::calcE(count(fp), eps(fp), fp); }

    std::string format(const TRealPtr& x) const;
    std::string format(const Value& v) const;
};

// A real argument or a fault at the call's column.
const TRealPtr& real(const Value& v, size_t col) {
    // The text test must come first: such a value has an empty re, and returning it would hand the
    // library a null handle.
    if (v.text) throw Fault("a text result cannot enter arithmetic", col);
    // The test is whether im exists, not whether it is zero. The result of i * i still has an
    // imaginary part and is refused here; re(i * i) turns it back into a real value.
    if (v.im) throw Fault("a complex argument is not allowed here", col);
    return v.re;
}

// The gate between the library's way of reporting errors, a code in m_ef, and the parser's
// exceptions. A null handle counts as an invalid argument. Results that skip this gate would carry
// their error code on into further arithmetic or into the output.
Value checked(TRealPtr r) {
    if (!r || r->m_ef != 0) throw LibraryError{r ? r->m_ef : TReal::kErrInvalid};
    return Value{std::move(r), nullptr, std::nullopt};
}

Value checked(const TCplxPtr& c) {
    if (!c) throw LibraryError{TReal::kErrInvalid};
    // Values are kept in orthogonal form only, since sum(), format() and the re and im functions
    // read the parts directly; a phasor holds a modulus and an angle in the same places.
    TCplxPtr o = c->mc_phasor ? TCplx::ToOrthogonal(c) : c;
    if (o->m_ef != 0) throw LibraryError{o->m_ef};
    if (o->mc_im && o->mc_im->m_ef != 0) throw LibraryError{o->mc_im->m_ef};
    // TCplx derives from TReal, so the cast and copy take just the real part into a record of its
    // own. Without the copy, re would point to the full complex object.
    auto re = std::make_shared<TReal>(static_cast<const TReal&>(*o));
    // A missing imaginary part becomes an explicit 0, so that the result stays marked as complex.
    return Value{re, o->mc_im ? o->mc_im : num(0), std::nullopt};
}

Value truth(bool b) { return Value{num(b ? 1 : 0), nullptr, std::nullopt}; }

// Lifts a real value to a complex one with imaginary part 0, which lets the operators mix both
// kinds. It also serves as the test that a value is not a text.
TCplxPtr complex(const Value& v, size_t col) {
    if (v.text) throw Fault("a text result cannot enter arithmetic", col);
    return std::make_shared<TCplx>(v.re, v.im ? v.im : num(0));
}

// Cuts at the last '(' and so turns "0.5(10)" into "0.5"; a string without a suffix comes back
// unchanged.
std::string strip_suffix(const std::string& s) {
    size_t p = s.rfind('(');
    return p == std::string::npos ? s : s.substr(0, p);
}

// The exponent of a complex power that products reach: a nonzero integer of nine decimal
// digits at most. Other exponents go to TCplx's power, which works in polar form.
std::optional<int32_t> integer_exponent(const TRealPtr& b) {
    // A fractional part other than zero rules out the product method, so 0.5 ends here.
    if (!TReal::op_Equality(TReal::getDecimal(b), num(0))) return std::nullopt;
    // Conversion to radix 10 has to come before the text is made, because std::stol reads decimal
    // digits: the exponent 1A(16) must arrive as "26".
    std::string s = strip_suffix(TReal::str(TReal::getInteger(TReal::cardinal(b, 10))));
    // Nine digits, plus one character for a minus sign, keep the value within 999999999 either
    // way, which fits int32_t. "-123456789" has ten characters and passes, "1234567890" has ten
    // and does not.
    if (s.size() > (s[0] == '-' ? 10U : 9U)) return std::nullopt;
    const auto k = static_cast<int32_t>(std::stol(s));
    return k != 0 ? std::optional<int32_t>(k) : std::nullopt;
}

talvex::Complex as_complex(const Value& v, size_t col) {
    if (v.text) throw Fault("a text result cannot enter arithmetic", col);
    // The calculator never edits a value it holds, so the value layer may share its records.
    return talvex::Complex(talvex::Real::adopt(v.re), talvex::Real::adopt(v.im ? v.im : num(0)));
}

// z ^ k by repeated squaring, the reciprocal of the power for k < 0. TCplx's own power goes
// through the polar form, whose angle is cut to the working precision, so i ^ 2 there misses -1
// in its last places; products keep every exact power exact, as the real power does.
talvex::Complex integer_power(const talvex::Complex& z, int32_t k) {
    talvex::Complex result, square = z;
    bool started = false;
    // A product whose parts would pass the digit bound is refused inside the complex product,
    // and the refusals then enter its sums as zeros: the calculator refuses such a power first,
    // from the digits its factors hold.
    auto digits = [](const talvex::Complex& c) { return std::max<int64_t>(c.handle()->m_f, c.handle()->mc_im ? c.handle()->mc_im->m_f : 0); };
    // Must run before each product, as it judges the operands and not the result. It adds the
    // larger digit count of each factor's two parts, an upper estimate of the length of a product,
    // and compares the sum with the library's bound.
    auto guard = [&](const talvex::Complex& a, const talvex::Complex& b) {
        if (digits(a) + digits(b) > TReal::kMaxDigits) throw LibraryError{TReal::kErrInvalid};
    };
    // Walks the bits of |k| from the lowest. For k = 5, binary 101: the first round sets result =
    // z and square = z^2, the second only squares to z^4, the third gives result = z * z^4 = z^5.
    // The subtraction from 0U forms |k| in unsigned arithmetic, where it cannot overflow.
    for (uint32_t m = k < 0 ? 0U - static_cast<uint32_t>(k) : static_cast<uint32_t>(k); m != 0; m >>= 1) {
        if (m & 1U) {
            if (started) guard(result, square);
            // The first factor is taken over as it is; a default-constructed result is not used as
            // a starting 1.
            result = started ? result * square : square;
            started = true;
        }
        // No squaring after the highest bit: the square would not be used, yet its size could make
        // the guard refuse a power that is itself within the bound.
        if (m > 1) {
            guard(square, square);
            square = square * square;
        }
    }
    // k is never 0 here, because integer_exponent gives no value for it, so result has been set by
    // the time it is returned.
    return k < 0 ? talvex::Complex(talvex::Real(1)) / result : result;
}

std::string Calculator::format(const TRealPtr& x) const {
    // Conversion happens on output only. The stored value keeps its radix, so changing obase does
    // not affect later arithmetic.
    TRealPtr y = set_.obase != 0 ? TReal::cardinal(x, set_.obase) : x;
    std::string s = TReal::str(y);
    return set_.plain ? strip_suffix(s) : s;
}

std::string Calculator::format(const Value& v) const {
    if (v.text) return *v.text;
    if (!v.im) return format(v.re);
    TRealPtr im = v.im;
    // The sign moves into the operator, so 3 - 4i prints as "3 - 4*i" and not as "3 + -4*i". That
    // form can also be typed back in.
    bool neg = im->m_s < 0;
    if (neg) im = TReal::op_UnaryNegation(im);
    return format(v.re) + (neg ? " - " : " + ") + format(im) + "*i";
}

// Turns a number's text into a normalized value. Also called by primary() with tokens it makes up
// itself, for i and for words such as FF that the lexer took for names.
Value Calculator::literal(const Token& t) {
    std::string text = t.text;
    TRealPtr r;
    // Only a complete suffix puts ')' at the end of a number token, so this tells the two
    // notations apart. A number with a suffix keeps the precision it was written with and ignores
    // scale and ibase.
    if (!text.empty() && text.back() == ')') {
        r = std::make_shared<TReal>(text);
    } else {
        // Read in the input radix with the scale, or with the places the written digits reach
        // when there are more (1#-30 needs 30).
        std::string full = text + "(" + std::to_string(set_.ibase) + ")";
        // This first reading only finds out how many places the text needs. With scale 20, "12.5"
        // is then read again with 20 places, while a literal with 35 written places gets 35.
        TReal written(full);
        int32_t fp = std::max({set_.scale, written.m_fp, written.m_p});
        // After a failed first reading the faulty number itself is passed on, so that the single
        // test below reports both cases.
        r = written.m_ef != 0 ? std::make_shared<TReal>(written) : std::make_shared<TReal>(full, fp, true);
    }
    if (r->m_ef != 0) throw Fault("malformed number '" + text + "'", t.col);
    // The parser keeps leading zeros (0FF); the calculator shows the number as arithmetic would.
    TReal::normalization(r);
    return Value{r, nullptr, std::nullopt};
}

// The lowest level of the grammar, and the one that parentheses, function arguments and right-hand
// sides come back to. Chains group from the left with 1 or 0 as the intermediate value: 3 > 2 > 1
// becomes 1 > 1 and gives 0.
Value Calculator::comparison() {
    Value a = sum();
    static const char* const ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    for (;;) {
        const Token& t = peek();
        const char* op = nullptr;
        // Token texts are compared whole, so "<" cannot match the token "<=" and the order of the
        // list does not matter.
        for (const char* o : ops)
            if (t.kind == Tok::Op && t.text == o) op = o;
        if (!op) return a;
        ++pos_;
        Value b = sum();
        bool r;
        if (a.im || b.im) {
            TCplxPtr x = complex(a, t.col), y = complex(b, t.col);
            std::string o = op;
            r = o == "=="   ? TCplx::op_Equality(x, y)
                : o == "!=" ? TCplx::op_Inequality(x, y)
                : o == "<"  ? TCplx::op_LessThan(x, y)
                : o == "<=" ? TCplx::op_LessThanOrEqual(x, y)
                : o == ">"  ? TCplx::op_GreaterThan(x, y)
                            : TCplx::op_GreaterThanOrEqual(x, y);
        } else {
            const TRealPtr& x = real(a, t.col);
            const TRealPtr& y = real(b, t.col);
            std::string o = op;
            r = o == "=="   ? TReal::op_Equality(x, y)
                : o == "!=" ? TReal::op_Inequality(x, y)
                : o == "<"  ? TReal::op_LessThan(x, y)
                : o == "<=" ? TReal::op_LessThanOrEqual(x, y)
                : o == ">"  ? TReal::op_GreaterThan(x, y)
                            : TReal::op_GreaterThanOrEqual(x, y);
        }
        a = truth(r);
    }
}

// Loops instead of recursing on the right, which makes the operators group from the left: 10 - 3 -
// 2 is 7 - 2 = 5. One complex operand is enough to make the whole step complex.
Value Calculator::sum() {
    Value a = product();
    for (;;) {
        const Token& t = peek();
        bool plus = t.kind == Tok::Op && t.text == "+";
        bool minus = t.kind == Tok::Op && t.text == "-";
        if (!plus && !minus) return a;
        ++pos_;
        Value b = product();
        try {
            if (a.im || b.im) {
                TCplxPtr x = complex(a, t.col), y = complex(b, t.col);
                a = checked(plus ? TCplx::op_Addition(x, y) : TCplx::op_Subtraction(x, y));
            } else {
                a = checked(plus ? TReal::op_Addition(real(a, t.col), real(b, t.col)) : TReal::op_Subtraction(real(a, t.col), real(b, t.col)));
            }
        } catch (const LibraryError& e) {
            throw Fault(error_text(e.code), t.col);
        }
    }
}

// Same pattern as sum(), one level tighter: * / and % rank equally and group from the left, so 7 *
// 3 % 5 is 21 % 5 = 1.
Value Calculator::product() {
    Value a = power();
    for (;;) {
        const Token& t = peek();
        if (t.kind != Tok::Op || (t.text != "*" && t.text != "/" && t.text != "%")) return a;
        ++pos_;
        Value b = power();
        try {
            if (a.im || b.im) {
                if (t.text == "%") throw Fault("'%' of complex numbers", t.col);
                TCplxPtr x = complex(a, t.col), y = complex(b, t.col);
                a = checked(t.text == "*" ? TCplx::op_Multiply(x, y) : TCplx::op_Division(x, y));
            } else {
                const TRealPtr& x = real(a, t.col);
                const TRealPtr& y = real(b, t.col);
                a = checked(t.text == "*" ? TReal::op_Multiply(x, y) : t.text == "/" ? TReal::op_Division(x, y) : TReal::op_Modulus(x, y));
            }
        } catch (const LibraryError& e) {
            throw Fault(error_text(e.code), t.col);
        }
    }
}

// The left operand comes from unary(), so a sign binds tighter than '^': -2 ^ 2 is (-2) ^ 2 = 4.
// The right operand calls power() again, which gives 2 ^ 3 ^ 2 = 2 ^ 9 = 512 and also allows 2 ^
// -1.
Value Calculator::power() {
    Value a = unary();
    const Token& t = peek();
    if (!(t.kind == Tok::Op && t.text == "^")) return a;
    size_t col = t.col;
    ++pos_;
    Value b = power();  // right to left, as in mathematics
    try {
        if (a.im || b.im) {
            // integer_exponent needs a real handle, so complex and text exponents are sorted out
            // first. A text then falls through to complex() and real() below, where it is refused.
            if (!b.im && !b.text) {
                if (std::optional<int32_t> k = integer_exponent(b.re)) return checked(integer_power(as_complex(a, col), *k).handle());
            }
            TCplxPtr x = complex(a, col);
            if (b.im) return checked(TCplx::op_ExclusiveOr(x, complex(b, col)));
            return checked(TCplx::op_ExclusiveOr(x, real(b, col)));
        }
        return checked(TReal::op_ExclusiveOr(real(a, col), real(b, col)));
    } catch (const LibraryError& e) {
        throw Fault(error_text(e.code), col);
    }
}

// Calls itself for its operand, so signs may be stacked: --3 is 3. A plus sign returns the value
// untouched.
Value Calculator::unary() {
    const Token& t = peek();
    if (t.kind == Tok::Op && (t.text == "-" || t.text == "+")) {
        ++pos_;
        Value a = unary();
        if (t.text == "+") return a;
        if (a.im) return checked(TCplx::op_UnaryNegation(complex(a, t.col)));
        return checked(TReal::op_UnaryNegation(real(a, t.col)));
    }
    return primary();
}

Value Calculator::primary() {
    // Names are settled in a fixed order: a following parenthesis (call or radix suffix), then
    // last and i, the constants, the variables, and finally digit words of a high ibase. The
    // earlier meanings win, so a variable called FF hides the number FF at ibase 16.
    Token t = peek();
    if (t.kind == Tok::Num) {
        ++pos_;
        return literal(t);
    }
    if (t.kind == Tok::Op && t.text == "(") {
        ++pos_;
        Value v = comparison();
        expect(")");
        return v;
    }
    if (t.kind == Tok::Name) {
        ++pos_;
        if (peek().kind == Tok::Op && peek().text == "(") {
            // A word right before "(radix)" that names no function is a number of that radix:
            // TALVEX(36), FF(16).
            const Token& r = toks_[pos_ + 1];
            // Known functions win, and the parenthesis must touch the word, which the column
            // comparison checks. "FF(16)" is a number, while "FF (16)" is treated as a call of FF.
            bool radix_suffix = fns_.count(t.text) == 0 && peek().col == t.col + t.text.size() && r.kind == Tok::Num &&
                                r.text.find_first_not_of("0123456789") == std::string::npos && toks_[pos_ + 2].kind == Tok::Op &&
                                toks_[pos_ + 2].text == ")";
            // A trial reading: a word that does not parse in the given radix is left to call(),
            // whose message about an unknown function fits better than one about a number.
            if (radix_suffix && TReal(t.text + "(" + r.text + ")").m_ef != 0) radix_suffix = false;
            if (!radix_suffix) return call(t);
            // Steps over '(', the radix and ')'.
            pos_ += 3;
            return literal(Token{Tok::Num, t.text + "(" + r.text + ")", t.col});
        }
        if (t.text == "last" || t.text == "_") return last_;
        if (t.text == "i") {
            // The imaginary unit is a bare literal like the others (radix ibase, precision
            // scale), so a fractional power of it works at the working precision.
            Value re = literal(Token{Tok::Num, "0", t.col}), im = literal(Token{Tok::Num, "1", t.col});
            return Value{re.re, im.re, std::nullopt};
        }
        if (t.text == "pi" || t.text == "e" || t.text == "gamma_const") return call(t);
        auto it = vars_.find(t.text);
        if (it == vars_.end() && set_.ibase > 10) {
            // In a radix above 10 a word of its digits is a number: FF at ibase 16.
            bool digits = true;
            // Only capitals count as digits, which leaves names such as e and pi free. At ibase 16
            // the letters reach from A to F, at ibase 11 there is only A.
            for (char c : t.text) digits &= (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c < 'A' + set_.ibase - 10));
            if (digits) return literal(t);
        }
        if (it == vars_.end()) throw Fault("unknown name '" + t.text + "'", t.col);
        return it->second;
    }
    if (t.kind == Tok::End) throw Fault("unexpected end of the statement", t.col);
    throw Fault("unexpected '" + t.text + "'", t.col);
}

// Handles both "pi" and "pi()", since the argument list is optional and the count decides. The
// arguments are evaluated before the name is looked up, so in nosuch(x) an unknown x is reported
// first.
Value Calculator::call(const Token& name) {
    std::vector<Value> args;
    if (accept("(")) {
        if (!accept(")")) {
            // Each argument is a full expression down to comparisons. The comma is consumed by the
            // loop condition, so "f(1,)" goes on to look for another argument and fails on ')'.
            do args.push_back(comparison());
            while (accept(","));
            expect(")");
        }
    }
    auto it = fns_.find(name.text);
    if (it == fns_.end()) throw Fault("unknown function '" + name.text + "'", name.col);
    const Function& f = it->second;
    if (args.size() < f.min_args || args.size() > f.max_args) {
        std::string want = f.min_args == f.max_args ? std::to_string(f.min_args) : std::to_string(f.min_args) + " to " + std::to_string(f.max_args);
        throw Fault(name.text + " takes " + want + " argument" + (f.max_args == 1 ? "" : "s"), name.col);
    }
    try {
        return f.fn(args, name.col);
    } catch (const LibraryError& e) {
        throw Fault(error_text(e.code), name.col);
    }
}

// For arguments the library takes as int32_t, such as precisions, figure counts and radices. The
// value is converted to decimal before it is read back from its text, so 1A(16) gives 26.
int32_t small_int(const Value& v, size_t col) {
    const TRealPtr& r = real(v, col);
    TRealPtr w = TReal::getInteger(TReal::cardinal(r, 10));
    std::string s = strip_suffix(TReal::str(w));
    // The limit counts characters, a minus sign among them, which keeps the number far enough
    // below the int32_t limit for the cast.
    if (s.size() > 9) throw Fault("integer argument too large", col);
    return static_cast<int32_t>(std::stol(s));
}

// Maps each callable name to its argument range and a wrapper that picks apart the argument list,
// fills in what the user left out and passes the result through checked(). Short names mostly
// accept just the mathematical arguments, while the library's own names also take the series
// parameters.
std::map<std::string, Calculator::Function> Calculator::make_functions() {
    std::map<std::string, Function> m;
    // Returns a reference into the argument vector, which lives until the wrapper returns. A
    // complex or text argument ends in a Fault here.
    auto R = [](const std::vector<Value>& a, size_t i, size_t col) -> const TRealPtr& { return real(a[i], col); };

    // The series parameters: explicit arguments after the first `first` ones, else the settings.
    struct Series {
        TRealPtr n, eps, pi;
        int32_t fp;
    };
    // Explicit parameters stand in the order n, eps, fp, pi after the leading arguments. In
    // calcSin(x, 50, 1#-30, 25) first is 1, so n = a[1], eps = a[2], fp = a[3] = 25, and pi, being
    // absent, is taken to 25 places.
    auto series = [this, R](const std::vector<Value>& a, size_t first, size_t col, bool circular = false) {
        // Only the leading arguments influence the default precision; a tolerance written with
        // many places does not raise it.
        std::vector<Value> head(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(first, a.size())));
        Series s;
        // fp has to be settled before the other three, whose defaults are all derived from it.
        s.fp = a.size() > first + 2 ? small_int(a[first + 2], col) : fp_of(head);
        s.n = a.size() > first ? R(a, first, col) : count(s.fp, circular);
        s.eps = a.size() > first + 1 ? R(a, first + 1, col) : eps(s.fp);
        s.pi = a.size() > first + 3 ? R(a, first + 3, col) : pi(s.fp);
        return s;
    };

    using Trig = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);
    const std::pair<const char*, Trig> trig[] = {
        {"sin", TReal::calcSin},     {"cos", TReal::calcCos},     {"tan", TReal::calcTan},     {"csc", TReal::calcCsc},
        {"sec", TReal::calcSec},     {"cot", TReal::calcCot},     {"asin", TReal::calcAsin},   {"acos", TReal::calcAcos},
        {"atan", TReal::calcAtan},   {"acsc", TReal::calcAcsc},   {"asec", TReal::calcAsec},   {"acot", TReal::calcAcot},
        {"sinh", TReal::calcSinh},   {"cosh", TReal::calcCosh},   {"tanh", TReal::calcTanh},   {"csch", TReal::calcCsch},
        {"sech", TReal::calcSech},   {"coth", TReal::calcCoth},   {"asinh", TReal::calcAsinh}, {"acosh", TReal::calcAcosh},
        {"atanh", TReal::calcAtanh}, {"acsch", TReal::calcAcsch}, {"asech", TReal::calcAsech}, {"acoth", TReal::calcAcoth},
    };
    for (const auto& [name, f] : trig) {
        // Each hyperbolic name in the table has an 'h' and no circular one does, so the letter
        // decides which default count applies. A new entry has to keep to this or be told apart in
        // another way.
        const bool circular = std::string(name).find('h') == std::string::npos;
        // The init capture f = f copies the pointer out of the structured binding, which C++17
        // does not allow a lambda to capture directly.
        Fn fn = [f = f, series, R, circular](const std::vector<Value>& a, size_t col) {
            Series s = series(a, 1, col, circular);
            return checked(f(R(a, 0, col), s.n, s.eps, s.fp, s.pi));
        };
        // Builds the library's name from the short one: "sin" gives "calcSin", "atanh" gives
        // "calcAtanh".
        std::string full = std::string("calc") + static_cast<char>(std::toupper(name[0])) + (name + 1);
        m[name] = {1, 1, fn};
        m[full] = {1, 5, fn};
    }
    Fn atan2 = [series, R](const std::vector<Value>& a, size_t col) {
        Series s = series(a, 2, col, true);
        // The arguments are swapped on the way in, unlike in calcAtan2 below, which hands them on
        // in the library's order.
        return checked(TReal::calcAtan2(R(a, 1, col), R(a, 0, col), s.n, s.eps, s.fp, s.pi));
    };
    m["atan2"] = {2, 2, atan2};  // atan2(y, x), as in C
    m["calcAtan2"] = {2, 6, [series, R](const std::vector<Value>& a, size_t col) {
                          Series s = series(a, 2, col, true);
                          return checked(TReal::calcAtan2(R(a, 0, col), R(a, 1, col), s.n, s.eps, s.fp, s.pi));
                      }};

    using Ser = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t);
    // An empty first name means that the function is only reachable under its library name.
    const std::tuple<const char*, const char*, Ser> ser[] = {
        {"exp", "calcExp", TReal::calcExp}, {"", "calcExp2", TReal::calcExp2}, {"", "calcExp3", TReal::calcExp3},
        {"ln", "calcLog", TReal::calcLog},  {"", "calcLog2", TReal::calcLog2}, {"", "calcLog3", TReal::calcLog3},
    };
    for (const auto& [shortname, full, f] : ser) {
        Fn fn = [f = f, series, R](const std::vector<Value>& a, size_t col) {
            Series s = series(a, 1, col);
            return checked(f(R(a, 0, col), s.n, s.eps, s.fp));
        };
        if (*shortname) m[shortname] = {1, 1, fn};
        if (std::string(full) == "calcLog") {
            // The logarithm of a complex number is the complex class's own.
            Fn plain = fn;
            // Replaces the wrapper for ln and calcLog by one that chooses by argument: a real
            // value goes to the wrapper made above, a complex one to TCplx. The choice falls at
            // each call, as the table knows names and not types.
            fn = [plain, series](const std::vector<Value>& a, size_t col) {
                if (!a[0].im) return plain(a, col);
                Series s = series(a, 1, col);
                return checked(TCplx::calcLog(complex(a[0], col), s.n, s.eps, s.fp));
            };
            m[shortname] = {1, 1, fn};
        }
        m[full] = {1, 4, fn};
    }
    Fn logb = [series, R](const std::vector<Value>& a, size_t col) {
        Series s = series(a, 2, col);
        return checked(TReal::calcLogBase(R(a, 0, col), R(a, 1, col), s.n, s.eps, s.fp));
    };
    m["log"] = {2, 2, logb};
    m["calcLogBase"] = {2, 5, logb};

    // An omitted precision means the current scale, looked up at the time of the call.
    auto fp_arg = [this](const std::vector<Value>& a, size_t col) { return a.empty() ? set_.scale : small_int(a[0], col); };
    // Zero arguments at most, so primary() can run it for the bare word. It is worked out at each
    // use, so "scale 40; pi" shows the new precision at once.
    m["pi"] = {0, 0, [this](const std::vector<Value>&, size_t) { return checked(pi(set_.scale)); }};
    m["e"] = {0, 0, [this](const std::vector<Value>&, size_t) { return checked(e(set_.scale)); }};
    m["gamma_const"] = {0, 0, [this](const std::vector<Value>&, size_t) {
                            int32_t fp = set_.scale;
                            return checked(fp <= 50 ? TReal::Euler50(fp) : TReal::calcEuler(count(fp), eps(fp), fp));
                        }};
    m["PI50"] = {0, 1, [fp_arg](const std::vector<Value>& a, size_t col) { return checked(TReal::PI50(fp_arg(a, col))); }};
    m["E50"] = {0, 1, [fp_arg](const std::vector<Value>& a, size_t col) { return checked(TReal::E50(fp_arg(a, col))); }};
    m["Euler50"] = {0, 1, [fp_arg](const std::vector<Value>& a, size_t col) { return checked(TReal::Euler50(fp_arg(a, col))); }};
    m["calcPI"] = {0, 1, [fp_arg](const std::vector<Value>& a, size_t col) { return checked(TReal::calcPI(fp_arg(a, col))); }};
    m["calcE"] = {0, 3, [this, R](const std::vector<Value>& a, size_t col) {
                      int32_t fp = a.size() > 2 ? small_int(a[2], col) : set_.scale;
                      return checked(TReal::calcE(a.size() > 0 ? R(a, 0, col) : count(fp), a.size() > 1 ? R(a, 1, col) : eps(fp), fp));
                  }};
    m["calcEuler"] = {0, 3, [this, R](const std::vector<Value>& a, size_t col) {
                          int32_t fp = a.size() > 2 ? small_int(a[2], col) : set_.scale;
                          return checked(TReal::calcEuler(a.size() > 0 ? R(a, 0, col) : count(fp), a.size() > 1 ? R(a, 1, col) : eps(fp), fp));
                      }};
    m["calcPI2"] = {1, 4, [series, R](const std::vector<Value>& a, size_t col) {
                        Series s = series(a, 1, col);
                        return checked(TReal::calcPI2(R(a, 0, col), s.n, s.eps, s.fp));
                    }};

    // Roots and powers.
    m["sqrt"] = {1, 1, [R](const std::vector<Value>& a, size_t col) {
                     // A square root is the power 0.5 here, through the power operator of the real
                     // or the complex class. A complex argument skips integer_power, as the
                     // exponent is no integer.
                     if (a[0].im) return checked(TCplx::op_ExclusiveOr(complex(a[0], col), num("0.5(10)")));
                     return checked(TReal::op_ExclusiveOr(R(a, 0, col), num("0.5(10)")));
                 }};
    m["opr_xor"] = {2, 5, [series, R](const std::vector<Value>& a, size_t col) {
                        // Two arguments select the library's short overload, which takes no series
                        // parameters from the settings; from three on the rest is filled in by
                        // series().
                        if (a.size() == 2) return checked(TReal::opr_xor(R(a, 0, col), R(a, 1, col)));
                        Series s = series(a, 2, col);
                        return checked(TReal::opr_xor(R(a, 0, col), R(a, 1, col), s.n, s.eps, s.fp));
                    }};
    m["SQRT_EPSILON"] = {1, 2, [](const std::vector<Value>& a, size_t col) {
                             int32_t fp = small_int(a[0], col);
                             // The second precision defaults to the first when it is left out.
                             return checked(TReal::SQRT_EPSILON(fp, a.size() > 1 ? small_int(a[1], col) : fp));
                         }};
    m["SQRT_SQRT_EPSILON"] = {1, 2, [](const std::vector<Value>& a, size_t col) {
                                  int32_t fp = small_int(a[0], col);
                                  return checked(TReal::SQRT_SQRT_EPSILON(fp, a.size() > 1 ? small_int(a[1], col) : fp));
                              }};
    m["EPSILON"] = {1, 2, [](const std::vector<Value>& a, size_t col) {
                        int32_t fp = small_int(a[0], col);
                        return checked(TReal::EPSILON(fp, a.size() > 1 ? small_int(a[1], col) : fp));
                    }};

    // Factorials and Bernoulli numbers.
    auto realfact = [this, series](const TRealPtr& x, const std::vector<Value>& a, size_t col, int which) {
        Series s = series(a, 1, col);
        TRealPtr ne = e(s.fp);
        switch (which) {
            case 0: return checked(TReal::factorial(x, s.n, s.eps, s.fp, s.pi, ne));
            case 1: return checked(TReal::factorial2(x, s.n, s.eps, s.fp, s.pi, ne));
            case 2: return checked(TReal::calcStirling(x, s.n, s.eps, s.fp, s.pi, ne));
            default: return checked(TReal::calcStirling2(x, s.n, s.eps, s.fp, s.pi, ne));
        }
    };
    m["fact"] = {1, 1, [realfact, R](const std::vector<Value>& a, size_t col) {
                     const TRealPtr& x = R(a, 0, col);
                     TRealPtr frac = TReal::getDecimal(x);
                     // A whole number uses the one-argument factorial, which needs no series
                     // parameters; others go to factorial2 with the parameters from the settings.
                     if (TReal::op_Equality(frac, num(0))) return checked(TReal::factorial(x));
                     return realfact(x, a, col, 1);
                 }};
    m["factorial"] = {1, 6, [realfact, R](const std::vector<Value>& a, size_t col) {
                          if (a.size() == 1) return checked(TReal::factorial(R(a, 0, col)));
                          return realfact(R(a, 0, col), a, col, 0);
                      }};
    m["factorial2"] = {1, 6, [realfact, R](const std::vector<Value>& a, size_t col) { return realfact(R(a, 0, col), a, col, 1); }};
    m["calcStirling"] = {1, 6, [realfact, R](const std::vector<Value>& a, size_t col) { return realfact(R(a, 0, col), a, col, 2); }};
    m["calcStirling2"] = {1, 6, [realfact, R](const std::vector<Value>& a, size_t col) { return realfact(R(a, 0, col), a, col, 3); }};
    m["gamma"] = {1, 1, [realfact, R](const std::vector<Value>& a, size_t col) {
                      // Uses gamma(x) = (x - 1)!, so gamma(5) is the factorial of 4, which is 24,
                      // and gamma(0.5) goes to factorial2 at -0.5.
                      TRealPtr x = TReal::op_Subtraction(R(a, 0, col), num(1));
                      TRealPtr frac = TReal::getDecimal(x);
                      if (TReal::op_Equality(frac, num(0))) return checked(TReal::factorial(x));
                      return realfact(x, a, col, 1);
                  }};
    Fn binom = [R](const std::vector<Value>& a, size_t col) { return checked(TReal::Binomial(R(a, 0, col), R(a, 1, col))); };
    m["binom"] = {2, 2, binom};
    m["Binomial"] = {2, 2, binom};
    Fn bern = [this, R](const std::vector<Value>& a, size_t col) {
        // An explicit third argument sets the precision; otherwise the first argument and the
        // scale do. The default tolerance follows from it, so it must be known first.
        int32_t fp = a.size() > 2 ? small_int(a[2], col) : fp_of({a[0]});
        return checked(TReal::Bernoulli(R(a, 0, col), a.size() > 1 ? R(a, 1, col) : eps(fp), fp));
    };
    m["bernoulli"] = {1, 1, bern};
    m["Bernoulli"] = {1, 3, bern};

    // Number theory.
    using Test = bool (*)(const TRealPtr&);
    const std::pair<const char*, Test> tests[] = {{"isPrime", TReal::isPrime},   {"isPrime2", TReal::isPrime2}, {"isPrime3", TReal::isPrime3},
                                                  {"isPrime4", TReal::isPrime4}, {"isPrime5", TReal::isPrime5}, {"isPrimeEasy", TReal::isPrimeEasy}};
    // The answer becomes the number 1 or 0 and can be used in further arithmetic.
    for (const auto& [name, f] : tests) m[name] = {1, 1, [f = f, R](const std::vector<Value>& a, size_t col) { return truth(f(R(a, 0, col))); }};
    m["isprime"] = m["isPrime"];
    using Finder = bool (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&);
    const std::pair<const char*, Finder> finders[] = {{"Decomposition", TReal::Decomposition},
                                                      {"Decomposition2", TReal::Decomposition2},
                                                      {"Decomposition3", TReal::Decomposition3},
                                                      {"Decomposition4", TReal::Decomposition4}};
    for (const auto& [name, f] : finders) {
        m[name] = {1, 1, [this, f = f, R](const std::vector<Value>& a, size_t col) {
                       // Filled in by the call as its second and third results, so they have to
                       // exist beforehand. Together with the answer they make one text, since a
                       // Value has no room for three results.
                       auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
                       bool prime = f(R(a, 0, col), p, q);
                       Value v;
                       v.text = std::string(prime ? "true" : "false") + " " + format(p) + " " + format(q);
                       return v;
                   }};
    }
    m["factor"] = {1, 1, [this, R](const std::vector<Value>& a, size_t col) {
                       TRealPtr x = TReal::getInteger(R(a, 0, col));
                       // Zero has no factorisation and prints as itself.
                       if (TReal::op_Equality(x, num(0))) return Value{nullptr, nullptr, format(x)};
                       // The sign becomes a factor of its own: -12 prints -1 first and then the
                       // primes of 12, joined by " * ".
                       std::string out = x->m_s < 0 ? format(num(-1)) + " * " : "";
                       const std::vector<talvex::Real> primes = talvex::factor(talvex::Real::adopt(x));
                       // No primes means a magnitude of 1, so 1 prints as 1 and -1 as -1 * 1.
                       if (primes.empty()) return Value{nullptr, nullptr, out + format(TReal::abs(x))};  // 1
                       for (size_t k = 0; k < primes.size(); ++k) out += (k ? " * " : "") + format(TReal::getInteger(primes[k].handle()));
                       return Value{nullptr, nullptr, out};
                   }};
    Fn gcd = [R](const std::vector<Value>& a, size_t col) { return checked(TReal::gcd(R(a, 0, col), R(a, 1, col))); };
    m["gcd"] = {2, 2, gcd};
    m["gcd2"] = {2, 2, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::gcd2(R(a, 0, col), R(a, 1, col))); }};
    m["lcm"] = {2, 2, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::lcm(R(a, 0, col), R(a, 1, col))); }};
    m["gcd3"] = {2, 2, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::gcd3(R(a, 0, col), R(a, 1, col))); }};
    m["ratio"] = {5, 5, [R](const std::vector<Value>& a, size_t col) {
                      return checked(TReal::ratio(R(a, 0, col), R(a, 1, col), R(a, 2, col), R(a, 3, col), R(a, 4, col)));
                  }};

    // Parts and forms of a number.
    Fn frac = [this, R](const std::vector<Value>& a, size_t col) {
        auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        const TRealPtr& x = R(a, 0, col);
        // A terminating number also gets its numerator and denominator (over a power of the
        // radix); a number the routine leaves alone prints as it is.
        TReal::fractional(x, p, q, true);
        if (p->m_n == 0) return Value{nullptr, nullptr, format(x)};
        return Value{nullptr, nullptr, format(p) + " / " + format(q)};
    };
    m["frac"] = {1, 1, frac};
    m["fractional"] = {1, 1, frac};
    m["sci"] = {1, 1, [this, R](const std::vector<Value>& a, size_t col) {
                    // Printed in the number's own radix: obase is not applied here, only the plain
                    // setting.
                    std::string s = TReal::strE(R(a, 0, col));
                    return Value{nullptr, nullptr, set_.plain ? strip_suffix(s) : s};
                }};
    m["strE"] = m["sci"];
    m["figures"] = {2, 2, [R](const std::vector<Value>& a, size_t col) {
                        // x cut to k significant figures: getValid at precision k.
                        auto x = std::make_shared<TReal>(*R(a, 0, col));
                        x->m_fp = small_int(a[1], col);
                        return checked(TReal::getValid(x));
                    }};
    m["getValid"] = {1, 1, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::getValid(R(a, 0, col))); }};
    m["getFigure"] = {1, 1, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::getFigure(R(a, 0, col))); }};
    Fn integer = [R](const std::vector<Value>& a, size_t col) { return checked(TReal::getInteger(R(a, 0, col))); };
    m["int"] = {1, 1, integer};
    m["getInteger"] = {1, 1, integer};
    Fn dec = [R](const std::vector<Value>& a, size_t col) { return checked(TReal::getDecimal(R(a, 0, col))); };
    m["dec"] = {1, 1, dec};
    m["getDecimal"] = {1, 1, dec};
    m["getDecimalInt"] = {1, 1, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::getDecimalInt(R(a, 0, col))); }};
    m["sgn"] = {1, 1, [R](const std::vector<Value>& a, size_t col) { return checked(TReal::sgn(R(a, 0, col))); }};
    m["abs"] = {1, 1, [R](const std::vector<Value>& a, size_t col) {
                    if (a[0].im) return checked(TCplx::abs(complex(a[0], col)));
                    return checked(TReal::abs(R(a, 0, col)));
                }};
    Fn radix = [R](const std::vector<Value>& a, size_t col) { return checked(TReal::cardinal(R(a, 0, col), small_int(a[1], col))); };
    m["radix"] = {2, 2, radix};
    m["cardinal"] = {2, 2, radix};

    // Complex numbers.
    m["polar"] = {2, 2, [R](const std::vector<Value>& a, size_t col) {
                      // The flag true marks the pair as modulus and angle. It is converted at
                      // once, as values are held in orthogonal form.
                      return checked(TCplx::ToOrthogonal(std::make_shared<TCplx>(R(a, 0, col), R(a, 1, col), true)));
                  }};
    m["re"] = {1, 1, [](const std::vector<Value>& a, size_t col) {
                   // Called only for its refusal of a text; the pair it builds is dropped. After
                   // it a[0].re is known to be set.
                   complex(a[0], col);
                   return checked(a[0].re);
               }};
    m["im"] = {1, 1, [](const std::vector<Value>& a, size_t col) {
                   complex(a[0], col);
                   // A real argument is accepted and has imaginary part 0.
                   return checked(a[0].im ? a[0].im : num(0));
               }};
    m["arg"] = {1, 1, [series](const std::vector<Value>& a, size_t col) {
                    Series s = series(a, 1, col);
                    return checked(TCplx::theta(complex(a[0], col), s.n, s.eps, s.fp, s.pi));
                }};
    m["sqabs"] = {1, 1, [](const std::vector<Value>& a, size_t col) { return checked(TCplx::sqabs(complex(a[0], col))); }};
    return m;
}

bool Calculator::run_line(const std::string& line, std::ostream& out, std::ostream& err) {
    // Split at ';' and cut the '#' comment; neither appears inside a number of the notation
    // except '#' after digits, which is an exponent.
    std::string code;
    for (size_t k = 0; k < line.size(); ++k) {
        char c = line[k];
        if (c == '#') {
            // A '#' that touches a letter, digit or point belongs to a number, so a comment after
            // a value needs a space before it: "1 # note" is cut, "1#2" is kept.
            bool exponent = k > 0 && (is_alnum(line[k - 1]) || line[k - 1] == '.');
            if (!exponent) break;
        }
        code += c;
    }
    bool ok = true;
    size_t start = 0;
    // The comparison is <= so that the last statement, which has no ';' after it, is reached even
    // when empty; start then becomes size + 1 and the loop ends. Empty statements do nothing.
    while (start <= code.size()) {
        size_t end = code.find(';', start);
        if (end == std::string::npos) end = code.size();
        std::string stmt = code.substr(start, end - start);
        // Columns count from the start of the line: pad with the part before the statement.
        std::string padded = std::string(start, ' ') + stmt;
        try {
            run_statement(padded, out);
        } catch (const Fault& f) {
            // Results of earlier statements go out before the message, so that they appear in the
            // order of the input when both streams share a terminal.
            out.flush();
            err << "error: " << f.message << " (column " << f.col << ")\n" << line << "\n" << std::string(f.col > 0 ? f.col - 1 : 0, ' ') << "^\n";
            ok = false;
        }
        start = end + 1;
    }
    return ok;
}

// Sorts a statement by its first tokens: settings, show, an assignment, and otherwise an
// expression to print. Settings come first, so words like scale can never start an expression.
bool Calculator::run_statement(const std::string& stmt, std::ostream& out) {
    toks_ = lex(stmt);
    pos_ = 0;
    if (peek().kind == Tok::End) return true;
    // Always reads decimal, whatever ibase is. After "ibase 16" the statement "ibase 10" therefore
    // sets ten and not sixteen.
    auto setting_int = [&](int32_t lo, int32_t hi) {
        const Token& t = peek();
        if (t.kind != Tok::Num) throw Fault("expected a decimal integer", t.col);
        size_t used = 0;
        long v = -1;
        try {
            v = std::stol(t.text, &used);
        } catch (...) {
            // Out of range for long: with used at 0 the comparison below fails and gives the same
            // message as a number outside the limits.
            used = 0;
        }
        // The whole token must be consumed, which turns away "1A", "2.5" and "20(10)".
        if (used != t.text.size() || v < lo || v > hi)
            throw Fault("expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi), t.col);
        ++pos_;
        return static_cast<int32_t>(v);
    };
    // Turns away leftover tokens, as in "2 3". Assignments and printed expressions call it before
    // they store or print, so a malformed statement of that kind has no effect.
    auto finish = [&] {
        if (peek().kind != Tok::End) throw Fault("unexpected '" + peek().text + "'", peek().col);
    };
    const Token first = peek();
    bool setting = first.kind == Tok::Name && (first.text == "scale" || first.text == "ibase" || first.text == "obase" || first.text == "set");
    if (setting) {
        const std::string& w = first.text;
        if (w == "scale" || w == "ibase" || w == "obase") {
            ++pos_;
            if (w == "scale") set_.scale = setting_int(0, 100000);
            if (w == "ibase") set_.ibase = setting_int(2, 36);
            if (w == "obase") {
                int32_t b = setting_int(0, 36);
                // The range check lets 1 through because 0 is allowed, so it is refused separately
                // before the setting changes.
                if (b == 1) throw Fault("expected 0 or a radix from 2 to 36", toks_[1].col);
                set_.obase = b;
            }
            finish();
            return true;
        }
        if (w == "set") {
            ++pos_;
            const Token what = peek();
            // Also steps over End for a bare "set". That causes no reading past the list, because
            // the empty text matches no setting and the last branch throws without another peek().
            ++pos_;
            if (what.text == "plain") {
                const Token v = peek();
                if (v.kind != Tok::Name || (v.text != "on" && v.text != "off")) throw Fault("expected on or off", v.col);
                set_.plain = v.text == "on";
                ++pos_;
            } else if (what.text == "n" && peek().kind == Tok::Name && peek().text == "auto") {
                set_.n = nullptr;
                ++pos_;
            } else if (what.text == "n" || what.text == "eps") {
                Value v = comparison();
                // The setting shares the record of the evaluated number. It keeps that value even
                // if a variable used in the expression is assigned anew.
                const TRealPtr& r = real(v, what.col);
                if (what.text == "n")
                    set_.n = r;
                else
                    set_.eps = TReal::op_Equality(r, num(0)) ? nullptr : r;
            } else {
                throw Fault("unknown setting '" + what.text + "' (n, eps, plain)", what.col);
            }
            finish();
            return true;
        }
    }
    // Only the word on its own counts. "show = 1" goes on to the assignment branch and is refused
    // there as a reserved name.
    if (first.kind == Tok::Name && first.text == "show" && toks_[1].kind == Tok::End) {
        // An eps that is not set is shown as the value it has at the current scale, so scale 20
        // shows 10^-26. A function whose argument has more places works with a smaller one.
        out << "scale " << set_.scale << "\nibase " << set_.ibase << "\nobase " << set_.obase << "\nn "
            << (set_.n ? TReal::str(set_.n) : std::string("auto")) << "\neps " << TReal::str(set_.eps ? set_.eps : eps(set_.scale)) << "\nplain "
            << (set_.plain ? "on" : "off") << "\n";
        return true;
    }
    // The lexer makes "==" a token of its own, so "a == 1" is not caught here and is evaluated as
    // a comparison.
    if (first.kind == Tok::Name && toks_[1].kind == Tok::Op && toks_[1].text == "=") {
        static const char* const reserved[] = {"last", "_", "i", "pi", "e", "gamma_const", "scale", "ibase", "obase", "set", "show"};
        for (const char* r : reserved)
            if (first.text == r) throw Fault("'" + first.text + "' cannot be assigned", first.col);
        // A variable with a function's name would make the same word mean two things, depending on
        // a following parenthesis.
        if (fns_.count(first.text)) throw Fault("'" + first.text + "' is a function", first.col);
        // Continues after the name and the '='.
        pos_ = 2;
        Value v = comparison();
        finish();
        if (v.text) throw Fault("a text result cannot be assigned", toks_[2].col);
        // Stored last, after evaluation and the check for leftovers, so a failed statement leaves
        // the old value in place. The right-hand side may use that old value, as in a = a + 1.
        vars_[first.text] = v;
        return true;
    }
    Value v = comparison();
    finish();
    out << format(v) << "\n";
    if (!v.text) last_ = v;
    return true;
}

}  // namespace

// Reads the options, then picks one source of input: the -e expressions, else the file, else
// standard input. One Calculator serves the whole run, so a variable set by one -e is known to the
// next.
int main(int argc, char** argv) {
    Settings settings;
    std::vector<std::string> exprs;
    std::string file;
    for (int k = 1; k < argc; ++k) {
        std::string a = argv[k];
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (a == "--version") {
            std::cout << "talvex " << TALVEX_VERSION << "\n";
            return 0;
        }
        if (a == "--plain") {
            settings.plain = true;
        } else if (a == "-e") {
            // The next argument is taken whatever it looks like, so -e "-5" works, while a bare -5
            // is rejected as an unknown option.
            if (k + 1 >= argc) {
                std::cerr << "talvex: -e needs an expression\n";
                return 2;
            }
            exprs.push_back(argv[++k]);
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "talvex: unknown option '" << a << "' (see talvex --help)\n";
            return 2;
        } else if (file.empty()) {
            file = a;
        } else {
            std::cerr << "talvex: one script file at most\n";
            return 2;
        }
    }
    Calculator calc(settings);
    bool ok = true;
    if (!exprs.empty()) {
        for (const std::string& e : exprs) {
            std::istringstream lines(e);
            // An argument may hold several lines. The operator &= evaluates run_line each time, so
            // later lines still run after a failure and one failure is enough for exit code 1.
            for (std::string line; std::getline(lines, line);) ok &= calc.run_line(line, std::cout, std::cerr);
        }
        return ok ? 0 : 1;
    }
    if (!file.empty()) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "talvex: cannot read '" << file << "'\n";
            return 2;
        }
        for (std::string line; std::getline(in, line);) ok &= calc.run_line(line, std::cout, std::cerr);
        return ok ? 0 : 1;
    }
    // A pipe or redirected file gets no prompt and reports failures in the exit code, as a script
    // does.
    if (!isatty(STDIN_FILENO)) {
        for (std::string line; std::getline(std::cin, line);) ok &= calc.run_line(line, std::cout, std::cerr);
        return ok ? 0 : 1;
    }
    // The prompt: errors are reported and the session goes on; the exit code is 0.
    std::cout << "talvex " << TALVEX_VERSION << ": type an expression, 'show' for the settings, Ctrl-D to leave\n";
#ifdef TALVEX_HAVE_LIBEDIT
    // readline returns a null pointer at the end of input, which ends the loop. Each line it
    // returns is allocated with malloc and belongs to the caller, so it is copied and then
    // released with free.
    while (char* raw = readline("> ")) {
        std::string line = raw;
        std::free(raw);
        if (!line.empty()) add_history(line.c_str());
        calc.run_line(line, std::cout, std::cerr);
        std::cout.flush();
    }
#else
    // The comma puts the prompt out, flushed, before each read; only the state of the stream after
    // getline decides whether the loop goes on.
    for (std::string line; std::cout << "> " << std::flush, std::getline(std::cin, line);) calc.run_line(line, std::cout, std::cerr);
#endif
    // Ends the prompt line that was left open when the input stopped.
    std::cout << "\n";
    return 0;
}
