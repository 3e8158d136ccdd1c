// The complex power and logarithm, both worked in polar form.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex {

namespace {

// The value of x at its precision is zero.
bool is_zero(const TReal& x) { return detail::cut(x, detail::prec(x)).zero(); }

}  // namespace

TCplxPtr TCplx::op_ExclusiveOr(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    detail::Steps st;
    const bool polar = me->mc_phasor;
    const int32_t f = st.settings.fp != 0 ? st.settings.fp : detail::prec(*me);
    const detail::Series s = detail::series_for(f, st);
    const TCplxPtr L = polar ? me : detail::to_phasor(me, st);
    if (st.refused()) return st.refusal(polar);
    const detail::Pair2 l = detail::parts(L);
    const TRealPtr &r = l.first, &t = l.second;
    const TCplxPtr E = obj->mc_phasor ? detail::to_orthogonal(obj, st) : obj;
    if (st.refused()) return st.refusal(polar);
    const detail::Pair2 e = detail::parts(E);
    const TRealPtr &c = e.first, &d = e.second;
    const TRealPtr dt = st.mul(t, st.neg(d));
    const TRealPtr g = st.run([&] { return TReal::calcExp(dt, s.nn, s.ee, f); });
    // The logarithm of a zero modulus is refused, yet a zero base gives zero whatever the angle;
    // and with a real exponent the term d ln r is zero whatever ln r is. Only where the term
    // counts does a refused logarithm refuse the power (a polar base with a negative modulus
    // and an exponent off the real axis).
    const bool log_counts = !is_zero(*r) && !is_zero(*d);
    const TRealPtr ln = st.run([&] { return TReal::calcLog(r, s.nn, s.ee, f); }, log_counts);
    const TRealPtr dl = st.mul(d, ln), ct = st.mul(c, t);
    const TRealPtr u = st.add(dl, ct);
    const TRealPtr rc = st.run([&] { return detail::power_under(r, c, st.settings); });
    const TRealPtr m = st.mul(rc, g);
    if (st.refused()) return st.refusal(polar);
    TCplxPtr z = detail::make_rect(std::move(*m), u);
    detail::set_theta(*z, st);
    if (!polar && !st.refused()) z = detail::to_orthogonal(z, st);
    return st.refused() ? st.refusal(polar) : z;
}

TCplxPtr TCplx::op_ExclusiveOr(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return op_ExclusiveOr(me, detail::real_as_complex(obj));
}

TCplxPtr TCplx::calcLog(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(me) || detail::hollow(n) || detail::hollow(eps)) return detail::complex_err();
    detail::Steps st;
    const TCplxPtr L = me->mc_phasor ? me : detail::to_phasor(me, st);
    if (st.refused()) return st.refusal(false);
    const detail::Pair2 l = detail::parts(L);
    // The real logarithm is the real part itself: its refusal (a modulus of zero or below)
    // reaches the caller there, beside the angle.
    TRealPtr lr = TReal::calcLog(l.first, n, eps, fp);
    return detail::make_rect(std::move(*lr), l.second);
}

}  // namespace talvex
