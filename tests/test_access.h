// The one door from the tests into TReal's private members.
#pragma once

#include <talvex/treal.h>

#include <string>

namespace talvex {

// Forwards each call with its arguments unchanged and keeps no state, so a test sees exactly what
// the private function does. It compiles only while TReal grants this struct access and the
// signatures still fit, so a changed parameter must be changed here too.
struct TRealTestAccess {
    static void fromstr(TReal& me) { TReal::fromstr(me); }
    static void tostr(TReal& me) { TReal::tostr(me); }
    static TRealPtr opr_add(const TRealPtr& a, const TRealPtr& b) { return TReal::opr_add(a, b); }
    // The four integers share one type, so a swapped pair compiles unnoticed; keep the order n, p,
    // fp, f.
    static TRealPtr tmpsub(const TRealPtr& me, int32_t n, int32_t p, int32_t fp, int32_t f) { return TReal::tmpsub(me, n, p, fp, f); }
    static TRealPtr opr_mul(const TRealPtr& a, const TRealPtr& b) { return TReal::opr_mul(a, b); }
    static TRealPtr opr_mns(const TRealPtr& a) { return TReal::opr_mns(a); }
    static TRealPtr opr_sub(const TRealPtr& a, const TRealPtr& b) { return TReal::opr_sub(a, b); }
    static TRealPtr opr_div(const TRealPtr& a, const TRealPtr& b, const TRealPtr& mod) { return TReal::opr_div(a, b, mod); }
    static TRealPtr xn210(const TRealPtr& a, int32_t n) { return TReal::xn210(a, n); }
    static TRealPtr x102n(const TRealPtr& a, int32_t n) { return TReal::x102n(a, n); }
    // The first argument's type picks the overload: text comes here, a record pointer goes to the
    // one above.
    static std::string xn210(const std::string& s, int32_t n) { return TReal::xn210(s, n); }
    static int32_t treal2int(const TRealPtr& a) { return TReal::treal2int(a); }
    static char treal2char(const TRealPtr& a) { return TReal::treal2char(a); }
    static int32_t char2int(char c) { return TReal::char2int(c); }
    static TRealPtr power(const TRealPtr& a, const TRealPtr& n) { return TReal::power(a, n); }
    static TRealPtr nthroot(const TRealPtr& a, const TRealPtr& n) { return TReal::nthroot(a, n); }
};

}  // namespace talvex
