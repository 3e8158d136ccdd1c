// The trigonometric and hyperbolic functions and Euler's constant written out step by step
// with the public operators, the integer power and the factorial, with no shared values: a
// full power and full factorials for every term, the root of 2 made anew at every level. The
// library's versions, which reuse squares, factorials and the root, must give the same records.
#pragma once

#include <talvex/treal.h>

namespace talvex::literal_trig {

using P = const TRealPtr&;

TRealPtr sin(P x, P n, P eps, int32_t fp, P pi);
TRealPtr cos(P x, P n, P eps, int32_t fp, P pi);
TRealPtr tan(P x, P n, P eps, int32_t fp, P pi);
TRealPtr csc(P x, P n, P eps, int32_t fp, P pi);
TRealPtr sec(P x, P n, P eps, int32_t fp, P pi);
TRealPtr cot(P x, P n, P eps, int32_t fp, P pi);
TRealPtr asin(P x, P n, P eps, int32_t fp, P pi);
TRealPtr acos(P x, P n, P eps, int32_t fp, P pi);
TRealPtr atan(P x, P n, P eps, int32_t fp, P pi);
// The arcsine and arctangent with their reductions as they stand, every nested call free to
// reduce again; null when more than `budget` nested calls would be needed (the ones that
// cycle need them without end).
TRealPtr asin_as_written(P x, P n, P eps, int32_t fp, P pi, int budget);
TRealPtr atan_as_written(P x, P n, P eps, int32_t fp, P pi, int budget);
TRealPtr atan2(P x, P y, P n, P eps, int32_t fp, P pi);
TRealPtr acsc(P x, P n, P eps, int32_t fp, P pi);
TRealPtr asec(P x, P n, P eps, int32_t fp, P pi);
TRealPtr acot(P x, P n, P eps, int32_t fp, P pi);

TRealPtr sinh(P x, P n, P eps, int32_t fp, P pi);
TRealPtr cosh(P x, P n, P eps, int32_t fp, P pi);
TRealPtr tanh(P x, P n, P eps, int32_t fp, P pi);
TRealPtr asinh(P x, P n, P eps, int32_t fp, P pi);
TRealPtr acosh(P x, P n, P eps, int32_t fp, P pi);
TRealPtr atanh(P x, P n, P eps, int32_t fp, P pi);

TRealPtr euler(P n, P eps, int32_t fp);

}  // namespace talvex::literal_trig
