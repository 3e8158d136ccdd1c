// Talvex's figures for the constants and the circular and hyperbolic functions, through the
// public interface, each result with the text it always carries.
//
// Benchmark names are "<task>/<N>", N the fraction digits asked for (fp):
//   pi/N      calcPI(N)
//   e/N       calcE(20, 10^-(N+6), N)
//   sin/N cos/N atan/N asin/N   calcSin ... (0.5, 10 N, 10^-N, N, pi), pi = PI50(N) at N <= 50,
//             else calcPI(N) made once beforehand
//   sinh/N atanh/N              calcSinh, calcAtanh (0.5, 20, 10^-(N+6), N, pi)
// These are the arguments the header recommends: n large enough for eps = 10^-fp, pi at fp.
//
// Extra flag, taken before Google Benchmark's own:
//   --emit=DIR    write each task's result text to DIR/<task>.<N>.txt and exit, for the digit
//                 check of bench/trig_compare.py
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "operands.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;

TRealPtr number(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

using Op = std::function<void(std::string* text)>;
using Fn = TRealPtr (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&, int32_t, const TRealPtr&);

void keep(const TRealPtr& r, std::string* text) {
    benchmark::DoNotOptimize(r.get());
    if (text) *text = TReal::str(r);
}

TRealPtr pi_at(int32_t fp) {
    static std::map<int32_t, TRealPtr> made;
    TRealPtr& p = made[fp];
    if (!p) p = fp <= 50 ? TReal::PI50(fp) : TReal::calcPI(fp);
    return p;
}

Op pi_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    return [fp](std::string* t) { keep(TReal::calcPI(fp), t); };
}

Op e_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    const TRealPtr count = number("20", 0), eps = TReal::EPSILON(fp + 6, fp + 6);
    return [=](std::string* t) { keep(TReal::calcE(count, eps, fp), t); };
}

Op circular(int64_t n, Fn f) {
    const auto fp = static_cast<int32_t>(n);
    const TRealPtr x = number("0.5", fp), count = number(std::to_string(10 * n), 0), eps = TReal::EPSILON(fp, fp);
    const TRealPtr pi = pi_at(fp);
    return [=](std::string* t) { keep(f(x, count, eps, fp, pi), t); };
}

Op hyperbolic(int64_t n, Fn f) {
    const auto fp = static_cast<int32_t>(n);
    const TRealPtr x = number("0.5", fp), count = number("20", 0), eps = TReal::EPSILON(fp + 6, fp + 6);
    const TRealPtr pi = pi_at(std::min(fp, 50));
    return [=](std::string* t) { keep(f(x, count, eps, fp, pi), t); };
}

Op sin_task(int64_t n) { return circular(n, TReal::calcSin); }
Op cos_task(int64_t n) { return circular(n, TReal::calcCos); }
Op atan_task(int64_t n) { return circular(n, TReal::calcAtan); }
Op asin_task(int64_t n) { return circular(n, TReal::calcAsin); }
Op sinh_task(int64_t n) { return hyperbolic(n, TReal::calcSinh); }
Op atanh_task(int64_t n) { return hyperbolic(n, TReal::calcAtanh); }

struct Entry {
    const char* task;
    Op (*prepare)(int64_t);
};

const Entry kEntries[] = {
    {"pi", pi_task},     {"e", e_task},       {"sin", sin_task},   {"cos", cos_task},
    {"atan", atan_task}, {"asin", asin_task}, {"sinh", sinh_task}, {"atanh", atanh_task},
};
const int64_t kSizes[] = {50, 1000};

void run(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    for (auto _ : state) op(nullptr);
}

int emit(const std::string& dir) {
    for (const Entry& e : kEntries)
        for (int64_t n : kSizes) {
            std::string text;
            e.prepare(n)(&text);
            if (!talvex_bench::write_text(dir + "/" + e.task + "." + std::to_string(n) + ".txt", text)) return 1;
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    uint64_t seed = talvex_bench::kDefaultSeed;
    const std::string emit_dir = talvex_bench::take_flags(argc, argv, seed, rest);
    if (!emit_dir.empty()) return emit(emit_dir);

    for (const Entry& e : kEntries)
        for (int64_t n : kSizes)
            benchmark::RegisterBenchmark((std::string(e.task) + "/" + std::to_string(n)).c_str(), run, e.prepare, n)->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
