// Long division with remainder through the packed-word kernel.
#include <talvex/treal.h>

#include "number/common_radix.h"
#include "number/packed.h"
#include "number/record.h"

namespace talvex {

using detail::Cut;

TRealPtr TReal::opr_div(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod) {
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    return detail::div_usable(me, obj, mod);
}

TRealPtr detail::div_usable(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod) {
    // A zero divisor of either sign, tested before anything else; the remainder stays untouched.
    if (detail::cut(*obj, detail::prec(*obj)).zero()) return TReal::err(TReal::kErrInvalid);
    const detail::Pair u = detail::unify(me, obj);
    if (u.failed()) return u.failure;
    const TReal& A = *u.a;
    const TReal& B = *u.b;
    // A divisor that the conversion to the common radix cut to zero is a zero divisor as well.
    const Cut bc = detail::cut(B, detail::prec(B));
    if (bc.zero()) return TReal::err(TReal::kErrInvalid);
    const int32_t n = u.radix;
    const int32_t fp = detail::prec(*me);
    const kernel::Base& base = detail::kbase(n);

    // A negative divisor is negated together with the dividend, and that negation cuts each to
    // its own precision; a positive one is used with all the digits both hold.
    const bool negative = detail::sign_of(B) == -1;
    const Cut dc = negative ? detail::cut(A, fp) : detail::cut(A, INT32_MAX);
    Cut yc = negative ? bc : detail::cut(B, INT32_MAX);
    if (negative)  // the negated divisor is normalised: its trailing fraction zeros are gone
        while (yc.frac > 0 && yc.count > 0 && yc.d[0] == 0) ++yc.d, --yc.count, --yc.frac;
    const int32_t py = yc.frac;

    // Scaling by radix^py makes the divisor an integer; the scaled dividend is then cut to the
    // precision, and the quotient is the exact ratio cut to the precision.
    // The scaled dividend has dc.frac - py fraction digits: below zero it gains zeros at its
    // end, above fp it loses its last digits. The numerator is then that value in units of
    // radix^-fp: its digits followed by `low` zeros.
    const int64_t scaled_frac = static_cast<int64_t>(dc.frac) - py;
    Cut d2 = dc;
    if (scaled_frac > fp) {
        const auto drop = static_cast<int32_t>(std::min<int64_t>(scaled_frac - fp, d2.count));
        d2.d += drop;
        d2.count -= drop;
    }
    const int64_t num_frac = std::clamp<int64_t>(scaled_frac, 0, fp);
    const int64_t low = std::max<int64_t>(-scaled_frac, 0) + (fp - num_frac);
    // A quotient longer than any text may be is refused rather than allocated.
    const bool zero = detail::top_nonzero(d2) < 0;
    const int64_t quotient_digits = detail::top_nonzero(d2) + 1 + low - detail::top_nonzero(yc);
    if (!zero && quotient_digits > TReal::kMaxDigits) return TReal::err(TReal::kErrInvalid);
    std::vector<int32_t> qd(1, 0);
    int32_t qp = 0;
    if (!zero) {
        const kernel::Nat q = kernel::div(detail::pack_cut(d2, n, static_cast<size_t>(low)), detail::pack_cut(yc, n), base);
        kernel::unpack(q, base, qd, static_cast<size_t>(fp) + 1);
        qp = fp;
    }
    const int32_t sign = detail::sign_of(A) != detail::sign_of(B) ? -1 : 1;
    TRealPtr quotient = detail::make_number(n, me->m_fp, sign, qp, std::move(qd));

    if (mod) {
        // The remainder is the dividend less the divisor times the quotient's integer part.
        const TReal& Q = *quotient;
        std::vector<int32_t> id(Q.m_nf.begin() + Q.m_p, Q.m_nf.end());
        auto integer = detail::make_number(n, Q.m_fp, Q.m_s, 0, std::move(id));
        TRealPtr t2 = detail::mul_usable(u.b, integer);
        t2->m_s = 1;
        detail::Access::tostr(*t2);
        const bool above_zero = detail::sign_of(A) == 1 && !detail::cut(A, detail::prec(A)).zero();
        TRealPtr r = above_zero ? detail::Access::opr_sub(u.a, t2) : detail::add_usable(u.a, t2);
        *mod = *r;
    }
    return quotient;
}

}  // namespace talvex
