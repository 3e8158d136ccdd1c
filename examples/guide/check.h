// What every example of the guide shares: a number from text, and a check that prints a
// result beside what the guide says it is, so that CTest fails when the two part.
#pragma once

#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <string>

namespace guide {

inline talvex::TRealPtr num(const std::string& text) { return std::make_shared<talvex::TReal>(text); }
inline talvex::TRealPtr num(const std::string& text, int32_t fp) { return std::make_shared<talvex::TReal>(text, fp, false); }

inline int failures = 0;

inline void show(const std::string& what, const std::string& got, const std::string& want) {
    std::cout << what << " = " << got << '\n';
    if (got != want) {
        std::cout << "  but the guide says " << want << '\n';
        ++failures;
    }
}

inline void show(const std::string& what, const talvex::TRealPtr& got, const std::string& want) { show(what, talvex::TReal::str(got), want); }

}  // namespace guide
