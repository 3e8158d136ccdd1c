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

#include "entries.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;

TRealPtr number(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

using talvex_bench::Entry;
using talvex_bench::Op;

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

const Entry kEntries[] = {
    {"exp", exp_task, 50},        {"exp", exp_task, 1000}, {"log", log_task, 50},    {"log", log_task, 1000}, {"pow_half", pow_half, 50},
    {"pow_half", pow_half, 1000}, {"pow_03", pow_03, 50},  {"pow_03", pow_03, 1000}, {"fact", fact, 10000},   {"binom", binom, 10000},
};

}  // namespace

int main(int argc, char** argv) { return talvex_bench::run_entries(argc, argv, kEntries); }
