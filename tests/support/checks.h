// The record checks of record.h as GoogleTest assertions, for the test programs.
#pragma once

#include <gtest/gtest.h>

#include <talvex/treal.h>

#include "tests/support/record.h"

namespace talvex::support {

// EXPECT_TRUE(IsCanonical(*r)): canonical form and the printer's text.
inline ::testing::AssertionResult IsCanonical(const TReal& x) {
    if (const char* fault = canonical_fault(x)) return ::testing::AssertionFailure() << "not canonical (" << fault << "): " << describe(x);
    return ::testing::AssertionSuccess();
}

// EXPECT_TRUE(IsErrorValue(r)): the error value of the code, in every field.
inline ::testing::AssertionResult IsErrorValue(const TRealPtr& x, int32_t code = TReal::kErrInvalid) {
    if (x && is_error_value(*x, code)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not the error value " << code << ": " << (x ? describe(*x) : "null");
}

}  // namespace talvex::support
