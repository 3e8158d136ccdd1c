// The memory one long operation needs, against the size of the numbers involved.
//
// Usage: peak_memory TASK [N] [SEED]
//   mul: x * y of two N-digit integers at precision 0 (the mul_int task)
//   div: x / y of two N-digit integers at precision N (the div_fix task)
// With x = 10^(N-1), an N-digit integer of radix 10 at precision 0, and the seed unused:
//   mod: x % 7        gcd: gcd(x, 7)       lcm: lcm(x, 7)
//   square: x * x     bin: cardinal(x, 2)
// A square or a binary form of more digits than the bound allows is refused: then the figures
// show what the refusal costs.
//
// Prints key=value lines:
//   data_bytes       digit vectors (4 bytes a digit) plus texts of x, y and the result
//   heap_peak_bytes  the most heap in use at any moment of the operation, x and y included
//                    (every operator new is counted here)
//   rss_base_kb      resident size at start, before any number exists (code, libraries)
//   rss_peak_kb      the process's peak resident size (getrusage), after the operation
//   rss_before_kb    the peak resident size just before the operation
// The ratios printed last relate heap_peak_bytes and rss_peak_kb - rss_base_kb to data_bytes.
#include <talvex/treal.h>

#include <sys/resource.h>

#include <unistd.h>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "operands.h"

namespace {

std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// Each block carries its size in a header of the largest fundamental alignment, so that
// the unsized delete knows what it frees.
constexpr size_t kHeader = alignof(std::max_align_t);

void* counted_alloc(size_t n) {
    void* p = std::malloc(n + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    const size_t live = g_live.fetch_add(n) + n;
    size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kHeader;
}

void counted_free(void* q) noexcept {
    if (!q) return;
    void* p = static_cast<char*>(q) - kHeader;
    g_live.fetch_sub(*static_cast<size_t*>(p));
    std::free(p);
}

long rss_now_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long rss_peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

size_t data_bytes(const talvex::TReal& x) { return x.m_nf.size() * sizeof(int32_t) + x.m_str.size(); }

}  // namespace

void* operator new(size_t n) { return counted_alloc(n); }
void* operator new[](size_t n) { return counted_alloc(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted_alloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, size_t) noexcept { counted_free(p); }
void operator delete[](void* p, size_t) noexcept { counted_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { counted_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { counted_free(p); }

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "mul";
    const int64_t n = argc > 2 ? std::strtoll(argv[2], nullptr, 10) : 100000;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : talvex_bench::kDefaultSeed;
    using talvex::TReal;
    using talvex::TRealPtr;
    const std::map<std::string, std::function<TRealPtr(const TRealPtr&, const TRealPtr&)>> tasks = {
        {"mul", [](const TRealPtr& a, const TRealPtr& b) { return a * b; }},
        {"div", [](const TRealPtr& a, const TRealPtr& b) { return a / b; }},
        {"mod", [](const TRealPtr& a, const TRealPtr& b) { return a % b; }},
        {"gcd", [](const TRealPtr& a, const TRealPtr& b) { return TReal::gcd(a, b); }},
        {"lcm", [](const TRealPtr& a, const TRealPtr& b) { return TReal::lcm(a, b); }},
        {"square", [](const TRealPtr& a, const TRealPtr&) { return a * a; }},
        {"bin", [](const TRealPtr& a, const TRealPtr&) { return TReal::cardinal(a, 2); }},
    };
    const auto task = tasks.find(what);
    if (task == tasks.end() || n < 1) {
        std::cerr << "usage: peak_memory mul|div|mod|gcd|lcm|square|bin [N] [SEED]\n";
        return 2;
    }
    const long rss_base = rss_now_kb();

    TRealPtr x, y;
    if (what == "mul" || what == "div") {
        const talvex_bench::Operands o = talvex_bench::make_operands(n, seed);
        const int32_t fp = what == "mul" ? 0 : static_cast<int32_t>(n);
        x = std::make_shared<TReal>(10, o.a, fp);
        y = std::make_shared<TReal>(10, o.b, fp);
    } else {
        x = std::make_shared<TReal>(10, "1#" + std::to_string(n - 1), 0);
        y = std::make_shared<TReal>(10, "7", 0);
    }
    const long rss_before = rss_peak_kb();
    g_peak.store(g_live.load());
    const size_t heap_before = g_live.load();
    const TRealPtr r = task->second(x, y);
    const size_t heap_peak = g_peak.load();
    const long rss_peak = rss_peak_kb();

    const size_t data = data_bytes(*x) + data_bytes(*y) + data_bytes(*r);
    std::printf("task=%s\nn=%lld\nresult_digits=%zu\n", what.c_str(), static_cast<long long>(n), r->m_nf.size());
    std::printf("data_bytes=%zu\nheap_before_bytes=%zu\nheap_peak_bytes=%zu\n", data, heap_before, heap_peak);
    std::printf("rss_base_kb=%ld\nrss_before_kb=%ld\nrss_peak_kb=%ld\n", rss_base, rss_before, rss_peak);
    std::printf("heap_ratio=%.2f\nrss_ratio=%.2f\n", static_cast<double>(heap_peak) / static_cast<double>(data),
                static_cast<double>(rss_peak - rss_base) * 1024.0 / static_cast<double>(data));
    std::printf("result_error=%d\n", r->m_ef);
    return r->m_ef == 0 ? 0 : 1;
}
