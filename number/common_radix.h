// The digit routines' rule for operands of two radices: the one of the smaller radix is
// converted to the larger, and the routine computes in that radix.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

namespace talvex::detail {

// The operands in their common radix. A failed conversion (a result beyond the digit bound) is
// the `failure`, which the routine returns as its result.
struct Pair {
    TRealPtr a, b;
    int32_t radix;
    TRealPtr failure;
    bool failed() const { return failure != nullptr; }
};

// The operand of the smaller radix is replaced by its conversion to the larger; the other is
// passed through without a copy. Operands of one radix, or a larger radix outside 2..36 (which
// only a digit-less record can carry here), pass through as they are.
Pair unify(const TRealPtr& a, const TRealPtr& b);

}  // namespace talvex::detail
