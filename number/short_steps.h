// The short steps a series takes once a term: the product by a number of one nonzero digit
// (0.5, 2, 0.03) in any radix, and the quotient of a radix-10 number by a positive integer of
// at most nine digits. Both pass over the long operand's digits once, without packing them into
// words and unpacking the result again.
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

// The product mul_usable(x, y) gives for usable operands of one radix of 2..36, when one of
// them, cut to x's precision, holds exactly one nonzero digit; otherwise null, and the caller
// forms the general product.
TRealPtr product_by_digit(const TReal& x, const TReal& y);

}  // namespace talvex::detail
