// Parts of a number: integer and fraction parts (cut from the text form), the digit string as
// an integer, sign, magnitude and the decimal epsilon.
#include <talvex/treal.h>

#include "number/record.h"

namespace talvex {

namespace {

// The piece of m_str from `pos`, at most `count` characters (less when the text is shorter).
std::string piece(const std::string& s, int64_t pos, int64_t count) {
    if (pos < 0 || count <= 0 || pos >= static_cast<int64_t>(s.size())) return {};
    return s.substr(static_cast<size_t>(pos), static_cast<size_t>(count));
}

}  // namespace

TRealPtr TReal::getInteger(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    const int64_t k = me->m_s == -1 ? 1 : 0;
    const int64_t integer_digits = std::max<int64_t>(static_cast<int64_t>(me->m_f) - me->m_p, 0);
    return std::make_shared<TReal>(me->m_n, piece(me->m_str, 0, k + integer_digits), me->m_fp);
}

TRealPtr TReal::getDecimal(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    const int64_t k = me->m_s == -1 ? 1 : 0;
    const int64_t integer_digits = std::max<int64_t>(static_cast<int64_t>(me->m_f) - me->m_p, 0);
    std::string text = me->m_s == -1 ? "-0." : "0.";
    text += piece(me->m_str, k + integer_digits + 1, me->m_p);
    return std::make_shared<TReal>(me->m_n, text, me->m_fp);
}

TRealPtr TReal::getDecimalInt(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    auto r = std::make_shared<TReal>(*me);
    r->m_p = 0;
    normalization(*r);
    return r;
}

TRealPtr TReal::sgn(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    return std::make_shared<TReal>(me->m_n, me->m_s == -1 ? "-1" : "1", me->m_fp);
}

TRealPtr TReal::abs(const TRealPtr& me) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    return opr_mul(sgn(me), me);
}

TRealPtr TReal::EPSILON(int32_t fp, int32_t mfp) {
    const int64_t places = std::max(fp, 1);
    // The parser keeps only mfp fraction digits, so a tolerance finer than the precision is 0;
    // the long text is never built for it.
    if (places > std::max(mfp, 0)) return std::make_shared<TReal>(10, "0", mfp);
    if (1 + places > kMaxDigits) return err(kErrInvalid);
    std::string text = "0.";
    text.append(static_cast<size_t>(places - 1), '0');
    text.push_back('1');
    return std::make_shared<TReal>(10, text, mfp);
}

}  // namespace talvex
