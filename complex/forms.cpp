// The two forms of a complex value: the angle normalisation, the conversions between
// rectangular and polar form, and the modulus, its square and the angle.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

namespace detail {

// Turns complex values between rectangular and polar form and derives the modulus, its square and
// the angle. The detail functions do their arithmetic through one Steps object, which remembers a
// refusal, and they test st.refused() before they move or store a result. The public conversions
// reject a hollow handle, create the Steps and turn a remembered refusal into an error value. A
// conversion to polar form ends in set_theta, so its angle lies between -pi and pi.
TRealPtr Steps::pi(int32_t f) {
    return run([&] {
        for (int i = 0; i < 2; ++i)
            if (f_[i] == f) return v_[i];
        // Two precisions are kept, and a miss overwrites the slot filled longer ago: after 20 and
        // 30, a request for 40 replaces 20.
        const int i = next_;
        next_ = 1 - next_;
        f_[i] = f;
        v_[i] = f <= 50 ? TReal::PI50(f) : TReal::calcPI(f);
        return v_[i];
    });
}

// Needs a recorded refusal, because failure_ is dereferenced. The error record is made twice since
// the real part consumes one by move and the imaginary part keeps the other.
TCplxPtr Steps::refusal(bool polar) const {
    TCplxPtr z = make_rect(std::move(*TReal::err(failure_->m_ef)), TReal::err(failure_->m_ef));
    z->mc_phasor = polar;
    return z;
}

// Each setting replaces its default independently: with only nn set, the tolerance is still
// derived from f2.
Series series_for(int32_t f2, Steps& st) {
    const PowerSettings& s = st.settings;
    TRealPtr nn = s.nn ? s.nn : from_int(20, 10, f2);
    TRealPtr ee = s.ee ? s.ee : st.run([&] { return TReal::EPSILON(f2, f2); });
    return Series{std::move(nn), std::move(ee)};
}

Series conversion_series(int32_t f, Steps& st) { return series_for(st.settings.fp != 0 ? st.settings.fp : f, st); }

void set_theta(TCplx& me, Steps& st) {
    const int32_t f = prec(me);
    const TRealPtr t0 = part_or_zero(me.mc_im, me);
    const TRealPtr pi = st.pi(f);
    const TRealPtr twopi = st.mul(pi, from_int(2, 10, f));
    TRealPtr t = st.run([&] { return TReal::op_Modulus(t0, twopi); });
    const TRealPtr minus_pi = st.neg(pi);
    if (st.refused()) return;
    // The remainder lies within one turn of zero, so one correction is enough: 4 exceeds pi and
    // becomes 4 - 6.28 = -2.28. An angle of exactly pi or -pi is left alone.
    if (TReal::op_LessThan(t, minus_pi))
        t = st.add(twopi, t);
    else if (TReal::op_LessThan(pi, t))
        t = st.add(st.neg(twopi), t);
    // Nothing in me has changed up to here, so a refusal leaves the value and its form flag as
    // they were.
    if (st.refused()) return;
    // The real part stays as it is: taking it back by assignment changes no field of it.
    me.mc_im = std::move(t);
    me.mc_phasor = true;
}

TRealPtr squared_modulus(const TCplxPtr& me, Steps& st) {
    const Pair2 p = parts(me);
    if (me->mc_phasor) return st.mul(p.first, p.first);
    const TRealPtr rr = st.mul(p.first, p.first), ii = st.mul(p.second, p.second);
    return st.add(rr, ii);
}

// For polar input this returns the held part itself, not a copy, and a negative modulus keeps its
// sign. For 3 + 4i the sum is 25 and its power 0.5 gives 5.
TRealPtr modulus(const TCplxPtr& me, Steps& st) {
    const Pair2 p = parts(me);
    if (me->mc_phasor) return p.first;
    const TRealPtr sum = squared_modulus(me, st);
    const auto half = std::make_shared<TReal>(10, "0.5", p.first->m_fp);
    return st.run([&] { return power_under(sum, half, st.settings); });
}

TCplxPtr to_phasor(const TCplxPtr& me, Steps& st) {
    if (me->mc_phasor) return std::make_shared<TCplx>(*me);
    const int32_t f = prec(*me);
    const Series s = conversion_series(f, st);
    const TRealPtr pi = st.pi(f);
    const Pair2 p = parts(me);
    TRealPtr r = modulus(me, st);
    // calcAtan2 takes the real part first, the reverse of the argument order of std::atan2.
    TRealPtr t = st.run([&] { return TReal::calcAtan2(p.first, p.second, s.nn, s.ee, f, pi); });
    if (st.refused()) return nullptr;
    // Moving out of r relies on the early return for polar input, where modulus would have handed
    // back the caller's own record.
    auto z = make_rect(std::move(*r), t);
    set_theta(*z, st);
    return z;
}

TCplxPtr to_orthogonal(const TCplxPtr& me, Steps& st) {
    if (!me->mc_phasor) return std::make_shared<TCplx>(*me);
    const int32_t f = prec(*me);
    const Series s = conversion_series(f, st);
    const TRealPtr pi = st.pi(f);
    const Pair2 p = parts(me);
    const TRealPtr& r = p.first;
    const TRealPtr& t = p.second;
    const TRealPtr co = st.run([&] { return TReal::calcCos(t, s.nn, s.ee, f, pi); });
    const TRealPtr si = st.run([&] { return TReal::calcSin(t, s.nn, s.ee, f, pi); });
    const TRealPtr re = st.mul(co, r), im = st.mul(si, r);
    if (st.refused()) return nullptr;
    return make_rect(std::move(*re), im);
}

}  // namespace detail

void TCplx::setTheta(const TCplxPtr& me) {
    if (detail::hollow(me)) return;
    detail::Steps st;
    detail::set_theta(*me, st);
    // The caller's object is overwritten in place by the error value, which stays marked as polar.
    if (st.refused()) *me = *st.refusal(true);
}

TCplxPtr TCplx::ToPhasor(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    detail::Steps st;
    TCplxPtr z = detail::to_phasor(me, st);
    return st.refused() ? st.refusal(true) : z;
}

TCplxPtr TCplx::ToOrthogonal(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    detail::Steps st;
    TCplxPtr z = detail::to_orthogonal(me, st);
    return st.refused() ? st.refusal(false) : z;
}

TRealPtr TCplx::sqabs(const TCplxPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    detail::Steps st;
    TRealPtr s = detail::squared_modulus(me, st);
    return st.refused() ? st.real_refusal() : s;
}

TRealPtr TCplx::abs(const TCplxPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    // The result is me itself seen as a TReal, so a later change to either handle's record shows
    // in both.
    if (me->mc_phasor) return me;
    detail::Steps st;
    TRealPtr r = detail::modulus(me, st);
    return st.refused() ? st.real_refusal() : r;
}

TRealPtr TCplx::theta(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    // A polar angle is held, so the series settings are not read and may be empty; calcAtan2
    // refuses empty ones for a rectangular value. The arctangent is the result itself, so its
    // refusal reaches the caller as it stands.
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (me->mc_phasor) return me->mc_im;
    const detail::Pair2 p = detail::parts(me);
    return TReal::calcAtan2(p.first, p.second, n, eps, fp, pi);
}

}  // namespace talvex
