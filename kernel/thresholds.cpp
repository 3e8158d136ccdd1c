// The crossover points between the kernel's algorithms, with the figures they came from.
// bench/tune repeats the measurements: it times each routine on both sides of each point.
#include "kernel/words.h"

namespace talvex::kernel::words {

// Products.
// One run of bench/tune (AMD EPYC, g++ 12 -O3, fastest of three rounds, five for the
// transform, on a machine shared with other builds; the figures move by some ten per cent
// between runs), with the column sums on pairs of limbs. Time with the simpler algorithm at the
// top against the faster-growing one.
// Radix 10, for the bases up to 2^30:
// - Karatsuba, balanced products: 261 limbs 12.8 against 13.6 us, 301 limbs 15.9 against
//   17.6 us, 346 limbs 22.0 against 20.6 us, 398 limbs 26.9 against 25.6 us.
// - Karatsuba for squares: 392 limbs 15.2 against 20.4 us, 451 limbs 20.0 against 21.9 us, the
//   end of the sweep; 500 is about the longest square the paired sums take (510 limbs).
// - the transform against Karatsuba, balanced products. The transform's cost steps at every
//   power of two of the product length, so it wins late in each step and loses just past it:
//   1739 limbs 235 against 223 us, 1947 limbs 280 against 235 us, 2181 limbs (just past a step)
//   379 against 476 us, 2443 limbs 463 against 447 us, and from there on at every length of the
//   sweep (3844 limbs 967 against 501 us, 11941 limbs 7544 against 2248 us).
// Radix 36, for the larger bases, whose column sums take a third word:
// - Karatsuba: 261 limbs 12.7 against 16.3 us, 301 limbs 20.6 against 20.4 us, 346 limbs 26.2
//   against 25.4 us, 458 limbs 43.3 against 29.2 us.
// - squares: 392 limbs 17.4 against 18.8 us, 451 limbs 23.7 against 23.4 us.
// - the transform (on a loaded machine): 1947 limbs 307 against 228 us, 2181 limbs (past a
//   step) 409 against 439 us, 2443 limbs 484 against 445 us, and from there on at every length
//   of the sweep.
Threshold kKaratsubaThreshold = 346;
Threshold kSquareKaratsubaThreshold = 500;
Threshold kNttThreshold = 2443;
Threshold kLargeBaseKaratsubaThreshold = 301;
Threshold kLargeBaseSquareKaratsubaThreshold = 451;
Threshold kLargeBaseNttThreshold = 2443;
Threshold kNttMaxLength = size_t(1) << 24;

// Quotients: algorithm D against the recursive division, on the quotient blocks of 4n-by-2n
// divisions with their remainders: n = 9 takes 0.86 against 0.91 us with one recursive step,
// 10 takes 0.99 against 0.91 us, 12 1.38 against 1.28 us, 16 2.28 against 1.91 us, 32 8.4
// against 5.7 us.
Threshold kDivideThreshold = 10;

// Radix conversion: Horner's rule against divide and conquer, radix 10 to radix 36. A split
// just above a power of two pairs the low half with a very short high half and gains nothing
// (65 limbs: 3.30 against 3.68 us, 130 limbs 13.5 against 14.2 us); elsewhere from 49 limbs on
// the split wins (56 limbs: 2.53 against 2.06 us, 86 limbs 5.50 against 4.79 us, 113 limbs 9.81
// against 6.19 us, 199 limbs 31.3 against 20.5 us). 80 keeps the first such step on Horner's
// side.
Threshold kConvertThreshold = 80;
// Into a base that is a power of two, Horner's rule runs on pairs of target limbs with shifts for
// carries, about three times faster, and holds out longer: radix 10 to 16, 113 limbs 2.79
// against 2.55 us, 130 limbs (just above a power of two) 3.72 against 4.64 us, 150 limbs 4.90
// against 5.09 us, 173 limbs 6.65 against 5.80 us, 229 limbs 11.7 against 8.8 us.
Threshold kBinaryConvertThreshold = 160;

}  // namespace talvex::kernel::words
