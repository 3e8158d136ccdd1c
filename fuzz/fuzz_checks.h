// What the fuzz targets share: the report of a broken invariant, the control bytes, and the
// record checks of tests/support/ on every result. Each target includes it at its top.
#pragma once

#include <talvex/treal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/record.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;
using talvex::support::canonical_fault;
using talvex::support::describe;
using talvex::support::is_error_value;
using talvex::support::record_fault;

__extension__ typedef __int128 i128;

// ---- Reporting.

// A record as describe() writes it, with its text and digits cut to their first `keep`
// characters: names of operations on numbers of 10^8 digits stay short and cheap to build.
inline std::string brief(const TReal& x, size_t keep = 80) {
    const auto cut = [keep](const std::string& s) { return s.size() <= keep ? s : s.substr(0, keep) + "...(" + std::to_string(s.size()) + ")"; };
    std::string digits;
    const auto held = static_cast<int64_t>(x.m_nf.size());
    for (int64_t i = held - 1; i >= 0 && digits.size() <= keep; --i) {
        const int32_t d = x.m_nf[static_cast<size_t>(i)];
        digits += d >= 0 && d < 10 ? static_cast<char>('0' + d) : d >= 10 && d < 36 ? static_cast<char>('A' + d - 10) : '?';
        if (i == x.m_p && i > 0) digits += '.';
    }
    if (digits.size() > keep) digits = digits.substr(0, keep) + "...";
    if (held == 0) digits = "(none)";
    return "{n=" + std::to_string(x.m_n) + " s=" + std::to_string(x.m_s) + " f=" + std::to_string(x.m_f) + " p=" + std::to_string(x.m_p) +
           " fp=" + std::to_string(x.m_fp) + " ef=" + std::to_string(x.m_ef) + " str=\"" + cut(x.m_str) + "\" digits=" + digits + " (" +
           std::to_string(held) + " held)}";
}

[[noreturn]] inline void fail(const std::string& what, const TReal* x = nullptr, const TReal* y = nullptr) {
    std::fprintf(stderr, "\ninvariant broken: %s\n", what.c_str());
    if (x) std::fprintf(stderr, "  first:  %s\n", brief(*x, 2000).c_str());
    if (y) std::fprintf(stderr, "  second: %s\n", brief(*y, 2000).c_str());
    std::fflush(stderr);
    __builtin_trap();
}

inline void require(bool ok, const std::string& what, const TReal* x = nullptr, const TReal* y = nullptr) {
    if (!ok) fail(what, x, y);
}

// ---- Control bytes.

struct Control {
    const uint8_t* p = nullptr;
    size_t n = 0;
    // A value in lo..hi from the next byte, or dflt once the bytes are used up.
    int32_t pick(int32_t lo, int32_t hi, int32_t dflt) {
        if (n == 0) return dflt;
        --n;
        return lo + static_cast<int32_t>(*p++ % static_cast<uint32_t>(hi - lo + 1));
    }
};

// An input of both targets: up to two number texts on their own lines, then the control
// bytes. False when a text is longer than `max_text`.
struct Input {
    std::string a, b;
    bool has_b = false;
    Control control;
};
inline bool split_input(const uint8_t* data, size_t size, size_t max_text, Input& out) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const size_t nl1 = in.find('\n');
    out.a = in.substr(0, nl1);
    out.has_b = nl1 != std::string::npos;
    const size_t nl2 = out.has_b ? in.find('\n', nl1 + 1) : std::string::npos;
    out.b = out.has_b ? in.substr(nl1 + 1, nl2 == std::string::npos ? std::string::npos : nl2 - nl1 - 1) : "";
    if (out.a.size() > max_text || out.b.size() > max_text) return false;
    if (nl2 != std::string::npos) {
        out.control.p = data + nl2 + 1;
        out.control.n = size - nl2 - 1;
    }
    return true;
}

// ---- An independent reading of the record.

inline int32_t digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

inline int32_t prec(const TReal& x) { return x.m_fp < 0 ? 0 : x.m_fp; }

// The digits a radix can hold: 0..n-1, and below radix 2 the digit 0 alone (such zeros come
// from the parser in radix 1, and from sums of default records).
inline bool digit_fits(int32_t d, int32_t n) { return d >= 0 && d < std::max(n, 1); }

// A record no operation can read: a digit count out of line with the vector, a negative point,
// a radix above 36 while there are digits, or a digit the radix cannot hold. A point at or
// above the top digit (no integer digit; zeros stand above the digits) is a state
// normalisation tolerates, so it is not counted here.
inline bool impossible(const TReal& x) {
    if (x.m_f < 0 || static_cast<size_t>(x.m_f) != x.m_nf.size() || x.m_p < 0) return true;
    if (x.m_nf.empty()) return false;
    if (x.m_n > 36) return true;
    for (int32_t d : x.m_nf)
        if (!digit_fits(d, x.m_n)) return true;
    return false;
}

// ---- Exact values of small records, for the checks against 128-bit integers.

// An integer record (no fraction digits) of a radix in 2..36 below 10^18 in magnitude.
inline bool small_integer(const TReal& x, i128& out) {
    if (impossible(x) || x.m_nf.empty() || x.m_n < 2 || x.m_p != 0) return false;
    i128 v = 0;
    for (size_t i = x.m_nf.size(); i-- > 0;) {
        v = v * x.m_n + x.m_nf[i];
        if (v > static_cast<i128>(1000000000000000000LL)) return false;
    }
    out = x.m_s == -1 ? -v : v;
    return true;
}

// The value of a canonical record of radix n scaled by n^scale, when it fits in 120 bits.
inline bool scaled_value(const TReal& x, int64_t scale, i128& out) {
    if (x.m_p > scale) return false;
    i128 v = 0;
    const i128 limit = static_cast<i128>(1) << 120;
    for (size_t i = x.m_nf.size(); i-- > 0;) {
        v = v * x.m_n + x.m_nf[i];
        if (v > limit) return false;
    }
    for (int64_t i = x.m_p; i < scale; ++i) {
        v *= x.m_n;
        if (v > limit) return false;
    }
    out = x.m_s == -1 ? -v : v;
    return true;
}

inline void check_record(const TReal& x, const std::string& what, int32_t kept_sign = 1) {
    if (const char* fault = record_fault(x, kept_sign)) fail(what + ": " + fault, &x);
}

// Canonical form on top of check_record, and the text round trip through str().
inline void check_canonical(const TReal& x, const std::string& what) {
    if (const char* fault = canonical_fault(x)) fail(what + ": " + fault, &x);
    if (is_error_value(x, x.m_ef) || x.m_n < 1) return;  // radix 0 and below have no text
    const auto self = std::make_shared<TReal>(x);
    const TReal back(TReal::str(self));
    require(back.m_ef == 0 && back.m_n == x.m_n && back.m_nf == x.m_nf && back.m_p == x.m_p && back.m_s == x.m_s && back.m_fp == x.m_p,
            what + ": str() does not read back to the same number", &x, &back);
}

// A result of arithmetic: canonical, m_ef 0 or the error value with code 1.
inline void check_result(const TRealPtr& r, const std::string& what) {
    require(r.get() != nullptr, what + ": null handle");
    require(r->m_ef == 0 || is_error_value(*r, TReal::kErrInvalid), what + ": unexpected error code", r.get());
    check_canonical(*r, what);
}

// Every field, for the test that an operand comes back unchanged.
struct Snapshot {
    TReal v;
    explicit Snapshot(const TReal& x) : v(x) {}
    bool same(const TReal& x) const {
        return v.m_n == x.m_n && v.m_f == x.m_f && v.m_s == x.m_s && v.m_p == x.m_p && v.m_fp == x.m_fp && v.m_ef == x.m_ef && v.m_str == x.m_str &&
               v.m_nf == x.m_nf;
    }
};

}  // namespace
