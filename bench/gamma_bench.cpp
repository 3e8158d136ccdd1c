// The Bernoulli numbers and the real-argument factorial, for the comparison of
// bench/gamma_compare.sh. Names:
//
//   talvex/bernoulli/M          Bernoulli(M, 10^-50, 50): B_M cut to 50 places with its text,
//                               the shared table of tangent numbers already built (every call
//                               after a process's first);
//   talvex/tangents_fresh/M     the table of tangent numbers up to T(M - 1) built afresh: what
//                               a process's first call adds to the figure above;
//   talvex/bernoulli_parts/M    the division alone: (sign * numerator) / denominator of B_M at
//                               50 places, from parts made beforehand;
//   talvex/factorial2/0.5       factorial2(0.5, 20, 10^-25, 30, pi, e), the Stirling series;
//   talvex/factorial/0.5        factorial(0.5, ...) at the same settings, the closed form.
//
// --emit=DIR writes each result's text to DIR/<name with / as _>.txt and exits, for the digit
// check of the script.
#include <talvex/treal.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "functions/tangent.h"

namespace {

using talvex::TReal;
using talvex::TRealPtr;

constexpr const char* kPi = "3.14159265358979323846264338327950288419716939937510";
constexpr const char* kE = "2.71828182845904523536028747135266249775724709369995";

TRealPtr dec(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

struct Task {
    std::string name;
    std::function<TRealPtr()> run;  // null result: nothing to emit
};

std::vector<Task> tasks() {
    std::vector<Task> t;
    const TRealPtr eps50 = dec("1#-50", 50);
    for (int m : {50, 200}) {
        const TRealPtr x = dec(std::to_string(m), 0);
        t.push_back({"talvex/bernoulli/" + std::to_string(m), [x, eps50] { return TReal::Bernoulli(x, eps50, 50); }});
        t.push_back({"talvex/tangents_fresh/" + std::to_string(m), [m] {
                         benchmark::DoNotOptimize(talvex::detail::tangent_number_uncached(m).data());
                         return TRealPtr();
                     }});
        const TRealPtr b = TReal::Bernoulli(x, eps50, 50);
        (void)b;
    }
    for (int m : {50, 200}) {
        // The parts as Bernoulli forms them: m T(m - 1) and 4^(m/2) (4^(m/2) - 1), unreduced.
        std::vector<int32_t> d;
        talvex::kernel::unpack(talvex::detail::tangent_number(m), talvex::kernel::base_for(10), d, 1);
        std::string ts;
        for (auto it = d.rbegin(); it != d.rend(); ++it) ts += static_cast<char>('0' + *it);
        const TRealPtr num = dec(ts, 50) * dec(std::to_string(m), 50);
        const TRealPtr p4 = dec("2", 50) ^ dec(std::to_string(m), 0);
        const TRealPtr den = p4 * (p4 - dec("1", 50));
        const TRealPtr sgn = dec((m / 2) % 2 ? "1" : "-1", 50);
        t.push_back({"talvex/bernoulli_parts/" + std::to_string(m), [num, den, sgn] { return (sgn * num) / den; }});
    }
    const TRealPtr n = dec("20", 0), eps = dec("1#-25", 25), pi = dec(kPi, 30), e = dec(kE, 30), half = dec("0.5", 30);
    t.push_back({"talvex/factorial2/0.5", [=] { return TReal::factorial2(half, n, eps, 30, pi, e); }});
    t.push_back({"talvex/factorial/0.5", [=] { return TReal::factorial(half, n, eps, 30, pi, e); }});
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    std::string emit;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--emit=", 7) == 0)
            emit = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    const std::vector<Task> all = tasks();
    if (!emit.empty()) {
        for (const Task& k : all) {
            const TRealPtr r = k.run();
            if (!r) continue;
            std::string file = k.name;
            for (char& c : file)
                if (c == '/') c = '_';
            std::ofstream(emit + "/" + file + ".txt") << r->m_str << '\n';
        }
        return 0;
    }
    for (const Task& k : all)
        benchmark::RegisterBenchmark(k.name.c_str(), [&k](benchmark::State& s) {
            for (auto _ : s) {
                const TRealPtr r = k.run();
                benchmark::DoNotOptimize(r.get());
            }
        })->Unit(benchmark::kMicrosecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
