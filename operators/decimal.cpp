// The way out of the radix-10 frame.
#include "operators/decimal.h"

namespace talvex::detail {

TRealPtr out_of_decimal(const TRealPtr& r, int32_t R) {
    if (failed(r)) return r;
    return TReal::cardinal(r, R);
}

TRealPtr out_of_guard(const TRealPtr& r, int32_t guard, int32_t R) {
    if (failed(r)) return r;
    r->m_fp -= guard;
    TReal::normalization(*r);
    return TReal::cardinal(r, R);
}

}  // namespace talvex::detail
