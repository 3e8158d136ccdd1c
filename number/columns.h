// The column loops of a sum and a difference of digit vectors: the digits of one operand added
// to or taken from those of the other, in place, with the carry or borrow running through
// every column.
#pragma once

#include <cstdint>

namespace talvex::detail {

// out[0..len) += in[0..len) in radix n (2..36), digits least significant first and in
// 0..n-1; returns the carry (0 or 1) out of the top column. out and in do not overlap.
int32_t add_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n);

// out[0..len) -= in[0..len) in radix n; returns the borrow (0 or 1) out of the top column.
int32_t subtract_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n);

}  // namespace talvex::detail
