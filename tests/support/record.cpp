/*
 * Renders a number record as text and names the first rule it breaks, for the test assertions. The
 * text is rebuilt from the digits, sign and precision, so a stored string that no longer matches
 * them is caught. The canonical check runs the record check first and relies on its guarantees
 * about sizes and digits.
 */
#include "tests/support/record.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace talvex::support {
namespace {

char upper_char(int32_t d) { return d >= 0 && d < 36 ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[d] : '?'; }

int32_t precision(const TReal& x) { return std::max(x.m_fp, 0); }

// A radix of zero or below is treated as 1, so it admits the digit 0 alone.
bool digit_fits(int32_t d, int32_t n) { return d >= 0 && d < std::max(n, 1); }

}  // namespace

std::string printed(const TReal& x) {
    std::string s = x.m_s == -1 ? "-" : "";
    const auto f = static_cast<int32_t>(x.m_nf.size());
    const bool point = x.m_p > 0 && x.m_p < f;
    const int32_t units = point ? x.m_p : 0;
    for (int32_t i = f - 1; i >= units; --i) s += upper_char(x.m_nf[static_cast<size_t>(i)]);
    if (point) {
        s += '.';
        // Digits are stored lowest first, and one fraction digit beyond the precision is still
        // shown: with m_p 5 and precision 2, indexes 4, 3 and 2 are printed.
        const int32_t last = std::max(x.m_p - precision(x) - 1, 0);
        for (int32_t i = x.m_p - 1; i >= last; --i) s += upper_char(x.m_nf[static_cast<size_t>(i)]);
    }
    return s;
}

std::string describe(const TReal& x) {
    std::ostringstream os;
    os << "{n=" << x.m_n << " s=" << x.m_s << " f=" << x.m_f << " p=" << x.m_p << " fp=" << x.m_fp << " ef=" << x.m_ef << " str=\"" << x.m_str
       << "\" digits=";
    if (x.m_nf.empty()) os << "(none)";
    for (int i = static_cast<int>(x.m_nf.size()) - 1; i >= 0; --i) {
        os << upper_char(x.m_nf[static_cast<size_t>(i)]);
        if (i == x.m_p && i > 0) os << '.';
    }
    if (x.m_nf.size() != static_cast<size_t>(std::max(x.m_f, 0))) os << " (" << x.m_nf.size() << " held)";
    os << '}';
    return os.str();
}

bool is_error_value(const TReal& x, int32_t code) {
    return x.m_ef == code && x.m_n == 10 && x.m_nf == std::vector<int32_t>{0} && x.m_f == 1 && x.m_p == 0 && x.m_fp == 0 && x.m_s == 1 &&
           x.m_str == "0";
}

const char* record_fault(const TReal& x, int32_t kept_sign) {
    // A full error value passes at once; a nonzero m_ef with any other field different goes
    // through the ordinary checks.
    if (x.m_ef != 0 && is_error_value(x, x.m_ef)) return nullptr;
    if (x.m_f != static_cast<int32_t>(x.m_nf.size())) return "m_f differs from the digit count";
    if (x.m_p < 0 || x.m_p > x.m_f) return "m_p outside 0..m_f";
    if (x.m_s != 1 && x.m_s != -1 && x.m_s != kept_sign) return "sign is neither +1 nor -1";
    if (!x.m_nf.empty()) {
        if (x.m_n > 36) return "digits in a radix above 36";
        for (int32_t d : x.m_nf)
            if (!digit_fits(d, x.m_n)) return "digit outside the radix";
        // The range check above leaves only m_p equal to m_f to catch here, such as a lone 5 with
        // m_p 1.
        if (x.m_p >= x.m_f) return "no integer digit";
    }
    if (x.m_str != printed(x)) return "stale text";
    return nullptr;
}

const char* canonical_fault(const TReal& x) {
    if (const char* fault = record_fault(x)) return fault;
    if (x.m_nf.empty()) return "no digits";
    // A single integer zero is allowed: 0.5 has m_f 2 and m_p 1, while 00.5 has m_f 3 and fails.
    if (x.m_f - 1 > x.m_p && x.m_nf.back() == 0) return "a leading integer zero";
    if (x.m_p > precision(x)) return "more fraction digits than the precision";
    if (x.m_p > 0 && x.m_nf.front() == 0) return "a trailing fraction zero";
    return nullptr;
}

}  // namespace talvex::support
