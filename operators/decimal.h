// The frame of every function that computes in radix 10: its arguments are checked and
// converted to radix 10 on the way in, and its result is converted to the caller's radix on
// the way out. A function's body reads
//
//     const auto d = detail::in_decimal(x, y);
//     if (d.failed()) return d.failure;
//     ... compute r from d[0] and d[1] in radix 10 ...
//     return detail::out_of_decimal(r, d.first);   // or d.largest, as the function says
//
// and a series that works with guard digits computes at fp + guard places and ends with
// out_of_guard(r, guard, d.first) instead.
#pragma once

#include <talvex/treal.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "number/record.h"

namespace talvex::detail {

// Arguments in radix 10, in the order given. `failure` is set when an argument is a record no
// routine can read or its conversion was refused; the function then returns it as it is.
template <size_t N>
struct Decimal {
    std::array<TRealPtr, N> v;
    TRealPtr failure;
    int32_t first = 10;    // radix of the first argument
    int32_t largest = 10;  // the largest radix among the arguments
    bool failed() const { return failure != nullptr; }
    const TRealPtr& operator[](size_t i) const { return v[i]; }
};

// An empty handle among the arguments ends the frame with err(kErrInvalid). Each argument is
// then checked (usable) and converted with cardinal, in order; the first one that
// fails ends the frame with its error value.
template <class... Args>
Decimal<sizeof...(Args)> in_decimal(const Args&... args) {
    Decimal<sizeof...(Args)> d;
    const std::array<const TRealPtr*, sizeof...(Args)> in{&args...};
    if ((hollow(args) || ...)) {
        d.failure = TReal::err(TReal::kErrInvalid);
        return d;
    }
    d.first = (*in[0])->m_n;
    d.largest = d.first;
    for (size_t i = 0; i < in.size(); ++i) {
        const TRealPtr& a = *in[i];
        d.largest = std::max(d.largest, a->m_n);
        if (TRealPtr e = refuse_unusable(*a)) {
            d.failure = e;
            return d;
        }
        d.v[i] = TReal::cardinal(a, 10);
        if (failed(d.v[i])) {
            d.failure = d.v[i];
            return d;
        }
    }
    return d;
}

// A radix-10 result on its way out: an error value passes unchanged (its code must reach the
// caller), any other value is converted to radix R.
TRealPtr out_of_decimal(const TRealPtr& r, int32_t R);

// The guard-digit frame's end: the precision of r is lowered by `guard` places, r is
// normalised (which cuts its fraction to that precision) and converted to radix R. An error
// value passes unchanged. r must be a result the caller owns (it is changed in place).
TRealPtr out_of_guard(const TRealPtr& r, int32_t guard, int32_t R);

}  // namespace talvex::detail
