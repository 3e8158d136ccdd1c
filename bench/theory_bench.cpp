// Number theory beside its peers: primality of a 12-, an 18- and a 30-digit prime, the split
// of a 24-digit product of two 12-digit primes, and the largest common prime factor of two
// 18-digit numbers. Every timed step starts from the decimal text, as a caller's would: Talvex
// builds its number from the text, GMP reads it with mpz_set_str, the plain trial division
// with std::stoull. PARI/GP runs the same tasks from bench/theory_compare.sh.
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef TALVEX_BENCH_HAVE_GMP
#include <gmp.h>
#endif

namespace {

using talvex::TReal;
using talvex::TRealPtr;

const char* const kPrime12 = "999999999989";
const char* const kPrime18 = "999999999999999989";
const char* const kPrime30 = "999999999999999999999999999989";
const char* const kSemiprime24 = "999998999990000010999989";  // 999999000001 * 999999999989
const char* const kCommon18a = "999999943999999559";          // 999999937 * 1000000007
const char* const kCommon18b = "999999945999999433";          // 999999937 * 1000000009

TRealPtr number(const char* text) { return std::make_shared<TReal>(10, text, 0); }

void talvex_is_prime(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        const bool r = TReal::isPrime(number(text));
        benchmark::DoNotOptimize(r);
        if (!r) state.SkipWithError("not prime");
    }
}

void talvex_decomposition(benchmark::State& state) {
    const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
    for (auto _ : state) {
        const bool r = TReal::Decomposition(number(kSemiprime24), p, q);
        benchmark::DoNotOptimize(r);
    }
    if (p->m_str != "999999000001" || q->m_str != "999999999989") state.SkipWithError("wrong split");
}

void talvex_gcd3(benchmark::State& state) {
    TRealPtr g;
    for (auto _ : state) {
        g = TReal::gcd3(number(kCommon18a), number(kCommon18b));
        benchmark::DoNotOptimize(g);
    }
    if (g->m_str != "999999937") state.SkipWithError("wrong common factor");
}

// Every odd divisor up to the square root, on one machine word.
bool trial_division(uint64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (uint64_t d = 3; d <= n / d; d += 2)
        if (n % d == 0) return false;
    return true;
}

void plain_trial_division(benchmark::State& state) {
    for (auto _ : state) {
        const bool r = trial_division(std::stoull(kPrime12));
        benchmark::DoNotOptimize(r);
    }
}

#ifdef TALVEX_BENCH_HAVE_GMP
// 25 rounds: GMP then runs Baillie-PSW and one more Miller-Rabin round.
void gmp_probab_prime(benchmark::State& state, const char* text) {
    mpz_t n;
    mpz_init(n);
    for (auto _ : state) {
        mpz_set_str(n, text, 10);
        const int r = mpz_probab_prime_p(n, 25);
        benchmark::DoNotOptimize(r);
    }
    mpz_clear(n);
}
#endif

}  // namespace

BENCHMARK_CAPTURE(talvex_is_prime, prime12, kPrime12);
BENCHMARK_CAPTURE(talvex_is_prime, prime18, kPrime18);
BENCHMARK_CAPTURE(talvex_is_prime, prime30, kPrime30);
BENCHMARK(talvex_decomposition)->Unit(benchmark::kMillisecond);
BENCHMARK(talvex_gcd3);
BENCHMARK(plain_trial_division)->Unit(benchmark::kMillisecond);
#ifdef TALVEX_BENCH_HAVE_GMP
BENCHMARK_CAPTURE(gmp_probab_prime, prime12, kPrime12);
BENCHMARK_CAPTURE(gmp_probab_prime, prime18, kPrime18);
BENCHMARK_CAPTURE(gmp_probab_prime, prime30, kPrime30);
#endif

BENCHMARK_MAIN();
