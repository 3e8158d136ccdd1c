// The digit alphabet: values 0 to 9 are "0" to "9", 10 to 35 are "A" to "Z", and reading also
// takes "a" to "z". Every routine that reads or writes a digit character, or writes a machine
// integer in a radix, goes through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvex::detail {

// The value of a digit character (both letter cases), or -1 for any other character. Whether
// the value fits a radix is the caller's test.
inline int32_t digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// The character the printer writes for a digit value; a value outside 0..35 (only a record
// edited by hand holds one) prints as "?".
inline char digit_char(int32_t v) {
    constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return static_cast<uint32_t>(v) < 36 ? kChars[v] : '?';
}

// The digits of |v| in radix n (a radix below 2 writes in radix 10), least significant first;
// zero has the one digit 0.
std::vector<int32_t> integer_digits(int64_t v, int32_t n);

// v as the printer writes an integer in radix n: "-" for a negative value, then the digits.
std::string integer_text(int64_t v, int32_t n);

}  // namespace talvex::detail
