// Where the record-level routines meet the word kernel: the packing of a radix, and digit
// views packed into words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernel/nat.h"
#include "number/digits.h"

namespace talvex::detail {

// The kernel base for a radix; radices outside 2..36 only ever come with zero digits here.
inline const kernel::Base& kbase(int32_t radix) { return kernel::base_for(static_cast<uint32_t>(std::clamp(radix, 2, 36))); }

// Packs the digits of a cut, scaled by radix^low_zeros.
inline kernel::Nat pack_cut(const Cut& c, int32_t radix, size_t low_zeros = 0) {
    return kernel::pack(c.d, static_cast<size_t>(c.count), kbase(radix), low_zeros);
}

}  // namespace talvex::detail
