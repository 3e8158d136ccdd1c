// Talvex's figures for the function layer: the exponential, the logarithm, the power with a
// fractional exponent, the factorial and the binomial coefficient, through the public
// interface, each result with the text it always carries.
//
// Benchmark names are "<task>/<N>", N the fraction digits asked for (fp), or the argument of
// the factorial and the binomial coefficient:
//   exp/N       calcExp(1.5, 20, 10^-(N+6), N)
//   log/N       calcLog(1.2, 20, 10^-(N+6), N)
//   pow_half/N  2 ^ 0.5 with the power settings n = 20, eps = 10^-(N+6), precision N
//   pow_03/N    2 ^ 0.3, the same settings
//   fact/N      factorial(N)
//   binom/N     Binomial(N, N/2)
// These are the arguments the header recommends (n = 20, eps = 10^-(fp+6)); the series and
// power tasks run at N = 50 and 1000, the factorials at 10,000.
//
// Extra flags, taken before Google Benchmark's own:
//   --emit=DIR    write each task's result text to DIR/<task>.<N>.txt and exit, for the
//                 digit check of bench/compare.sh functions
//   --seed=S      accepted for symmetry with the other programs; the arguments are fixed
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "operands.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;

TRealPtr number(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

using Op = std::function<void(std::string* text)>;

void keep(const TRealPtr& r, std::string* text) {
    benchmark::DoNotOptimize(r.get());
    if (text) *text = TReal::str(r);
}

// The tolerance every task uses: 10^-(fp+6), held at that precision.
TRealPtr tolerance(int32_t fp) { return TReal::EPSILON(fp + 6, fp + 6); }

Op series(int64_t n, const char* arg, bool log) {
    const auto fp = static_cast<int32_t>(n);
    TRealPtr x = number(arg, fp), count = number("20", fp), eps = tolerance(fp);
    if (log) return [=](std::string* t) { keep(TReal::calcLog(x, count, eps, fp), t); };
    return [=](std::string* t) { keep(TReal::calcExp(x, count, eps, fp), t); };
}

Op exp_task(int64_t n) { return series(n, "1.5", false); }
Op log_task(int64_t n) { return series(n, "1.2", true); }

// The power settings are process-wide; every power task sets them before each call, which
// costs three handle stores.
Op power(int64_t n, const char* exponent) {
    const auto fp = static_cast<int32_t>(n);
    TRealPtr x = number("2", fp), y = number(exponent, fp), count = number("20", fp), eps = tolerance(fp);
    return [=](std::string* t) {
        TReal::setxorcnst(count, eps, fp);
        keep(x ^ y, t);
    };
}
Op pow_half(int64_t n) { return power(n, "0.5"); }
Op pow_03(int64_t n) { return power(n, "0.3"); }

Op fact(int64_t n) {
    TRealPtr x = number(std::to_string(n), 0);
    return [x](std::string* t) { keep(TReal::factorial(x), t); };
}

Op binom(int64_t n) {
    TRealPtr x = number(std::to_string(n), 0), k = number(std::to_string(n / 2), 0);
    return [x, k](std::string* t) { keep(TReal::Binomial(x, k), t); };
}

struct Entry {
    const char* task;
    Op (*prepare)(int64_t);
    int64_t n;
};

const Entry kEntries[] = {
    {"exp", exp_task, 50},      {"exp", exp_task, 1000},      {"log", log_task, 50},   {"log", log_task, 1000},
    {"pow_half", pow_half, 50}, {"pow_half", pow_half, 1000}, {"pow_03", pow_03, 50},  {"pow_03", pow_03, 1000},
    {"fact", fact, 10000},      {"binom", binom, 10000},
};

void run(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    for (auto _ : state) op(nullptr);
}

int emit(const std::string& dir) {
    for (const Entry& e : kEntries) {
        std::string text;
        e.prepare(e.n)(&text);
        if (!talvex_bench::write_text(dir + "/" + e.task + "." + std::to_string(e.n) + ".txt", text)) return 1;
    }
    TReal::setxorcnst(nullptr, nullptr, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    uint64_t seed = talvex_bench::kDefaultSeed;
    const std::string emit_dir = talvex_bench::take_flags(argc, argv, seed, rest);
    if (!emit_dir.empty()) return emit(emit_dir);

    for (const Entry& e : kEntries)
        benchmark::RegisterBenchmark((std::string(e.task) + "/" + std::to_string(e.n)).c_str(), run, e.prepare, e.n)
            ->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
