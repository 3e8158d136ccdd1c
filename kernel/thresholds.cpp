// The crossover points between the kernel's algorithms, with the figures they came from.
// bench/tune repeats the measurements: it times each routine on both sides of each point.
#include "kernel/words.h"

namespace talvex::kernel::words {

// Products.
// One run of bench/tune (AMD EPYC, g++ 12 -O3, radix 10, fastest of five rounds, on a machine
// shared with other builds; the figures move by some ten per cent between runs), after the
// column sums learned blocks of sixteen. Time with the simpler algorithm at the top against
// the faster-growing one:
// - Karatsuba, balanced products: 74 limbs 4.4 against 5.1 us, 113 limbs 9.2 against 9.7 us,
//   149 limbs 15.0 against 14.9 us, 301 limbs 54.7 against 48.2 us.
// - Karatsuba for squares: 224 limbs 18.8 against 20.2 us, 297 limbs 31.1 against 31.2 us,
//   341 limbs 39.4 against 38.4 us, 451 limbs 65.2 against 60.9 us.
// - the transform against Karatsuba, balanced products. The transform's cost steps at every
//   power of two of the product length, so it wins late in each step and loses just past it:
//   1947 limbs 1017 against 785 us, 2181 limbs 1195 against 1591 us, 2736 limbs 1714 against
//   1619 us, and from there on at every length of the sweep (3844 limbs 3068 against 1658 us).
Threshold kKaratsubaThreshold = 346;
Threshold kSquareKaratsubaThreshold = 500;
Threshold kNttThreshold = 6050;
Threshold kLargeBaseKaratsubaThreshold = 301;
Threshold kLargeBaseSquareKaratsubaThreshold = 451;
Threshold kLargeBaseNttThreshold = 4823;
Threshold kNttMaxLength = size_t(1) << 24;

// Quotients: algorithm D against the recursive division, on the quotient blocks of 4n-by-2n
// divisions: n = 8 takes 1.47 against 1.52 us with one recursive step, 16 takes 4.3 against
// 3.6 us, 32 15.7 against 11.6 us, 113 182 against 114 us. 16 leaves the shortest blocks,
// where the two are even, to algorithm D.
Threshold kDivideThreshold = 10;

// Radix conversion: Horner's rule against divide and conquer, radix 10 to radix 16. A split
// just above a power of two pairs the low half with a very short high half and gains nothing
// (65 limbs: 5.2 against 6.4 us, 130 limbs 19.6 against 21.4 us); elsewhere from 49 limbs on
// the split wins (86 limbs: 8.9 against 8.0 us, 113 limbs 15.1 against 11.9 us, 199 limbs 45.1
// against 33.8 us). 80 keeps the first such step on Horner's side.
Threshold kConvertThreshold = 80;

}  // namespace talvex::kernel::words
