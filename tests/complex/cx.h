// Helpers for the complex tables: values from decimal texts, their printed form, and a closeness
// test for results that carry the error of the series.
#pragma once

#include <talvex/tcplx.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/numbers.h"

namespace talvex::test {

// re + im i (or modulus re at angle im when polar), both radix 10 at precision fp.
inline TCplxPtr cx(const std::string& re, const std::string& im, int32_t fp = 3, bool polar = false) {
    return std::make_shared<TCplx>(dec(re, fp), dec(im, fp), polar);
}

inline std::string text(const TCplxPtr& z) {
    std::ostringstream os;
    os << z;
    return os.str();
}

// The value of a radix-10 number with few digits, for closeness checks only.
inline double approx(const TRealPtr& x) {
    const TRealPtr d = TReal::cardinal(x, 10);
    return std::strtod(d->m_str.c_str(), nullptr);
}

// x lies within tol of v, and carries no error code.
inline ::testing::AssertionResult near(const TRealPtr& x, double v, double tol) {
    if (x->m_ef != 0) return ::testing::AssertionFailure() << TReal::str(x) << " carries error " << x->m_ef;
    if (std::fabs(approx(x) - v) > tol) return ::testing::AssertionFailure() << TReal::str(x) << " is not within " << tol << " of " << v;
    return ::testing::AssertionSuccess();
}

}  // namespace talvex::test
