// Talvex's own figures: the operations of the peer comparison through the public interface,
// each result with the text it always carries, on the operands of bench/operands.h.
//
// Benchmark names are "<task>/<N>". Besides the comparison's sizes (100 to 100,000 digits)
// every task also runs at 20,000 digits, so that growth from 10,000 to 20,000 reads off one
// run, and the linear tasks at 200,000 as well. The "overhead" pair times `*` and `+` of
// 100-digit numbers written with 50 integer and 50 fraction digits, the shape of everyday use;
// the "unit" ones the steps of a series at 1,000 digits (a full product, a product by 0.5, a
// quotient by 7, a sum, a difference).
//
// Extra flags, taken before Google Benchmark's own:
//   --seed=S      operands from seed S (default: the one in operands.h)
//   --emit=DIR    write each task's result text to DIR/<task>.<N>.txt and exit, for the
//                 digit check of bench/compare.sh
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "operands.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;

uint64_t g_seed = talvex_bench::kDefaultSeed;

TRealPtr number(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

// The operands of one size, made once and shared by every task of that size.
const talvex_bench::Operands& operands(int64_t n) {
    static std::map<int64_t, talvex_bench::Operands> cache;
    auto it = cache.find(n);
    if (it == cache.end()) it = cache.emplace(n, talvex_bench::make_operands(n, g_seed)).first;
    return it->second;
}

// A task prepares its numbers once (outside the timing) and returns the operation to time.
// The operation writes its result's text through `text` when that is not null, so the digit
// check and the timing run the same code; the timing passes null, since the result already
// carries its text and copying it out would be extra work no caller needs.
using Op = std::function<void(std::string* text)>;
struct Task {
    const char* name;
    Op (*prepare)(int64_t n);
};

void keep(const TRealPtr& r, std::string* text) {
    benchmark::DoNotOptimize(r.get());
    if (text) *text = TReal::str(r);
}

Op mul_int(int64_t n) {
    const auto& o = operands(n);
    TRealPtr x = number(o.a, 0), y = number(o.b, 0);
    return [x, y](std::string* t) { keep(x * y, t); };
}

Op mul_fix(int64_t n) {
    const auto& o = operands(n);
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + o.a, p), y = number("0." + o.b, p);
    return [x, y](std::string* t) { keep(x * y, t); };
}

Op div_fix(int64_t n) {
    const auto& o = operands(n);
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number(o.a, p), y = number(o.b, p);
    return [x, y](std::string* t) { keep(x / y, t); };
}

Op add(int64_t n) {
    const auto& o = operands(n);
    TRealPtr x = number(o.a, 0), y = number(o.b, 0);
    return [x, y](std::string* t) { keep(x + y, t); };
}

Op cmp(int64_t n) {
    const auto& o = operands(n);
    TRealPtr x = number(o.a, 0), y = number(o.a2, 0);
    return [x, y](std::string* t) {
        const bool less = x < y;
        benchmark::DoNotOptimize(less);
        if (t) *t = less ? "1" : "0";
    };
}

Op parse(int64_t n) {
    const std::string text = operands(n).a;
    return [text](std::string* t) { keep(number(text, 0), t); };
}

Op print(int64_t n) {
    TRealPtr x = number(operands(n).a, 0);
    return [x](std::string* t) {
        std::string s = TReal::str(x);
        benchmark::DoNotOptimize(s.data());
        if (t) *t = std::move(s);
    };
}

Op dec2hex(int64_t n) {
    TRealPtr x = number(operands(n).a, 0);
    return [x](std::string* t) { keep(TReal::cardinal(x, 16), t); };
}

Op dec2b36(int64_t n) {
    TRealPtr x = number(operands(n).a, 0);
    return [x](std::string* t) { keep(TReal::cardinal(x, 36), t); };
}

Op frac2hex(int64_t n) {
    TRealPtr x = number("0." + operands(n).a, static_cast<int32_t>(n));
    return [x](std::string* t) { keep(TReal::cardinal(x, 16), t); };
}

// 50 integer digits and 50 fraction digits at precision 50.
TRealPtr mixed100(const std::string& d) { return number(d.substr(0, 50) + "." + d.substr(50), 50); }

Op overhead_mul(int64_t n) {
    const auto& o = operands(n);
    TRealPtr x = mixed100(o.a), y = mixed100(o.b);
    return [x, y](std::string* t) { keep(x * y, t); };
}

Op overhead_add(int64_t n) {
    const auto& o = operands(n);
    TRealPtr x = mixed100(o.a), y = mixed100(o.b);
    return [x, y](std::string* t) { keep(x + y, t); };
}

// The unit steps of a series at the working precision N: 0.A times 0.B (the same product as
// mul_fix, beside MPFR's product alone), times 0.5, divided by 7, 0.A + 0.B and 0.A - 0.B,
// each at precision N.
Op unit_mul(int64_t n) {
    const auto& o = operands(n);
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + o.a, p), y = number("0." + o.b, p);
    return [x, y](std::string* t) { keep(x * y, t); };
}

Op unit_half(int64_t n) {
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + operands(n).a, p), h = number("0.5", p);
    return [x, h](std::string* t) { keep(x * h, t); };
}

Op unit_div7(int64_t n) {
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + operands(n).a, p), d = number("7", p);
    return [x, d](std::string* t) { keep(x / d, t); };
}

Op unit_add(int64_t n) {
    const auto& o = operands(n);
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + o.a, p), y = number("0." + o.b, p);
    return [x, y](std::string* t) { keep(x + y, t); };
}

Op unit_sub(int64_t n) {
    const auto& o = operands(n);
    const int32_t p = static_cast<int32_t>(n);
    TRealPtr x = number("0." + o.a, p), y = number("0." + o.b, p);
    return [x, y](std::string* t) { keep(x - y, t); };
}

const Task kTasks[] = {
    {"mul_int", mul_int}, {"mul_fix", mul_fix}, {"div_fix", div_fix}, {"add", add},         {"cmp", cmp},
    {"parse", parse},     {"print", print},     {"dec2hex", dec2hex}, {"dec2b36", dec2b36}, {"frac2hex", frac2hex},
};
const int64_t kSizes[] = {100, 1000, 10000, 20000, 100000};
// Tasks whose cost should grow linearly also run at twice the largest size.
bool linear(const std::string& task) { return task == "add" || task == "cmp" || task == "parse" || task == "print"; }

struct Entry {
    std::string name;
    Op (*prepare)(int64_t);
    int64_t n;
};

std::vector<Entry> entries() {
    std::vector<Entry> e;
    for (const Task& t : kTasks) {
        for (int64_t n : kSizes) e.push_back({std::string(t.name) + "/" + std::to_string(n), t.prepare, n});
        if (linear(t.name)) e.push_back({std::string(t.name) + "/200000", t.prepare, 200000});
    }
    e.push_back({"overhead_mul/100", overhead_mul, 100});
    e.push_back({"overhead_add/100", overhead_add, 100});
    e.push_back({"unit_mul/1000", unit_mul, 1000});
    e.push_back({"unit_half/1000", unit_half, 1000});
    e.push_back({"unit_div7/1000", unit_div7, 1000});
    e.push_back({"unit_add/1000", unit_add, 1000});
    e.push_back({"unit_sub/1000", unit_sub, 1000});
    return e;
}

void run(benchmark::State& state, Op (*prepare)(int64_t), int64_t n) {
    const Op op = prepare(n);
    for (auto _ : state) op(nullptr);
}

int emit(const std::string& dir) {
    for (const Entry& e : entries()) {
        std::string file = e.name;
        file.replace(file.find('/'), 1, ".");
        std::string text;
        e.prepare(e.n)(&text);
        if (!talvex_bench::write_text(dir + "/" + file + ".txt", text)) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    const std::string emit_dir = talvex_bench::take_flags(argc, argv, g_seed, rest);
    if (!emit_dir.empty()) return emit(emit_dir);

    for (const Entry& e : entries()) benchmark::RegisterBenchmark(e.name.c_str(), run, e.prepare, e.n)->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
