// MPFR on the products and the quotient of the comparison: the binary operation at the
// precision that holds the result's decimal digits, then the decimal digits by mpfr_get_str,
// both cut toward zero. Names "mpfr/<task>/<N>".
//
//   mul_int   2N digits: the product of two N-digit integers is exact at ceil(2N log2 10) bits;
//   mul_fix   N digits at ceil(N log2 10) bits; the operands 0.A and 0.B are not binary
//             fractions, so the last few digits may differ from the exact cut;
//   div_fix   N + 1 digits (one integer digit, N places) at ceil((N + 1) log2 10) bits.
//
// The function layer (bench/compare.sh functions), N the decimal places of Talvex's result:
//   exp       mpfr_exp(1.5), N + 1 figures (one integer digit, N places);
//   log       mpfr_log(1.2), N figures (ln 1.2 = 0.18..., N places);
//   pow_half  mpfr_pow(2, 0.5) and pow_03 mpfr_pow(2, 0.3), N figures, as Talvex's power
//             keeps N significant figures.
// Each at the precision that holds those figures, the text cut toward zero by mpfr_get_str.
//
// The unit steps of a series at 1,000 digits, the operation alone (no text), at the precision
// of 1,000 digits: unit_mul mpfr_mul(0.A, 0.B), unit_half mpfr_mul(0.A, 0.5), unit_div7
// mpfr_div_ui(0.A, 7), unit_add mpfr_add(0.A, 0.B), unit_sub mpfr_sub(0.A, 0.B).
//
// Flags as for talvex_bench: --seed=S, --emit=DIR.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../operands.h"

namespace {

uint64_t g_seed = talvex_bench::kDefaultSeed;

mpfr_prec_t bits_for(int64_t digits) { return static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(digits) * std::log2(10.0))) + 1; }

struct F {
    mpfr_t v;
    explicit F(mpfr_prec_t bits) { mpfr_init2(v, bits); }
    F(const std::string& text, mpfr_prec_t bits) {
        mpfr_init2(v, bits);
        mpfr_set_str(v, text.c_str(), 10, MPFR_RNDN);
    }
    F(const F&) = delete;
    F& operator=(const F&) = delete;
    ~F() { mpfr_clear(v); }
};
using FP = std::shared_ptr<F>;

// Digits of x cut toward zero to `digits` figures; the text is "0.<digits>" times 10^exp.
struct Digits {
    std::string d;
    mpfr_exp_t exp = 0;
};
Digits get_digits(const mpfr_t x, int64_t digits) {
    Digits r;
    char* s = mpfr_get_str(nullptr, &r.exp, 10, static_cast<size_t>(digits), x, MPFR_RNDZ);
    r.d = s;
    mpfr_free_str(s);
    return r;
}

// The plain decimal text of a positive value given by its figures, for the digit check.
std::string plain(const Digits& g) {
    if (g.exp <= 0) return "0." + std::string(static_cast<size_t>(-g.exp), '0') + g.d;
    const auto e = static_cast<size_t>(g.exp);
    if (e >= g.d.size()) return g.d + std::string(e - g.d.size(), '0');
    return g.d.substr(0, e) + "." + g.d.substr(e);
}

using Op = std::function<void(std::string* text)>;

Op binary(const std::string& x, const std::string& y, int64_t digits, bool divide) {
    const mpfr_prec_t bits = bits_for(digits);
    FP a = std::make_shared<F>(x, bits), b = std::make_shared<F>(y, bits), r = std::make_shared<F>(bits);
    return [a, b, r, digits, divide](std::string* t) {
        if (divide)
            mpfr_div(r->v, a->v, b->v, MPFR_RNDZ);
        else
            mpfr_mul(r->v, a->v, b->v, MPFR_RNDZ);
        Digits g = get_digits(r->v, digits);
        benchmark::DoNotOptimize(g.d.data());
        if (t) *t = plain(g);
    };
}

Op mul_int(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    return binary(o.a, o.b, 2 * n, false);
}
Op mul_fix(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    return binary("0." + o.a, "0." + o.b, n, false);
}
Op div_fix(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    return binary(o.a, o.b, n + 1, true);
}

// One function of one argument, or the power of two arguments, at `figures` figures.
Op function(const char* x, const char* y, int64_t figures, int (*f1)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
            int (*f2)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
    const mpfr_prec_t bits = bits_for(figures);
    FP a = std::make_shared<F>(x, bits), b = std::make_shared<F>(y ? y : "0", bits), r = std::make_shared<F>(bits);
    return [=](std::string* t) {
        if (f1)
            f1(r->v, a->v, MPFR_RNDZ);
        else
            f2(r->v, a->v, b->v, MPFR_RNDZ);
        Digits g = get_digits(r->v, figures);
        benchmark::DoNotOptimize(g.d.data());
        if (t) *t = plain(g);
    };
}
Op exp_task(int64_t n) { return function("1.5", nullptr, n + 1, mpfr_exp, nullptr); }
Op log_task(int64_t n) { return function("1.2", nullptr, n, mpfr_log, nullptr); }
Op pow_half(int64_t n) { return function("2", "0.5", n, nullptr, mpfr_pow); }
Op pow_03(int64_t n) { return function("2", "0.3", n, nullptr, mpfr_pow); }

// One unit step at N digits: op(r, a, b) on a = 0.A and b as given (0.B when null).
Op unit(int64_t n, const char* b_text, void (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr)) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    const mpfr_prec_t bits = bits_for(n);
    FP a = std::make_shared<F>("0." + o.a, bits), b = std::make_shared<F>(b_text ? std::string(b_text) : "0." + o.b, bits),
       r = std::make_shared<F>(bits);
    return [a, b, r, op](std::string*) {
        op(r->v, a->v, b->v);
        benchmark::DoNotOptimize(r->v);
    };
}
Op unit_mul(int64_t n) {
    return unit(n, nullptr, [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { mpfr_mul(r, a, b, MPFR_RNDZ); });
}
Op unit_half(int64_t n) {
    return unit(n, "0.5", [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { mpfr_mul(r, a, b, MPFR_RNDZ); });
}
Op unit_div7(int64_t n) {
    return unit(n, "7", [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr) { mpfr_div_ui(r, a, 7, MPFR_RNDZ); });
}
Op unit_add(int64_t n) {
    return unit(n, nullptr, [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { mpfr_add(r, a, b, MPFR_RNDZ); });
}
Op unit_sub(int64_t n) {
    return unit(n, nullptr, [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { mpfr_sub(r, a, b, MPFR_RNDZ); });
}

struct Task {
    const char* name;
    Op (*prepare)(int64_t n);
};
const Task kTasks[] = {{"mul_int", mul_int}, {"mul_fix", mul_fix}, {"div_fix", div_fix}};
const int64_t kSizes[] = {100, 1000, 10000, 20000, 100000};
const Task kFunctionTasks[] = {{"exp", exp_task}, {"log", log_task}, {"pow_half", pow_half}, {"pow_03", pow_03}};
const int64_t kFunctionSizes[] = {50, 1000};
const Task kUnitTasks[] = {
    {"unit_mul", unit_mul}, {"unit_half", unit_half}, {"unit_div7", unit_div7}, {"unit_add", unit_add}, {"unit_sub", unit_sub}};

void run(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    for (auto _ : state) op(nullptr);
}

int emit(const std::string& dir) {
    for (const Task& t : kTasks)
        for (int64_t n : kSizes) {
            std::string text;
            t.prepare(n)(&text);
            if (!talvex_bench::write_text(dir + "/" + t.name + "." + std::to_string(n) + ".txt", text)) return 1;
        }
    for (const Task& t : kFunctionTasks)
        for (int64_t n : kFunctionSizes) {
            std::string text;
            t.prepare(n)(&text);
            if (!talvex_bench::write_text(dir + "/" + t.name + "." + std::to_string(n) + ".txt", text)) return 1;
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    const std::string emit_dir = talvex_bench::take_flags(argc, argv, g_seed, rest);
    if (!emit_dir.empty()) return emit(emit_dir);

    for (const Task& t : kTasks)
        for (int64_t n : kSizes)
            benchmark::RegisterBenchmark(("mpfr/" + std::string(t.name) + "/" + std::to_string(n)).c_str(), run, t.prepare, n)
                ->Unit(benchmark::kMicrosecond);
    for (const Task& t : kFunctionTasks)
        for (int64_t n : kFunctionSizes)
            benchmark::RegisterBenchmark(("mpfr/" + std::string(t.name) + "/" + std::to_string(n)).c_str(), run, t.prepare, n)
                ->Unit(benchmark::kMicrosecond);
    for (const Task& t : kUnitTasks)
        benchmark::RegisterBenchmark(("mpfr/" + std::string(t.name) + "/1000").c_str(), run, t.prepare, 1000)->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
