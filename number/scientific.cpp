// Scientific notation in the number's own radix, and the cut to significant figures. Both
// read the number's value: leading zeros that a freshly parsed number still holds are not
// figures, and a number without digits is a zero. The digits are read in place, so a record
// whose point lies far above its digits costs no more than its digits.
#include <talvex/treal.h>

#include "number/alphabet.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex {

namespace {

// Index of the most significant nonzero digit, or -1 for a zero (digit-less or all zeros).
int64_t top_nonzero(const TReal& x) {
    for (size_t i = x.m_nf.size(); i > 0; --i)
        if (x.m_nf[i - 1] != 0) return static_cast<int64_t>(i - 1);
    return -1;
}

// The exponent of the most significant nonzero digit, as a machine integer; 0 for a zero.
int64_t figure(const TReal& x) {
    const int64_t top = top_nonzero(x);
    return top < 0 ? 0 : top - x.m_p;
}

// The mantissa: the sign, the first figure, and "." before the further figures (at most fp in
// all, cut toward zero, without trailing zeros). A zero is "0" with the sign of zero; at
// precision 0 nothing is kept, not even the sign.
std::string mantissa(const TReal& x, int32_t fp) {
    if (fp == 0) return "0";
    std::string m = x.m_s == -1 ? "-" : "";
    const int64_t top = top_nonzero(x);
    if (top < 0) return m + '0';
    int64_t last = std::max<int64_t>(top - fp + 1, 0);
    while (last < top && x.m_nf[static_cast<size_t>(last)] == 0) ++last;
    m.push_back(detail::digit_char(x.m_nf[static_cast<size_t>(top)]));
    if (last < top) m.push_back('.');
    for (int64_t i = top - 1; i >= last; --i) m.push_back(detail::digit_char(x.m_nf[static_cast<size_t>(i)]));
    return m;
}

}  // namespace

TRealPtr TReal::getFigure(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    const int32_t n = me->m_n;
    if (n < 2 || n > 36) return std::make_shared<TReal>(n, "", me->m_fp);
    return std::make_shared<TReal>(n, detail::integer_text(figure(*me), n), me->m_fp);
}

std::string TReal::strE(const TRealPtr& me) {
    if (detail::hollow(me)) return {};
    if (!detail::usable(*me)) return strE(err(kErrInvalid));
    const int32_t n = me->m_n;
    // Outside 2..36 only zeros are usable, and no exponent digit can be written in that radix.
    const std::string exponent = (n >= 2 && n <= 36) ? detail::integer_text(figure(*me), n) : std::string();
    return mantissa(*me, detail::prec(*me)) + "#" + exponent + "(" + std::to_string(n) + ")";
}

TRealPtr TReal::getValid(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    return std::make_shared<TReal>(strE(me), me->m_fp, false);
}

}  // namespace talvex
