// Long division with remainder through the packed-word kernel.
#include <talvex/treal.h>

#include "number/record.h"

namespace talvex {

using detail::Cut;

TRealPtr TReal::opr_div(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod) {
    if (!detail::usable(*me) || !detail::usable(*obj)) return err(kErrInvalid);
    // A zero divisor of either sign, tested before anything else; the remainder stays untouched.
    if (detail::cut(*obj, detail::prec(*obj)).zero()) return err(kErrInvalid);
    const detail::Pair u = detail::unify(me, obj);
    const TReal& A = *u.a;
    const TReal& B = *u.b;
    // A divisor that the conversion to the common radix cut to zero is a zero divisor as well.
    const Cut bc = detail::cut(B, detail::prec(B));
    if (bc.zero()) return err(kErrInvalid);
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
    const kernel::Nat y = detail::pack_cut(yc, n);
    const int64_t scaled_frac = static_cast<int64_t>(dc.frac) - py;  // may be negative
    kernel::Nat num;
    int64_t num_frac;
    if (scaled_frac <= 0) {
        num = detail::pack_cut(dc, n, static_cast<size_t>(-scaled_frac));
        num_frac = 0;
    } else if (scaled_frac <= fp) {
        num = detail::pack_cut(dc, n);
        num_frac = scaled_frac;
    } else {
        const int32_t drop = static_cast<int32_t>(scaled_frac - fp);
        Cut d2 = dc;
        d2.d += std::min(drop, d2.count);
        d2.count -= std::min(drop, d2.count);
        num = detail::pack_cut(d2, n);
        num_frac = fp;
    }
    // A quotient longer than any text may be is refused rather than allocated.
    const int64_t quotient_digits = static_cast<int64_t>(kernel::digit_count(num, base)) + (fp - num_frac) -
                                    static_cast<int64_t>(kernel::digit_count(y, base));
    if (quotient_digits > kMaxDigits) return err(kErrInvalid);
    num = kernel::shl_digits(num, static_cast<size_t>(fp - num_frac), base);
    const kernel::Nat q = kernel::div(num, y, base);
    std::vector<int32_t> qd;
    kernel::unpack(q, base, qd, static_cast<size_t>(fp) + 1);
    const int32_t sign = detail::sign_of(A) != detail::sign_of(B) ? -1 : 1;
    TRealPtr quotient = detail::make_number(n, me->m_fp, sign, fp, std::move(qd));

    if (mod) {
        // The remainder is the dividend less the divisor times the quotient's integer part.
        const TReal& Q = *quotient;
        std::vector<int32_t> id(Q.m_nf.begin() + Q.m_p, Q.m_nf.end());
        auto integer = detail::make_number(n, Q.m_fp, Q.m_s, 0, std::move(id));
        TRealPtr t2 = opr_mul(u.b, integer);
        t2->m_s = 1;
        tostr(*t2);
        const bool above_zero = detail::sign_of(A) == 1 && !detail::cut(A, detail::prec(A)).zero();
        TRealPtr r = above_zero ? opr_sub(u.a, t2) : opr_add(u.a, t2);
        *mod = *r;
    }
    return quotient;
}

}  // namespace talvex
