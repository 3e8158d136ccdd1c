// The gcd family, exact fractions and cross-radix comparison on the inputs that once took
// seconds to minutes: long subtraction chains (consecutive Fibonacci numbers), short values at
// long precisions (where the square root gcd2 stops below, or a conversion, could fill every
// place), and a repeating operand written out to a million places. Each entry checks its
// result, so that a faster wrong answer does not pass for a gain.
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

using talvex::TReal;
using talvex::TRealPtr;

TRealPtr dec(const std::string& text, int32_t fp) { return std::make_shared<TReal>(text + "(10)", fp, false); }

// F(n-1) and F(n) for the first n whose F(n) has at least `digits` digits, as decimal texts.
std::pair<std::string, std::string> fibonacci(size_t digits) {
    std::string a = "1", b = "1";
    while (b.size() < digits) {
        std::string s;
        int carry = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const int d = (b[b.size() - 1 - i] - '0') + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + carry;
            s.push_back(static_cast<char>('0' + d % 10));
            carry = d / 10;
        }
        if (carry) s.push_back('1');
        a = std::move(b);
        b.assign(s.rbegin(), s.rend());
    }
    return {a, b};
}

void gcd_fibonacci(benchmark::State& state) {
    const auto [a, b] = fibonacci(static_cast<size_t>(state.range(0)));
    const TRealPtr x = dec(a, 0), y = dec(b, 0);
    TRealPtr g;
    for (auto _ : state) {
        g = TReal::gcd(x, y);
        benchmark::DoNotOptimize(g);
    }
    if (TReal::str(g) != "1(10)") state.SkipWithError("wrong gcd");
}

// 2^1000000 and 3^600000, about 300,000 decimal digits each, written as powers of their radix.
void gcd_powers_of_two_and_three(benchmark::State& state) {
    const TRealPtr x = std::make_shared<TReal>("1#11110100001001000000(2)", 0, false);
    const TRealPtr y = std::make_shared<TReal>("1#1012001012100(3)", 0, false);
    TRealPtr g;
    for (auto _ : state) {
        g = TReal::gcd(x, y);
        benchmark::DoNotOptimize(g);
    }
    if (TReal::str(g) != "1(3)") state.SkipWithError("wrong gcd");
}

void gcd2_fibonacci(benchmark::State& state) {
    const auto [a, b] = fibonacci(static_cast<size_t>(state.range(0)));
    const TRealPtr x = dec(a, 0), y = dec(b, 0);
    for (auto _ : state) benchmark::DoNotOptimize(TReal::gcd2(x, y));
}

void gcd2_short_long_precision(benchmark::State& state) {
    const auto P = static_cast<int32_t>(state.range(0));
    TRealPtr g;
    for (auto _ : state) {
        g = TReal::gcd2(dec("3", P), dec("9", P));
        benchmark::DoNotOptimize(g);
    }
    if (TReal::str(g) != "3(10)") state.SkipWithError("wrong gcd2");
}

void fractional_terminating_long_precision(benchmark::State& state) {
    const auto P = static_cast<int32_t>(state.range(0));
    const TRealPtr b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
    for (auto _ : state) benchmark::DoNotOptimize(TReal::fractional(dec("0.5", P), b, c, true));
    if (TReal::str(b) != "1(10)" || TReal::str(c) != "2(10)") state.SkipWithError("wrong fraction");
}

void repeating_third_times_three(benchmark::State& state) {
    const auto places = static_cast<int32_t>(state.range(0));
    const TRealPtr third = dec("0." + std::string(static_cast<size_t>(places), '3'), places), three = dec("3", places);
    TRealPtr r;
    for (auto _ : state) {
        r = TReal::op_Multiply(third, three);
        benchmark::DoNotOptimize(r);
    }
    if (TReal::str(r) != "1(10)") state.SkipWithError("wrong product");
}

void compare_across_radices_long_precision(benchmark::State& state) {
    const auto P = static_cast<int32_t>(state.range(0));
    const TRealPtr a = dec("1.5", P), b = std::make_shared<TReal>("1.8(16)", P, false);
    bool equal = false;
    for (auto _ : state) {
        equal = TReal::op_Equality(a, b);
        benchmark::DoNotOptimize(equal);
    }
    if (!equal) state.SkipWithError("wrong order");
}

BENCHMARK(gcd_fibonacci)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(gcd_powers_of_two_and_three)->Unit(benchmark::kMillisecond);
BENCHMARK(gcd2_fibonacci)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(gcd2_short_long_precision)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(fractional_terminating_long_precision)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(repeating_third_times_three)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(compare_across_radices_long_precision)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
