// The cost of the value layer: each task once through talvex::Real and once as the handle calls
// it makes, side by side in one run, on operands of N fraction digits.
//
//   expr/handle/N, expr/real/N       a * b + c
//   compound/handle/N, .../real/N    x = x + b (handle) against x += b (Real), x reset each time
//   integer/handle/N, .../real/N     a * 3, the 3 built as a record of a's radix
//   copy/handle/N, copy/real/N       a copy of a number that is then read
//   sin/handle/N, sin/real/N         sin(a) at the layer's defaults; the handle form builds
//                                    the same n, eps and pi for every call
//   sin/handle-kept/N                calcSin with n, eps and pi built once outside the loop
//
// A Real holds its record by a shared handle, so the layer's own cost is the wrapper around
// each result; the records themselves are those of the handle calls. Each benchmark also
// reports its heap allocations per iteration (counter "allocs"), counted by the replaced
// global operator new below: a figure that the machine's load does not blur.
#include <talvex/real.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// g++ sees the replaced operator delete, once inlined, free memory that came from operator new
// and warns of a mismatch; here both ends are malloc and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
uint64_t g_allocations = 0;  // the benchmarks run on one thread
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Runs `body` for every iteration and reports the allocations it made per iteration.
template <class Body>
void measure(benchmark::State& st, Body&& body) {
    const uint64_t before = g_allocations;
    for (auto _ : st) body();
    st.counters["allocs"] = static_cast<double>(g_allocations - before) / static_cast<double>(st.iterations());
}

using talvex::Real;
using talvex::TReal;
using talvex::TRealPtr;

// A decimal operand with N fraction digits drawn from a fixed pattern (no repeating run, so
// the operators' exact-fraction test does not fire).
std::string digits(int64_t n, int seed) {
    std::string s = std::to_string(7 + seed) + ".";
    uint32_t x = 12345u + static_cast<uint32_t>(seed) * 7919u;
    for (int64_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>('0' + (x >> 16) % 10);
    }
    s.back() = '7';
    return s;
}

TRealPtr handle(int64_t n, int seed) { return std::make_shared<TReal>(10, digits(n, seed), static_cast<int32_t>(n)); }

void expr_handle(benchmark::State& st) {
    const TRealPtr a = handle(st.range(0), 1), b = handle(st.range(0), 2), c = handle(st.range(0), 3);
    measure(st, [&] { benchmark::DoNotOptimize(TReal::op_Addition(TReal::op_Multiply(a, b), c)); });
}
void expr_real(benchmark::State& st) {
    const Real a(handle(st.range(0), 1)), b(handle(st.range(0), 2)), c(handle(st.range(0), 3));
    measure(st, [&] { benchmark::DoNotOptimize(a * b + c); });
}

void compound_handle(benchmark::State& st) {
    const TRealPtr a = handle(st.range(0), 1), b = handle(st.range(0), 2);
    measure(st, [&] {
        TRealPtr x = a;
        x = TReal::op_Addition(x, b);
        benchmark::DoNotOptimize(x);
    });
}
void compound_real(benchmark::State& st) {
    const Real a(handle(st.range(0), 1)), b(handle(st.range(0), 2));
    measure(st, [&] {
        Real x = a;
        x += b;
        benchmark::DoNotOptimize(x);
    });
}

void integer_handle(benchmark::State& st) {
    const TRealPtr a = handle(st.range(0), 1);
    measure(st, [&] { benchmark::DoNotOptimize(TReal::op_Multiply(a, std::make_shared<TReal>(a->m_n, "3", 0))); });
}
void integer_real(benchmark::State& st) {
    const Real a(handle(st.range(0), 1));
    measure(st, [&] { benchmark::DoNotOptimize(a * 3); });
}

void copy_handle(benchmark::State& st) {
    const TRealPtr a = handle(st.range(0), 1);
    measure(st, [&] {
        const TRealPtr c = std::make_shared<TReal>(*a);  // the handle interface copies deeply
        benchmark::DoNotOptimize(c->m_f);
    });
}
void copy_real(benchmark::State& st) {
    const Real a(handle(st.range(0), 1));
    measure(st, [&] {
        const Real c = a;
        benchmark::DoNotOptimize(c.precision());
    });
}

TRealPtr eps_for(int32_t fp) { return std::make_shared<TReal>(10, "1#-" + std::to_string(fp + 6), fp + 6); }
TRealPtr index_for(int32_t fp) { return std::make_shared<TReal>(10, std::to_string(std::max(20, 10 * fp)), 0); }

void sin_handle(benchmark::State& st) {
    const auto fp = static_cast<int32_t>(st.range(0));
    const TRealPtr a = std::make_shared<TReal>(10, "0." + digits(st.range(0), 4).substr(2), fp);
    measure(st, [&] { benchmark::DoNotOptimize(TReal::calcSin(a, index_for(fp), eps_for(fp), fp, TReal::PI50(fp))); });
}
void sin_handle_kept(benchmark::State& st) {
    const auto fp = static_cast<int32_t>(st.range(0));
    const TRealPtr a = std::make_shared<TReal>(10, "0." + digits(st.range(0), 4).substr(2), fp);
    const TRealPtr n = index_for(fp), eps = eps_for(fp), pi = TReal::PI50(fp);
    measure(st, [&] { benchmark::DoNotOptimize(TReal::calcSin(a, n, eps, fp, pi)); });
}
void sin_real(benchmark::State& st) {
    const auto fp = static_cast<int32_t>(st.range(0));
    const Real a("0." + digits(st.range(0), 4).substr(2), 10, fp);
    measure(st, [&] { benchmark::DoNotOptimize(sin(a)); });
}

}  // namespace

BENCHMARK(expr_handle)->Name("expr/handle")->Arg(10)->Arg(1000);
BENCHMARK(expr_real)->Name("expr/real")->Arg(10)->Arg(1000);
BENCHMARK(compound_handle)->Name("compound/handle")->Arg(10)->Arg(1000);
BENCHMARK(compound_real)->Name("compound/real")->Arg(10)->Arg(1000);
BENCHMARK(integer_handle)->Name("integer/handle")->Arg(10)->Arg(1000);
BENCHMARK(integer_real)->Name("integer/real")->Arg(10)->Arg(1000);
BENCHMARK(copy_handle)->Name("copy/handle")->Arg(10)->Arg(1000);
BENCHMARK(copy_real)->Name("copy/real")->Arg(10)->Arg(1000);
BENCHMARK(sin_handle)->Name("sin/handle")->Arg(10)->Arg(40);
BENCHMARK(sin_handle_kept)->Name("sin/handle-kept")->Arg(10)->Arg(40);
BENCHMARK(sin_real)->Name("sin/real")->Arg(10)->Arg(40);

BENCHMARK_MAIN();
