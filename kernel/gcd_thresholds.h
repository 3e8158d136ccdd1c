// The crossovers of the gcd, in limbs, beside the kernel's other crossovers in kernel/words.h
// (and tunable the same way); the measured figures are beside the definitions in kernel/gcd.cpp.
#pragma once

#include "kernel/words.h"

namespace talvex::kernel::words {

extern Threshold kGcdThreshold;      // smaller operand this long: the gcd goes by half-gcd reductions
extern Threshold kHalfGcdThreshold;  // a half-gcd on numbers this long splits them; shorter, Lehmer's steps

}  // namespace talvex::kernel::words
