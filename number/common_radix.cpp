// Operands of two radices brought into one.
#include "number/common_radix.h"

#include <algorithm>

#include "number/record.h"

namespace talvex::detail {

Pair unify(const TRealPtr& a, const TRealPtr& b) {
    if (a->m_n == b->m_n) return {a, b, a->m_n, nullptr};
    const int32_t radix = std::max(a->m_n, b->m_n);
    if (radix < 2 || radix > 36) return {a, b, radix, nullptr};
    // Each operand keeps its side, since division depends on the order: radices 2 and 10 give
    // {converted a, b, 10}.
    if (a->m_n < b->m_n) {
        TRealPtr c = TReal::cardinal(a, radix);
        // A refused conversion also fills the operand's slot, so test failed() before reading
        // digits.
        return {c, b, radix, failed(c) ? c : nullptr};
    }
    TRealPtr c = TReal::cardinal(b, radix);
    return {a, c, radix, failed(c) ? c : nullptr};
}

}  // namespace talvex::detail
