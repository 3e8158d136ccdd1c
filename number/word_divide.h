// The quotient of a radix-10 number by a positive integer of at most nine digits, the step a
// series takes once a term: the digits are divided in one pass from the top, without packing
// them into words and unpacking the quotient again.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

namespace talvex::detail {

// The divisor's value when y (usable, radix 10, in normal form) is a positive integer below
// 10^9 that its precision does not cut to zero, otherwise 0.
uint32_t word_divisor(const TReal& y);

// The quotient div_usable(x, y, nullptr) gives for a usable radix-10 x and a divisor y of
// value w = word_divisor(y) (nonzero): x's digits, all of them, over w, cut to x's precision.
TRealPtr divide_by_word(const TReal& x, uint32_t w);

}  // namespace talvex::detail
