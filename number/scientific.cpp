// Scientific notation in the number's own radix, and the cut to significant figures.
#include <talvex/treal.h>

#include "number/alphabet.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex {

namespace {

// The exponent of the most significant digit, as a machine integer.
int64_t figure(const TReal& x) {
    // A point above every digit (a record edited so) leaves |x| below 1: the top digit's place
    // is read off directly, since the magnitude at the precision could need any number of places.
    if (x.m_p >= static_cast<int32_t>(x.m_nf.size())) {
        const detail::Cut c = detail::cut(x, detail::prec(x));
        const int32_t top = detail::top_nonzero(c);
        return top < 0 ? static_cast<int64_t>(x.m_f) - x.m_p - 1 : static_cast<int64_t>(top) - c.frac;
    }
    const auto me = std::make_shared<TReal>(x);
    const auto m = TReal::abs(me);
    const auto zero = std::make_shared<TReal>(x.m_n, "0", x.m_fp), one = std::make_shared<TReal>(x.m_n, "1", x.m_fp);
    if (TReal::op_LessThan(zero, m) && TReal::op_LessThan(m, one)) {
        int64_t zeros = 0;
        for (int64_t i = static_cast<int64_t>(x.m_p) - 1; i >= 0 && i < static_cast<int64_t>(x.m_nf.size()); --i) {
            if (x.m_nf[static_cast<size_t>(i)] != 0) break;
            ++zeros;
        }
        return -(zeros + 1);
    }
    return static_cast<int64_t>(x.m_f) - x.m_p - 1;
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
    const int32_t fp = detail::prec(*me);
    // The significand: every digit as one integer, then cut to fp figures (the sign is not one).
    TReal digits(*me);
    digits.m_p = 0;
    normalization(digits);
    std::string sig = fp == 0 ? std::string(1, '0') : digits.m_str;
    if (fp != 0) {
        const size_t sign = (!sig.empty() && sig[0] == '-') ? 1 : 0;
        if (sig.size() - sign > static_cast<size_t>(fp)) sig.resize(sign + static_cast<size_t>(fp));
    }
    sig = TReal(n, sig, me->m_fp).m_str;
    const int64_t e = figure(*me);
    // Trailing zeros go (one digit stays), then the point follows the first digit.
    const size_t sign = (!sig.empty() && sig[0] == '-') ? 1 : 0;
    size_t end = sig.size();
    while (end > sign + 1 && sig[end - 1] == '0') --end;
    sig.resize(end);
    sig = TReal(n, sig, me->m_fp).m_str;
    const size_t lead = (!sig.empty() && sig[0] == '-') ? 1 : 0;
    const std::string pointed = sig.size() > lead + 1 ? sig.substr(0, lead + 1) + '.' + sig.substr(lead + 1) : sig;
    const std::string mantissa = TReal(n, pointed, me->m_fp).m_str;
    const std::string exponent = (n >= 2 && n <= 36) ? detail::integer_text(e, n) : std::string();
    return mantissa + "#" + exponent + "(" + std::to_string(n) + ")";
}

TRealPtr TReal::getValid(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    return std::make_shared<TReal>(strE(me), me->m_fp, false);
}

}  // namespace talvex
