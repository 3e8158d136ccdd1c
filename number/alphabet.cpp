// Machine integers written in a radix.
#include "number/alphabet.h"

namespace talvex::detail {

std::vector<int32_t> integer_digits(int64_t v, int32_t n) {
    std::vector<int32_t> d;
    // The magnitude in unsigned words: -2^63 has no signed negation.
    uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const uint64_t r = n < 2 ? 10 : static_cast<uint64_t>(n);
    do {
        d.push_back(static_cast<int32_t>(m % r));
        m /= r;
    } while (m != 0);
    return d;
}

std::string integer_text(int64_t v, int32_t n) {
    const std::vector<int32_t> d = integer_digits(v, n);
    std::string s = v < 0 ? "-" : "";
    for (auto it = d.rbegin(); it != d.rend(); ++it) s.push_back(digit_char(*it));
    return s;
}

}  // namespace talvex::detail
