// An exact reference for the record-level routines, on GMP rationals.
//
// Each routine here states what the library's result must be, in the terms the library
// promises: an exact rational cut toward zero at a stated precision and radix, plus the rules
// for sign (also of a zero), radix, precision and error code. None of it imitates how the
// library computes; the differential tests hold the library's records against these field by
// field over random operands.
//
// Records are plain TReal objects whose fields are set here directly: the reference routines
// call nothing of the library, so a fault there cannot hide in an expected value. (Keep it that
// way: copy a TReal by construction, never by copy assignment, which is the library's code.)
// Only the random operands may come from the library, through its text constructor.
#pragma once

#include <talvex/treal.h>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "tests/support/checks.h"
#include "tests/support/record.h"
#include "tests/support/seed.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace talvex::oracle {

// ---- Values.

// The precision as every routine reads it: a negative m_fp counts as 0.
int fp_of(const TReal& x);
// m_s * sum m_nf[i] * m_n^(i - m_p); a number without digits is 0.
mpq_class value(const TReal& x);
// q cut toward zero to `places` fraction digits in radix `radix`.
mpq_class truncate(const mpq_class& q, int radix, int places);
// x's value cut toward zero to `places` fraction digits in its own radix.
mpq_class cut(const TReal& x, int places);

// ---- Records.

// The printer's text for x's digits, sign, point and precision, and every field on one line;
// the checks of canonical form and of the error value (tests/support).
using support::describe;
using support::IsCanonical;
using support::IsErrorValue;
using support::printed;
// The record of radix n holding sign * magnitude: at least int_digits integer digits (leading
// zeros make up the difference; 0 gives a digit-less record when nothing else needs a digit),
// no trailing fraction zeros, m_fp = fp_field, text from the printer. magnitude * n^places
// must be an integer.
TReal layout(int n, int sign, const mpq_class& magnitude, int places, int fp_field, int int_digits);
// The canonical record of sign * magnitude (which must fit max(fp_field, 0) fraction digits).
TReal canonical(int n, int sign, const mpq_class& magnitude, int fp_field);
// The error value: radix 10, one digit 0, precision 0, text "0", m_ef = code.
TReal error(int code);

// Every field of got equals the field of want; the message names each one that differs.
::testing::AssertionResult same_record(const TReal& got, const TReal& want);

// ---- Text form.

// Reading number text in radix n at precision fp: the fraction is cut to fp digits, then the
// exponent (written in radix n) moves the point. For an exponent of 0 or more the integer part
// keeps its leading zeros and gains the exponent's zeros; for a negative one the fraction may
// hold more than fp digits. Trailing fraction zeros go. Rejected texts give error(1).
TReal parse(int n, const std::string& text, int fp);
// TReal("text(radix)"): the precision is the count of characters after the mantissa's first
// "."; with use_fp, it is fp instead, or that count when bbb holds and fp is below it.
TReal parse_suffixed(const std::string& text, bool use_fp = false, int fp = 0, bool bbb = false);
// In place normal form: leading integer zeros go, the fraction is cut to the precision, trailing
// zeros go; sign, radix, precision and error code stay. Digit-less records and records without
// an integer digit stay exactly as they are.
TReal normalization(const TReal& x);

// ---- Digit routines. Operands of different radices: the smaller-radix one is first replaced
// by cardinal(it, larger radix).

// cut(A,P) + cut(B,P), P = min(fp(A), max(A.m_p, B.m_p)); a zero sum has sign +1.
TReal opr_add(const TReal& a, const TReal& b);
// Radix n, f digits all 0 but the top one, p fraction digits, precision fp, fresh text.
TReal tmpsub(int n, int p, int fp, int f);
// cut(A,fp(A)) * cut(B,fp(A)) cut to fp(A); sign -1 when exactly one operand has m_s -1.
TReal opr_mul(const TReal& a, const TReal& b);
// -cut(A, fp(A)) with the sign flipped, also for a zero.
TReal opr_mns(const TReal& a);
// opr_add(A, opr_mns(B)).
TReal opr_sub(const TReal& a, const TReal& b);
// -1, 0 or +1: each operand cut to its own precision, every zero equal to every other, then
// opposite signs decide; only operands of one sign meet the radix conversion.
int compare(const TReal& a, const TReal& b);
// The quotient cut to fp(A); the remainder is written to *mod unless the divisor is zero (cut
// to its own precision, or after the conversion), in which case the result is error(1) and
// *mod is left alone.
TReal opr_div(const TReal& a, const TReal& b, TReal* mod);

// ---- Parts of a number (for numbers whose text is fresh).

TReal getInteger(const TReal& x);     // integer digits as held, with x's sign
TReal getDecimal(const TReal& x);     // fraction part cut to fp(x), with x's sign
TReal getDecimalInt(const TReal& x);  // the digit string as one integer, with x's sign
TReal sgn(const TReal& x);            // +1 or -1 from m_s
TReal abs(const TReal& x);            // |cut(x, fp(x))|, sign +1
TReal EPSILON(int fp, int mfp);       // 10^-max(fp, 1) cut to max(mfp, 0) places, radix 10

// ---- Radix conversion.

// trunc(trunc(|x|, 10, fp), n, fp) with x's sign (also for a zero), precision x.m_fp, m_ef 0.
// A radix outside 2..36 gives error(1).
TReal cardinal(const TReal& x, int n);
// The first stage: |x| cut to fp decimal places, x's sign, radix 10, precision x.m_fp.
TReal xn210(const TReal& x);
// The second stage, from a radix-10 number: its value cut to fp places in radix n.
TReal x102n(const TReal& x, int n);

// ---- Public operators, for canonical operands that no repeating pattern recognises.
//
// Both operands first take the larger precision P; the result is converted to the larger radix
// R by cardinal on every path. + and * combine the working copies with the digit routines
// (which unify their radices themselves); / and % work on the copies converted to radix 10 at
// precision P, and a divisor that is zero there gives error(1), in radix 10, unconverted.
// Unary minus multiplies by the number "-1" of the operand's radix and precision; subtraction
// adds the negation, which went through the whole operator itself. Operands the fraction test
// would recognise take the exact-fraction paths, which these routines do not state: they throw
// std::logic_error on meeting one, and meets_fraction tells beforehand.

// A copy of x whose precision field is fp; digits and text stay as they are.
TReal with_precision(const TReal& x, int fp);
// Whether the fraction test takes x, as a working copy of precision field fp, for an exact
// fraction: at least 2 fraction digits, exactly max(fp, 0) of them, all one nonzero digit.
// x must have fresh text showing every digit it holds (a canonical x with m_fp <= fp does).
bool recognised(const TReal& x, int fp);
// Whether `a op b` ('+', '-', '*', '/', '%'; 'n' for -a, b unused) meets an operand that the
// fraction test recognises anywhere on its way.
bool meets_fraction(char op, const TReal& a, const TReal& b);

TReal op_add(const TReal& a, const TReal& b);  // cardinal(opr_add(x, y), R)
TReal op_neg(const TReal& a);                  // op_mul(a, -1 of a's radix and precision)
TReal op_sub(const TReal& a, const TReal& b);  // op_add(a, op_neg(b))
TReal op_mul(const TReal& a, const TReal& b);  // cardinal(opr_mul(x, y), R)
TReal op_div(const TReal& a, const TReal& b);  // cardinal(quotient of opr_div(x10, y10), R)
TReal op_mod(const TReal& a, const TReal& b);  // cardinal(remainder of opr_div(x10, y10), R)

// ---- Scientific notation, for canonical numbers.

// The exponent of x's most significant nonzero digit; 0 for a zero.
long figure(const TReal& x);
// The mantissa (the first min(fp, significant digits) significant digits, cut, trailing zeros
// dropped but one, a point after the first, "-" for m_s -1; "0" alone at precision 0), "#",
// the exponent written in radix n, "(", n in decimal, ")".
std::string strE(const TReal& x);
// figure(x) as a number of x's radix and precision field.
TReal getFigure(const TReal& x);
// What TReal(strE(x), x.m_fp, false) reads. At precision 0 the mantissa is "0" but the
// exponent stays, so the zero keeps the integer digits the exponent gives it.
TReal getValid(const TReal& x);
// x's value cut toward zero to fp significant figures (0 at precision 0), the value getValid
// must hold.
mpq_class significant(const TReal& x);

// ---- Random operands.

// Cases per routine: 10,000, or TALVEX_ORACLE_CASES from the environment for longer runs.
int case_count();

// Random records for the differential tests. Records built field by field get their text from
// the reference printer, so they are fresh-text numbers unless a test says otherwise.
class Gen {
public:
    explicit Gen(uint64_t seed) : rng_(seed) {}

    int between(int lo, int hi);  // uniform in lo..hi
    bool chance(int percent);
    int radix();      // 2..36, with 2, 10, 16 and 36 more often than the rest
    int precision();  // mostly 0..40, now and then negative
    int length();     // 1..300 digits: mostly short, some several hundred
    // Digits of radix n with runs of 0 and n - 1 mixed into uniform ones.
    std::vector<int32_t> digits(int count, int n);
    char digit_char(int v);  // upper or lower case at random

    TRealPtr canonical(int n);
    TRealPtr canonical(int n, int fp, int length);
    TRealPtr zero(int n, int sign);
    TRealPtr digitless(int n);  // TReal(n): no digits, precision 3
    TRealPtr error_value();
    TRealPtr leading_zeros(int n);    // integer part padded with zeros, as "007" parses
    TRealPtr excess_fraction(int n);  // more fraction digits than fp, as "1.2345#-2" parses
    TRealPtr trailing_zeros(int n);   // fraction zeros left at the end by hand
    TRealPtr parsed(int n);           // through the library's text constructor
    // Any of the above, canonical most often; error values only in radix 10.
    TRealPtr operand(int n);
    // An operand whose text shows every digit it holds: none with more fraction digits than
    // its precision.
    TRealPtr full_text_operand(int n);
    // An operand whose value lies near or at x's: the same value written another way, or one
    // unit of its last digit away.
    TRealPtr neighbour(const TReal& x);
    // Number text: sign, digits with leading zeros, ".", fraction, "#" exponent.
    std::string number_text(int n, int fp);

private:
    std::mt19937_64 rng_;
};

// Runs `cases` random cases of one routine; body(g) returns the outcome of one case, and the
// operands come from the run's seed salted with the routine's name. Stops after a few
// failures, each reported with the seed that repeats the run.
inline constexpr int kMaxReports = 5;

template <class Body>
void run_cases(const char* what, Body&& body, int cases = case_count()) {
    const uint64_t seed = support::base_seed();
    Gen g(support::seed_for(what));
    int failures = 0;
    for (int i = 0; i < cases && failures < kMaxReports; ++i) {
        ::testing::AssertionResult r = body(g);
        if (!r) {
            ++failures;
            ADD_FAILURE() << what << ": case " << i << " of seed " << seed << " (TALVEX_SEED=" << seed << " repeats this run)\n" << r.message();
        }
    }
}

// Checks that a routine left its argument unchanged: before is a copy taken before the call.
::testing::AssertionResult unchanged(const TReal& before, const TReal& after);

// Two operands for a routine of two: in one radix, B is often A itself (the same handle), a
// number of nearly or exactly A's value, or A's negation; in two radices (mixed), B is often
// A's value converted. Any operand kind may turn up on either side.
std::pair<TRealPtr, TRealPtr> operands(Gen& g, bool mixed);

// One case of a routine of two operands: its result against the reference, a fresh object,
// and both operands unchanged.
template <class Lib, class Ref>
::testing::AssertionResult check_binary(const TRealPtr& a, const TRealPtr& b, Lib&& lib, Ref&& ref) {
    const TReal a0(*a);
    const TReal b0(*b);
    const TReal want = ref(a0, b0);
    const TRealPtr got = lib(a, b);
    ::testing::AssertionResult r = same_record(*got, want);
    if (r) r = unchanged(a0, *a);
    if (r && a.get() != b.get()) r = unchanged(b0, *b);
    if (r && (got.get() == a.get() || got.get() == b.get())) r = ::testing::AssertionFailure() << "returned an argument";
    if (!r) r << "\n  A = " << describe(a0) << "\n  B = " << describe(b0) << (a.get() == b.get() ? " (the same handle)" : "");
    return r;
}

}  // namespace talvex::oracle
