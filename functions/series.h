// What the exponential and logarithm series share: the working precision with its six guard
// places, the radix-10 constants built at that precision, and the value of e.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <functional>

#include "number/digits.h"
#include "operators/decimal.h"

namespace talvex::detail {

// Places the series carry beyond the precision asked for; the result drops them at the end.
inline constexpr int32_t kGuard = 6;

// e to 50 places, the value the series use while they work at no more than 50 places.
inline constexpr const char* kE50 = "2.71828182845904523536028747135266249775724709369995";
inline constexpr int32_t kE50Places = 50;

// A radix-10 constant at the working precision.
inline TRealPtr constant(const char* text, int32_t w) { return std::make_shared<TReal>(10, text, w); }

// A working precision beyond any number's reach, or one whose guard places overflow.
inline bool precision_refused(int32_t fp) { return fp > TReal::kMaxDigits - kGuard; }

// Where the logarithm's series takes the flipped argument 1/r - 1 + eps instead of r - 1: from
// r = 1.875 on (not from 2), so that r just below 2 cannot ask for some 1/eps terms.
inline const TRealPtr& log_flip_bound() {
    static const TRealPtr bound = std::make_shared<TReal>(10, "1.875", 3);
    return bound;
}

// True when a tolerance in radix 10 is zero or below: no series could meet its test.
inline bool tolerance_refused(const TRealPtr& E) { return TReal::op_LessThanOrEqual(E, std::make_shared<TReal>(10, "0", 0)); }

// What the series that read their tolerance open with: x and eps in radix 10 and the working
// precision w, after the refusals that come before any step (an empty handle, a precision
// beyond reach, an argument no routine reads or converts, a tolerance of zero or below). Every
// refusal is err(kErrInvalid).
struct SeriesArgs {
    TRealPtr X, E, failure;
    int32_t w = 0;
    bool failed() const { return failure != nullptr; }
};
inline SeriesArgs series_args(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    SeriesArgs a;
    if (hollow(x) || hollow(n) || hollow(eps) || precision_refused(fp)) {
        a.failure = TReal::err(TReal::kErrInvalid);
        return a;
    }
    const auto d = in_decimal(x, eps);
    if (d.failed()) {
        a.failure = d.failure;
        return a;
    }
    a.X = d[0];
    a.E = d[1];
    if (tolerance_refused(a.E)) a.failure = TReal::err(TReal::kErrInvalid);
    a.w = fp + kGuard;
    return a;
}

// e summed by its series, 1 + 1/1! + 1/2! + ..., at precision w with the relative stopping
// test against tolerance E (radix 10): the exponential's series with the argument 1.
TRealPtr e_series(int32_t w, const TRealPtr& E);

// A value of e kept for the last few (kind, w, E): compute() on the first call, a copy of its
// record on the next ones. Error values are not kept.
TRealPtr remembered_e(int kind, int32_t w, const TRealPtr& E, const std::function<TRealPtr()>& compute);

// The exponential series sum of a >= 0 at precision w: the partial sums S of 1 + a + a^2/2! +
// ... until |S - prev| / |prev| < E.
TRealPtr exp_series(const TRealPtr& a, int32_t w, const TRealPtr& E);

}  // namespace talvex::detail
