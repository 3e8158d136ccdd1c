// Talvex: arbitrary-precision signed numbers in any radix from 2 to 36.
//
// A TReal stores its digits, least significant first, together with a sign, a radix, the
// place of the point and a precision: the most fraction digits any result derived from it may
// keep. Its text form is kept up to date beside the digits. Results lose their excess fraction
// digits by truncation toward zero; nothing rounds.
//
// Contents: each section of the class below, and the folder and files that define it.
//   Construction, assignment, err ........ number/record.cpp
//   Text form ............................ number/text.cpp
//   Comparison ........................... number/compare.cpp
//   Parts of a number .................... number/parts.cpp
//   Radix conversion ..................... number/radix.cpp
//   Scientific notation .................. number/scientific.cpp
//   Public arithmetic .................... operators/arithmetic.cpp
//   Exact fractions, gcd and lcm ......... operators/fraction.cpp
//   General power ........................ operators/
//   Factorials, exponential and logarithm,
//   constants, trigonometric, hyperbolic,
//   real-argument factorials, Bernoulli .. functions/
//   Primality tests and factor search .... theory/
//   Private: parser and printer .......... number/text.cpp
//   Private: digit routines .............. number/add.cpp, multiply.cpp, divide.cpp
//   Private: conversion stages, digits ... number/radix.cpp
//   Private: integer power, n-th root .... operators/power.cpp
//   Free operators on handles ............ operators/arithmetic.cpp, number/compare.cpp,
//                                          number/record.cpp (<<)
//
// Conventions that hold for every function below unless its comment says otherwise:
//  - Numbers travel as shared handles (TRealPtr). Every function that returns a number returns
//    a freshly made object, never one of its arguments, and leaves its arguments unchanged.
//  - Failures travel in the value: a failed operation returns the error value made by err(),
//    a radix-10 zero with precision 0 whose m_ef holds the code (kErrInvalid, kErrNoRealResult).
//    Nothing in the library throws or looks at the m_ef of an argument: an error value handed
//    to another operation is read as a plain zero, and its code does not travel on.
//  - A negative precision m_fp, given to a constructor or set by hand, behaves as precision 0
//    everywhere it is read; the field itself keeps the value it was given.
//  - A number without digits (the default record) counts as zero.
//  - A record whose fields were edited into an impossible state (m_f not the digit count, a
//    negative m_p, a digit outside 0..radix-1, digits in a radix above 36) gives err(kErrInvalid)
//    from every operation; comparisons take it as a zero of sign +1. A stale m_str after edits
//    is the caller's to renew with normalization().
//  - A result that would need more than kMaxDigits digits is refused with err(kErrInvalid).
//  - An empty handle is bad input: a function returning a number gives err(kErrInvalid), a
//    predicate false, a text form the empty string, and nothing is written to an out-parameter
//    (nor to the number a procedure would change). A constructor from an empty handle makes the
//    error value. setxorcnst alone gives an empty handle a meaning (the default setting).
//  - The free operators on handles live in namespace talvex. `^` (power, added with the power
//    operator) binds more loosely than `+` and `==` in C++: write (a ^ b) + c.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace talvex {

class TReal;
namespace detail {
struct Access;  // the library's own way to the private routines below
}
using TRealPtr = std::shared_ptr<TReal>;

/// A signed number in a radix from 2 to 36 with its precision and text form (see the head of this file).
class TReal {
public:
    // Error codes carried in m_ef.
    static constexpr int32_t kErrInvalid = 1;         ///< invalid argument, zero divisor, bad text
    static constexpr int32_t kErrNoRealResult = 256;  ///< a power with no real result

    /// The largest digit count a text may ask for (its digits plus the zeros its exponent adds),
    /// and the most digits a result may hold. A text beyond it gives err(kErrInvalid) before
    /// anything is allocated for those digits, and so does a sum, product or conversion whose
    /// operands' digit counts show that its result would exceed it.
    static constexpr int64_t kMaxDigits = 100'000'000;

    // ---- The record. All fields are public; a caller who edits them must call normalization()
    // to bring the text form back in line with the digits.
    int32_t m_n = 0;            ///< radix, 2..36 for a usable number
    int32_t m_f = 0;            ///< number of digits held; equals m_nf.size()
    int32_t m_s = 1;            ///< sign, +1 or -1 (a zero may carry -1 and prints "-0")
    int32_t m_p = 0;            ///< fraction digits: the point lies between digit m_p-1 and m_p
    int32_t m_fp = 3;           ///< precision: the most fraction digits that results keep
    int32_t m_ef = 0;           ///< error code, 0 when the number is valid
    std::string m_str = "0";    ///< the text form as the printer writes it
    std::vector<int32_t> m_nf;  ///< digits, least significant first

    ///@{
    /// Class-wide settings of the power operator: count and tolerance of its series (empty:
    /// defaults) and its working precision (0: the larger precision of the operands).
    inline static TRealPtr m_xor_nn;
    inline static TRealPtr m_xor_ee;
    inline static int32_t m_xor_fp = 0;
    ///@}

    // ---- Construction and assignment.

    /// Radix 0, no digits, text "0", precision 3.
    TReal() = default;
    /// The defaults with radix n (no digits, value zero).
    explicit TReal(int32_t n);
    /// Reads str (number text: sign, digits, ".", "#" exponent written in radix n) in radix n
    /// with precision fp. A rejected text, a radix above 36, an exponent outside 32 bits or more
    /// than kMaxDigits digits give err(kErrInvalid).
    TReal(int32_t n, const std::string& str, int32_t fp);
    /// Reads "number-text(radix)", e.g. "-1A.F(16)"; the precision is the count of characters
    /// after the first "." of the mantissa (the text before any "#"). A missing or unreadable
    /// radix, or any rejected text, gives err(kErrInvalid).
    explicit TReal(const std::string& str);
    /// As TReal(str) with precision fp; when bbb is true and fp is below the written count of
    /// fraction characters, that count is used instead.
    TReal(const std::string& str, int32_t fp, bool bbb);
    ///@{
    /// Deep copies: the digits and the text are copied, not shared.
    TReal(const TReal& obj) = default;
    explicit TReal(const TRealPtr& obj);
    ///@}
    ///@{
    /// Moves: obj is left a zero without digits and of sign +1, text "0", m_ef 0 (its radix and
    /// precision stay), a record every routine reads as zero.
    TReal(TReal&& obj) noexcept;
    TReal& operator=(TReal&& obj) noexcept;
    ///@}
    ///@{
    /// Deep copy of every field of obj (self-assignment leaves the number unchanged).
    TReal& operator=(const TReal& obj);
    ~TReal() = default;
    ///@}

    ///@{
    /// Copies every field of obj into *me and returns a further deep copy of obj. The second
    /// form writes that copy into the caller's slot `result` instead of returning it.
    static TRealPtr op_Assign(const TRealPtr& me, const TRealPtr& obj);
    static void op_Assign(const TRealPtr& me, const TRealPtr& obj, TRealPtr& result);
    static TRealPtr opr_eql(const TRealPtr& me, const TRealPtr& obj);
    static void opr_eql(const TRealPtr& me, const TRealPtr& obj, TRealPtr& result);
    ///@}

    /// The error value for code i: radix 10, one digit 0, precision 0, text "0", m_ef = i.
    [[nodiscard]] static TRealPtr err(int32_t i);

    // ---- Text form.

    ///@{
    /// Brings me into canonical form in place: leading integer zeros go, the fraction is cut
    /// toward zero to m_fp digits and trailing fraction zeros go; the text is rewritten. The
    /// sign (also of a zero), radix, precision and error code stay. A number without digits, or
    /// without an integer digit, is left as it is.
    static void normalization(const TRealPtr& me);
    static void normalization(TReal& me);
    ///@}
    /// m_str followed by "(", the radix in decimal and ")": "-1A.F(16)". Changes nothing.
    static std::string str(const TRealPtr& me);

    ///@{
    /// Comparison, by value, whatever the radices and precisions. Each operand counts as
    /// cut toward zero to its own precision; every zero equals every other zero. Operands of
    /// different radices compare as the smaller-radix one converted to the larger by cardinal().
    static bool op_Equality(const TRealPtr& me, const TRealPtr& obj);
    static bool op_Inequality(const TRealPtr& me, const TRealPtr& obj);
    static bool op_LessThan(const TRealPtr& me, const TRealPtr& obj);
    static bool op_LessThanOrEqual(const TRealPtr& me, const TRealPtr& obj);
    static bool op_GreaterThan(const TRealPtr& me, const TRealPtr& obj);
    static bool op_GreaterThanOrEqual(const TRealPtr& me, const TRealPtr& obj);
    ///@}

    // ---- Parts of a number. Results have the radix and precision of me unless said.

    /// The integer part, cut toward zero, with me's sign (-0.5 gives "-0"). Read from m_str.
    [[nodiscard]] static TRealPtr getInteger(const TRealPtr& me);
    /// The fraction part with me's sign (-12 gives "-0"). Read from m_str.
    [[nodiscard]] static TRealPtr getDecimal(const TRealPtr& me);
    /// All digits of me read as one integer, with its sign: 12.34 gives 1234, 0.05 gives 5.
    [[nodiscard]] static TRealPtr getDecimalInt(const TRealPtr& me);
    /// +1 or -1 from m_s (a zero of sign +1 gives 1), in me's radix and precision.
    [[nodiscard]] static TRealPtr sgn(const TRealPtr& me);
    /// The magnitude, normalised, sign +1 (also for "-0").
    [[nodiscard]] static TRealPtr abs(const TRealPtr& me);
    /// The radix-10 number 10^-max(fp, 1) at precision mfp (0 when mfp is below fp).
    [[nodiscard]] static TRealPtr EPSILON(int32_t fp, int32_t mfp);

    // ---- Radix conversion.

    /// The value of me in radix n (2..36), through radix 10: me's value is cut toward zero to
    /// me.m_fp decimal places, then to me.m_fp places in radix n. Precision me.m_fp, sign of me
    /// (also when the magnitude cuts to zero), m_ef 0, canonical form, fresh text. A target radix
    /// outside 2..36 gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr cardinal(const TRealPtr& me, int32_t n);

    // ---- Scientific notation, in the number's own radix.

    /// "mantissa#exponent(radix)": the first significant digit, "." and at most m_fp - 1 more
    /// significant digits (cut, trailing zeros dropped), the exponent written in the number's
    /// radix, the radix in decimal: 12345.678 at precision 3 gives "1.23#4(10)", -0.5 gives
    /// "-5#-1(10)", zero "0#0(10)". Precision 0 keeps no figure ("0#0(10)"). The form is one of
    /// the value: leading zeros of a parsed number are no figures ("007" gives "7#0(10)"), and a
    /// number without digits is a zero ("-" gives "-0#0").
    static std::string strE(const TRealPtr& me);
    /// The exponent of the most significant nonzero digit (0.001234 gives -3; a zero, also one
    /// without digits, gives 0), as a number of me's radix and precision.
    [[nodiscard]] static TRealPtr getFigure(const TRealPtr& me);
    /// me cut toward zero to m_fp significant figures: TReal(strE(me), m_fp, false).
    [[nodiscard]] static TRealPtr getValid(const TRealPtr& me);

    // ---- Public arithmetic. Both operands first take the larger of their two precisions; the
    // result has that precision and the larger of the two radices, and always passes through a
    // final conversion to that radix (through radix 10, so a radix-3 result is a radix-10 value
    // at that precision written in radix 3). An operand whose fraction digits fill its whole
    // precision with one repeated nonzero digit (0.333 at precision 3) is taken as the exact
    // fraction it repeats (1/3), so 0.333 * 3 gives 1. Results are cut toward zero.

    /// me + obj.
    [[nodiscard]] static TRealPtr op_Addition(const TRealPtr& me, const TRealPtr& obj);
    /// me + (-obj).
    [[nodiscard]] static TRealPtr op_Subtraction(const TRealPtr& me, const TRealPtr& obj);
    /// me * -1 (the sign flips, also for a zero).
    [[nodiscard]] static TRealPtr op_UnaryNegation(const TRealPtr& me);
    /// me * obj.
    [[nodiscard]] static TRealPtr op_Multiply(const TRealPtr& me, const TRealPtr& obj);
    /// me / obj, both taken in radix 10 first. A divisor that is zero there (also one that the
    /// conversion cuts to zero, such as 0.1 in radix 16 at one place) gives err(kErrInvalid), in
    /// radix 10, before any other work.
    [[nodiscard]] static TRealPtr op_Division(const TRealPtr& me, const TRealPtr& obj);
    /// The remainder of the quotient cut toward zero: it has the dividend's sign or is zero
    /// (7 % -3 gives 1, -7.5 % 2 gives -1.5). A zero divisor gives err(kErrInvalid). Only the
    /// remainder is formed, so it is given however many digits the quotient would have.
    [[nodiscard]] static TRealPtr op_Modulus(const TRealPtr& me, const TRealPtr& obj);

    // ---- Exact fractions, gcd and lcm.

    /// True when a's fraction digits fill its whole precision (at least 2 of them) with one
    /// repeated nonzero digit d: *b and *c are then assigned numerator and denominator of the
    /// fraction it repeats, reduced by gcd2 (0.333 gives 1 and 3, -2.333 gives -7 and 3; the
    /// division by a gcd2 candidate is not checked, so 0.222 gives 1 and 4.5). Otherwise false;
    /// with f true a terminating number is then written as numerator over a power of the radix,
    /// reduced when gcd2 divides both (0.25 gives 1 and 4, 5 gives 5 and 1), and with f false *b
    /// and *c are left as they were. Radix and precision of a for both parts. A step of the
    /// reduction that is refused leaves its error value in both *b and *c.
    static bool fractional(const TRealPtr& a, const TRealPtr& b, const TRealPtr& c, bool f);
    /// The greatest common divisor of |a| and |b|, in units of the last place for numbers with
    /// fraction digits (0.5 and 0.3 at one place give 0.1). A zero argument gives 1. Radix the
    /// larger of the two, precision of a.
    [[nodiscard]] static TRealPtr gcd(const TRealPtr& a, const TRealPtr& b);
    /// The subtraction chain of gcd, stopped as soon as a running value drops below the square
    /// root of b, which is then returned and need not divide (gcd2(7, 9) is 2). A zero argument
    /// gives 1. Radix the larger, precision that of the value returned.
    [[nodiscard]] static TRealPtr gcd2(const TRealPtr& a, const TRealPtr& b);
    /// The least common multiple of |a| and |b| (lcm(-4, 6) is 12); a zero argument gives 0.
    /// Radix the larger, precision of a.
    [[nodiscard]] static TRealPtr lcm(const TRealPtr& a, const TRealPtr& b);

    // ---- General power (operators/).
    //
    // The settings m_xor_nn, m_xor_ee and m_xor_fp give every ^ the count and tolerance of
    // its series (empty: 20 and 10^-P) and its working precision P (0: the larger precision of
    // the operands). setxorcnst writes the three under one lock and every ^ reads them under
    // it, so a thread that changes them while another raises powers makes that power use
    // either the old or the new settings, never a mix. The handles are stored, not copied: a
    // number changed in place later changes what ^ uses, and such a change is the caller's to
    // order with the powers in flight. Writing the fields directly bypasses the lock.

    /// me ^ obj (power, not exclusive or). Both operands are taken in radix 10 at precision P;
    /// the result has the larger radix and precision P. An integer exponent is exact up to the
    /// cut of each product to P places (a negative one takes the reciprocal); a fractional one
    /// is e^(frac(obj) ln me) * me^int(obj) by calcLog and calcExp with the settings, cut to P
    /// significant figures (10 ^ 2.5 at P = 2 gives 310). A zero base gives 0 (0 ^ 0 too); a
    /// negative base with a fractional exponent gives err(kErrNoRealResult); a reciprocal of a
    /// power cut to zero (0.001 ^ -5 at 3 places), a power beyond kMaxDigits digits and a
    /// fractional exponent under a tolerance setting of zero or below give err(kErrInvalid).
    [[nodiscard]] static TRealPtr op_ExclusiveOr(const TRealPtr& me, const TRealPtr& obj);
    /// The power with the series' count n, tolerance eps and result places fp given: operands
    /// in radix 10 at the larger precision Q, result in the larger radix. The integer road has
    /// precision Q; the fractional road that of its series (fp, or Q when larger) and is cut to
    /// that many significant figures. Errors as for ^, returned in radix 10.
    [[nodiscard]] static TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// The rational power: obj written as a fraction b / c (fractional with f true), then the
    /// c-th root of me ^ b by nthroot (27 and 0.333 give 3, 8 and 0.25 at two places give 1.68).
    /// A repeating digit whose reduced fraction is not made of integers is taken unreduced over
    /// 9 (0.222 is 2/9). Radix the larger, precision the larger; me <= 0 or obj < 0 gives
    /// err(kErrInvalid). The root's iteration starts at me ^ b and, far above the root, falls
    /// by at most a factor c / (c - 1) a step, so it needs some c ln(me ^ b / root) steps on
    /// all the digits of its value. A root whose steps surely handle more than 2e9 digits (the
    /// integer digits of the value and the places of the step's division at each step, 200 for
    /// each step itself, and where the quotient is no longer cut to zero the digits of the
    /// power and the quotient's places; some seconds to half a minute of work) is refused
    /// with err(kErrInvalid) before it starts: 10 ^ 1.987, the 1000th root of 10^1987, is
    /// refused; 4 ^ 213.45, the 20th root of 4^4269, is formed up to some 12,000 places (37 s
    /// there) and refused from some 12,200.
    [[nodiscard]] static TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj);
    /// Sets the three power settings (empty handles and 0 restore the defaults). A working
    /// precision of 0 or below means the operands' own.
    static void setxorcnst(const TRealPtr& nn, const TRealPtr& ee, int32_t fp);
    ///@{
    /// EPSILON(fp, mfp) ^ 0.5 and ^ 0.25 (the exponent at precision mfp), under the settings.
    [[nodiscard]] static TRealPtr SQRT_EPSILON(int32_t fp, int32_t mfp);
    [[nodiscard]] static TRealPtr SQRT_SQRT_EPSILON(int32_t fp, int32_t mfp);
    ///@}

    // ---- Factorial and binomial coefficient (functions/). Exact integers.

    /// The factorial of the integer part of x, in x's radix with x's precision: A(16) gives
    /// 375F00(16), 4.7 gives 24, -0.5 (integer part -0) gives 1. An integer part of -1 or below,
    /// or one whose factorial would exceed kMaxDigits digits, gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr factorial(const TRealPtr& x);
    /// n! / ((n - k)! k!) of the integer parts of n, n - k and k (Binomial(5.5, 2) is 10), the
    /// quotient cut to the larger precision of n and k, in n's radix. n - k is formed by the
    /// operators, so a repeating fraction counts as the fraction it stands for and the quotient
    /// need not be an integer (13.9999 and 4 give 71.5). Integer parts with k < 0 or k > n give
    /// 0; n below 0, an n - k whose integer part is -1 or below and a factorial beyond kMaxDigits
    /// digits give err(kErrInvalid).
    [[nodiscard]] static TRealPtr Binomial(const TRealPtr& n, const TRealPtr& k);

    // ---- Exponential and logarithm (functions/).
    //
    // The series work in radix 10 at w = fp + 6 places (or at x's own finer precision), then
    // drop the six guard places, normalise and convert to x's radix: the result has fp places
    // of x's radix and is a radix-10 value cut to fp places written in that radix. n is not
    // read (pass 20). eps is the stopping tolerance: the relative change of the partial sum for
    // the exponentials, the last term for the logarithms. A tolerance of 10^-(fp+6) gives
    // results within a few units of the last place; a looser one stops early and its error
    // shows in the last digits (calcLog(1.2) with eps 0.001 at fp 3 gives 0.185, not 0.182).
    // A tolerance of zero or below gives err(kErrInvalid) from the forms that read it; so do
    // fp above kMaxDigits - 6 and an argument no routine can read.

    /// e^x: e^int(x) by an integer power of e, e^frac(x) by its series. x = 0 gives 1 in radix
    /// 10 at precision fp + 6. A series of e or of frac(x) whose work surely passes half a
    /// minute gives err(kErrInvalid) before its first term: its terms times the digits each must
    /// carry beyond 2.2 * 10^10 (at eps = 10^-(fp+6), fp above about 300,000).
    [[nodiscard]] static TRealPtr calcExp(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// e^x by the series on the whole argument (slow for large |x|). x = 0 as calcExp. An |x|
    /// above 230,258,533, where a term of the sum has more than kMaxDigits digits, gives
    /// err(kErrInvalid) before the first term; so does a sum whose work surely passes half a
    /// minute, by the bound of calcExp: it takes at least |x| / (1 + eps) terms on sums of about
    /// 0.3 |x| integer digits (|x| above about 270,000 at few places).
    [[nodiscard]] static TRealPtr calcExp2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// e^x by the sum of x^k / k!, each power cut to x's precision, until a term is below
    /// 10^-(fp+6); eps is not read. The powers are formed by squaring, every square cut to x's
    /// precision, so an argument of few places loses digits as the powers grow, and a negative
    /// one can come out below zero (-4.5 at one place, fp 5, gives -0.04529): give x at least
    /// fp + 6 places. |x| above 230,258,533 gives err(kErrInvalid) as for calcExp2, and so does
    /// a sum whose kept powers surely pass some 2.5 GB: the K terms it takes at least (K is
    /// e|x| and more, until |x|^K / K! < 10^-(fp+6)) times the larger of fp + 6 and x's
    /// precision, plus K^2 log10|x| / 2, beyond 5 * 10^8 digits (|x| above about 6,000 at few
    /// places).
    [[nodiscard]] static TRealPtr calcExp3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// e, radix 10, fp places: the stored 50 places cut for fp <= 44, the series (to eps) above.
    [[nodiscard]] static TRealPtr calcE(const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// ln x, x reduced by powers of e into (1/e, e) first. x = 1 gives 0 in radix 10 at
    /// precision fp + 6; x <= 0, and an x so small that its power of e cuts to zero at the
    /// working precision, give err(kErrInvalid). The reduced r from 1.875 on is taken as
    /// -ln(1/r), so the series never crawls for r just below 2 (as ln 0.5 would).
    [[nodiscard]] static TRealPtr calcLog(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// ln x by the series of ln(1 + u) without reduction (slow far from 1). x = 1 and x <= 0
    /// as calcLog.
    [[nodiscard]] static TRealPtr calcLog2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// ln x by 2 (z + z^3/3 + ...), z = (x - 1) / (x + 1), until a term is below 10^-(fp+6);
    /// eps is not read. x <= 0 gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr calcLog3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// ln x / ln y by calcLog: radix and precision the larger of the two logarithms'. Either
    /// logarithm an error (x <= 0, y <= 0) or y = 1 gives err(kErrInvalid). The quotient of two
    /// cut logarithms: calcLogBase(8, 2) is 3 within a few units of the last place.
    [[nodiscard]] static TRealPtr calcLogBase(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp);

    // ---- Constants pi, e and Euler's gamma (functions/).
    //
    // All in radix 10 unless said. Beside the work bounds of calcPI, calcPI2 and calcEuler they
    // report no error of their own; a power or logarithm inside that fails (a tolerance setting
    // of zero or below) gives err(kErrInvalid).

    ///@{
    /// pi, e and gamma from stored 50-place texts read at precision fp: cut (not rounded) below
    /// 50 places (PI50(5) is 3.14159), the stored 50 places at precision fp from 50 on. The 50th
    /// stored place of pi is 0 and is dropped. PI50 is the cheap pi for the trigonometric
    /// functions up to 50 places.
    [[nodiscard]] static TRealPtr PI50(int32_t fp);
    [[nodiscard]] static TRealPtr E50(int32_t fp);
    [[nodiscard]] static TRealPtr Euler50(int32_t fp);
    ///@}
    /// pi to fp places by an arithmetic-geometric mean iteration at fp + 6 places: pi cut toward
    /// zero (one pass of the mean for fp up to 29, two up to 72, three beyond). Every square root
    /// in it is a power ^ 0.5, that is a logarithm and an exponential through their series, and
    /// the stopping bound (10^-(fp+6))^0.25 alone reduces by e about 2.3 fp times: about 1 ms at
    /// fp = 50 and about a tenth of a second at fp = 1000 on one server core, hundreds and
    /// thousands of times MPFR's pi; some 6 s at 5,000 places and 35 s at 10,000, growing with
    /// about the 2.5th power of fp. Above 10,000 places it gives err(kErrInvalid) at once. Use
    /// PI50 up to 50 places. Follows the power operator's settings (setxorcnst).
    [[nodiscard]] static TRealPtr calcPI(int32_t fp);
    /// pi from the Gaussian sum (sum of 10^-(k/100)^2 for k = -x .. x)^2 * ln 10 / 10^4, at fp + 6
    /// places, in the radix of x, cut to fp places of that radix. The terms left out are of the
    /// order of 10^-(x/100)^2: x = 100 sqrt D gives about D places (300 about 9, 500 about 25),
    /// at the cost of 2x + 1 powers of 10, the largest of (x/100)^2 digits. n and eps go to the
    /// logarithm of 10. x < 0 gives 0. A sum whose powers would take more than half a minute
    /// gives err(kErrInvalid) at once: its power digits 2x^3 / (3 * 10^4) at 30 ns apiece, and
    /// 2x + 1 powers at 0.1 ms + 5 ms * (fp / 1000)^2.8 (x above about 23,000 at few places,
    /// about 2,900 at 1,000 places, 120 at 3,000; fp above about 22,000 for any x >= 0).
    [[nodiscard]] static TRealPtr calcPI2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
    /// gamma as the sum of 1/k - ln(1 + 1/k) at precision fp (no guard places), stopped at the
    /// first term below eps; n and eps also go to each logarithm. Accurate only to about the
    /// square root of eps/2 (the part of the series left out is about 1/(2k)), and each
    /// logarithm is raised by about e * eps: eps = 10^-6 stops near k = 366 with 0.57467, some
    /// 2 * 10^-3 below gamma. Euler50 is the accurate source. eps <= 0 gives err(kErrInvalid),
    /// and so does a sum that surely takes more than 10^6 terms (each a logarithm, some 20 us):
    /// no term falls below eps while 1 / (2k^2) >= 4 eps + 4 * 10^-fp (eps below about 10^-13
    /// at 14 places or more).
    [[nodiscard]] static TRealPtr calcEuler(const TRealPtr& n, const TRealPtr& eps, int32_t fp);

    // ---- Trigonometric functions and their inverses (functions/).
    //
    // Angles in radians. x, n, eps and pi are taken in radix 10; the result is converted to the
    // radix of x. No guard places: every constant is built at precision fp, and the result
    // carries the largest of fp and the precisions of x and pi (pi = PI50(50) gives 50 places
    // whatever fp is). The powers of the series are cut to the precision of their base, so give
    // x at least fp places: arcsin of 0.3 written with one place is 0.3, its first term.
    //  - n is the last index of the series: sine, arcsine and arctangent sum the terms
    //    j = 0..n, the cosine j = 0..n-1 (n = 0 gives the sine X, the cosine 0).
    //  - eps stops a series at the first term below it in magnitude; zero or below runs to n.
    //  - pi is the caller's pi, used to reduce the angle and for pi/2 and pi/4; it must be
    //    positive (err(kErrInvalid) otherwise).
    // Sensible choices: eps = 10^-fp, n large enough for the series to reach it (10 fp is
    // plenty; sine and cosine of a reduced angle need about fp / 2), pi from PI50(fp) or
    // calcPI(fp). Each term is cut once, so the last place is off by up to a few units per term.
    // Every failure inside (a division by zero at a pole, an argument out of an inner inverse's
    // range, a root of 2 that the power operator refuses) gives err(kErrInvalid), in radix 10.

    /// sin x, the angle reduced into [-pi/2, pi/2] by x % 2pi and one reflection.
    [[nodiscard]] static TRealPtr calcSin(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// cos x, the angle reduced into [0, pi].
    [[nodiscard]] static TRealPtr calcCos(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// tan x as sine over cosine of the angle reduced into [0, pi/2]; err at a zero cosine.
    [[nodiscard]] static TRealPtr calcTan(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@{
    /// 1 / calcSin, 1 / calcCos and 1 / calcTan; err where the divisor is zero.
    [[nodiscard]] static TRealPtr calcCsc(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcSec(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcCot(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@}
    /// arcsin x in [-pi/2, pi/2]; |x| > 1 gives err. |x| = 1 gives +-pi/2 in radix 10 whatever
    /// the radix of x. Above 1/sqrt 2 it is pi/2 - arcsin sqrt(1 - x^2), whose series is summed
    /// directly.
    [[nodiscard]] static TRealPtr calcAsin(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// arccos x = pi/2 - arcsin x; |x| > 1 gives err.
    [[nodiscard]] static TRealPtr calcAcos(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// arctan x in (-pi/2, pi/2): above sqrt 2 + 1 as pi/2 - arctan(1/x), between sqrt 2 - 1 and
    /// sqrt 2 + 1 as pi/4 + arctan((x - 1)/(x + 1)); a nested call never reduces again by the
    /// rule that called it, so every call ends, also where the root of 2 is cut to 1 or 1.4.
    [[nodiscard]] static TRealPtr calcAtan(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@{
    /// arcsin(1/x), arccos(1/x) (err for |x| < 1, also for x = 0) and arctan(1/x) (pi/2 for
    /// x = 0, as pi / 2 in the radix of x).
    [[nodiscard]] static TRealPtr calcAcsc(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcAsec(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcAcot(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@}
    /// The angle of the point (x, y) in (-pi, pi]: arctan(y / x), moved by pi for x < 0, in the
    /// radix of x. On the vertical axis x = 0: pi/2 for y > 0, -pi/2 for y < 0, 0 (precision
    /// the largest of fp and the arguments') for y = 0. An x that is not zero but cuts to zero
    /// in radix 10 at its precision gives err.
    [[nodiscard]] static TRealPtr calcAtan2(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp,
                                            const TRealPtr& pi);

    // ---- Hyperbolic functions and their inverses (functions/).
    //
    // On calcExp and calcLog with n, eps and fp passed on (so eps must be positive, and the
    // results have fp places, within a few units of the last); x, n, eps and pi are taken in
    // radix 10 and pi is not otherwise read. Results in the radix of x; every failure inside
    // (x out of range, a pole, a refused tolerance) gives err(kErrInvalid). Sensible choices:
    // n = 20, eps = 10^-(fp+6).

    ///@{
    /// (e^x - e^-x) / 2, (e^x + e^-x) / 2 and (1 - e^-2x) / (1 + e^-2x).
    [[nodiscard]] static TRealPtr calcSinh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcCosh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcTanh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@}
    ///@{
    /// The reciprocals; err at x = 0 for csch and coth.
    [[nodiscard]] static TRealPtr calcCsch(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcSech(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcCoth(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@}
    /// ln(x + sqrt(x^2 + 1)), for x < 0 as -ln(sqrt(x^2 + 1) - x).
    [[nodiscard]] static TRealPtr calcAsinh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// ln(x + sqrt(x^2 - 1)); x < 1 gives err.
    [[nodiscard]] static TRealPtr calcAcosh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    /// ln((1 + x) / (1 - x)) / 2; |x| >= 1 gives err.
    [[nodiscard]] static TRealPtr calcAtanh(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@{
    /// asinh(1/x), acosh(1/x) and atanh(1/x): err at x = 0, for acsch as for the others, for
    /// asech outside 0 < x <= 1 and for acoth with |x| <= 1.
    [[nodiscard]] static TRealPtr calcAcsch(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcAsech(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    [[nodiscard]] static TRealPtr calcAcoth(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);
    ///@}

    // ---- Factorials of real arguments and Bernoulli numbers (functions/gamma.cpp,
    // functions/bernoulli.cpp).
    //
    // x! = Gamma(x + 1) for real x. The shared arguments: n is handed to the logarithm and the
    // exponential (they do not read it; 20 will do), eps is the tolerance of Stirling's series
    // and of the logarithm and exponential inside it, fp is the precision of every constant
    // built and so of the result (no guard digits are added: the last digit or two are those
    // of the cut steps), pi and ne are the values of pi and e to use (PI50(fp) and E50(fp)).
    // All arguments are read in radix 10. Both approximations first move the argument up:
    // Gamma(x + 1) = Gamma(z) / ((x + 1)(x + 2)...) with z = x + 1 + k >= 5, so their cost and
    // the loss of the cut quotients grow with how far x lies below 4. A negative integer x is
    // a pole (the shift meets z = 0) and gives err(kErrInvalid); so does any error met inside
    // (a tolerance the logarithm or the power operator refuses, e = 0, pi <= 0), and an
    // unreadable argument.

    /// x! in radix 10: exact when x has no fraction digits (the one-argument factorial, with
    /// x's precision; a negative integer gives err(kErrInvalid)), otherwise calcStirling.
    [[nodiscard]] static TRealPtr factorial(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi,
                                            const TRealPtr& ne);
    /// x! in radix 10: exact for an integer x as factorial above, otherwise calcStirling2.
    [[nodiscard]] static TRealPtr factorial2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi,
                                             const TRealPtr& ne);
    /// Gamma(x + 1) by the closed approximation sqrt(2 pi / z) * ((z + 1 / (12 z - 1 / (10 z))) / e)^z
    /// after the shift, in the radix of x. Its relative error is about 2e-7 at z = 5, 1.3e-7 at
    /// z = 5.5 and 5e-9 at z = 10.5, falling as z grows; for fp below about 10 the cut
    /// constants and powers (^ keeps fp significant figures) cost more than that. Sensible for
    /// any x that is not a negative integer, with fp of 10 or more; n and eps are not read, but
    /// the power operator's settings are (setxorcnst).
    [[nodiscard]] static TRealPtr calcStirling(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi,
                                               const TRealPtr& ne);
    /// Gamma(x + 1) by Stirling's series for ln Gamma(z) after the shift, exponentiated, in the
    /// radix of x; ne is not read. The series is summed until a term is below eps, or until a
    /// term is no smaller than the one before it: the series is asymptotic, and its least term
    /// (about 3e-15 at z = 5, 6e-18 at z = 6, 5e-29 at z = 10, 2e-56 at z = 20) bounds what it
    /// can give, so a smaller eps buys nothing there. The relative error stays below twice that
    /// least term plus 5 (z + 1) eps (the logarithm of z is good to a few eps, and its error
    /// returns multiplied by z - 1/2), plus 10^-fp over the magnitude of the result. Sensible:
    /// eps = 10^-fp with fp from 15 up, and x not a negative integer. A tolerance of zero or
    /// below gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr calcStirling2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi,
                                                const TRealPtr& ne);
    /// The Bernoulli number B_m for the largest even m <= x, cut toward zero to fp places, in
    /// the radix of x: B_2 = 1/6, B_4 = -1/30, ..., B_12 = -691/2730 ("-0.2531135531(10)" at
    /// fp = 10). Below 2 the index is 0 and the result is B_0 = 1; x < 0 gives err(kErrInvalid).
    /// The value is the exact fraction (-1)^(m/2 - 1) m T(m - 1) / (4^(m/2) (4^(m/2) - 1)), T the
    /// tangent numbers. eps only bounds the size (1/eps) below which the fraction would be
    /// reduced by gcd2, which never changes its value: any eps other than 0 gives the same
    /// digits, and eps = 0 (also one that its own precision cuts to 0 in radix 10) gives
    /// err(kErrInvalid). The tangent numbers are exact integers kept for the process in a table
    /// shared by all threads (a first call up to index m costs on the order of m^2 word
    /// products; later calls only the division). An x whose table would hold more than
    /// kMaxDigits digits (x above about 7,800) gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr Bernoulli(const TRealPtr& x, const TRealPtr& eps, int32_t fp);

    // ---- Primality tests and factor search (theory/).
    //
    // All of them look at N, the integer part of x cut toward zero (in any radix, whatever the
    // precision; an error value and a record no routine can read count as 0), and never
    // change x. Five tests and four finders are trial divisions in name: their divisors
    // would run through every prime up to at least the square root of |N|, so for N >= 2 the
    // tests answer whether N is prime and the finders split off the smallest prime factor.
    // They give that answer by faster means, the same for all of them:
    //  - below 2^64: trial division by the primes to 53, then the strong probable-prime test
    //    to a base set that no 64-bit composite passes: proven;
    //  - below 3317044064679887385961981 (about 3.3e24): the strong test to the 13 primes
    //    2..41, which no composite in that range passes: proven;
    //  - above: Baillie-PSW, the strong test to base 2 and the strong Lucas test with
    //    Selfridge's parameters. "Composite" is proven; "prime" is not, but no composite is
    //    known that passes it.
    // Time: a few microseconds below 2^128 (about 2 for 18 digits, 7 for 30); beyond, a few
    // modular powers on the kernel's numbers, growing with the cube of the length (about 2 ms
    // for 150 digits, 20 ms for 400).

    ///@{
    /// Whether N is prime. 1, 0 and every negative number are not. The five tests give the
    /// same answer for every x.
    [[nodiscard]] static bool isPrime(const TRealPtr& x);
    [[nodiscard]] static bool isPrime2(const TRealPtr& x);
    [[nodiscard]] static bool isPrime3(const TRealPtr& x);
    [[nodiscard]] static bool isPrime4(const TRealPtr& x);
    [[nodiscard]] static bool isPrime5(const TRealPtr& x);
    ///@}
    /// The quick necessary condition: N is 2, 3 or 5, or N >= 2 is prime to 30. Every prime
    /// passes, and so do composites such as 49, 77 and 91. Constant time after the reading.
    [[nodiscard]] static bool isPrimeEasy(const TRealPtr& x);

    ///@{
    /// The factor finders split off the smallest prime factor of |N| and overwrite *p (the
    /// factor) and *q (the cofactor) by assignment, q first; p and q must be two distinct
    /// objects. The factor is a radix-10 integer of precision 3, the cofactor either N itself
    /// (precision of x) or N / factor by the public division (precision the larger of x's and
    /// 3, the sign of N); both are then converted to the radix of x. Results:
    ///  - |N| >= 4 composite: false, p = the smallest prime factor, q = N / p (-25 gives 5, -5);
    ///  - |N| prime or |N| = 1: true, p = 1, q = N;
    ///  - N = 0: false, p = 2, q = 0 (with the sign of x's integer part);
    ///  - x of a radix outside 2..36 (the default record's 0 among them): false, and p and q
    ///    both the error value kErrInvalid.
    /// The four finders give the same records for every x. The factors come from a complete
    /// factorisation: trial division below 1024, then Pollard-Brent rho on 64-bit words; above
    /// 2^64 a short rho run and then the elliptic curve method, on 128-bit words and beyond
    /// 2^128 on the kernel's numbers. Time is set by the second-largest prime factor p of |N|:
    /// rho needs about sqrt(p) steps, the curves about exp(sqrt(2 ln p ln ln p)) products. A
    /// few microseconds for most numbers, about 0.3 ms for two 9-digit factors, 3 ms for two
    /// 12-digit ones, seconds near 20 digits, and out of reach when two prime factors both have
    /// more than about 30 digits.
    static bool Decomposition(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q);
    static bool Decomposition2(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q);
    static bool Decomposition3(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q);
    static bool Decomposition4(const TRealPtr& x, const TRealPtr& p, const TRealPtr& q);
    ///@}
    /// The largest prime that divides the integer parts of both |a| and |b|, or 1 when there is
    /// none (also when an integer part is 0 or 1): gcd3(12, 18) is 3, gcd3(49, 14) is 7. The
    /// result is the matching entry of a's factor list as the finders build it: the last
    /// cofactor when the prime is a's largest (a's precision when |a| is prime, else the larger
    /// of a's and 3), a factor split off before (precision 3) otherwise; the 1 has a's
    /// precision. Radix the larger of the two. Time: the factorisation of both arguments.
    /// A record no routine can read gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr gcd3(const TRealPtr& a, const TRealPtr& b);
    /// The value at a of the line through (b, bb) and (c, cc): bb + (cc - bb) * (a - b) / (c - b)
    /// with the public operators, cut to its precision in significant figures (getValid):
    /// ratio(5, 0, 10, 10, 20) is 15. When c - b is zero, or the division's conversion cuts
    /// it to zero, the line has no value there: err(kErrInvalid). So does a record no routine
    /// can read. Time: five operators.
    [[nodiscard]] static TRealPtr ratio(const TRealPtr& a, const TRealPtr& b, const TRealPtr& bb, const TRealPtr& c, const TRealPtr& cc);

private:
    friend struct TRealTestAccess;
    /// The function layer's door to the integer power and the digit product (functions/steps.h).
    friend struct FunctionSteps;
    friend struct detail::Access;

    // Parser and printer, in place (the constructors from text call fromstr).
    static void fromstr(TReal& me);
    static void tostr(TReal& me);

    // Digit routines. Operands of different radices: the smaller-radix one is converted to the
    // larger first; results have the larger radix, the first operand's precision, m_ef 0,
    // canonical form and fresh text.

    // me + obj, both cut toward zero to min(precision of me, max of their fraction counts);
    // a zero sum has sign +1.
    [[nodiscard]] static TRealPtr opr_add(const TRealPtr& me, const TRealPtr& obj);
    // Radix n, f digits all 0 but the top one (1), p fraction digits, precision fp: n^(f-1-p).
    [[nodiscard]] static TRealPtr tmpsub(const TRealPtr& me, int32_t n, int32_t p, int32_t fp, int32_t f);
    // me * obj, both cut to me's precision first; the sign is -1 when exactly one operand is
    // negative, also for a zero product.
    [[nodiscard]] static TRealPtr opr_mul(const TRealPtr& me, const TRealPtr& obj);
    // -me: radix, precision and digits of me, the sign flipped (also for a zero).
    [[nodiscard]] static TRealPtr opr_mns(const TRealPtr& me);
    // opr_add(me, opr_mns(obj)).
    [[nodiscard]] static TRealPtr opr_sub(const TRealPtr& me, const TRealPtr& obj);
    // me / obj cut toward zero to me's precision. The remainder me - s*|obj * trunc(quotient)|
    // (s the sign of me) is assigned to *mod, with me's precision (a null mod skips forming it).
    // A zero divisor of either sign gives err(kErrInvalid) and leaves *mod untouched.
    [[nodiscard]] static TRealPtr opr_div(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod);

    // Radix conversion stages and digit helpers.

    // The first stage: obj's digits read in radix n, cut toward zero to obj's precision in
    // decimal places; radix 10, obj's precision and sign (a sign other than -1 reads as +1),
    // canonical; a digit-less obj gives a zero. A radix above 36, a nonzero digit below
    // radix 2, or a fraction wanted to more than kMaxDigits places that does not end sooner
    // gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr xn210(const TRealPtr& obj, int32_t n);
    // The second stage: the radix-10 number obj (its fraction first cut to its precision) cut
    // toward zero to that precision in places of radix n (2..36); obj's precision and sign,
    // canonical; a digit-less obj gives a zero. A radix outside 2..36, or a fraction wanted to
    // more than kMaxDigits places that does not end sooner, gives err(kErrInvalid).
    [[nodiscard]] static TRealPtr x102n(const TRealPtr& obj, int32_t n);
    // The digit text str read as an integer in radix n by Horner's rule in 32-bit words that
    // wrap (never undefined), written in decimal as the wrapped word read signed: "FFFFFFFF" in
    // radix 16 gives "-1". Every character counts as char2int reads it; for short texts.
    static std::string xn210(const std::string& str, int32_t n);
    // The value of a's text form m_str read by the text form of xn210 in a's radix.
    static int32_t treal2int(const TRealPtr& a);
    // The digit character of treal2int(a) ("0" to "9", "A" to "Z"), or "\0" outside 0..35.
    static char treal2char(const TRealPtr& a);
    // The value of a digit character of either case; any other character reads as 0.
    static int32_t char2int(char c);

    // a^n for an integer n by repeated squaring, every product cut to a's precision; radix 10.
    // A negative n gives 1 / a^|n|, or zero when the power cuts to zero.
    [[nodiscard]] static TRealPtr power(const TRealPtr& a, const TRealPtr& n);
    // The n-th root of a by Newton's iteration from above, cut to the precision (the larger of
    // a's and n's); err(kErrInvalid) for a <= 0 or n < 0, and for a descent past the work
    // bound the two-argument opr_xor states; 1 for n = 0. Radix the larger.
    [[nodiscard]] static TRealPtr nthroot(const TRealPtr& a, const TRealPtr& n);
};

// Arithmetic on handles: op_Addition, op_Subtraction, op_Multiply, op_Division, op_Modulus and
// op_UnaryNegation.
TRealPtr operator+(const TRealPtr& a, const TRealPtr& b);
TRealPtr operator-(const TRealPtr& a, const TRealPtr& b);
TRealPtr operator*(const TRealPtr& a, const TRealPtr& b);
TRealPtr operator/(const TRealPtr& a, const TRealPtr& b);
TRealPtr operator%(const TRealPtr& a, const TRealPtr& b);
TRealPtr operator-(const TRealPtr& a);
// op_ExclusiveOr: power, not exclusive or. It binds more loosely than + and == in C++.
TRealPtr operator^(const TRealPtr& a, const TRealPtr& b);

// Comparison of handles by value (never by address).
bool operator==(const TRealPtr& a, const TRealPtr& b);
bool operator!=(const TRealPtr& a, const TRealPtr& b);
bool operator<(const TRealPtr& a, const TRealPtr& b);
bool operator<=(const TRealPtr& a, const TRealPtr& b);
bool operator>(const TRealPtr& a, const TRealPtr& b);
bool operator>=(const TRealPtr& a, const TRealPtr& b);

// std::shared_ptr brings comparison templates of its own that compare addresses; a handle to a
// const number mixed with a plain handle would silently pick them. Those mixes are deleted.
using TRealConstPtr = std::shared_ptr<const TReal>;
bool operator==(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator==(const TRealConstPtr&, const TRealPtr&) = delete;
bool operator!=(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator!=(const TRealConstPtr&, const TRealPtr&) = delete;
bool operator<(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator<(const TRealConstPtr&, const TRealPtr&) = delete;
bool operator<=(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator<=(const TRealConstPtr&, const TRealPtr&) = delete;
bool operator>(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator>(const TRealConstPtr&, const TRealPtr&) = delete;
bool operator>=(const TRealPtr&, const TRealConstPtr&) = delete;
bool operator>=(const TRealConstPtr&, const TRealPtr&) = delete;

// Writes TReal::str(x), e.g. "12.5(10)".
std::ostream& operator<<(std::ostream& os, const TRealPtr& x);

}  // namespace talvex
