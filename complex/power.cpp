// The complex power and logarithm, both worked in polar form.
#include <talvex/tcplx.h>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

TCplxPtr TCplx::op_ExclusiveOr(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    detail::PiCache pc;
    const int32_t f = pc.settings.fp != 0 ? pc.settings.fp : detail::prec(*me);
    const detail::Series s = detail::series_for(f, pc.settings);
    const TCplxPtr L = me->mc_phasor ? me : detail::to_phasor(me, pc);
    const detail::Pair2 l = detail::parts(L);
    const TRealPtr &r = l.first, &t = l.second;
    const TCplxPtr E = obj->mc_phasor ? detail::to_orthogonal(obj, pc) : obj;
    const detail::Pair2 e = detail::parts(E);
    const TRealPtr &c = e.first, &d = e.second;
    const TRealPtr g = TReal::calcExp(TReal::op_Multiply(t, TReal::op_UnaryNegation(d)), s.nn, s.ee, f);
    const TRealPtr u = TReal::op_Addition(TReal::op_Multiply(d, TReal::calcLog(r, s.nn, s.ee, f)), TReal::op_Multiply(c, t));
    TRealPtr m = TReal::op_Multiply(detail::power_under(r, c, pc.settings), g);
    TCplxPtr z = detail::make_rect(std::move(*m), u);
    detail::set_theta(*z, pc);
    return me->mc_phasor ? z : detail::to_orthogonal(z, pc);
}

TCplxPtr TCplx::op_ExclusiveOr(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return op_ExclusiveOr(me, detail::real_as_complex(obj));
}

TCplxPtr TCplx::calcLog(const TCplxPtr& me, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(me) || detail::hollow(n) || detail::hollow(eps)) return detail::complex_err();
    detail::PiCache pc;
    const TCplxPtr L = me->mc_phasor ? me : detail::to_phasor(me, pc);
    const detail::Pair2 l = detail::parts(L);
    TRealPtr lr = TReal::calcLog(l.first, n, eps, fp);
    return detail::make_rect(std::move(*lr), l.second);
}

}  // namespace talvex
