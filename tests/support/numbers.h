// Numbers for the unit tables, built through the library's constructors, and a record read back
// as "text(radix)/precision".
#pragma once

#include <talvex/treal.h>

#include <memory>
#include <string>

#include "tests/support/checks.h"
#include "tests/test_access.h"

namespace talvex::test {

using A = TRealTestAccess;
using support::IsCanonical;
using support::IsErrorValue;

inline TRealPtr num(int32_t radix, const std::string& text, int32_t fp) { return std::make_shared<TReal>(radix, text, fp); }
inline TRealPtr num(const std::string& text_with_radix) { return std::make_shared<TReal>(text_with_radix); }
inline TRealPtr dec(const std::string& text, int32_t fp = 3) { return num(10, text, fp); }

// The printer's text with the radix, and the precision: "12.5(10)/3".
inline std::string show(const TRealPtr& x) { return TReal::str(x) + "/" + std::to_string(x->m_fp); }

}  // namespace talvex::test
