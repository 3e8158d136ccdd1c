// The number record: constructors, copies, assignment and the error value.
#include <talvex/treal.h>

#include <algorithm>
#include <climits>

#include "number/alphabet.h"
#include "number/columns.h"
#include "number/record.h"

namespace talvex {

TReal::TReal(int32_t n) : m_n(n) {}

TReal::TReal(int32_t n, const std::string& str, int32_t fp) : m_n(n), m_fp(fp), m_str(str) { fromstr(*this); }

namespace {

// Reads the radix between the first "(" and the first ")" after it: a decimal integer with
// optional surrounding blanks and sign. False when there is none or it does not fit 32 bits.
bool read_radix(const std::string& s, size_t open, int32_t& radix) {
    const size_t close = s.find(')', open + 1);
    if (close == std::string::npos) return false;
    size_t i = open + 1;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < close && blank(s[i])) ++i;
    bool neg = false;
    if (i < close && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    const size_t first = i;
    int64_t v = 0;
    while (i < close && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        // Testing after every digit keeps v far from 64-bit overflow. The bound is one above
        // INT32_MAX so that "-2147483648" gets through; the check after the sign is applied
        // refuses the positive form.
        if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
        ++i;
    }
    if (i == first) return false;
    while (i < close && blank(s[i])) ++i;
    // Only blanks may follow the digits, so "(1 0)" is refused.
    if (i != close) return false;
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    radix = static_cast<int32_t>(v);
    return true;
}

// The count of characters after the first "." of the mantissa (the number text before "#").
int32_t written_places(const std::string& number_text) {
    // Cutting at "#" keeps exponent digits out of the count: "1.25#3" has 2 places.
    const std::string mantissa = number_text.substr(0, number_text.find('#'));
    const size_t dot = mantissa.find('.');
    if (dot == std::string::npos) return 0;
    const size_t count = mantissa.size() - dot - 1;
    return count > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(count);
}

}  // namespace

TReal::TReal(const std::string& str) : TReal(str, 0, true) {}

TReal::TReal(const std::string& str, int32_t fp, bool bbb) {
    const size_t open = str.find('(');
    int32_t radix = 0;
    if (open == std::string::npos || !read_radix(str, open, radix)) {
        *this = *err(kErrInvalid);
        return;
    }
    const std::string number_text = str.substr(0, open);
    const int32_t places = written_places(number_text);
    m_n = radix;
    // With bbb set, fp is only a minimum: "1.25(10)" with fp 0 gets precision 2 and keeps both
    // digits. Without it the parser cuts the same text to 1.
    m_fp = (bbb && fp < places) ? places : fp;
    m_str = number_text;
    fromstr(*this);
}

// An empty handle gives the error value, as every function given one does.
TReal::TReal(const TRealPtr& obj) : TReal(obj ? *obj : *err(kErrInvalid)) {}

namespace {

void vacate(TReal& x) {
    x.m_f = 0;
    x.m_s = 1;
    x.m_p = 0;
    x.m_ef = 0;
    x.m_str.clear();  // moved-from: valid but unspecified
    x.m_str.push_back('0');
    x.m_nf.clear();
}

}  // namespace

// The source of a move keeps no digits, so it is made the zero without digits at once: a record
// whose m_f still counted the digits it gave away would be refused by every routine.
TReal::TReal(TReal&& obj) noexcept
    : m_n(obj.m_n),
      m_f(obj.m_f),
      m_s(obj.m_s),
      m_p(obj.m_p),
      m_fp(obj.m_fp),
      m_ef(obj.m_ef),
      m_str(std::move(obj.m_str)),
      m_nf(std::move(obj.m_nf)) {
    vacate(obj);
}

TReal& TReal::operator=(TReal&& obj) noexcept {
    if (this == &obj) return *this;
    m_n = obj.m_n;
    m_f = obj.m_f;
    m_s = obj.m_s;
    m_p = obj.m_p;
    m_fp = obj.m_fp;
    m_ef = obj.m_ef;
    m_str = std::move(obj.m_str);
    m_nf = std::move(obj.m_nf);
    vacate(obj);
    return *this;
}

TReal& TReal::operator=(const TReal& obj) {
    if (this == &obj) return *this;
    m_n = obj.m_n;
    m_f = obj.m_f;
    m_s = obj.m_s;
    m_p = obj.m_p;
    m_fp = obj.m_fp;
    m_ef = obj.m_ef;
    m_str = obj.m_str;
    m_nf = obj.m_nf;
    return *this;
}

TRealPtr TReal::op_Assign(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    *me = *obj;
    return std::make_shared<TReal>(*obj);
}

void TReal::op_Assign(const TRealPtr& me, const TRealPtr& obj, TRealPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    *me = *obj;
    result = std::make_shared<TReal>(*obj);
}

TRealPtr TReal::opr_eql(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    return op_Assign(me, obj);
}

void TReal::opr_eql(const TRealPtr& me, const TRealPtr& obj, TRealPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    op_Assign(me, obj, result);
}

// The digits form a valid zero, so only a nonzero m_ef tells this value from a number.
TRealPtr TReal::err(int32_t i) {
    auto e = std::make_shared<TReal>(10);
    e->m_f = 1;
    e->m_nf.assign(1, 0);
    e->m_fp = 0;
    e->m_ef = i;
    return e;
}

std::ostream& operator<<(std::ostream& os, const TRealPtr& x) { return os << TReal::str(x); }

namespace detail {

bool usable(const TReal& x) {
    const size_t f = x.m_nf.size();
    if (x.m_f < 0 || static_cast<size_t>(x.m_f) != f || x.m_p < 0) return false;
    if (f == 0) return true;
    if (x.m_n > 36) return false;
    // Below radix 2 the top digit is 0.
    return digits_within(x.m_nf.data(), f, static_cast<uint32_t>(std::max(x.m_n, 1) - 1));
}

TRealPtr from_int(int64_t v, int32_t radix, int32_t fp) { return make_number(radix, fp, v < 0 ? -1 : 1, 0, integer_digits(v, radix)); }

}  // namespace detail

}  // namespace talvex
