// What the function benchmarks share: a table of tasks, each prepared once for its size and
// then timed, and the same table written out as texts for the digit check (--emit DIR). The
// power settings go back to their defaults after each task, so no task leaks them into the next.
#pragma once

#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "operands.h"

namespace talvex_bench {

// One call of a task; with a non-null text it also writes the result's text there.
using Op = std::function<void(std::string* text)>;

struct Entry {
    const char* task;
    Op (*prepare)(int64_t);
    int64_t n;
};

// Times every entry, or with --emit DIR writes each result to DIR/task.n.txt.
inline int run_entries(int argc, char** argv, std::span<const Entry> entries) {
    std::vector<char*> rest;
    uint64_t seed = kDefaultSeed;
    const std::string emit_dir = take_flags(argc, argv, seed, rest);
    if (!emit_dir.empty()) {
        for (const Entry& e : entries) {
            std::string text;
            e.prepare(e.n)(&text);
            talvex::TReal::setxorcnst(nullptr, nullptr, 0);
            if (!write_text(emit_dir + "/" + e.task + "." + std::to_string(e.n) + ".txt", text)) return 1;
        }
        return 0;
    }
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark((std::string(e.task) + "/" + std::to_string(e.n)).c_str(), [e](benchmark::State& state) {
            const Op op = e.prepare(e.n);
            for (auto _ : state) op(nullptr);
            talvex::TReal::setxorcnst(nullptr, nullptr, 0);
        })->Unit(benchmark::kMicrosecond);
    int rc = static_cast<int>(rest.size());
    benchmark::Initialize(&rc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace talvex_bench
