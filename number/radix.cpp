// Radix conversion. Every conversion passes through radix 10 and cuts twice: first to the
// precision in decimal places, then to the precision in places of the target radix. The
// stages work on packed words; the digit helpers below serve small values only.
#include <talvex/treal.h>

#include <climits>

#include "number/record.h"

namespace talvex {

using detail::Cut;

namespace {

const kernel::Base& decimal() { return kernel::base_for(10); }

// The integer digits (index p and above) of a digit view, packed in the given base.
kernel::Nat integer_part(const TReal& x, const kernel::Base& b) {
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    if (p >= f) return {};
    return kernel::pack(x.m_nf.data() + p, static_cast<size_t>(f - p), b);
}

// The fraction of x (value frac / r^p, r the radix of b) cut toward zero to `places` places of
// radix `to` and returned as the integer floor(frac * to^places / r^p), packed in base `out`.
// A nonzero fraction wanted to more places than any text may hold clears ok.
kernel::Nat cut_fraction(const TReal& x, const kernel::Base& b, uint32_t to, int32_t places,
                         const kernel::Base& out, bool& ok) {
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    if (p == 0 || places == 0) return {};
    const kernel::Nat frac = kernel::pack(x.m_nf.data(), static_cast<size_t>(std::min(p, f)), b);
    if (frac.empty()) return {};
    if (places > TReal::kMaxDigits) {
        ok = false;
        return {};
    }
    if (b.radix == to) {  // the same radix: the cut only moves the point
        const kernel::Nat v = places >= p ? kernel::shl_digits(frac, static_cast<size_t>(places - p), b)
                                          : kernel::shr_digits(frac, static_cast<size_t>(p - places), b);
        return kernel::convert(v, b, out);
    }
    const kernel::Nat scaled = kernel::mul(frac, kernel::pow_u32(to, static_cast<uint64_t>(places), b), b);
    return kernel::convert(kernel::shr_digits(scaled, static_cast<size_t>(p), b), b, out);
}

// Assembles integer and fraction (an integer of `places` places) into a canonical record.
TRealPtr assemble(const kernel::Nat& integer, const kernel::Nat& fraction, int32_t places, int32_t radix,
                  int32_t fp, int32_t sign) {
    const kernel::Base& b = detail::kbase(radix);
    std::vector<int32_t> d, hi;
    if (fraction.empty()) places = 0;  // nothing to place, however fine the precision
    kernel::unpack(fraction, b, d, static_cast<size_t>(places));
    kernel::unpack(integer, b, hi, 1);
    d.insert(d.end(), hi.begin(), hi.end());
    return detail::make_number(radix, fp, sign, places, std::move(d));
}

}  // namespace

TRealPtr TReal::cardinal(const TRealPtr& me, int32_t n) {
    if (n < 2 || n > 36 || !detail::usable(*me)) return err(kErrInvalid);
    // Where both cuts provably leave the value alone, the conversion is the normalised copy:
    // radix 10 to radix 10 (the two cuts are the normalisation's own cut), and an integer to
    // its own radix (integers pass through radix 10 exactly).
    // The same holds for the first stage alone when the number is already in radix 10.
    const bool decimal_source = me->m_n == 10 && me->m_f > me->m_p;
    if (me->m_n == n && (decimal_source || me->m_p == 0) && me->m_f > me->m_p) {
        auto r = std::make_shared<TReal>(*me);
        r->m_s = detail::sign_of(*me);
        r->m_ef = 0;
        normalization(*r);
        return r;
    }
    TRealPtr decimal_value;
    if (decimal_source) {
        decimal_value = std::make_shared<TReal>(*me);
        decimal_value->m_s = detail::sign_of(*me);
        decimal_value->m_ef = 0;
        normalization(*decimal_value);
    } else {
        decimal_value = xn210(me, me->m_n);
    }
    if (decimal_value->m_ef != 0) return decimal_value;
    return x102n(decimal_value, n);
}

TRealPtr TReal::xn210(const TRealPtr& obj, int32_t n) {
    const TReal& x = *obj;
    const int32_t places = detail::prec(x);
    const int32_t sign = detail::sign_of(x);
    if (x.m_nf.empty()) return assemble({}, {}, 0, 10, x.m_fp, sign);
    if (n > 36) return err(kErrInvalid);
    // Below radix 2 only zero digits have a value (zero); any other digit has none.
    if (n < 2)
        for (int32_t d : x.m_nf)
            if (d != 0) return err(kErrInvalid);
    // The digits are read in radix n, from the digit vector (the text may show fewer fraction
    // digits than the number holds).
    const kernel::Base& b = detail::kbase(n);
    const kernel::Nat integer = kernel::convert(integer_part(x, b), b, decimal());
    bool ok = true;
    const kernel::Nat fraction = cut_fraction(x, b, 10, places, decimal(), ok);
    if (!ok) return err(TReal::kErrInvalid);
    return assemble(integer, fraction, places, 10, x.m_fp, sign);
}

TRealPtr TReal::x102n(const TRealPtr& obj, int32_t n) {
    if (n < 2 || n > 36) return err(kErrInvalid);
    const TReal& x = *obj;
    const int32_t places = detail::prec(x);
    const int32_t sign = detail::sign_of(x);
    const kernel::Base& b = detail::kbase(n);
    if (x.m_nf.empty()) return assemble({}, {}, 0, n, x.m_fp, sign);
    const kernel::Nat integer = kernel::convert(integer_part(x, decimal()), decimal(), b);
    // The decimal fraction enters cut to the precision, as its text at that precision reads.
    TReal cut_x;
    const TReal* src = &x;
    if (x.m_p > places) {
        cut_x = x;
        normalization(cut_x);
        src = &cut_x;
    }
    bool ok = true;
    const kernel::Nat fraction = cut_fraction(*src, decimal(), static_cast<uint32_t>(n), places, b, ok);
    if (!ok) return err(TReal::kErrInvalid);
    return assemble(integer, fraction, places, n, x.m_fp, sign);
}

int32_t TReal::char2int(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

std::string TReal::xn210(const std::string& str, int32_t n) {
    // Horner's rule in 32-bit words (wrapping, never undefined), for short digit texts.
    uint32_t acc = 0;
    for (size_t i = 0; i + 1 < str.size(); ++i)
        acc = (acc + static_cast<uint32_t>(char2int(str[i]))) * static_cast<uint32_t>(n);
    if (!str.empty()) acc += static_cast<uint32_t>(char2int(str.back()));
    return std::to_string(static_cast<int32_t>(acc));
}

int32_t TReal::treal2int(const TRealPtr& a) {
    const std::string t = xn210(a->m_str, a->m_n);
    return static_cast<int32_t>(std::stol(t));
}

char TReal::treal2char(const TRealPtr& a) {
    const int32_t v = treal2int(a);
    if (v >= 0 && v < 10) return static_cast<char>('0' + v);
    if (v >= 10 && v < 36) return static_cast<char>('A' + v - 10);
    return '\0';
}

}  // namespace talvex
