// MPFR's figures for the tasks of trig_bench: each result computed at the binary precision of
// N decimal places plus guard bits and written as decimal text with N places cut toward zero,
// the text being part of the task as it is for Talvex.
//   pi/N  mpfr_const_pi        e/N  mpfr_exp(1)
//   sin/N cos/N atan/N asin/N sinh/N atanh/N   of 0.5
//
// Extra flag, taken before Google Benchmark's own:
//   --emit=DIR    write each task's text to DIR/<task>.<N>.txt and exit
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using F = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Task {
    const char* name;
    F f;       // null: pi
    bool one;  // the argument is 1 instead of 0.5
};

int const_pi(mpfr_ptr r, mpfr_srcptr, mpfr_rnd_t m) { return mpfr_const_pi(r, m); }

const Task kTasks[] = {
    {"pi", const_pi, false},    {"e", mpfr_exp, true},      {"sin", mpfr_sin, false},   {"cos", mpfr_cos, false},
    {"atan", mpfr_atan, false}, {"asin", mpfr_asin, false}, {"sinh", mpfr_sinh, false}, {"atanh", mpfr_atanh, false},
};
const int64_t kSizes[] = {50, 1000};

std::string once(const Task& t, int64_t n) {
    const auto bits = static_cast<mpfr_prec_t>(static_cast<double>(n + 10) * 3.3219280948873623) + 16;
    mpfr_t x, r;
    mpfr_init2(x, bits);
    mpfr_init2(r, bits);
    if (t.one)
        mpfr_set_ui(x, 1, MPFR_RNDN);
    else
        mpfr_set_str(x, "0.5", 10, MPFR_RNDN);
    t.f(r, x, MPFR_RNDN);
    char* s = nullptr;
    mpfr_asprintf(&s, "%.*RZf", static_cast<int>(n), r);
    std::string text(s);
    mpfr_free_str(s);
    mpfr_clear(x);
    mpfr_clear(r);
    return text;
}

void run(benchmark::State& state, const Task* t, int64_t n) {
    for (auto _ : state) {
        std::string s = once(*t, n);
        benchmark::DoNotOptimize(s.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    std::string emit;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--emit=", 0) == 0)
            emit = a.substr(7);
        else
            rest.push_back(argv[i]);
    }
    if (!emit.empty()) {
        for (const Task& t : kTasks)
            for (int64_t n : kSizes) {
                std::ofstream out(emit + "/" + t.name + "." + std::to_string(n) + ".txt");
                out << once(t, n);
                if (!out) return 1;
            }
        return 0;
    }
    for (const Task& t : kTasks)
        for (int64_t n : kSizes)
            benchmark::RegisterBenchmark((std::string(t.name) + "/" + std::to_string(n)).c_str(), run, &t, n)->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
