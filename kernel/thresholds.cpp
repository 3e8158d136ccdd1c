// The crossover points between the kernel's algorithms, with the figures they came from.
// bench/tune repeats the measurements: it times each routine on both sides of each point.
#include "kernel/words.h"

namespace talvex::kernel::words {

// Products.
// Crossovers measured with a throwaway timing program (AMD EPYC, g++ 12 -O3, radix 10, best of
// several runs on a shared machine), sweeping each constant while multiplying long operands:
// - Karatsuba: products of 300 limbs take 46.3 us with 32, 40.4 us with 48, 41.6 us with 64,
//   55.4 us with 96; of 1112 limbs 553 us with 32, 439 us with 48 to 96.
// - Karatsuba for squares: 300 limbs 34.2 us with 32, 27.7 us with 48, 26.8 us with 80 and
//   96; 1112 limbs 461 us with 32, 330 us with 48, 270 us with 80 to 128.
// - the transform against Karatsuba, balanced products: 1400 limbs 488 us against 533 us
//   (-O2: 677 against 547), 2000 limbs 571 against 951 us (-O2: 767 against 980). Its cost
//   steps at every power of two of the product length.
Threshold kKaratsubaThreshold = 113;
Threshold kSquareKaratsubaThreshold = 224;
Threshold kNttThreshold = 1600;
Threshold kNttMaxLength = size_t(1) << 24;

// Quotients: the recursive division against algorithm D.
// Measured with a throwaway timing program on 2n-by-n limb radix-10 divisions (AMD EPYC, g++ 12
// -O3), sweeping the constant: n = 150 takes 30.7 us with 24, 29.2 us with 32, 35.9 us with
// 48, 53 us with 80 and 53.8 us with algorithm D alone; n = 1112 takes 800, 786, 914, 902 and
// 2829 us.
Threshold kDivideThreshold = 32;

// Radix conversion: divide and conquer against Horner's rule.
// Measured with a throwaway timing program converting radix-10 numbers to base 16^7 (AMD EPYC,
// g++ 12 -O3), sweeping the constant: 1112 limbs take 509 us with 16, 505 us with 32, 517 us
// with 48, 637 us with 64 and 922 us with 96; 200 limbs 24.3 us with 32, flat from 16 to 96.
Threshold kConvertThreshold = 32;

}  // namespace talvex::kernel::words
