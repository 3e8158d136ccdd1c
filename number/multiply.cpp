// Multiplication of digit vectors through the packed-word kernel.
#include <talvex/treal.h>

#include "number/common_radix.h"
#include "number/packed.h"
#include "number/record.h"

namespace talvex {

TRealPtr TReal::opr_mul(const TRealPtr& me, const TRealPtr& obj) {
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    return detail::mul_usable(me, obj);
}

TRealPtr detail::mul_usable(const TRealPtr& me, const TRealPtr& obj) {
    const detail::Pair u = detail::unify(me, obj);
    if (u.failed()) return u.failure;
    const int32_t fp = detail::prec(*me);
    // Each operand is cut to the first operand's precision before the exact product is formed;
    // normalisation then cuts the product to that precision.
    const detail::Cut ca = detail::cut(*u.a, fp), cb = detail::cut(*u.b, fp);
    const int32_t sign = (detail::sign_of(*u.a) == -1) != (detail::sign_of(*u.b) == -1) ? -1 : 1;
    const int64_t p = static_cast<int64_t>(ca.frac) + cb.frac;
    std::vector<int32_t> d;
    // The product of a and b significant digits has a + b - 1 or a + b of them, and the cut to
    // the precision takes `drop` off its end: at most `most` remain, at least most - 1. None is
    // the zero the cut leaves. Of the digits kept, those above the point are integer digits;
    // below it, the zeros from the point down to the top are fraction digits too, as is at
    // least the lowest kept digit. A record of more digits than the bound allows is refused
    // before the product is formed, unless the one digit that may be kept decides it.
    const int64_t drop = std::max<int64_t>(p - fp, 0);
    const int64_t most = ca.zero() || cb.zero() ? 0 : static_cast<int64_t>(detail::top_nonzero(ca)) + detail::top_nonzero(cb) + 2 - drop;
    if (most > 0) {
        const auto kept = static_cast<int32_t>(p - drop);  // at most fp
        const bool beyond = std::max<int64_t>(most - 1 - kept, kept - most + 2) > TReal::kMaxDigits;
        if (beyond && most > 1) return TReal::err(TReal::kErrInvalid);
        const kernel::Base& b = detail::kbase(u.radix);
        kernel::Nat prod = kernel::mul(detail::pack_cut(ca, u.radix), detail::pack_cut(cb, u.radix), b);
        // Digits below the precision are dropped: whole limbs before unpacking, the few digits
        // of a partial limb by normalisation, which cuts the fraction to the precision anyway
        // (cheaper than dividing every limb by a power of the radix).
        const size_t whole = static_cast<size_t>(drop) / b.k, part = static_cast<size_t>(drop) % b.k;
        const kernel::Nat top = whole > 0 ? kernel::shr_digits(prod, whole * b.k, b) : std::move(prod);
        if (beyond) {  // one digit at most is kept, and the record is beyond the bound unless it is 0
            if (kernel::digit_count(top, b) > part) return TReal::err(TReal::kErrInvalid);
            d.assign(1, 0);
            return detail::make_number(u.radix, me->m_fp, sign, 0, std::move(d));
        }
        kernel::unpack(top, b, d, static_cast<size_t>(kept) + 1 + part);
        TRealPtr r = detail::make_number(u.radix, me->m_fp, sign, kept + static_cast<int32_t>(part), std::move(d));
        return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
    }
    d.assign(1, 0);
    return detail::make_number(u.radix, me->m_fp, sign, 0, std::move(d));
}

}  // namespace talvex
