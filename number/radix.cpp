// Radix conversion. Every conversion passes through radix 10 and cuts twice: first to the
// precision in decimal places, then to the precision in places of the target radix. The
// stages work on packed words; the digit helpers below serve small values only.
#include <talvex/treal.h>

#include <climits>
#include <cmath>

#include "number/alphabet.h"
#include "number/packed.h"
#include "number/radix.h"
#include "number/record.h"

namespace talvex {

namespace detail {

TRealPtr normalised_copy(const TReal& x) {
    auto r = std::make_shared<TReal>(x);
    r->m_s = sign_of(x);
    r->m_ef = 0;
    normalise_built(*r);
    return r;
}

}  // namespace detail

namespace {

const kernel::Base& decimal() { return kernel::base_for(10); }

// The integer digits (index p and above) of a digit view, packed in the given base.
kernel::Nat integer_part(const TReal& x, const kernel::Base& b) {
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    if (p >= f) return {};
    return kernel::pack(x.m_nf.data() + p, static_cast<size_t>(f - p), b);
}

// How far a fraction of p digits of radix r can reach in radix `to`: a value frac / r^p that
// ends in radix `to` at all ends within `places` places, and it can end only when frac is a
// multiple of r^p's part prime to `to`, which is coprime^p.
struct Reach {
    int64_t places = 0;
    uint32_t coprime = 1;
};

Reach reach(int64_t p, uint32_t r, uint32_t to) {
    Reach out;
    uint32_t rest = r;
    for (uint32_t q = 2; rest > 1; ++q) {
        int64_t in_r = 0, in_to = 0;
        while (rest % q == 0) rest /= q, ++in_r;
        if (in_r == 0) continue;
        for (uint32_t t = to; t % q == 0; t /= q) ++in_to;
        if (in_to == 0) {
            for (int64_t i = 0; i < in_r; ++i) out.coprime *= q;
            continue;
        }
        out.places = std::max(out.places, (p * in_r + in_to - 1) / in_to);
    }
    return out;
}

// Whether frac may be a multiple of coprime^p, tested on its lowest limb: coprime divides the
// radix, so coprime^k divides the limb base r^k, and frac mod coprime^min(p, k) is that limb's.
// A fraction that fails there cannot end in the target radix, and the full test is skipped.
bool may_end(const kernel::Nat& frac, uint32_t coprime, int64_t p, const kernel::Base& b) {
    if (coprime == 1) return true;
    uint32_t m = 1;
    for (int64_t j = 0; j < std::min<int64_t>(p, b.k); ++j) m *= coprime;
    return frac.front() % m == 0;
}

// The fraction of x (value frac / r^p, r the radix of b) cut toward zero to `places` places of
// radix `to` and returned as the integer floor(frac * to^places / r^p), packed in base `out`.
// A fraction that ends sooner is formed only to the place where it ends, and `places` becomes
// that count, so a short value costs its own digits whatever the precision. False (nothing
// formed) for a fraction that does not end within kMaxDigits places and is wanted to more.
bool cut_fraction(const TReal& x, const kernel::Base& b, uint32_t to, int32_t& places, const kernel::Base& out, kernel::Nat& result) {
    result.clear();
    const int32_t f = static_cast<int32_t>(x.m_nf.size());
    const int32_t p = std::max(x.m_p, 0);
    if (p == 0 || places == 0) return true;
    const kernel::Nat frac = kernel::pack(x.m_nf.data(), static_cast<size_t>(std::min(p, f)), b);
    if (frac.empty()) return true;
    if (b.radix == to) {  // the same radix: the cut only moves the point, and p places hold it all
        // The value needs p places less its trailing zeros: a record whose point lies far above
        // its digits needs all of them, which no number may hold beyond the bound.
        int32_t zeros = 0;
        while (zeros < std::min(p, f) && x.m_nf[static_cast<size_t>(zeros)] == 0) ++zeros;
        places = std::min(places, p - zeros);
        if (places > TReal::kMaxDigits) return false;
        result = kernel::convert(kernel::shr_digits(frac, static_cast<size_t>(p - places), b), b, out);
        return true;
    }
    const Reach end = reach(p, b.radix, to);
    if (places > end.places && may_end(frac, end.coprime, p, b)) {
        const kernel::Nat scaled = kernel::mul(frac, kernel::pow_u32(to, static_cast<uint64_t>(end.places), b), b);
        kernel::Nat whole = kernel::shr_digits(scaled, static_cast<size_t>(p), b);
        if (kernel::cmp(kernel::shl_digits(whole, static_cast<size_t>(p), b), scaled) == 0) {
            places = static_cast<int32_t>(end.places);
            result = kernel::convert(whole, b, out);
            return true;
        }
    }
    if (places > TReal::kMaxDigits) return false;
    const kernel::Nat scaled = kernel::mul(frac, kernel::pow_u32(to, static_cast<uint64_t>(places), b), b);
    result = kernel::convert(kernel::shr_digits(scaled, static_cast<size_t>(p), b), b, out);
    return true;
}

// Assembles integer and fraction (an integer of `places` places) into a canonical record.
TRealPtr assemble(const kernel::Nat& integer, const kernel::Nat& fraction, int32_t places, int32_t radix, int32_t fp, int32_t sign) {
    const kernel::Base& b = detail::kbase(radix);
    std::vector<int32_t> d, hi;
    if (fraction.empty()) places = 0;  // nothing to place, however fine the precision
    kernel::unpack(fraction, b, d, static_cast<size_t>(places));
    kernel::unpack(integer, b, hi, 1);
    d.insert(d.end(), hi.begin(), hi.end());
    return detail::make_number(radix, fp, sign, places, std::move(d));
}

// The second stage's fraction: the fraction of the radix-10 number x, entering cut to the
// precision as its text at that precision reads, cut again to `kept` places of radix n.
bool decimal_fraction_to(const TReal& x, int32_t n, int32_t& kept, kernel::Nat& fraction) {
    TReal cut_x;
    const TReal* src = &x;
    if (x.m_p > kept) {
        cut_x = x;
        TReal::normalization(cut_x);
        src = &cut_x;
    }
    return cut_fraction(*src, decimal(), static_cast<uint32_t>(n), kept, detail::kbase(n), fraction);
}

}  // namespace

TRealPtr TReal::cardinal(const TRealPtr& me, int32_t n) {
    if (detail::hollow(me)) return TReal::err(TReal::kErrInvalid);
    if (n < 2 || n > 36) return err(kErrInvalid);
    if (TRealPtr e = detail::refuse_unusable(*me)) return e;
    return detail::cardinal_usable(me, n);
}

namespace {

// Whether the integer part of x, of I digits in its radix m, surely has more digits in radix n
// than any record may hold: at least floor((I - 1) log_n m) + 1 (the margin covers rounding).
bool integer_beyond_bound(const TReal& x, int32_t n) {
    const auto f = static_cast<int64_t>(x.m_nf.size());
    int64_t top = f - 1;
    while (top >= x.m_p && x.m_nf[static_cast<size_t>(top)] == 0) --top;
    const int64_t digits = top - x.m_p + 1;
    if (digits <= 1 || x.m_n < 2) return false;
    const double places = static_cast<double>(digits - 1) * std::log(static_cast<double>(x.m_n)) / std::log(static_cast<double>(n));
    return places >= static_cast<double>(TReal::kMaxDigits) + 1e-3;
}

}  // namespace

TRealPtr detail::cardinal_usable(const TRealPtr& me, int32_t n) {
    if (detail::converts_to_itself(*me, n)) return detail::normalised_copy(*me);
    // A result beyond the digit bound is refused: before any digit is converted when the
    // integer part alone exceeds it, otherwise once its digits are counted.
    if (integer_beyond_bound(*me, n)) return TReal::err(TReal::kErrInvalid);
    const TReal& x = *me;
    if (x.m_n != 10 && !x.m_nf.empty()) {
        // The integer part converts exactly through radix 10 or not, so it goes to radix n at
        // once (between radices of one prime, 8 and 16 say, by regrouping bits); only the
        // fraction takes both cuts, the decimal one first.
        const int32_t sign = detail::sign_of(x);
        const kernel::Base& from = detail::kbase(x.m_n);
        int32_t places = detail::prec(x);
        kernel::Nat decimal_places;
        if (!cut_fraction(x, from, 10, places, decimal(), decimal_places)) return TReal::err(TReal::kErrInvalid);
        const TRealPtr decimal_fraction = assemble({}, decimal_places, places, 10, x.m_fp, sign);
        int32_t kept = detail::prec(*decimal_fraction);
        kernel::Nat fraction;
        if (!decimal_fraction_to(*decimal_fraction, n, kept, fraction)) return TReal::err(TReal::kErrInvalid);
        const kernel::Nat integer = kernel::convert(integer_part(x, from), from, detail::kbase(n));
        TRealPtr r = assemble(integer, fraction, kept, n, x.m_fp, sign);
        return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
    }
    const TRealPtr decimal_value = detail::converts_to_itself(*me, 10) ? detail::normalised_copy(*me) : detail::Access::xn210(me, me->m_n);
    if (detail::failed(decimal_value)) return decimal_value;
    TRealPtr r = detail::Access::x102n(decimal_value, n);
    return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
}

TRealPtr TReal::xn210(const TRealPtr& obj, int32_t n) {
    const TReal& x = *obj;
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
    int32_t places = detail::prec(x);
    kernel::Nat fraction;
    if (!cut_fraction(x, b, 10, places, decimal(), fraction)) return err(kErrInvalid);
    const kernel::Nat integer = kernel::convert(integer_part(x, b), b, decimal());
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
    int32_t kept = places;
    kernel::Nat fraction;
    if (!decimal_fraction_to(x, n, kept, fraction)) return err(kErrInvalid);
    return assemble(integer, fraction, kept, n, x.m_fp, sign);
}

int32_t TReal::char2int(char c) { return std::max(detail::digit_value(c), 0); }

std::string TReal::xn210(const std::string& str, int32_t n) {
    // Horner's rule in 32-bit words (wrapping, never undefined), for short digit texts.
    uint32_t acc = 0;
    for (size_t i = 0; i + 1 < str.size(); ++i) acc = (acc + static_cast<uint32_t>(char2int(str[i]))) * static_cast<uint32_t>(n);
    if (!str.empty()) acc += static_cast<uint32_t>(char2int(str.back()));
    return std::to_string(static_cast<int32_t>(acc));
}

int32_t TReal::treal2int(const TRealPtr& a) {
    const std::string t = xn210(a->m_str, a->m_n);
    return static_cast<int32_t>(std::stol(t));
}

char TReal::treal2char(const TRealPtr& a) {
    const int32_t v = treal2int(a);
    return v >= 0 && v < 36 ? detail::digit_char(v) : '\0';
}

}  // namespace talvex
