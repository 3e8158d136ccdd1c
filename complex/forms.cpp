// The two forms of a complex value: the angle normalisation, the conversions between
// rectangular and polar form, and the modulus, its square and the angle.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

namespace detail {

TRealPtr PiCache::at(int32_t f) {
    for (int i = 0; i < 2; ++i)
        if (f_[i] == f) return v_[i];
    const int i = next_;
    next_ = 1 - next_;
    f_[i] = f;
    v_[i] = f <= 50 ? TReal::PI50(f) : TReal::calcPI(f);
    return v_[i];
}

Series series_for(int32_t f2, const PowerSettings& s) { return Series{s.nn ? s.nn : from_int(20, 10, f2), s.ee ? s.ee : TReal::EPSILON(f2, f2)}; }

Series conversion_series(int32_t f, const PowerSettings& s) { return series_for(s.fp != 0 ? s.fp : f, s); }

void set_theta(TCplx& me, PiCache& pc) {
    const int32_t f = prec(me);
    const TRealPtr t0 = part_or_zero(me.mc_im, me);
    const TRealPtr pi = pc.at(f);
    const TRealPtr twopi = TReal::op_Multiply(pi, from_int(2, 10, f));
    TRealPtr t = TReal::op_Modulus(t0, twopi);
    if (TReal::op_LessThan(t, TReal::op_UnaryNegation(pi)))
        t = TReal::op_Addition(twopi, t);
    else if (TReal::op_LessThan(pi, t))
        t = TReal::op_Addition(TReal::op_UnaryNegation(twopi), t);
    // The real part stays as it is: taking it back by assignment changes no field of it.
    me.mc_im = std::move(t);
    me.mc_phasor = true;
}

TRealPtr modulus(const TCplxPtr& me, const PowerSettings& s) {
    const Pair2 p = parts(me);
    if (me->mc_phasor) return p.first;
    const TRealPtr sum = TReal::op_Addition(TReal::op_Multiply(p.first, p.first), TReal::op_Multiply(p.second, p.second));
    return power_under(sum, std::make_shared<TReal>(10, "0.5", p.first->m_fp), s);
}

TCplxPtr to_phasor(const TCplxPtr& me, PiCache& pc) {
    if (me->mc_phasor) return std::make_shared<TCplx>(*me);
    const int32_t f = prec(*me);
    const Series s = conversion_series(f, pc.settings);
    const TRealPtr pi = pc.at(f);
    const Pair2 p = parts(me);
    TRealPtr r = modulus(me, pc.settings);
    TRealPtr t = TReal::calcAtan2(p.first, p.second, s.nn, s.ee, f, pi);
    auto z = make_rect(std::move(*r), t);
    set_theta(*z, pc);
    return z;
}

TCplxPtr to_orthogonal(const TCplxPtr& me, PiCache& pc) {
    if (!me->mc_phasor) return std::make_shared<TCplx>(*me);
    const int32_t f = prec(*me);
    const Series s = conversion_series(f, pc.settings);
    const TRealPtr pi = pc.at(f);
    const Pair2 p = parts(me);
    const TRealPtr& r = p.first;
    const TRealPtr& t = p.second;
    const TRealPtr co = TReal::calcCos(t, s.nn, s.ee, f, pi);
    const TRealPtr si = TReal::calcSin(t, s.nn, s.ee, f, pi);
    TRealPtr re = TReal::op_Multiply(co, r);
    return make_rect(std::move(*re), TReal::op_Multiply(si, r));
}

}  // namespace detail

void TCplx::setTheta(const TCplxPtr& me) {
    if (detail::hollow(me)) return;
    detail::PiCache pc;
    detail::set_theta(*me, pc);
}

TCplxPtr TCplx::ToPhasor(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    detail::PiCache pc;
    return detail::to_phasor(me, pc);
}

TCplxPtr TCplx::ToOrthogonal(const TCplxPtr& me) {
    if (detail::hollow(me)) return detail::complex_err();
    detail::PiCache pc;
    return detail::to_orthogonal(me, pc);
}

TRealPtr TCplx::sqabs(const TCplxPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    const detail::Pair2 p = detail::parts(me);
    if (me->mc_phasor) return TReal::op_Multiply(p.first, p.first);
    return TReal::op_Addition(TReal::op_Multiply(p.first, p.first), TReal::op_Multiply(p.second, p.second));
}

TRealPtr TCplx::abs(const TCplxPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (me->mc_phasor) return me;
    return detail::modulus(me, detail::power_settings());
}

TRealPtr TCplx::theta(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi) {
    // A polar angle is held, so the series settings are not read and may be empty; calcAtan2
    // refuses empty ones for a rectangular value.
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (me->mc_phasor) return me->mc_im;
    const detail::Pair2 p = detail::parts(me);
    return TReal::calcAtan2(p.first, p.second, n, eps, fp, pi);
}

}  // namespace talvex
