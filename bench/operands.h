// The operands every benchmarked tool works on, made from a seed so that Talvex and its peers
// see the same digits in the same run. The peers written in C++ include this header; the
// scripts read the files that bench_operands writes from it.
//
// For a digit count N:
//   A   N decimal digits, leading digit 5..9, last digit nonzero;
//   B   N decimal digits, leading digit 1..4, last digit nonzero, so A / B lies in (1, 10)
//       and its text has one integer digit;
//   A2  A with its last digit changed, so that A < A2 or A > A2 is decided only at the
//       bottom digit and a comparison reads both operands to the end.
// Fixed-point operands are "0." followed by the digits of A or B.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace talvex_bench {

inline constexpr uint64_t kDefaultSeed = 20240611;

// SplitMix64: a small generator with a stable output for a given seed on every platform.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi; the modulo bias of a 64-bit draw over at most ten values is far
    // below anything a benchmark could notice.
    int digit(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

private:
    uint64_t state_;
};

// n digits: the leading one in lead_lo..lead_hi, the last nonzero, the rest uniform in 0..9.
// Each (seed, stream, n) gives its own sequence, so the operands of one size do not depend on
// which other sizes a run asks for.
inline std::string digits(uint64_t seed, uint64_t stream, int64_t n, int lead_lo, int lead_hi) {
    SplitMix64 g(seed ^ (stream * 0xD1B54A32D192ED03ull) ^ (static_cast<uint64_t>(n) * 0x8CB92BA72F3D8DD7ull));
    std::string s(static_cast<size_t>(n), '0');
    for (auto& c : s) c = static_cast<char>('0' + g.digit(0, 9));
    s.front() = static_cast<char>('0' + g.digit(lead_lo, lead_hi));
    if (n > 1) s.back() = static_cast<char>('0' + g.digit(1, 9));
    return s;
}

struct Operands {
    std::string a, b, a2;
};

inline Operands make_operands(int64_t n, uint64_t seed = kDefaultSeed) {
    Operands o;
    o.a = digits(seed, 1, n, 5, 9);
    o.b = digits(seed, 2, n, 1, 4);
    o.a2 = o.a;
    const int last = o.a2.back() - '0';
    o.a2.back() = static_cast<char>('0' + (last % 9) + 1);  // 1..8 go up one, 9 becomes 1
    return o;
}

// The flags every benchmark program reads before Google Benchmark sees the rest: --seed=S
// sets the operand seed, --emit=DIR asks for the result texts instead of timings. Returns DIR
// (empty without --emit); `rest` receives the other arguments, the program name first.
inline std::string take_flags(int argc, char** argv, uint64_t& seed, std::vector<char*>& rest) {
    std::string emit_dir;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seed=", 7) == 0)
            seed = std::strtoull(argv[i] + 7, nullptr, 10);
        else if (std::strncmp(argv[i], "--emit=", 7) == 0)
            emit_dir = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    return emit_dir;
}

// Writes one result text, for the digit check; false, with a message, when it cannot.
inline bool write_text(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text << '\n';
    if (!out) std::cerr << "cannot write " << file << '\n';
    return static_cast<bool>(out);
}

}  // namespace talvex_bench
