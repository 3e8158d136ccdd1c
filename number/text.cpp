// The text form: parser, printer, normalisation and the text with its radix suffix.
#include <talvex/treal.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "number/alphabet.h"
#include "number/record.h"

namespace talvex {

namespace {

using detail::digit_char;
using detail::digit_value;

// Reads me.m_str in radix me.m_n at me's precision into sign, point and digits (the text is
// consumed). False for a text the parser rejects; the caller then makes me the error value.
// Writes the characters of d[0..n), most significant (d[n - 1]) first. Digits 0..35 become
// characters by arithmetic in index order, which the compilers vectorise, and the text is then
// reversed eight characters at a time; a record with any other digit (one edited by hand)
// takes the table, which writes "?" for it.
void write_digits(char* out, const int32_t* d, size_t n) {
    uint32_t bad = 0;
    for (size_t k = 0; k < n; ++k) {
        const auto v = static_cast<uint32_t>(d[k]);
        bad |= v;
        out[k] = static_cast<char>(v + '0' + (v > 9 ? 'A' - '9' - 1 : 0));
    }
    if (bad >= 36) {
        for (size_t k = 0; k < n; ++k) out[k] = digit_char(d[n - 1 - k]);
        return;
    }
    size_t lo = 0, hi = n;
    for (; hi - lo >= 16; lo += 8, hi -= 8) {
        uint64_t a, b;
        std::memcpy(&a, out + lo, 8);
        std::memcpy(&b, out + hi - 8, 8);
        a = __builtin_bswap64(a);
        b = __builtin_bswap64(b);
        std::memcpy(out + lo, &b, 8);
        std::memcpy(out + hi - 8, &a, 8);
    }
    std::reverse(out + lo, out + hi);
}

bool read_number(TReal& me) {
    const int32_t n = me.m_n;
    const int64_t fp = detail::prec(me);
    if (n > 36) return false;
    std::string t;
    if (me.m_str.empty())
        t.push_back('0');
    else
        t.swap(me.m_str);
    int32_t sign = 1;
    size_t pos = 0;
    if (t[0] == '+' || t[0] == '-') {
        sign = t[0] == '-' ? -1 : 1;
        pos = 1;
    }

    // The exponent, written in the number's own radix; any digit character counts.
    const size_t hash = t.find('#', pos);
    const size_t mant_end = hash == std::string::npos ? t.size() : hash;
    int64_t e = 0;
    if (hash != std::string::npos) {
        size_t i = hash + 1;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        for (; i < t.size(); ++i) {
            const int32_t d = digit_value(t[i]);
            if (d < 0) break;
            e = e * n + d;
            if (e > static_cast<int64_t>(INT32_MAX) + 1 || e < -static_cast<int64_t>(INT32_MAX) - 1) return false;
        }
        if (negative) e = -e;
        if (e > INT32_MAX || e < INT32_MIN) return false;
    }

    // The mantissa: every integer character and the first fp fraction characters are examined;
    // the rest of the fraction is cut unexamined.
    const size_t dot = t.find('.', pos);
    const size_t int_end = (dot == std::string::npos || dot > mant_end) ? mant_end : dot;
    const int64_t int_count = static_cast<int64_t>(int_end - pos);
    int64_t kept = 0;
    if (int_end < mant_end) kept = std::min<int64_t>(static_cast<int64_t>(mant_end - int_end - 1), fp);
    auto valid = [n](char c) {
        const int32_t d = digit_value(c);
        return d >= 0 && d < n;
    };
    for (size_t i = pos; i < int_end; ++i)
        if (!valid(t[i])) return false;
    for (int64_t i = 0; i < kept; ++i)
        if (!valid(t[int_end + 1 + static_cast<size_t>(i)])) return false;
    const int64_t shift = e < 0 ? -e : e;
    if (int_count + kept + shift > TReal::kMaxDigits) return false;

    // Digits, least significant first: a positive exponent appends zeros below the digits
    // (the point moves right), a negative one puts zeros above them (the point moves left).
    std::vector<int32_t> d;
    d.reserve(static_cast<size_t>(int_count + kept + shift + 1));
    if (e > 0) d.assign(static_cast<size_t>(e), 0);
    for (int64_t i = kept - 1; i >= 0; --i) d.push_back(digit_value(t[int_end + 1 + static_cast<size_t>(i)]));
    for (size_t i = int_end; i > pos; --i) d.push_back(digit_value(t[i - 1]));
    int64_t p = kept;
    if (e < 0) {
        d.insert(d.end(), static_cast<size_t>(shift), 0);
        p += shift;
    }
    // Trailing fraction zeros go; leading integer zeros stay until the first normalisation.
    size_t low = 0;
    while (static_cast<int64_t>(low) < p && d[low] == 0) ++low;
    d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(low));
    p -= static_cast<int64_t>(low);
    if (!d.empty() && static_cast<int64_t>(d.size()) == p) d.push_back(0);

    me.m_s = sign;
    me.m_p = static_cast<int32_t>(p);
    me.m_f = static_cast<int32_t>(d.size());
    me.m_nf = std::move(d);
    return true;
}

}  // namespace

void TReal::fromstr(TReal& me) {
    if (read_number(me))
        tostr(me);
    else
        me = *err(kErrInvalid);
}

void TReal::tostr(TReal& me) {
    if (me.m_n > 36) {
        me = *err(kErrInvalid);
        return;
    }
    const int32_t f = static_cast<int32_t>(me.m_nf.size());
    const int32_t p = me.m_p;
    const int32_t* d = me.m_nf.data();
    // Digits from the top down to the units digit, then "." and the fraction digits; a freshly
    // parsed number may hold more fraction digits than its precision, and the text shows at
    // most precision + 1 of them. Without an integer digit there is no point to write.
    const bool point = p > 0 && p < f;
    const int32_t last = point ? std::max(p - detail::prec(me) - 1, 0) : 0;
    const size_t sign = me.m_s == -1 ? 1 : 0;
    const size_t length = sign + static_cast<size_t>(f - last) + (point ? 1 : 0);
    std::string s(length, '-');
    char* out = s.data() + sign;
    const int32_t units = point ? p : 0;
    write_digits(out, d + units, static_cast<size_t>(f - units));
    out += f - units;
    if (point) {
        *out++ = '.';
        write_digits(out, d + last, static_cast<size_t>(p - last));
    }
    me.m_str = std::move(s);
}

namespace {

// Normalisation of a record known to be usable.
void normalise_checked(TReal& me) {
    auto& d = me.m_nf;
    const int32_t f = static_cast<int32_t>(d.size());
    if (f == 0 || f <= me.m_p) return;
    // Leading zeros above the units digit.
    size_t top = d.size();
    while (top > static_cast<size_t>(me.m_p) + 1 && d[top - 1] == 0) --top;
    d.resize(top);
    // Fraction digits beyond the precision, then trailing zeros.
    const int32_t fp = detail::prec(me);
    int32_t drop = std::max(me.m_p - fp, 0);
    while (drop < me.m_p && d[static_cast<size_t>(drop)] == 0) ++drop;
    d.erase(d.begin(), d.begin() + drop);
    me.m_p -= drop;
    me.m_f = static_cast<int32_t>(d.size());
    detail::Access::tostr(me);
}

}  // namespace

void TReal::normalization(const TRealPtr& me) {
    if (detail::hollow(me)) return;
    normalization(*me);
}

bool detail::in_normal_form(const TReal& me) {
    if ((me.m_s != 1 && me.m_s != -1) || me.m_ef != 0) return false;
    const auto& d = me.m_nf;
    const int32_t f = static_cast<int32_t>(d.size()), p = me.m_p;
    if (f == 0 || f <= p) return true;  // normalization leaves such a record as it is
    if ((d.back() == 0 && f > p + 1) || p > prec(me) || (p > 0 && d[0] == 0)) return false;
    // The text is the one tostr writes: sign, the digits from the top and the point before the
    // fraction digits (all of them, as none lies beyond the precision).
    const bool point = p > 0;
    const size_t sign = me.m_s == -1 ? 1 : 0;
    const std::string& s = me.m_str;
    if (s.size() != sign + static_cast<size_t>(f) + (point ? 1 : 0)) return false;
    if (sign == 1 && s[0] != '-') return false;
    const char* t = s.data() + sign;
    // Written as tostr writes them, into a buffer kept by the thread, and compared.
    auto differs = [](const char* text, const int32_t* digits, size_t n) {
        thread_local std::string written;
        if (written.size() < n) written.resize(n);
        write_digits(written.data(), digits, n);
        return std::memcmp(text, written.data(), n) != 0;
    };
    if (differs(t, d.data() + p, static_cast<size_t>(f - p))) return false;
    if (!point) return true;
    return t[f - p] == '.' && !differs(t + (f - p) + 1, d.data(), static_cast<size_t>(p));
}

void TReal::normalization(TReal& me) {
    // A record edited into an impossible state (digit count, point or a digit out of range)
    // becomes the error value rather than being read out of bounds.
    if (!detail::usable(me)) {
        me = *err(kErrInvalid);
        return;
    }
    normalise_checked(me);
}

namespace detail {

void normalise_built(TReal& me) {
    const bool in_alphabet = me.m_n >= 2 && me.m_n <= 36;
    const bool shape = me.m_f >= 0 && static_cast<size_t>(me.m_f) == me.m_nf.size() && me.m_p >= 0;
    if (!(in_alphabet ? shape : usable(me))) {
        me = *TReal::err(TReal::kErrInvalid);
        return;
    }
    normalise_checked(me);
}

}  // namespace detail

std::string TReal::str(const TRealPtr& me) {
    if (detail::hollow(me)) return {};
    return me->m_str + "(" + std::to_string(me->m_n) + ")";
}

}  // namespace talvex
