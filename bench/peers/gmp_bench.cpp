// GMP (mpz) on the tasks of the comparison, on the operands of bench/operands.h.
//
// Two figures per arithmetic task: "gmp/<task>/<N>" is the binary result alone (for the
// fixed-point tasks that includes the cut to N decimal places), "gmp_text/<task>/<N>" adds
// the decimal text that every Talvex result carries. cmp, parse and print have one figure
// ("gmp/"): their result is a truth value, a number read from text, or the text itself. The
// radix conversions are text to text ("gmp_text/"): set from the decimal text, get the text
// in the target radix. Powers of ten that only depend on N are made before the timing, as a
// program working at a fixed number of places would keep them.
//
// The function layer (bench/compare.sh functions) adds "gmp/fact/N" and "gmp_text/fact/N",
// N! by mpz_fac_ui, and "gmp/binom/N" and "gmp_text/binom/N", N over N/2 by mpz_bin_uiui,
// at N = 10,000.
//
// Flags as for talvex_bench: --seed=S, --emit=DIR.
#include <benchmark/benchmark.h>
#include <gmp.h>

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

// An mpz_t that frees itself; shared so the timed lambdas can hold it.
struct Z {
    mpz_t v;
    Z() { mpz_init(v); }
    explicit Z(const std::string& text, int base = 10) { mpz_init_set_str(v, text.c_str(), base); }
    Z(const Z&) = delete;
    Z& operator=(const Z&) = delete;
    ~Z() { mpz_clear(v); }
};
using ZP = std::shared_ptr<Z>;
ZP z(const std::string& text) { return std::make_shared<Z>(text); }
ZP pow10(int64_t n) {
    auto p = std::make_shared<Z>();
    mpz_ui_pow_ui(p->v, 10, static_cast<unsigned long>(n));
    return p;
}

// The text of x in the given radix, as GMP writes it (the buffer is GMP's to free).
std::string get_str(const mpz_t x, int base) {
    char* s = mpz_get_str(nullptr, base, x);
    std::string r(s);
    void (*free_fn)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &free_fn);
    free_fn(s, std::strlen(s) + 1);
    return r;
}

// "0." and the digits of x, padded on the left to `places`.
std::string fraction_text(const std::string& digits, int64_t places) {
    return "0." + std::string(static_cast<size_t>(places) - std::min(digits.size(), static_cast<size_t>(places)), '0') + digits;
}

// A timed operation: with text null it forms the result only; otherwise it also writes the
// result's text there (the "with text" figure runs it with a scratch string).
using Op = std::function<void(std::string* text)>;

struct Task {
    const char* name;
    bool has_bare;  // a figure without text exists
    Op (*prepare)(int64_t n);
};

Op mul_int(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    ZP a = z(o.a), b = z(o.b), r = std::make_shared<Z>();
    return [a, b, r](std::string* t) {
        mpz_mul(r->v, a->v, b->v);
        if (t) *t = get_str(r->v, 10);
    };
}

Op mul_fix(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    ZP a = z(o.a), b = z(o.b), p = pow10(n), r = std::make_shared<Z>();
    return [a, b, p, r, n](std::string* t) {
        mpz_mul(r->v, a->v, b->v);
        mpz_tdiv_q(r->v, r->v, p->v);
        if (t) *t = fraction_text(get_str(r->v, 10), n);
    };
}

Op div_fix(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    ZP a = z(o.a), b = z(o.b), p = pow10(n), r = std::make_shared<Z>();
    return [a, b, p, r](std::string* t) {
        mpz_mul(r->v, a->v, p->v);
        mpz_tdiv_q(r->v, r->v, b->v);
        if (t) {
            std::string s = get_str(r->v, 10);  // A / B lies in (1, 10): one integer digit
            s.insert(1, ".");
            *t = std::move(s);
        }
    };
}

Op add(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    ZP a = z(o.a), b = z(o.b), r = std::make_shared<Z>();
    return [a, b, r](std::string* t) {
        mpz_add(r->v, a->v, b->v);
        if (t) *t = get_str(r->v, 10);
    };
}

Op cmp(int64_t n) {
    const auto& o = talvex_bench::make_operands(n, g_seed);
    ZP a = z(o.a), b = z(o.a2);
    return [a, b](std::string* t) {
        const bool less = mpz_cmp(a->v, b->v) < 0;
        benchmark::DoNotOptimize(less);
        if (t) *t = less ? "1" : "0";
    };
}

Op parse(int64_t n) {
    const std::string text = talvex_bench::make_operands(n, g_seed).a;
    ZP r = std::make_shared<Z>();
    return [text, r](std::string* t) {
        mpz_set_str(r->v, text.c_str(), 10);
        if (t) *t = get_str(r->v, 10);
    };
}

Op print(int64_t n) {
    ZP a = z(talvex_bench::make_operands(n, g_seed).a);
    return [a](std::string* t) {
        std::string s = get_str(a->v, 10);
        benchmark::DoNotOptimize(s.data());
        if (t) *t = std::move(s);
    };
}

Op convert_to(int64_t n, int base) {
    const std::string text = talvex_bench::make_operands(n, g_seed).a;
    ZP r = std::make_shared<Z>();
    return [text, r, base](std::string* t) {
        mpz_set_str(r->v, text.c_str(), 10);
        std::string s = get_str(r->v, base);
        benchmark::DoNotOptimize(s.data());
        if (t) *t = std::move(s);
    };
}
Op dec2hex(int64_t n) { return convert_to(n, 16); }
Op dec2b36(int64_t n) { return convert_to(n, 36); }

// 0.D with N decimal places to N hexadecimal places: floor(D * 16^N / 10^N).
Op frac2hex(int64_t n) {
    const std::string text = talvex_bench::make_operands(n, g_seed).a;
    ZP p = pow10(n), r = std::make_shared<Z>();
    return [text, p, r, n](std::string* t) {
        mpz_set_str(r->v, text.c_str(), 10);
        mpz_mul_2exp(r->v, r->v, static_cast<mp_bitcnt_t>(4 * n));
        mpz_tdiv_q(r->v, r->v, p->v);
        std::string s = fraction_text(get_str(r->v, 16), n);
        benchmark::DoNotOptimize(s.data());
        if (t) *t = std::move(s);
    };
}

const Task kTasks[] = {
    {"mul_int", true, mul_int}, {"mul_fix", true, mul_fix}, {"div_fix", true, div_fix},  {"add", true, add},          {"cmp", false, cmp},
    {"parse", false, parse},    {"print", false, print},    {"dec2hex", false, dec2hex}, {"dec2b36", false, dec2b36}, {"frac2hex", false, frac2hex},
};
const int64_t kSizes[] = {100, 1000, 10000, 20000, 100000};

Op fact(int64_t n) {
    ZP r = std::make_shared<Z>();
    return [r, n](std::string* t) {
        mpz_fac_ui(r->v, static_cast<unsigned long>(n));
        benchmark::DoNotOptimize(r->v);
        if (t) *t = get_str(r->v, 10);
    };
}
Op binom(int64_t n) {
    ZP r = std::make_shared<Z>();
    return [r, n](std::string* t) {
        mpz_bin_uiui(r->v, static_cast<unsigned long>(n), static_cast<unsigned long>(n / 2));
        benchmark::DoNotOptimize(r->v);
        if (t) *t = get_str(r->v, 10);
    };
}
const Task kFunctionTasks[] = {{"fact", true, fact}, {"binom", true, binom}};
const int64_t kFunctionSizes[] = {10000};

bool is_conversion(const std::string& task) { return task == "dec2hex" || task == "dec2b36" || task == "frac2hex"; }

void run_bare(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    for (auto _ : state) op(nullptr);
}

void run_text(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    std::string text;
    for (auto _ : state) {
        op(&text);
        benchmark::DoNotOptimize(text.data());
    }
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
        for (int64_t n : kSizes) {
            const std::string size = "/" + std::to_string(n);
            if (t.has_bare)
                benchmark::RegisterBenchmark(("gmp/" + std::string(t.name) + size).c_str(), run_bare, t.prepare, n)->Unit(benchmark::kMicrosecond);
            if (t.has_bare || is_conversion(t.name))
                benchmark::RegisterBenchmark(("gmp_text/" + std::string(t.name) + size).c_str(), run_text, t.prepare, n)
                    ->Unit(benchmark::kMicrosecond);
            else  // the task is its own text: one figure, timed without the copy-out
                benchmark::RegisterBenchmark(("gmp/" + std::string(t.name) + size).c_str(), run_bare, t.prepare, n)->Unit(benchmark::kMicrosecond);
        }
    for (const Task& t : kFunctionTasks)
        for (int64_t n : kFunctionSizes) {
            const std::string size = "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("gmp/" + std::string(t.name) + size).c_str(), run_bare, t.prepare, n)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("gmp_text/" + std::string(t.name) + size).c_str(), run_text, t.prepare, n)->Unit(benchmark::kMicrosecond);
        }
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
