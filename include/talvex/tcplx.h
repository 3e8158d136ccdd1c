// Talvex: complex numbers on top of TReal.
//
// A TCplx is a TReal (its inherited fields) plus an imaginary-part handle mc_im and a form flag
// mc_phasor. In rectangular form (mc_phasor false) the inherited fields hold the real part and
// mc_im the imaginary part; in polar form (mc_phasor true) they hold the modulus and the angle in
// radians. The two parts are independent numbers, each with its own radix, precision, error code
// and text form; results give each part the radix and precision that the real operations give it.
//
// Sharing of mc_im. The real part (the inherited digits and text) is always copied. The
// imaginary-part object is shared, not copied, by the copy constructor, by the assignment
// operator and by opr_eql/op_Assign with a TCplx: the copy and its source then hold one
// imaginary-part object. No operation of the library changes an imaginary-part object in place,
// so the sharing shows only when a caller edits the fields of *mc_im directly: such an edit
// changes every copy made from that value. A caller who wants to edit one value alone gives it a
// fresh part first (c->mc_im = std::make_shared<TReal>(*c->mc_im)). The constructors from two
// numbers copy both parts. An empty TCplxPtr, or a value whose mc_im is an empty handle, is bad
// input as for TReal: err(kErrInvalid) in both parts for a complex result, err(kErrInvalid) for
// a real one, false for a comparison, nothing written by a procedure or into an out-parameter,
// and nothing printed by operator<<. A constructor given an empty handle makes that error value.
//
// Refused steps. Every complex operation is made of real steps (TReal's operators, series and
// powers). When one of them is refused (it gives the error value: a result beyond kMaxDigits
// digits, a series at a precision or tolerance it cannot take, a power with no real result, an
// operand no routine can read), the operation makes no further step and answers with that
// refusal, never with the zero the error value holds: a complex result is the error value with
// the refused step's code in both parts, in the form the result would have had; a real result
// (sqabs, abs) is the error value; the orderings answer false. A part of an argument that holds
// an error value is still read as its zero, as TReal reads its arguments.
//
// Unset parts. A part that still holds the default number (radix 0, no digits), such as the
// imaginary part after opr_eql with a TReal (whose m_ef is kErrNoRealResult as a marker of a part
// that was not given), counts as a zero in every operation: a zero in the radix and precision of
// the other part of the same value (radix 10 when that part has no usable radix either). The
// marker never reaches a result.
//
// The conversion settings. ToPhasor, ToOrthogonal, ^ and the conversions inside the operators
// take their series settings from TReal's power settings: working precision f2 = m_xor_fp when it
// is nonzero, else the m_fp of the value converted; count m_xor_nn when set, else 20 (radix 10,
// precision f2); tolerance m_xor_ee when set, else EPSILON(f2, f2). An operation reads the three
// settings once, as setxorcnst wrote them, and uses them for all its conversions and powers, so a
// thread that changes them meanwhile gives it either the old or the new ones throughout. The
// conversions use pi at the precision f of the value's inherited part: PI50(f) up to 50 places,
// calcPI(f) beyond. Every conversion evaluates series (a square root and an arctangent to polar
// form, a cosine and a sine to rectangular form, pi and a remainder to normalise an angle), so
// operations on polar values are costly.
//
// Handles: TCplxPtr. The free operators below work on handles in namespace talvex. A real right
// operand (TRealPtr) is welcome for + - * / ^; a real left operand is not, and no mix of TCplxPtr
// with TRealPtr (or with handles to const numbers) compares: std::shared_ptr would otherwise
// compare addresses or drop the imaginary part, so those mixes are deleted. `^` (power) binds
// more loosely than + and == in C++: write (a ^ b) + c.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <memory>
#include <ostream>

namespace talvex {

class TCplx;
using TCplxPtr = std::shared_ptr<TCplx>;

/// A complex number over TReal: a real part (or modulus) and an imaginary part (or angle).
class TCplx : public TReal {
public:
    /// The imaginary part (rectangular) or the angle in radians (polar); shared by copies.
    TRealPtr mc_im;
    /// The form: false rectangular, true polar.
    bool mc_phasor = false;

    // ---- Construction and assignment.

    /// Real part the default number, imaginary part a second, separate default number; rectangular.
    TCplx();
    /// Both parts separate zeros in radix n (TReal(n): no digits, precision 3); rectangular.
    explicit TCplx(int32_t n);
    ///@{
    /// Deep copies of rlobj (real part) and imobj (imaginary part); rectangular.
    TCplx(const TRealPtr& rlobj, const TRealPtr& imobj);
    TCplx(const TReal& rlobj, const TReal& imobj);
    ///@}
    ///@{
    /// As above when b is false. When b is true the pair is modulus and angle: the value is
    /// polar and the angle is brought into [-pi, pi] by setTheta (pi at the modulus' precision);
    /// the modulus is kept as given, a negative one included. A refused step of setTheta makes
    /// the value the refusal (the error value in both parts, polar).
    TCplx(const TRealPtr& rlobj, const TRealPtr& imobj, bool b);
    TCplx(const TReal& rlobj, const TReal& imobj, bool b);
    ///@}
    ///@{
    /// The copy: the inherited fields deep-copied, mc_im shared with obj, the form of obj.
    TCplx(const TCplx& obj) = default;
    explicit TCplx(const TCplxPtr& obj);
    ///@}
    ///@{
    /// The same as the copy, into this object (self-assignment leaves it unchanged).
    TCplx& operator=(const TCplx& obj);
    ~TCplx() = default;
    ///@}

    ///@{
    /// With a TCplx: *me takes the inherited fields of obj (deep copy), its imaginary-part object
    /// (shared) and its form; the result is a further TCplx made from obj in the same way (it
    /// shares obj's imaginary part too). Assigning a value to itself leaves it unchanged.
    /// With a TReal: *me takes obj's fields as its real part (deep copy), a fresh default
    /// imaginary part whose m_ef is kErrNoRealResult (the marker of a part not given) and the
    /// rectangular form; the result is made from obj in the same way, with its own fresh part.
    /// The forms with `result` write that result into the caller's slot instead of returning it.
    static TCplxPtr opr_eql(const TCplxPtr& me, const TCplxPtr& obj);
    static void opr_eql(const TCplxPtr& me, const TCplxPtr& obj, TCplxPtr& result);
    static TCplxPtr opr_eql(const TCplxPtr& me, const TRealPtr& obj);
    static void opr_eql(const TCplxPtr& me, const TRealPtr& obj, TCplxPtr& result);
    ///@}
    ///@{
    /// The assignment operator's named form: exactly opr_eql.
    static TCplxPtr op_Assign(const TCplxPtr& me, const TCplxPtr& obj);
    static void op_Assign(const TCplxPtr& me, const TCplxPtr& obj, TCplxPtr& result);
    static TCplxPtr op_Assign(const TCplxPtr& me, const TRealPtr& obj);
    static void op_Assign(const TCplxPtr& me, const TRealPtr& obj, TCplxPtr& result);
    ///@}

    // ---- Forms and measures.

    /// Sets the form flag of *me to b and nothing else: the stored pair is read the other way
    /// (3 + 4i becomes modulus 3 at angle 4, not normalised).
    static void setPhasor(const TCplxPtr& me, bool b);
    /// Reads the stored pair of *me as (modulus, angle), whatever its flag said, brings the angle
    /// into [-pi, pi] (pi at the precision f of the inherited part; angle % 2pi, then 2pi added or
    /// taken away once; exactly -pi and pi stay) and marks *me polar. The modulus is not touched,
    /// not even its sign. The new angle is a new object: the old one, and so every copy that
    /// shared it, keeps its value. Its radix is the larger of the angle's and 10, its precision
    /// the larger of the angle's and f. A refused step (pi, the remainder) makes *me the refusal
    /// instead: the error value in both parts, polar.
    static void setTheta(const TCplxPtr& me);
    /// A new polar value: modulus abs(me), angle theta(me) at the conversion settings (precision
    /// f of the inherited part), the angle then normalised by setTheta. The modulus has the radix
    /// and precision of the power in abs; the angle the radix of the real part and at least f
    /// places. 0 + yi has the angle pi/2 for y > 0, -pi/2 for y < 0 and 0 for y = 0. A polar me
    /// gives a copy (sharing mc_im).
    [[nodiscard]] static TCplxPtr ToPhasor(const TCplxPtr& me);
    /// A new rectangular value: real part cos(angle) * modulus, imaginary part sin(angle) *
    /// modulus, with the cosine and sine series at the conversion settings (the products by the
    /// public *, so each part has the larger of the two radices and precisions). A rectangular
    /// me gives a copy (sharing mc_im).
    [[nodiscard]] static TCplxPtr ToOrthogonal(const TCplxPtr& me);
    /// The squared modulus as a new number: r * r (polar) or re * re + im * im (rectangular),
    /// by the public operators (their radix and precision rules).
    [[nodiscard]] static TRealPtr sqabs(const TCplxPtr& me);
    /// The modulus. Polar: the very object *me, seen as a TReal (no copy: an edit of the result
    /// edits me). Rectangular: a new number (re * re + im * im) ^ h, h the text "0.5" read in
    /// radix 10 at the precision of re, by the power operator (its radix, precision and settings).
    /// At precision 0 that h is cut to 0, so the modulus of any value whose real part has
    /// precision 0 is 1: give the parts at least one place.
    [[nodiscard]] static TRealPtr abs(const TCplxPtr& me);
    /// The angle. Polar: the very object me->mc_im (no copy). Rectangular: a new number,
    /// calcAtan2(re, im, n, eps, fp, pi), in (-pi, pi], with that function's radix (re's) and
    /// precision. A polar value reads none of n, eps and pi, so they may be empty handles there.
    [[nodiscard]] static TRealPtr theta(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi);

    // ---- Comparison.

    ///@{
    /// == compares the stored pairs by value (each part by TReal's ==, whatever the radices and
    /// precisions); the forms are neither compared nor converted, so the polar 1 at angle 0
    /// equals 1 + 0i, and the polar 1 at angle pi/2 does not equal 0 + 1i. The orderings compare
    /// the moduli only (abs): 3 + 4i and 5 + 0i are neither < nor >, and both <= and >=. When a
    /// modulus is refused there is no order: all four orderings are false.
    [[nodiscard]] static bool op_Equality(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static bool op_Inequality(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static bool op_LessThan(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static bool op_LessThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static bool op_GreaterThan(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static bool op_GreaterThanOrEqual(const TCplxPtr& me, const TCplxPtr& obj);
    ///@}

    // ---- Arithmetic.

    ///@{
    /// Each returns a new value in the form of me. A real obj is first taken as obj + 0i, the
    /// zero in obj's radix and precision. A polar operand is converted to rectangular form
    /// first, and a polar me's result is converted back to polar form. The parts are formed
    /// with TReal's public operators, so each part gets the radix and precision those give it:
    /// with me = a + bi and obj = c + di,
    ///
    ///     +  (a + c) + (b + d)i          -  (a - c) + (b - d)i
    ///     *  (ac - bd) + (bc + ad)i      /  ((ac + bd) / s) + ((bc - ad) / s)i,  s = cc + dd.
    ///
    /// Division by a value whose s is zero is a refused step as any other: err(kErrInvalid) in
    /// both parts, also for a polar me (the result is then marked polar, not converted).
    [[nodiscard]] static TCplxPtr op_Addition(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static TCplxPtr op_Addition(const TCplxPtr& me, const TRealPtr& obj);
    [[nodiscard]] static TCplxPtr op_Subtraction(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static TCplxPtr op_Subtraction(const TCplxPtr& me, const TRealPtr& obj);
    [[nodiscard]] static TCplxPtr op_Multiply(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static TCplxPtr op_Multiply(const TCplxPtr& me, const TRealPtr& obj);
    [[nodiscard]] static TCplxPtr op_Division(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static TCplxPtr op_Division(const TCplxPtr& me, const TRealPtr& obj);
    ///@}
    /// -a - bi by TReal's unary minus (the signs flip, also of zeros), in the form of me.
    [[nodiscard]] static TCplxPtr op_UnaryNegation(const TCplxPtr& me);
    ///@{
    /// The principal power me ^ obj: with me = r at angle t and obj = c + di, the modulus
    /// r^c * e^(-dt) and the angle d ln r + ct, brought into [-pi, pi]. Series at the settings
    /// f = m_xor_fp when nonzero, else the precision of me; count and tolerance from the power
    /// settings or 20 and EPSILON(f, f); the default count of 20 terms holds the angle's
    /// arctangent to about 18 digits, so set m_xor_nn for more. The result comes back in the form
    /// of me. With a real exponent the modulus carries f + 6 places (the exponential of zero is 1
    /// at its working precision). A refused logarithm does not count where d ln r drops out: a
    /// zero base gives zero, and under a real exponent (d = 0) the term is zero whatever ln r
    /// is. Every other refused step refuses the power: a negative modulus (a polar value built
    /// so) with a fractional real exponent gives kErrNoRealResult in both parts, with an
    /// exponent off the real axis the logarithm's kErrInvalid; at working precision 0 the
    /// default tolerance EPSILON(0, 0) is zero, which the exponential refuses, so a power there
    /// needs a tolerance setting (m_xor_ee).
    [[nodiscard]] static TCplxPtr op_ExclusiveOr(const TCplxPtr& me, const TCplxPtr& obj);
    [[nodiscard]] static TCplxPtr op_ExclusiveOr(const TCplxPtr& me, const TRealPtr& obj);
    ///@}
    /// The logarithm ln|z| + i arg z, always rectangular: the real part TReal::calcLog(modulus, n,
    /// eps, fp) (radix of the modulus, precision fp, err(kErrInvalid) for a modulus <= 0), the
    /// imaginary part the angle of the polar form. A rectangular me is converted with the
    /// conversion settings (not n, eps and fp), so its angle lies in [-pi, pi]; a polar me brings
    /// its own angle, normalised or not, and the result shares that angle object with me. The
    /// real logarithm is the real part itself, so its refusal stands there beside the angle; a
    /// refused conversion gives the error value in both parts.
    [[nodiscard]] static TCplxPtr calcLog(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
};

// Arithmetic on handles: the op_ functions above.
TCplxPtr operator+(const TCplxPtr& a, const TCplxPtr& b);
TCplxPtr operator+(const TCplxPtr& a, const TRealPtr& b);
TCplxPtr operator-(const TCplxPtr& a, const TCplxPtr& b);
TCplxPtr operator-(const TCplxPtr& a, const TRealPtr& b);
TCplxPtr operator*(const TCplxPtr& a, const TCplxPtr& b);
TCplxPtr operator*(const TCplxPtr& a, const TRealPtr& b);
TCplxPtr operator/(const TCplxPtr& a, const TCplxPtr& b);
TCplxPtr operator/(const TCplxPtr& a, const TRealPtr& b);
TCplxPtr operator-(const TCplxPtr& a);
// op_ExclusiveOr: power, not exclusive or. It binds more loosely than + and == in C++.
TCplxPtr operator^(const TCplxPtr& a, const TCplxPtr& b);
TCplxPtr operator^(const TCplxPtr& a, const TRealPtr& b);

// Comparison of complex handles by value (never by address).
bool operator==(const TCplxPtr& a, const TCplxPtr& b);
bool operator!=(const TCplxPtr& a, const TCplxPtr& b);
bool operator<(const TCplxPtr& a, const TCplxPtr& b);
bool operator<=(const TCplxPtr& a, const TCplxPtr& b);
bool operator>(const TCplxPtr& a, const TCplxPtr& b);
bool operator>=(const TCplxPtr& a, const TCplxPtr& b);

// The mixes that must not compile. A TCplxPtr converts to a TRealPtr, so without these a real
// left operand would take TReal's operators and drop the imaginary part (and % would do so on
// any complex operand), while a comparison with a real handle or with a handle to a const number
// would pick std::shared_ptr's templates, which compare addresses.
using TCplxConstPtr = std::shared_ptr<const TCplx>;
#define TALVEX_NO_MIX(op, L, R) bool operator op(const L&, const R&) = delete;
#define TALVEX_NO_MIXES(op)                    \
    TALVEX_NO_MIX(op, TCplxPtr, TRealPtr)      \
    TALVEX_NO_MIX(op, TRealPtr, TCplxPtr)      \
    TALVEX_NO_MIX(op, TCplxPtr, TRealConstPtr) \
    TALVEX_NO_MIX(op, TRealConstPtr, TCplxPtr) \
    TALVEX_NO_MIX(op, TCplxPtr, TCplxConstPtr) \
    TALVEX_NO_MIX(op, TCplxConstPtr, TCplxPtr) \
    TALVEX_NO_MIX(op, TRealPtr, TCplxConstPtr) \
    TALVEX_NO_MIX(op, TCplxConstPtr, TRealPtr)
TALVEX_NO_MIXES(==)
TALVEX_NO_MIXES(!=)
TALVEX_NO_MIXES(<)
TALVEX_NO_MIXES(<=)
TALVEX_NO_MIXES(>)
TALVEX_NO_MIXES(>=)
#undef TALVEX_NO_MIXES
#undef TALVEX_NO_MIX
TRealPtr operator+(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator-(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator*(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator/(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator^(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator%(const TRealPtr&, const TCplxPtr&) = delete;
TRealPtr operator%(const TCplxPtr&, const TRealPtr&) = delete;
TRealPtr operator%(const TCplxPtr&, const TCplxPtr&) = delete;

// Writes both parts with their radices and the form: "3(10) + 4(10)i" (a negative imaginary
// part as "3(10) - 4(10)i"), and in polar form "5(10) at angle 0.927(10)". Plain ASCII, from
// the parts' text forms (a stale text after edits is written as it stands).
std::ostream& operator<<(std::ostream& os, const TCplxPtr& z);

}  // namespace talvex
