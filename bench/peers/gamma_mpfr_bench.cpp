// MPFR's gamma function beside Talvex's real-argument factorial: Gamma(1.5) = 0.5! to 30
// decimal places at the binary precision that holds them, then its decimal text by
// mpfr_get_str. Name "mpfr/gamma/0.5". --emit=DIR writes the text (30 figures, cut toward
// zero) to DIR/mpfr_gamma_0.5.txt and exits.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 0.d1d2... from mpfr_get_str's digits and exponent (the value is below 1 here).
std::string gamma_half_text() {
    const int figures = 30;  // 30 places of a number in (0.1, 1)
    mpfr_t x, g;
    const auto bits = static_cast<mpfr_prec_t>(std::ceil(figures * std::log2(10.0))) + 8;
    mpfr_inits2(bits, x, g, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(x, 1.5, MPFR_RNDN);
    mpfr_gamma(g, x, MPFR_RNDZ);
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, figures, g, MPFR_RNDZ);
    std::string out = "0." + std::string(s);
    mpfr_free_str(s);
    mpfr_clears(x, g, static_cast<mpfr_ptr>(nullptr));
    return out;
}

void BM_gamma(benchmark::State& state) {
    for (auto _ : state) {
        std::string t = gamma_half_text();
        benchmark::DoNotOptimize(t.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--emit=", 7) == 0) {
            std::ofstream(std::string(argv[i] + 7) + "/mpfr_gamma_0.5.txt") << gamma_half_text() << '\n';
            return 0;
        }
        rest.push_back(argv[i]);
    }
    benchmark::RegisterBenchmark("mpfr/gamma/0.5", BM_gamma)->Unit(benchmark::kMicrosecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
