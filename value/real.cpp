// The value type Real: construction, text, comparison and the functions at their defaults.
//
// Every function here is one call of the TReal member that defines the result; what the layer
// adds is the choice of the series parameters that the caller left out, made in one place
// (Defaults below) so that each function reads the same rule.
#include <talvex/real.h>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>
#include <utility>

namespace talvex {

namespace {

int32_t places_of(const TRealPtr& x) { return std::max(x->m_fp, 0); }

// The series parameters for results of fp places.
struct Defaults {
    int32_t fp;
    TRealPtr n;    // 20: the count for the series that stop on eps
    TRealPtr eps;  // 10^-(fp + 6)
    explicit Defaults(int32_t places)
        : fp(std::max(places, 0)),
          n(std::make_shared<TReal>(10, "20", 0)),
          eps(std::make_shared<TReal>(10, "1#-" + std::to_string(fp + 6), fp + 6)) {}
    // The last index of the trigonometric series: 20, or 10 fp when that is larger, so that
    // the series reach eps before their index runs out.
    [[nodiscard]] TRealPtr index() const { return std::make_shared<TReal>(10, std::to_string(std::max<int64_t>(20, 10 * int64_t{fp})), 0); }
    [[nodiscard]] TRealPtr pi() const { return fp <= 50 ? TReal::PI50(fp) : TReal::calcPI(fp); }
    [[nodiscard]] TRealPtr e() const { return fp <= 50 ? TReal::E50(fp) : TReal::calcE(n, eps, fp); }
};

}  // namespace

// ---- Construction.

Real::Real() : p_(std::make_shared<TReal>(10, "0", 0)) {}

Real::Real(const std::string& text) : p_(std::make_shared<TReal>(text)) {}

Real::Real(const std::string& text, int32_t radix, int32_t precision) : p_(std::make_shared<TReal>(radix, text, precision)) {}

Real::Real(integer_tag, bool negative, uint64_t magnitude, int32_t radix) {
    if (radix < 2 || radix > 36) {
        p_ = TReal::err(TReal::kErrInvalid);
        return;
    }
    // The digits of the magnitude in the radix, most significant first, then read back by the
    // library's own text constructor.
    char buffer[72];
    char* end = buffer + sizeof buffer;
    char* at = end;
    do {
        const auto d = static_cast<int32_t>(magnitude % static_cast<uint64_t>(radix));
        *--at = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
        magnitude /= static_cast<uint64_t>(radix);
    } while (magnitude != 0);
    if (negative) *--at = '-';
    p_ = std::make_shared<TReal>(radix, std::string(at, end), 0);
}

Real::Real(const TRealPtr& h) : p_(h ? std::make_shared<TReal>(*h) : TReal::err(TReal::kErrInvalid)) {}

Real::Real(TRealPtr&& h) {
    if (!h)
        p_ = TReal::err(TReal::kErrInvalid);
    else if (h.use_count() == 1)
        p_ = std::move(h);
    else
        p_ = std::make_shared<TReal>(*h);
}

Real::Real(adopt_tag, TRealPtr h) : p_(h ? std::move(h) : TReal::err(TReal::kErrInvalid)) {}

Real Real::adopt(TRealPtr h) { return Real(adopt_tag{}, std::move(h)); }

// ---- Text.

Real Real::with_precision(int32_t places) const {
    auto c = std::make_shared<TReal>(*p_);
    c->m_fp = places;
    TReal::normalization(c);
    return adopt(std::move(c));
}

std::string Real::to_string(int32_t radix, int32_t places) const { return TReal::str(TReal::cardinal(with_precision(places).handle(), radix)); }

std::ostream& operator<<(std::ostream& os, const Real& x) { return os << TReal::str(x.handle()); }

std::string format(const Real& x, int32_t radix, int32_t places) { return x.to_string(radix, places); }

std::string format(const Real& x, std::string_view layout) {
    if (layout.empty()) return x.to_string();
    int32_t radix = x.radix(), places = std::max(x.precision(), 0);
    const char* at = layout.data();
    const char* end = at + layout.size();
    const auto read = [&](int32_t& v) {
        const auto [next, ec] = std::from_chars(at, end, v);
        if (ec != std::errc() || next == at) return false;
        at = next;
        return true;
    };
    bool good = true;
    if (at != end && *at != '.') good = read(radix);
    if (good && at != end && *at == '.') {
        ++at;
        good = read(places);
    }
    if (!good || at != end) return TReal::str(TReal::err(TReal::kErrInvalid));
    return x.to_string(radix, places);
}

// ---- Comparison.

std::weak_ordering operator<=>(const Real& a, const Real& b) {
    if (TReal::op_Equality(a.handle(), b.handle())) return std::weak_ordering::equivalent;
    return TReal::op_LessThan(a.handle(), b.handle()) ? std::weak_ordering::less : std::weak_ordering::greater;
}

// ---- Functions.

namespace {

// The exponent of a square root keeps at least one place, or 0.5 would be cut to 0.
TRealPtr half_for(const Real& x) { return std::make_shared<TReal>(10, "0.5", std::max(places_of(x.handle()), 1)); }

}  // namespace

Real sqrt(const Real& x) { return Real::adopt(TReal::op_ExclusiveOr(x.handle(), half_for(x))); }
Real sqrt(const Real& x, const Real& n, const Real& eps, int32_t fp) {
    return Real::adopt(TReal::opr_xor(x.handle(), half_for(x), n.handle(), eps.handle(), fp));
}

Real exp(const Real& x) {
    const Defaults d(places_of(x.handle()));
    return Real::adopt(TReal::calcExp(x.handle(), d.n, d.eps, d.fp));
}
Real exp(const Real& x, const Real& n, const Real& eps, int32_t fp) { return Real::adopt(TReal::calcExp(x.handle(), n.handle(), eps.handle(), fp)); }

Real log(const Real& x) {
    const Defaults d(places_of(x.handle()));
    return Real::adopt(TReal::calcLog(x.handle(), d.n, d.eps, d.fp));
}
Real log(const Real& x, const Real& n, const Real& eps, int32_t fp) { return Real::adopt(TReal::calcLog(x.handle(), n.handle(), eps.handle(), fp)); }

Real log(const Real& x, const Real& base) {
    const Defaults d(std::max(places_of(x.handle()), places_of(base.handle())));
    return Real::adopt(TReal::calcLogBase(x.handle(), base.handle(), d.n, d.eps, d.fp));
}
Real log(const Real& x, const Real& base, const Real& n, const Real& eps, int32_t fp) {
    return Real::adopt(TReal::calcLogBase(x.handle(), base.handle(), n.handle(), eps.handle(), fp));
}

Real pow(const Real& x, const Real& y) { return x ^ y; }
Real pow(const Real& x, const Real& y, const Real& n, const Real& eps, int32_t fp) {
    return Real::adopt(TReal::opr_xor(x.handle(), y.handle(), n.handle(), eps.handle(), fp));
}

// The trigonometric family reads n as the last index of its series; the hyperbolic family
// hands n to the exponential and logarithm, which stop on eps.
#define TALVEX_REAL_FUNCTION(name, member, count)                                                 \
    Real name(const Real& x) {                                                                    \
        const Defaults d(places_of(x.handle()));                                                  \
        return Real::adopt(TReal::member(x.handle(), count, d.eps, d.fp, d.pi()));                \
    }                                                                                             \
    Real name(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi) {        \
        return Real::adopt(TReal::member(x.handle(), n.handle(), eps.handle(), fp, pi.handle())); \
    }
TALVEX_REAL_FUNCTION(sin, calcSin, d.index())
TALVEX_REAL_FUNCTION(cos, calcCos, d.index())
TALVEX_REAL_FUNCTION(tan, calcTan, d.index())
TALVEX_REAL_FUNCTION(asin, calcAsin, d.index())
TALVEX_REAL_FUNCTION(acos, calcAcos, d.index())
TALVEX_REAL_FUNCTION(atan, calcAtan, d.index())
TALVEX_REAL_FUNCTION(sinh, calcSinh, d.n)
TALVEX_REAL_FUNCTION(cosh, calcCosh, d.n)
TALVEX_REAL_FUNCTION(tanh, calcTanh, d.n)
TALVEX_REAL_FUNCTION(asinh, calcAsinh, d.n)
TALVEX_REAL_FUNCTION(acosh, calcAcosh, d.n)
TALVEX_REAL_FUNCTION(atanh, calcAtanh, d.n)
#undef TALVEX_REAL_FUNCTION

Real atan2(const Real& y, const Real& x) {
    const Defaults d(std::max(places_of(x.handle()), places_of(y.handle())));
    return Real::adopt(TReal::calcAtan2(x.handle(), y.handle(), d.index(), d.eps, d.fp, d.pi()));
}
Real atan2(const Real& y, const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi) {
    return Real::adopt(TReal::calcAtan2(x.handle(), y.handle(), n.handle(), eps.handle(), fp, pi.handle()));
}

Real factorial(const Real& x) { return Real::adopt(TReal::factorial(x.handle())); }
Real factorial(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi, const Real& ne) {
    return Real::adopt(TReal::factorial(x.handle(), n.handle(), eps.handle(), fp, pi.handle(), ne.handle()));
}

Real binomial(const Real& n, const Real& k) { return Real::adopt(TReal::Binomial(n.handle(), k.handle())); }

Real gamma(const Real& x) {
    const Defaults d(places_of(x.handle()));
    return Real::adopt(TReal::factorial2((x - 1).handle(), d.n, d.eps, d.fp, d.pi(), d.e()));
}
Real gamma(const Real& x, const Real& n, const Real& eps, int32_t fp, const Real& pi, const Real& ne) {
    return Real::adopt(TReal::factorial2((x - 1).handle(), n.handle(), eps.handle(), fp, pi.handle(), ne.handle()));
}

Real bernoulli(const Real& x) { return bernoulli(x, places_of(x.handle())); }
Real bernoulli(const Real& x, int32_t places) {
    const Defaults d(places);
    return Real::adopt(TReal::Bernoulli(x.handle(), d.eps, d.fp));
}
Real bernoulli(const Real& x, const Real& eps, int32_t places) { return Real::adopt(TReal::Bernoulli(x.handle(), eps.handle(), places)); }

Real pi(int32_t places) { return Real::adopt(Defaults(places).pi()); }
Real e(int32_t places) { return Real::adopt(Defaults(places).e()); }
Real e(const Real& n, const Real& eps, int32_t places) { return Real::adopt(TReal::calcE(n.handle(), eps.handle(), places)); }
Real euler(int32_t places) { return Real::adopt(TReal::Euler50(std::max(places, 0))); }
Real euler(const Real& n, const Real& eps, int32_t places) { return Real::adopt(TReal::calcEuler(n.handle(), eps.handle(), places)); }

bool is_prime(const Real& x) { return TReal::isPrime(x.handle()); }

std::vector<Real> factor(const Real& x) {
    // The smallest prime factor split off again and again: each split is a full answer of the
    // finder, so the factors come in ascending order and the last cofactor is the largest.
    std::vector<Real> out;
    const auto one = std::make_shared<TReal>(10, "1", 0);
    TRealPtr rest = TReal::abs(x.handle());
    for (;;) {
        auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        const bool prime_or_one = TReal::Decomposition(rest, p, q);
        if (p->m_ef != 0 || q->m_ef != 0) break;  // an unreadable record, or a radix that cannot hold them
        if (prime_or_one) {
            if (TReal::op_GreaterThan(q, one)) out.push_back(Real::adopt(std::move(q)));
            break;
        }
        if (!TReal::op_GreaterThan(q, one)) break;  // zero: no factorisation
        out.push_back(Real::adopt(std::move(p)));
        rest = std::move(q);
    }
    return out;
}

Real gcd(const Real& a, const Real& b) { return Real::adopt(TReal::gcd(a.handle(), b.handle())); }
Real lcm(const Real& a, const Real& b) { return Real::adopt(TReal::lcm(a.handle(), b.handle())); }
Real abs(const Real& x) { return Real::adopt(TReal::abs(x.handle())); }

// ---- Complex.

namespace {

TCplxPtr complex_error() { return std::make_shared<TCplx>(TReal::err(TReal::kErrInvalid), TReal::err(TReal::kErrInvalid)); }

// The zero in x's radix (10 when it has none) and precision.
TRealPtr zero_like(const TRealPtr& x) {
    const int32_t radix = x->m_n >= 2 && x->m_n <= 36 ? x->m_n : 10;
    return std::make_shared<TReal>(radix, "0", x->m_fp);
}

}  // namespace

Complex::Complex() : p_(std::make_shared<TCplx>(TReal(10, "0", 0), TReal(10, "0", 0))) {}

Complex::Complex(const Real& re) : p_(std::make_shared<TCplx>(re.handle(), zero_like(re.handle()))) {}

Complex::Complex(const Real& re, const Real& im) : p_(std::make_shared<TCplx>(re.handle(), im.handle())) {}

Complex Complex::polar(const Real& r, const Real& theta) { return adopt(std::make_shared<TCplx>(r.handle(), theta.handle(), true)); }

Complex::Complex(const TCplxPtr& h) {
    if (!h || !h->mc_im) {
        p_ = complex_error();
        return;
    }
    p_ = std::make_shared<TCplx>(*h);
    p_->mc_im = std::make_shared<TReal>(*h->mc_im);  // the copy shares the part; this one owns it
}

Complex::Complex(adopt_tag, TCplxPtr h) : p_(h && h->mc_im ? std::move(h) : complex_error()) {}

Complex Complex::adopt(TCplxPtr h) { return Complex(adopt_tag{}, std::move(h)); }

// The parts are shared with the value rather than copied: neither is ever edited.
Real Complex::real() const {
    const TCplxPtr r = is_polar() ? TCplx::ToOrthogonal(p_) : p_;
    return Real::adopt(TRealPtr(r, static_cast<TReal*>(r.get())));
}

Real Complex::imag() const {
    const TCplxPtr r = is_polar() ? TCplx::ToOrthogonal(p_) : p_;
    return Real::adopt(r->mc_im);
}

Real Complex::abs() const { return Real::adopt(TCplx::abs(p_)); }

Real Complex::arg() const {
    const Defaults d(std::max(p_->m_fp, 0));
    return Real::adopt(TCplx::theta(p_, d.index(), d.eps, d.fp, d.pi()));
}

std::string Complex::to_string() const {
    std::ostringstream s;
    s << p_;
    return s.str();
}

std::ostream& operator<<(std::ostream& os, const Complex& z) { return os << z.handle(); }

Complex log(const Complex& z) {
    const Defaults d(std::max(z.handle()->m_fp, 0));
    return Complex::adopt(TCplx::calcLog(z.handle(), d.n, d.eps, d.fp));
}
Complex log(const Complex& z, const Real& n, const Real& eps, int32_t fp) {
    return Complex::adopt(TCplx::calcLog(z.handle(), n.handle(), eps.handle(), fp));
}
Complex pow(const Complex& z, const Complex& w) { return z ^ w; }
Complex pow(const Complex& z, const Real& w) { return z ^ w; }
Real abs(const Complex& z) { return z.abs(); }
Real arg(const Complex& z) { return z.arg(); }
Real real(const Complex& z) { return z.real(); }
Real imag(const Complex& z) { return z.imag(); }

}  // namespace talvex
