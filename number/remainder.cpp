// The remainder of a division, formed from the operands' words without the quotient's digits.
#include <talvex/treal.h>

#include <climits>

#include "number/packed.h"
#include "number/record.h"

namespace talvex {

// On operands of one radix, each within its precision, the remainder that the digit routines
// give (the dividend less the divisor times the quotient's integer part) is exact: the
// dividend's value less |divisor| times the integer part of |dividend / divisor|, with the
// dividend's sign, and sign +1 when it is zero. Its places are the larger of the operands'.
// Only the quotient's words exist for a moment, never its digits or its text.
TRealPtr detail::remainder_usable(const TRealPtr& x, const TRealPtr& y) {
    const TReal &A = *x, &B = *y;
    const Cut ca = detail::cut(A, INT32_MAX), cb = detail::cut(B, INT32_MAX);
    const int32_t places = std::max(ca.frac, cb.frac);
    const kernel::Base& base = detail::kbase(A.m_n);
    kernel::Nat q, r;
    kernel::divmod(detail::pack_cut(ca, A.m_n, static_cast<size_t>(places - ca.frac)),
                   detail::pack_cut(cb, B.m_n, static_cast<size_t>(places - cb.frac)), q, r, base);
    q = kernel::Nat();
    std::vector<int32_t> digits;
    kernel::unpack(r, base, digits, static_cast<size_t>(places) + 1);
    const int32_t sign = detail::sign_of(A) == -1 && !r.empty() ? -1 : 1;
    return detail::make_number(A.m_n, A.m_fp, sign, places, std::move(digits));
}

}  // namespace talvex
