// An independent reading of the record: the text the printer owes, every field on one line,
// and the checks that a record is one the library may hand out. Written from the record's
// rules alone, without a call into the library.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <string>

namespace talvex::support {

// The printer's text for x's digits, sign, point and precision: digits from the top to the
// units digit, then "." and at most precision + 1 fraction digits; no point without an integer
// digit; upper-case letters, "?" for a digit outside the alphabet, "-" for sign -1 (also "-0").
std::string printed(const TReal& x);

// Every field on one line, the digits most significant first with the point in place.
std::string describe(const TReal& x);

// Whether x is the error value of the code: radix 10, one digit 0, precision 0, sign +1,
// text "0", m_ef == code.
bool is_error_value(const TReal& x, int32_t code);

// The first way in which x is not a record an operation may hand out, or nullptr: counts in
// line with the vector, digits the radix can hold (below radix 2 the digit 0 alone), a sign of
// +1, -1 or `kept_sign` (a sign edited into an operand that travels into its copies), an
// integer digit whenever there are digits, and the printer's text. An error value passes.
const char* record_fault(const TReal& x, int32_t kept_sign = 1);

// The same, and canonical form on top: digits, no leading zero above the units digit, at most
// the precision's count of fraction digits, no trailing fraction zero.
const char* canonical_fault(const TReal& x);

}  // namespace talvex::support
