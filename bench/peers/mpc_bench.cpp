// MPC on the complex tasks of bench/complex_bench.cpp, each result written as decimal text
// (both parts, N + 1 significant digits) inside the timing, as Talvex's results carry theirs.
// Precision: the bits that hold N decimal places, plus 16. Names "mpc/<task>/<N>".
//
// Flags as for the other programs: --emit=DIR writes each result's two parts (mpfr_get_str
// digits and exponent, one part a line) and exits; --seed=S is accepted and unused.
#include <benchmark/benchmark.h>
#include <mpc.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../operands.h"

namespace {

mpfr_prec_t bits_for(int64_t digits) { return static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(digits) * std::log2(10.0))) + 16; }

struct C {
    mpc_t v;
    explicit C(mpfr_prec_t bits) { mpc_init2(v, bits); }
    C(const char* re, const char* im, mpfr_prec_t bits) {
        mpc_init2(v, bits);
        mpfr_set_str(mpc_realref(v), re, 10, MPFR_RNDN);
        mpfr_set_str(mpc_imagref(v), im, 10, MPFR_RNDN);
    }
    C(const C&) = delete;
    C& operator=(const C&) = delete;
    ~C() { mpc_clear(v); }
};

// Both parts as decimal digits with their exponents: "d...d e" per line.
std::string text(const mpc_t z, int64_t n) {
    std::string out;
    for (int part = 0; part < 2; ++part) {
        mpfr_exp_t e = 0;
        char* s = mpfr_get_str(nullptr, &e, 10, static_cast<size_t>(n + 1), part ? mpc_imagref(z) : mpc_realref(z), MPFR_RNDZ);
        out += std::string(s) + " " + std::to_string(e) + (part ? "" : "\n");
        mpfr_free_str(s);
    }
    return out;
}

using Op = std::function<void(std::string* text)>;

struct Task {
    const char* name;
    void (*fn)(mpc_t r, const mpc_t a, const mpc_t b);
    const char *are, *aim, *bre, *bim;
};

void c_mul(mpc_t r, const mpc_t a, const mpc_t b) { mpc_mul(r, a, b, MPC_RNDZZ); }
void c_div(mpc_t r, const mpc_t a, const mpc_t b) { mpc_div(r, a, b, MPC_RNDZZ); }
void c_log(mpc_t r, const mpc_t a, const mpc_t) { mpc_log(r, a, MPC_RNDZZ); }
void c_pow(mpc_t r, const mpc_t a, const mpc_t b) { mpc_pow(r, a, b, MPC_RNDZZ); }

const Task kTasks[] = {{"mul", c_mul, "1", "2", "3", "4"},
                       {"div", c_div, "1", "2", "3", "4"},
                       {"log", c_log, "1", "2", "0", "0"},
                       {"pow", c_pow, "1", "1", "0.5", "0.5"}};

Op prepare(const Task& t, int64_t n) {
    const mpfr_prec_t bits = bits_for(n);
    auto a = std::make_shared<C>(t.are, t.aim, bits), b = std::make_shared<C>(t.bre, t.bim, bits);
    auto r = std::make_shared<C>(bits);
    return [=, fn = t.fn](std::string* out) {
        fn(r->v, a->v, b->v);
        std::string s = text(r->v, n);
        benchmark::DoNotOptimize(s.data());
        if (out) *out = std::move(s);
    };
}

const int64_t kSizes[] = {50, 1000};

void run(benchmark::State& state, const Task* t, int64_t n) {
    const Op op = prepare(*t, n);
    for (auto _ : state) op(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    uint64_t seed = talvex_bench::kDefaultSeed;
    const std::string emit_dir = talvex_bench::take_flags(argc, argv, seed, rest);
    if (!emit_dir.empty()) {
        for (const Task& t : kTasks)
            for (int64_t n : kSizes) {
                std::string s;
                prepare(t, n)(&s);
                if (!talvex_bench::write_text(emit_dir + "/" + t.name + "." + std::to_string(n) + ".txt", s)) return 1;
            }
        return 0;
    }
    for (const Task& t : kTasks)
        for (int64_t n : kSizes)
            benchmark::RegisterBenchmark(("mpc/" + std::string(t.name) + "/" + std::to_string(n)).c_str(), run, &t, n)
                ->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
