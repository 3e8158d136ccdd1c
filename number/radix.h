// The conversion's identity: where converting changes nothing but the record's form, every
// caller takes the normalised copy instead of converting.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

namespace talvex::detail {

// Whether both cuts of a conversion of x to radix n provably leave its value alone, so that the
// conversion is normalised_copy(x): radix 10 to radix 10 (the two cuts are the normalisation's
// own cut), and an integer to its own radix (integers pass through radix 10 exactly). For n 10
// it also tells whether the first stage alone, into radix 10, is that copy. x must be usable.
inline bool converts_to_itself(const TReal& x, int32_t n) { return x.m_n == n && (n == 10 || x.m_p == 0) && x.m_f > x.m_p; }

// cardinal(x, n) for a usable x and a radix n of 2..36, without the record check.
TRealPtr cardinal_usable(const TRealPtr& x, int32_t n);

// What the conversion gives where it changes nothing: a copy of x with sign +1 or -1, m_ef 0,
// normalised. x must be usable.
TRealPtr normalised_copy(const TReal& x);

}  // namespace talvex::detail
