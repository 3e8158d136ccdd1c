// The tangent numbers behind the Bernoulli numbers, as exact integers shared by every call.
#pragma once

#include <cstdint>

#include "number/kernel.h"

namespace talvex::detail {

// T(m - 1), the value at 0 of the (m - 1)-th derivative of tan, for m >= 1 (T(0) = 0, T(1) = 1,
// T(3) = 2, T(5) = 16, T(7) = 272), packed in radix 10. The table that yields them is built
// once per process and kept up to a fixed size behind a lock, so concurrent callers share it;
// larger indices extend a private copy of it and are not kept.
kernel::Nat tangent_number(int32_t m);

// The same from a table built afresh for this call alone (no sharing, no lock): the reference
// the shared table is held against, and the cost of a first call in the benchmarks.
kernel::Nat tangent_number_uncached(int32_t m);

}  // namespace talvex::detail
