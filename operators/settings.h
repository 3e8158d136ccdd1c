// The class-wide power settings as one piece, for the callers beside the power operator (the
// complex conversions) that must use one setting throughout an operation.
#pragma once

#include <talvex/treal.h>

#include <cstdint>

namespace talvex::detail {

struct PowerSettings {
    TRealPtr nn, ee;
    int32_t fp;
};

// The three settings as one setxorcnst left them, read under its lock.
PowerSettings power_settings();

// me ^ obj as the operator forms it, under the settings given instead of the stored ones.
TRealPtr power_under(const TRealPtr& me, const TRealPtr& obj, const PowerSettings& s);

}  // namespace talvex::detail
