// Talvex as value types: talvex::Real and talvex::Complex.
//
// A thin layer over the handle interface of treal.h and tcplx.h for code that wants numbers to
// behave like int or double: `Real x("0.333(10)"); std::cout << x * 3;` prints "1(10)". Every
// operation is one call of the TReal or TCplx member that defines it; the layer adds no
// arithmetic of its own, so a Real gives exactly the record the handle call gives.
//
// Sharing. A Real holds one handle that is never empty. Copies share the record: no operation
// of the library changes a record it is given, and the layer never edits one either (compound
// assignments make a new record and rebind), so a shared record is as good as a copy and a
// copy costs one reference count. A copy is independent: assigning to one Real never changes
// another. The one way to change a shared record is to edit the fields behind handle(); that
// is not allowed (take to_handle() for a record of your own). A moved-from Real keeps its
// value, so no state of a Real is empty.
//
// Failures travel in the value, as everywhere in the library: a text that does not read, a
// division by zero or a function outside its domain gives the error value, seen as ok() false
// and error() the code. Nothing throws.
//
// Integers. An integer operand of an operator or comparison enters as an integer of the other
// operand's radix with precision 0 (`Real("1.1(2)") + 1` stays in radix 2); the precision rule
// of the operators then gives it the other operand's precision.
//
// Precedence: `^` is the power, and like every `^` in C++ it binds more loosely than `+`, `*`
// and `==`: write (x ^ 2) + 1.
//
// Defaults of the functions. The free functions below take the precision of their argument
// (the larger of the two for two arguments) as fp, and fill the series parameters in with
//   n   = 20, or 10 fp when larger, for the series that read it as their last index
//         (trigonometric ones); the exponential, logarithm, hyperbolic and gamma series stop on
//         eps alone, and get 20;
//   eps = 10^-(fp + 6);
//   pi  = PI50(fp) up to 50 places, calcPI(fp) above; e the same way with E50 and calcE.
// Each function that has series parameters also has an overload taking them explicitly; sqrt
// and pow take them through opr_xor. The complex pow has none: TCplx's power reads the power
// settings (setxorcnst), state of the whole class that no argument can carry.
//
// Formatting: to_string(), to_string(radix, places), operator<<, format(x, radix, places) and
// format(x, "16.40"). Where the standard library has std::format (__cpp_lib_format),
// std::formatter<Real> reads the same layout text: std::format("{:16.40}", x). libstdc++ 12 has no
// <format>; there format() is the way.
#pragma once

#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_format)
#include <format>
#endif

namespace talvex {

/// The integer types a Real is made from: every integral type but bool and the characters.
template <class T>
concept RealInteger = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool> && !std::same_as<std::remove_cv_t<T>, char> &&
                      !std::same_as<std::remove_cv_t<T>, wchar_t> && !std::same_as<std::remove_cv_t<T>, char8_t> &&
                      !std::same_as<std::remove_cv_t<T>, char16_t> && !std::same_as<std::remove_cv_t<T>, char32_t>;

/// One number of the library as a value: see the head of this file for sharing and defaults.
class Real {
public:
    /// Zero: radix 10, precision 0.
    Real();
    ///@{
    /// Reads "number-text(radix)", e.g. "-1A.F(16)", with the precision of the written
    /// fraction (TReal(text)).
    explicit Real(const std::string& text);
    explicit Real(const char* text) : Real(std::string(text ? text : "")) {}
    ///@}
    /// Reads number text in `radix` with precision `precision`: Real("12.5", 10, 50).
    Real(const std::string& text, int32_t radix, int32_t precision);
    /// The integer v in `radix` (2..36; another radix gives the error value), precision 0:
    /// Real(42) is "42(10)", Real(42, 16) is "2A(16)".
    template <RealInteger I>
    Real(I v, int32_t radix = 10)  // NOLINT(google-explicit-constructor): integers are numbers
        : Real(integer_tag{}, negative(v), magnitude(v), radix) {}
    /// A floating-point value has no exact digits to give: write the text instead.
    Real(double) = delete;
    Real(float) = delete;
    Real(long double) = delete;
    /// A deep copy of *h, so later edits of *h do not reach this Real. An empty handle gives
    /// the error value kErrInvalid.
    explicit Real(const TRealPtr& h);
    /// Takes the handle itself when nobody else holds it, a deep copy otherwise.
    explicit Real(TRealPtr&& h);

    ///@{
    /// Copying and moving share the record: the source keeps its value.
    Real(const Real&) = default;
    Real& operator=(const Real&) = default;
    Real(Real&& o) noexcept : p_(o.p_) {}
    Real& operator=(Real&& o) noexcept {
        p_ = o.p_;
        return *this;
    }
    ///@}
    ~Real() = default;

    /// The shared handle, for calls of TReal's members. Read only: every Real made from this
    /// one shares the record.
    [[nodiscard]] const TRealPtr& handle() const noexcept { return p_; }
    /// A deep copy of the record that the caller may edit.
    [[nodiscard]] TRealPtr to_handle() const { return std::make_shared<TReal>(*p_); }

    ///@{
    /// The radix and the precision of the record.
    [[nodiscard]] int32_t radix() const noexcept { return p_->m_n; }
    [[nodiscard]] int32_t precision() const noexcept { return p_->m_fp; }
    ///@}
    ///@{
    /// The error code (0 for a valid number), and whether it is 0.
    [[nodiscard]] int32_t error() const noexcept { return p_->m_ef; }
    [[nodiscard]] bool ok() const noexcept { return p_->m_ef == 0; }
    ///@}

    /// The text with its radix suffix: "-1A.F(16)".
    [[nodiscard]] std::string to_string() const { return TReal::str(p_); }
    /// The value converted to `radix` (cardinal) at `places` fraction places, with its
    /// suffix: Real(255).to_string(16, 0) is "FF(16)". The number is first cut to `places`.
    [[nodiscard]] std::string to_string(int32_t radix, int32_t places) const;
    /// Scientific text: "1.23#4(10)" (TReal::strE).
    [[nodiscard]] std::string to_scientific() const { return TReal::strE(p_); }
    /// The same value with precision `places` (cut toward zero when it lowers it).
    [[nodiscard]] Real with_precision(int32_t places) const;
    /// The value in `radix` by cardinal, at its own precision.
    [[nodiscard]] Real in_radix(int32_t radix) const { return adopt(TReal::cardinal(p_, radix)); }

    /// The integer v as a number of this one's radix (10 when it has none), precision 0.
    template <RealInteger I>
    [[nodiscard]] Real like(I v) const {
        return Real(v, radix() >= 2 && radix() <= 36 ? radix() : 10);
    }

    /// A Real over the handle itself, without a copy: for results of the library, which nobody
    /// else edits. An empty handle gives the error value.
    static Real adopt(TRealPtr h);

    ///@{
    /// The operator's new record, bound to this Real.
    Real& operator+=(const Real& o) { return *this = adopt(TReal::op_Addition(p_, o.p_)); }
    Real& operator-=(const Real& o) { return *this = adopt(TReal::op_Subtraction(p_, o.p_)); }
    Real& operator*=(const Real& o) { return *this = adopt(TReal::op_Multiply(p_, o.p_)); }
    Real& operator/=(const Real& o) { return *this = adopt(TReal::op_Division(p_, o.p_)); }
    Real& operator%=(const Real& o) { return *this = adopt(TReal::op_Modulus(p_, o.p_)); }
    ///@}
    /// Power, not exclusive or.
    Real& operator^=(const Real& o) { return *this = adopt(TReal::op_ExclusiveOr(p_, o.p_)); }
    ///@{
    /// The same with an integer, taken in this number's radix (like).
    template <RealInteger I>
    Real& operator+=(I v) {
        return *this += like(v);
    }
    template <RealInteger I>
    Real& operator-=(I v) {
        return *this -= like(v);
    }
    template <RealInteger I>
    Real& operator*=(I v) {
        return *this *= like(v);
    }
    template <RealInteger I>
    Real& operator/=(I v) {
        return *this /= like(v);
    }
    template <RealInteger I>
    Real& operator%=(I v) {
        return *this %= like(v);
    }
    template <RealInteger I>
    Real& operator^=(I v) {
        return *this ^= like(v);
    }
    ///@}

private:
    struct integer_tag {};
    template <class I>
    static constexpr bool negative(I v) {
        if constexpr (std::is_signed_v<I>)
            return v < 0;
        else
            return false;
    }
    template <class I>
    static constexpr uint64_t magnitude(I v) {
        if constexpr (std::is_signed_v<I>)
            return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        else
            return static_cast<uint64_t>(v);
    }
    Real(integer_tag, bool negative, uint64_t magnitude, int32_t radix);
    struct adopt_tag {};
    Real(adopt_tag, TRealPtr h);

    TRealPtr p_;  // never empty
};

// ---- Operators: the public operators of TReal, with integers in the other operand's radix.

inline Real operator+(const Real& a, const Real& b) { return Real::adopt(TReal::op_Addition(a.handle(), b.handle())); }
inline Real operator-(const Real& a, const Real& b) { return Real::adopt(TReal::op_Subtraction(a.handle(), b.handle())); }
inline Real operator*(const Real& a, const Real& b) { return Real::adopt(TReal::op_Multiply(a.handle(), b.handle())); }
inline Real operator/(const Real& a, const Real& b) { return Real::adopt(TReal::op_Division(a.handle(), b.handle())); }
inline Real operator%(const Real& a, const Real& b) { return Real::adopt(TReal::op_Modulus(a.handle(), b.handle())); }
/// Power (op_ExclusiveOr), binding more loosely than + and ==.
inline Real operator^(const Real& a, const Real& b) { return Real::adopt(TReal::op_ExclusiveOr(a.handle(), b.handle())); }
inline Real operator-(const Real& a) { return Real::adopt(TReal::op_UnaryNegation(a.handle())); }
inline Real operator+(const Real& a) { return a; }

#define TALVEX_REAL_INTEGER_OPERATOR(op)   \
    template <RealInteger I>               \
    Real operator op(const Real& a, I b) { \
        return a op a.like(b);             \
    }                                      \
    template <RealInteger I>               \
    Real operator op(I a, const Real& b) { \
        return b.like(a) op b;             \
    }
TALVEX_REAL_INTEGER_OPERATOR(+)
TALVEX_REAL_INTEGER_OPERATOR(-)
TALVEX_REAL_INTEGER_OPERATOR(*)
TALVEX_REAL_INTEGER_OPERATOR(/)
TALVEX_REAL_INTEGER_OPERATOR(%)
TALVEX_REAL_INTEGER_OPERATOR(^)
#undef TALVEX_REAL_INTEGER_OPERATOR

// ---- Comparison by value (TReal's rules: every zero equals every other zero, an error value
// counts as its zero). Values of different radices or precisions can be equal without being
// the same record, so the order is weak.

inline bool operator==(const Real& a, const Real& b) { return TReal::op_Equality(a.handle(), b.handle()); }
std::weak_ordering operator<=>(const Real& a, const Real& b);
template <RealInteger I>
bool operator==(const Real& a, I b) {
    return a == a.like(b);
}
template <RealInteger I>
std::weak_ordering operator<=>(const Real& a, I b) {
    return a <=> a.like(b);
}

/// Writes to_string(): "12.5(10)".
std::ostream& operator<<(std::ostream& os, const Real& x);

// ---- Formatting.

/// x.to_string(radix, places).
[[nodiscard]] std::string format(const Real& x, int32_t radix, int32_t places);
/// The layout text of std::formatter<Real>: "" (to_string()), "R" (radix R at the number's own
/// precision), ".P" (its own radix at P places) or "R.P", R and P in decimal. A layout that does
/// not read gives the error value's text.
[[nodiscard]] std::string format(const Real& x, std::string_view layout);

namespace literals {
/// "1A.F(16)"_real is Real("1A.F(16)").
inline Real operator""_real(const char* s, std::size_t n) { return Real(std::string(s, n)); }
/// "0.333"_r10 is Real("0.333(10)"): decimal text, the precision of its written fraction.
inline Real operator""_r10(const char* s, std::size_t n) { return Real(std::string(s, n) + "(10)"); }
}  // namespace literals

// ---- Functions at their defaults (see the head of this file), each with series parameters
// also with an overload that takes them explicitly. The result is the record of the member
// named.

/// x ^ 0.5 by the power operator (its settings), the exponent in radix 10 at x's precision, or
/// opr_xor(x, 0.5, n, eps, fp).
[[nodiscard]] Real sqrt(const Real& x);
[[nodiscard]] Real sqrt(const Real& x, const Real& n, const Real& eps, int32_t fp);
/// calcExp(x, n, eps, fp).
[[nodiscard]] Real exp(const Real& x);
[[nodiscard]] Real exp(const Real& x, const Real& n, const Real& eps, int32_t fp);
/// calcLog(x, n, eps, fp): the natural logarithm.
[[nodiscard]] Real log(const Real& x);
[[nodiscard]] Real log(const Real& x, const Real& n, const Real& eps, int32_t fp);
/// calcLogBase(x, base, n, eps, fp): the logarithm of x to `base`.
[[nodiscard]] Real log(const Real& x, const Real& base);
[[nodiscard]] Real log(const Real& x, const Real& base, const Real& n, const Real& eps, int32_t fp);
/// x ^ y by the power operator (its settings), or opr_xor(x, y, n, eps, fp).
[[nodiscard]] Real pow(const Real& x, const Real& y);
[[nodiscard]] Real pow(const Real& x, const Real& y, const Real& n, const Real& eps, int32_t fp);

/// The trigonometric and hyperbolic functions: calcSin(x, n, eps, fp, pi) and so on.
#define TALVEX_REAL_FUNCTION(name)          \
    [[nodiscard]] Real name(const Real& x); \
    [[nodiscard]] Real name(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi);
TALVEX_REAL_FUNCTION(sin)
TALVEX_REAL_FUNCTION(cos)
TALVEX_REAL_FUNCTION(tan)
TALVEX_REAL_FUNCTION(asin)
TALVEX_REAL_FUNCTION(acos)
TALVEX_REAL_FUNCTION(atan)
TALVEX_REAL_FUNCTION(sinh)
TALVEX_REAL_FUNCTION(cosh)
TALVEX_REAL_FUNCTION(tanh)
TALVEX_REAL_FUNCTION(asinh)
TALVEX_REAL_FUNCTION(acosh)
TALVEX_REAL_FUNCTION(atanh)
#undef TALVEX_REAL_FUNCTION
/// The angle of the point (x, y), in the argument order of std::atan2: calcAtan2(x, y, ...),
/// in the radix of x.
[[nodiscard]] Real atan2(const Real& y, const Real& x);
[[nodiscard]] Real atan2(const Real& y, const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi);

/// The exact factorial of x's integer part (TReal::factorial(x)), or the real-argument
/// factorial TReal::factorial(x, n, eps, fp, pi, ne) (exact for integers, Stirling's closed
/// form otherwise).
[[nodiscard]] Real factorial(const Real& x);
[[nodiscard]] Real factorial(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi, const Real& ne);
/// Binomial(n, k).
[[nodiscard]] Real binomial(const Real& n, const Real& k);
/// Gamma(x) = (x - 1)! by Stirling's series: factorial2(x - 1, n, eps, fp, pi, e), x - 1 by the
/// public operator (exact for integers).
[[nodiscard]] Real gamma(const Real& x);
[[nodiscard]] Real gamma(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi, const Real& ne);
/// The Bernoulli number B_m, m the largest even number <= x: Bernoulli(x, eps, places), places
/// x's precision unless given.
[[nodiscard]] Real bernoulli(const Real& x);
[[nodiscard]] Real bernoulli(const Real& x, int32_t places);
[[nodiscard]] Real bernoulli(const Real& x, const Real& eps, int32_t places);

/// pi to `places` places: PI50 up to 50, calcPI above.
[[nodiscard]] Real pi(int32_t places);
/// e to `places` places: E50 up to 50, calcE(20, 10^-(places+6), places) above, or calcE with
/// n and eps given.
[[nodiscard]] Real e(int32_t places);
[[nodiscard]] Real e(const Real& n, const Real& eps, int32_t places);
/// Euler's gamma from the stored 50 places (Euler50(places)); its series calcEuler converges
/// too slowly to serve as a default and is the overload with n and eps.
[[nodiscard]] Real euler(int32_t places);
[[nodiscard]] Real euler(const Real& n, const Real& eps, int32_t places);

/// isPrime of the integer part.
[[nodiscard]] bool is_prime(const Real& x);
/// The prime factors of the integer part of |x| in ascending order, repeated by multiplicity
/// (factor(-12) is {2, 2, 3}), as records of the factor finder Decomposition in x's radix. 0 and
/// 1 have none, and neither does a record no routine can read.
[[nodiscard]] std::vector<Real> factor(const Real& x);
/// gcd(a, b) and lcm(a, b).
[[nodiscard]] Real gcd(const Real& a, const Real& b);
[[nodiscard]] Real lcm(const Real& a, const Real& b);
[[nodiscard]] Real abs(const Real& x);

// ---- Complex numbers.

/// One complex number as a value, over TCplx: shared like Real (the layer never edits a
/// record, so copies are independent), never empty. Construction copies the parts given.
class Complex {
public:
    /// 0 + 0i in radix 10.
    Complex();
    /// re + 0i: the zero in re's radix and precision.
    explicit Complex(const Real& re);
    /// re + im i, rectangular.
    Complex(const Real& re, const Real& im);
    /// The polar value r at angle theta (radians, brought into [-pi, pi]).
    [[nodiscard]] static Complex polar(const Real& r, const Real& theta);
    /// A deep copy of *h (both parts); an empty handle gives the error value in both parts.
    explicit Complex(const TCplxPtr& h);
    /// A Complex made from a fresh result handle without copying it (internal use).
    static Complex adopt(TCplxPtr h);

    ///@{
    /// Copying and moving share the record: the source keeps its value.
    Complex(const Complex&) = default;
    Complex& operator=(const Complex&) = default;
    Complex(Complex&& o) noexcept : p_(o.p_) {}
    Complex& operator=(Complex&& o) noexcept {
        p_ = o.p_;
        return *this;
    }
    ///@}
    ~Complex() = default;

    /// The shared handle, read only (see Real::handle).
    [[nodiscard]] const TCplxPtr& handle() const noexcept { return p_; }
    /// Whether the value is in polar form.
    [[nodiscard]] bool is_polar() const noexcept { return p_->mc_phasor; }
    /// Both parts valid.
    [[nodiscard]] bool ok() const noexcept { return p_->m_ef == 0 && p_->mc_im->m_ef == 0; }

    ///@{
    /// The real and imaginary parts (of the rectangular form: a polar value is converted by
    /// ToOrthogonal).
    [[nodiscard]] Real real() const;
    [[nodiscard]] Real imag() const;
    ///@}
    ///@{
    /// The modulus (TCplx::abs) and the angle (TCplx::theta at the defaults of the real part's
    /// precision). TCplx::abs raises to the exponent 0.5 at the real part's precision, so a
    /// real part of precision 0 cuts it to 0 and gives 1: give the parts places
    /// (Complex(Real("3", 10, 20), Real("4", 10, 20)).abs() is 5).
    [[nodiscard]] Real abs() const;
    [[nodiscard]] Real arg() const;
    ///@}
    ///@{
    /// ToPhasor and ToOrthogonal.
    [[nodiscard]] Complex to_polar() const { return adopt(TCplx::ToPhasor(p_)); }
    [[nodiscard]] Complex to_rectangular() const { return adopt(TCplx::ToOrthogonal(p_)); }
    ///@}
    /// "3(10) + 4(10)i", or "5(10) at angle 0.927(10)" in polar form.
    [[nodiscard]] std::string to_string() const;

    ///@{
    /// The operator's new value, bound to this Complex.
    Complex& operator+=(const Complex& o) { return *this = adopt(TCplx::op_Addition(p_, o.p_)); }
    Complex& operator-=(const Complex& o) { return *this = adopt(TCplx::op_Subtraction(p_, o.p_)); }
    Complex& operator*=(const Complex& o) { return *this = adopt(TCplx::op_Multiply(p_, o.p_)); }
    Complex& operator/=(const Complex& o) { return *this = adopt(TCplx::op_Division(p_, o.p_)); }
    Complex& operator^=(const Complex& o) { return *this = adopt(TCplx::op_ExclusiveOr(p_, o.p_)); }
    Complex& operator+=(const Real& o) { return *this = adopt(TCplx::op_Addition(p_, o.handle())); }
    Complex& operator-=(const Real& o) { return *this = adopt(TCplx::op_Subtraction(p_, o.handle())); }
    Complex& operator*=(const Real& o) { return *this = adopt(TCplx::op_Multiply(p_, o.handle())); }
    Complex& operator/=(const Real& o) { return *this = adopt(TCplx::op_Division(p_, o.handle())); }
    Complex& operator^=(const Real& o) { return *this = adopt(TCplx::op_ExclusiveOr(p_, o.handle())); }
    ///@}

private:
    struct adopt_tag {};
    Complex(adopt_tag, TCplxPtr h);

    TCplxPtr p_;  // never empty, nor its imaginary part
};

// The operators of TCplx. A real right operand goes to TCplx's real overloads; a real left
// operand is first made re + 0i, so the imaginary part of the other is never dropped.
#define TALVEX_COMPLEX_OPERATOR(op, fn)                                                                                          \
    inline Complex operator op(const Complex& a, const Complex& b) { return Complex::adopt(TCplx::fn(a.handle(), b.handle())); } \
    inline Complex operator op(const Complex& a, const Real& b) { return Complex::adopt(TCplx::fn(a.handle(), b.handle())); }    \
    inline Complex operator op(const Real& a, const Complex& b) { return Complex(a) op b; }
TALVEX_COMPLEX_OPERATOR(+, op_Addition)
TALVEX_COMPLEX_OPERATOR(-, op_Subtraction)
TALVEX_COMPLEX_OPERATOR(*, op_Multiply)
TALVEX_COMPLEX_OPERATOR(/, op_Division)
/// Power, binding more loosely than + and ==.
TALVEX_COMPLEX_OPERATOR(^, op_ExclusiveOr)
#undef TALVEX_COMPLEX_OPERATOR
inline Complex operator-(const Complex& a) { return Complex::adopt(TCplx::op_UnaryNegation(a.handle())); }

/// The stored pairs compared by value, as TCplx compares them: the forms are not converted.
inline bool operator==(const Complex& a, const Complex& b) { return TCplx::op_Equality(a.handle(), b.handle()); }
/// Writes to_string().
std::ostream& operator<<(std::ostream& os, const Complex& z);

/// calcLog(z, n, eps, fp) at the defaults of the real part's precision, or with them given.
[[nodiscard]] Complex log(const Complex& z);
[[nodiscard]] Complex log(const Complex& z, const Real& n, const Real& eps, int32_t fp);
/// z ^ w, under the power settings (no overload takes them: see the head of this file).
[[nodiscard]] Complex pow(const Complex& z, const Complex& w);
[[nodiscard]] Complex pow(const Complex& z, const Real& w);
[[nodiscard]] Real abs(const Complex& z);
[[nodiscard]] Real arg(const Complex& z);
[[nodiscard]] Real real(const Complex& z);
[[nodiscard]] Real imag(const Complex& z);

}  // namespace talvex

#if defined(__cpp_lib_format)
/// std::format("{:16.40}", x): the layout text of talvex::format(x, layout).
template <>
struct std::formatter<talvex::Real, char> {
    std::string_view layout;  // points into the format string, which outlives the call
    constexpr auto parse(std::format_parse_context& ctx) {
        auto it = ctx.begin();
        while (it != ctx.end() && *it != '}') ++it;
        layout = std::string_view(ctx.begin(), it);
        return it;
    }
    template <class Context>
    auto format(const talvex::Real& x, Context& ctx) const {
        const std::string s = talvex::format(x, layout);
        return std::copy(s.begin(), s.end(), ctx.out());
    }
};
#endif
