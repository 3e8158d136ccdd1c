// The loops over every digit of an operand: the check that its digits are in range, the
// product by one digit, and the column loops of a sum and a difference (the digits of one operand added to or taken from
// those of the other, in place, with the carry or borrow running through every column).
#pragma once

#include <cstddef>
#include <cstdint>

namespace talvex::detail {

// Whether every digit of d[0..count) lies in 0..top.
bool digits_within(const int32_t* d, size_t count, uint32_t top);

// out[0..len) += in[0..len) in radix n (2..36), digits least significant first and in
// 0..n-1; returns the carry (0 or 1) out of the top column. out and in do not overlap.
int32_t add_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n);

// out[0..len) -= in[0..len) in radix n; returns the borrow (0 or 1) out of the top column.
int32_t subtract_columns(int32_t* out, const int32_t* in, int32_t len, int32_t n);

// out[0..count] = in[0..count) * m in radix n (2..36), for a digit m of 1..n-1: one digit more
// than the operand, the top one the last carry. out holds count + 1 digits and does not
// overlap in.
void multiply_by_digit(int32_t* out, const int32_t* in, int32_t count, int32_t m, int32_t n);

}  // namespace talvex::detail
