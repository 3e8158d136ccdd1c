// The kernel's integer square root beside GMP's mpz_sqrt on the same radix-10 operands, and
// gcd2 on a short value against a long one, whose bound is that root. Each entry checks its
// result, so that a faster wrong answer does not pass for a gain.
#include <talvex/treal.h>

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/nat.h"

namespace {

namespace k = talvex::kernel;

// A random decimal text of exactly `digits` digits (fixed seed: the same one for both sides).
std::string random_digits(size_t digits) {
    std::mt19937_64 g(digits);
    std::string s(digits, '0');
    for (char& c : s) c = static_cast<char>('0' + g() % 10);
    s[0] = static_cast<char>('1' + g() % 9);
    return s;
}

k::Nat nat_of(const std::string& text) {
    std::vector<int32_t> d(text.size());
    for (size_t i = 0; i < text.size(); ++i) d[i] = text[text.size() - 1 - i] - '0';
    return k::pack(d.data(), d.size(), k::base_for(10));
}

std::string text_of(const k::Nat& x) {
    std::vector<int32_t> d;
    k::unpack(x, k::base_for(10), d, 1);
    std::string s(d.size(), '0');
    for (size_t i = 0; i < d.size(); ++i) s[d.size() - 1 - i] = static_cast<char>('0' + d[i]);
    return s;
}

std::string gmp_root(const std::string& text) {
    mpz_t m, s;
    mpz_init_set_str(m, text.c_str(), 10);
    mpz_init(s);
    mpz_sqrt(s, m);
    std::vector<char> buf(mpz_sizeinbase(s, 10) + 2);
    mpz_get_str(buf.data(), 10, s);
    mpz_clear(m);
    mpz_clear(s);
    return buf.data();
}

void isqrt_talvex(benchmark::State& state) {
    const std::string text = random_digits(static_cast<size_t>(state.range(0)));
    const k::Nat m = nat_of(text);
    const k::Base& b = k::base_for(10);
    k::Nat s;
    for (auto _ : state) {
        s = k::isqrt(m, b);
        benchmark::DoNotOptimize(s);
    }
    if (text_of(s) != gmp_root(text)) state.SkipWithError("wrong root");
}

void isqrt_gmp(benchmark::State& state) {
    const std::string text = random_digits(static_cast<size_t>(state.range(0)));
    mpz_t m, s;
    mpz_init_set_str(m, text.c_str(), 10);
    mpz_init(s);
    for (auto _ : state) {
        mpz_sqrt(s, m);
        benchmark::ClobberMemory();
    }
    mpz_clear(m);
    mpz_clear(s);
}

// gcd2(5, 4 * 10^e) at precision 3: the bound of its search is the root of the long operand.
void gcd2_short_by_power(benchmark::State& state) {
    const auto e = static_cast<int32_t>(state.range(0));
    const auto x = std::make_shared<talvex::TReal>("5(10)", 3, false);
    const auto y = std::make_shared<talvex::TReal>("4#" + std::to_string(e) + "(10)", 3, false);
    talvex::TRealPtr g;
    for (auto _ : state) {
        g = talvex::TReal::gcd2(x, y);
        benchmark::DoNotOptimize(g);
    }
    if (talvex::TReal::str(g) != "5(10)") state.SkipWithError("wrong gcd2");
}

BENCHMARK(isqrt_talvex)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(isqrt_gmp)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(gcd2_short_by_power)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
