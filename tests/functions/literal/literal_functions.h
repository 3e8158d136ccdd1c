// A second, literal reference for the function layer: the factorial, the binomial coefficient,
// the exponential and logarithm families and the power operator, written out step by step with
// the public operators, the comparisons, cardinal, the parts of a number and the private
// power and nthroot, with no shortcut of any kind. Every constant is built at the precision the
// steps name, every intermediate goes through the operator the steps name, e is summed again
// on every call above 50 working digits, and the factorial multiplies one factor at a time.
//
// The library reaches the same records faster (product trees, a cached e, cheaper stopping
// tests, shared squarings); literal_functions_test.cpp holds the two side by side, field by
// field. Keep this file slow and obvious: its only virtue is being plainly the algorithm.
//
// The failures it returns are those of the library's contract: a tolerance of zero or below
// for the series that read it, a logarithm whose reduction cuts its power of e to zero, a
// logarithm to a base whose logarithm fails, a factorial of a negative integer part, a binomial
// coefficient of a negative n; k outside 0..n gives 0.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

namespace talvex::literal_functions {

TRealPtr factorial(const TRealPtr& x);
TRealPtr Binomial(const TRealPtr& n, const TRealPtr& k);

TRealPtr calcExp(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcExp2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcExp3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcE(const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcLog(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcLog2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcLog3(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr calcLogBase(const TRealPtr& x, const TRealPtr& y, const TRealPtr& n, const TRealPtr& eps, int32_t fp);

// The three power settings, passed by hand: the literal operator reads these instead of the
// library's class-wide ones. Empty handles and 0 are the defaults; a precision below 0 counts
// as 0.
struct PowerSettings {
    TRealPtr nn;
    TRealPtr ee;
    int32_t fp = 0;
};

TRealPtr op_ExclusiveOr(const TRealPtr& me, const TRealPtr& obj, const PowerSettings& s);
TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& n, const TRealPtr& eps, int32_t fp);
TRealPtr opr_xor(const TRealPtr& me, const TRealPtr& obj);
TRealPtr SQRT_EPSILON(int32_t fp, int32_t mfp, const PowerSettings& s);
TRealPtr SQRT_SQRT_EPSILON(int32_t fp, int32_t mfp, const PowerSettings& s);

}  // namespace talvex::literal_functions
