// The product by one digit runs in the column loops of number/columns.h.
//
// The quotient by a one-word integer. The dividend's digits are read nine at a time from the
// top, each block joined to the running remainder and divided by one multiplication with a
// reciprocal; the nine quotient digits of a block are written as they fall out. The remainder
// chain is the only serial work, so the reading and writing of digits runs beside it.
#include "number/short_steps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "kernel/words.h"
#include "number/columns.h"
#include "number/digits.h"
#include "number/record.h"

namespace talvex::detail {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::array<uint64_t, 10> kPow10 = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The count of decimal digits of w > 0.
int32_t decimal_digits(uint32_t w) {
    int32_t k = 1;
    while (k < 10 && w >= kPow10[static_cast<size_t>(k)]) ++k;
    return k;
}

}  // namespace

uint32_t word_divisor(const TReal& y) {
    const size_t f = y.m_nf.size();
    if (y.m_n != 10 || y.m_s != 1 || y.m_p != 0 || f == 0 || f > 9) return 0;
    uint64_t w = 0;
    for (size_t i = f; i-- > 0;) w = w * 10 + static_cast<uint32_t>(y.m_nf[i]);
    return static_cast<uint32_t>(w);
}

TRealPtr divide_by_word(const TReal& x, uint32_t w) {
    // The shape of the long division of the dividend's digits, all of them, by an integer: cut
    // to the precision, and scaled by the zeros that make up the precision's places.
    const int32_t fp = prec(x);
    Cut d = cut(x, INT32_MAX);
    const int64_t frac = d.frac;
    if (frac > fp) {
        const auto drop = static_cast<int32_t>(std::min<int64_t>(frac - fp, d.count));
        d.d += drop;
        d.count -= drop;
    }
    const int64_t low = fp - std::min<int64_t>(frac, fp);  // zeros below the digits
    const int32_t sign = sign_of(x);
    const int32_t top = top_nonzero(d);
    if (top < 0) return make_number(10, x.m_fp, sign, 0, std::vector<int32_t>(1, 0));
    // Quotients beyond the digit bound are left to the general division, which refuses them.
    const int64_t length = low + d.count;
    if (top + 1 + low - (decimal_digits(w) - 1) > TReal::kMaxDigits || length > TReal::kMaxDigits || fp >= TReal::kMaxDigits) return nullptr;

    std::vector<int32_t> q(static_cast<size_t>(std::max<int64_t>(length, static_cast<int64_t>(fp) + 1)), 0);
    const uint64_t inv = w == 1 ? ~uint64_t(0) : static_cast<uint64_t>((static_cast<u128>(1) << 64) / w);
    // Digit i of the numerator, 0 the least significant.
    auto digit = [&d, low](int64_t i) -> uint64_t { return i < low ? 0 : static_cast<uint32_t>(d.d[i - low]); };
    uint64_t rem = 0;
    int64_t hi = length;
    int64_t k = length % 9 == 0 ? 9 : length % 9;  // the top block is the short one
    for (; hi > 0; hi -= k, k = 9) {
        const int64_t lo = hi - k;
        uint64_t v = 0;
        if (k == 9 && lo >= low)
            v = kernel::words::pack_nine(d.d + (lo - low));
        else if (hi > low)
            for (int64_t i = hi; i-- > lo;) v = v * 10 + digit(i);
        // rem < w, so the joined value stays below w * 10^9 < 2^62 and the reciprocal's
        // estimate is short by at most one.
        const uint64_t r = rem * kPow10[static_cast<size_t>(k)] + v;
        uint64_t qk = static_cast<uint64_t>((static_cast<u128>(r) * inv) >> 64);
        rem = r - qk * w;
        if (rem >= w) {
            ++qk;
            rem -= w;
        }
        int32_t* o = q.data() + lo;
        if (k == 9) {
            kernel::words::unpack_nine(static_cast<uint32_t>(qk), o);
        } else {
            for (int64_t j = 0; j < k; ++j, qk /= 10) o[j] = static_cast<int32_t>(qk % 10);
        }
    }
    return make_number(10, x.m_fp, sign, fp, std::move(q));
}

TRealPtr product_by_digit(const TReal& x, const TReal& y) {
    const int32_t n = x.m_n;
    if (n < 2 || n > 36 || y.m_n != n) return nullptr;
    // Each operand is cut to the first operand's precision, and the product to that precision.
    const int32_t fp = prec(x);
    const Cut cx = cut(x, fp), cy = cut(y, fp);
    // The operand of one nonzero digit m at index j: the product is the other's digits times m,
    // j places higher.
    auto single = [](const Cut& c, int32_t& j) {
        j = -1;
        for (int32_t i = 0; i < c.count; ++i)
            if (c.d[i] != 0) {
                if (j >= 0) return false;
                j = i;
            }
        return j >= 0;
    };
    int32_t j = -1;
    const bool y_digit = single(cy, j);
    if (!y_digit && !single(cx, j)) return nullptr;
    const Cut& digit = y_digit ? cy : cx;
    const Cut& lng = y_digit ? cx : cy;
    if (lng.count > TReal::kMaxDigits / 2 || j > 64) return nullptr;
    const int32_t sign = (sign_of(x) == -1) != (sign_of(y) == -1) ? -1 : 1;

    // The exact product: places lng.frac + digit.frac - j, zeros below the digits where that
    // is negative.
    const int64_t places = static_cast<int64_t>(lng.frac) + digit.frac - j;
    // A zero, or a product whose point lies far from its digits (records whose point was edited
    // far above or below them), is the general product's: it decides the digit bound and the
    // zero's record without laying out the places in between.
    const bool has_digit = std::any_of(lng.d, lng.d + lng.count, [](int32_t v) { return v != 0; });
    if (!has_digit || places > static_cast<int64_t>(lng.count) + 128 || places < -128) return nullptr;
    const auto below = static_cast<size_t>(std::max<int64_t>(-places, 0));
    std::vector<int32_t> d(below + static_cast<size_t>(lng.count) + 1, 0);
    multiply_by_digit(d.data() + below, lng.d, lng.count, digit.d[j], n);
    // Places below the precision go first; normalisation keeps at least the units digit.
    const int64_t excess = std::max<int64_t>(places - fp, 0);
    const auto kept = static_cast<int32_t>(std::max<int64_t>(places, 0) - excess);
    d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(std::min<int64_t>(excess, static_cast<int64_t>(d.size()))));
    if (d.size() < static_cast<size_t>(kept) + 1) d.resize(static_cast<size_t>(kept) + 1, 0);
    return make_number(n, x.m_fp, sign, kept, std::move(d));
}

}  // namespace talvex::detail
