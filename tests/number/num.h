// Small helpers for the unit tables: build numbers from text, read records back.
#pragma once

#include <talvex/treal.h>

#include <string>
#include <vector>

#include "tests/test_access.h"

namespace talvex::test {

using A = TRealTestAccess;

inline TRealPtr num(int32_t radix, const std::string& text, int32_t fp) {
    return std::make_shared<TReal>(radix, text, fp);
}
inline TRealPtr num(const std::string& text_with_radix) { return std::make_shared<TReal>(text_with_radix); }
inline TRealPtr dec(const std::string& text, int32_t fp = 3) { return num(10, text, fp); }

// The printer's text with the radix, and the precision: "12.5(10)/3".
inline std::string show(const TRealPtr& x) { return TReal::str(x) + "/" + std::to_string(x->m_fp); }

// True when the record is in canonical form with a fresh text and a consistent digit count.
inline bool canonical(const TReal& x) {
    if (x.m_f != static_cast<int32_t>(x.m_nf.size())) return false;
    if (x.m_nf.empty()) return true;
    if (x.m_p < 0 || x.m_p >= x.m_f) return false;
    if (x.m_p > std::max(x.m_fp, 0)) return false;
    if (x.m_p > 0 && x.m_nf.front() == 0) return false;
    if (x.m_f - 1 > x.m_p && x.m_nf.back() == 0) return false;
    TReal copy = x;
    A::tostr(copy);
    return copy.m_str == x.m_str;
}

}  // namespace talvex::test
