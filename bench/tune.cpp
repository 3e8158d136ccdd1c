// Measures the kernel's crossover points again: for each threshold, and each length n of a
// sweep around it, the routine is timed once with the threshold just above n (the top level
// takes the simpler algorithm) and once with it at n (the top level takes the faster-growing
// one, whose sub-problems fall below n and so run as before). The measured crossover is the
// shortest length from which the second wins at every longer length of the sweep.
//
// The kernel is compiled into this program with TALVEX_TUNABLE_THRESHOLDS, which turns its
// crossover constants into variables; the library itself keeps them constant.
//
//   tune [--radix=R] [--only=NAME] [--reps=K]
//
// R is the radix whose base the operands use (default 10); NAME one of karatsuba, square,
// ntt, divide, convert, convert_binary, gcd, half_gcd; K the rounds per length (default 5), of which the fastest counts. The
// figures go to kernel/thresholds.cpp (the gcd's to kernel/gcd.cpp) by hand, with the sweep
// they came from.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/gcd.h"
#include "kernel/gcd_thresholds.h"
#include "kernel/words.h"
#include "operands.h"

#ifndef TALVEX_TUNABLE_THRESHOLDS
#error "bench/tune.cpp needs the kernel built with TALVEX_TUNABLE_THRESHOLDS"
#endif

namespace {

using namespace talvex::kernel;

int g_reps = 5;

Nat random_nat(size_t n, const Base& b, talvex_bench::SplitMix64& rng) {
    Nat x(n);
    for (auto& l : x) l = static_cast<Limb>(rng.next() % b.B);
    if (n > 0 && x.back() == 0) x.back() = 1;
    return x;
}

// Seconds per call: calls are repeated until a round lasts 2 ms, and the fastest of the rounds
// counts, since other work on the machine only ever adds time.
double seconds_per_call(const std::function<void()>& op) {
    using clock = std::chrono::steady_clock;
    size_t calls = 1;
    for (;;) {
        const auto t0 = clock::now();
        for (size_t i = 0; i < calls; ++i) op();
        if (clock::now() - t0 >= std::chrono::milliseconds(2)) break;
        calls *= 2;
    }
    double best = 1e30;
    for (int r = 0; r < g_reps; ++r) {
        const auto t0 = clock::now();
        for (size_t i = 0; i < calls; ++i) op();
        const std::chrono::duration<double> d = clock::now() - t0;
        best = std::min(best, d.count() / static_cast<double>(calls));
    }
    return best;
}

struct Sweep {
    const char* name;
    const char* what;  // the two algorithms, below / above
    size_t* threshold;
    std::vector<size_t> lengths;
    // Builds the operation for length n; called after the threshold is set.
    std::function<std::function<void()>(size_t n)> make;
    // The threshold value that makes length n take the faster-growing algorithm at the top.
    std::function<size_t(size_t n)> above = [](size_t n) { return n; };
    std::function<size_t(size_t n)> below = [](size_t n) { return n + 1; };
};

std::vector<size_t> lengths(size_t lo, size_t hi, double factor) {
    std::vector<size_t> v;
    for (double x = static_cast<double>(lo); x <= static_cast<double>(hi); x *= factor) {
        const size_t n = static_cast<size_t>(x);
        if (v.empty() || v.back() != n) v.push_back(n);
    }
    return v;
}

void run(const Sweep& s) {
    const size_t current = *s.threshold;
    std::printf("\n%s (%s), now %zu\n%10s %14s %14s %8s\n", s.name, s.what, current, "limbs", "below (us)", "above (us)", "ratio");
    std::vector<bool> wins;
    for (size_t n : s.lengths) {
        *s.threshold = s.below(n);
        const double t_below = seconds_per_call(s.make(n));
        *s.threshold = s.above(n);
        const double t_above = seconds_per_call(s.make(n));
        *s.threshold = current;
        wins.push_back(t_above < t_below);
        std::printf("%10zu %14.3f %14.3f %8.3f\n", n, t_below * 1e6, t_above * 1e6, t_above / t_below);
        std::fflush(stdout);
    }
    size_t i = wins.size();
    while (i > 0 && wins[i - 1]) --i;
    if (i == wins.size())
        std::printf("measured crossover: above the sweep (longer than %zu limbs)\n", s.lengths.back());
    else
        std::printf("measured crossover: %zu limbs (now %zu)\n", s.lengths[i], current);
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t radix = 10;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--radix=", 8) == 0)
            radix = static_cast<uint32_t>(std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = argv[i] + 7;
        else if (std::strncmp(argv[i], "--reps=", 7) == 0)
            g_reps = std::max(1, std::atoi(argv[i] + 7));
        else {
            std::fprintf(stderr, "usage: %s [--radix=R] [--only=NAME] [--reps=K]\n", argv[0]);
            return 2;
        }
    }
    const Base& b = base_for(radix);
    const words::Divider D(b.B);
    talvex_bench::SplitMix64 rng(talvex_bench::kDefaultSeed);
    std::printf("kernel crossovers, radix %u (base %u^%u)\n", b.radix, b.radix, b.k);

    // Products into preallocated buffers, so that allocation does not blur the comparison.
    auto product = [&](bool square) {
        return [&, square](size_t n) -> std::function<void()> {
            auto a = std::make_shared<Nat>(random_nat(n, b, rng));
            auto c = std::make_shared<Nat>(square ? *a : random_nat(n, b, rng));
            auto r = std::make_shared<Nat>(2 * n);
            auto scratch = std::make_shared<Nat>(words::mul_scratch(n) + 1);
            return [a, c, r, scratch, square, &D, n] {
                const Limb* y = square ? a->data() : c->data();
                words::mul_into(r->data(), a->data(), n, y, n, D, scratch->data());
            };
        };
    };

    // The products' crossovers of the radix's set: bases up to 2^30, or the larger ones.
    const bool paired = words::two_word_columns(b.B);
    std::vector<Sweep> sweeps;
    sweeps.push_back({"karatsuba", "column sums / Karatsuba, balanced products",
                      paired ? &words::kKaratsubaThreshold : &words::kLargeBaseKaratsubaThreshold, lengths(16, 480, 1.15), product(false)});
    sweeps.push_back({"square", "column sums / Karatsuba, squares",
                      paired ? &words::kSquareKaratsubaThreshold : &words::kLargeBaseSquareKaratsubaThreshold, lengths(24, 500, 1.15),
                      product(true)});
    sweeps.push_back({"ntt", "Karatsuba / transform, balanced products", paired ? &words::kNttThreshold : &words::kLargeBaseNttThreshold,
                      lengths(500, 12000, 1.12), product(false)});
    // The division's threshold applies to quotient blocks: a 4n-by-2n division forms its
    // quotient in two blocks of n limbs, each by algorithm D (below) or by one recursive step
    // (above), whose own halves of n / 2 limbs go to algorithm D.
    sweeps.push_back({"divide", "algorithm D / recursive division, blocks of n limbs in a 4n-by-2n division", &words::kDivideThreshold,
                      lengths(8, 200, 1.15), [&](size_t n) -> std::function<void()> {
                          auto num = std::make_shared<Nat>(random_nat(4 * n, b, rng));
                          auto den = std::make_shared<Nat>(random_nat(2 * n, b, rng));
                          return [num, den, &b] {
                              Nat q, r;
                              divmod(*num, *den, q, r, b);
                          };
                      }});
    // Conversion splits when the number is longer than the threshold: one threshold for the
    // bases that are powers of two (radix 16; from radix 10 where the radix is one itself, since
    // between two binary bases the limbs are only regrouped), one for the others (radix 36, or
    // 10 from 36).
    const bool binary_radix = (radix & (radix - 1)) == 0;
    const Base& other = base_for(radix == 36 ? 10 : 36);
    auto conversion = [&](const char* name, const char* what, size_t* threshold, const Base& from, const Base& to) {
        Sweep conv{name, what, threshold, lengths(8, 300, 1.15), [&from, &to, &rng](size_t n) -> std::function<void()> {
                       auto x = std::make_shared<Nat>(random_nat(n, from, rng));
                       return [x, &from, &to] { (void)convert(*x, from, to); };
                   }};
        conv.above = [](size_t n) { return n - 1; };
        conv.below = [](size_t n) { return n; };
        sweeps.push_back(conv);
    };
    conversion("convert", "Horner / divide and conquer, to the base of radix 36 (10 from 36)", &words::kConvertThreshold, b, other);
    conversion("convert_binary", "Horner / divide and conquer, to the base of radix 16 (from 10 for a binary radix)",
               &words::kBinaryConvertThreshold, binary_radix ? base_for(10) : b, base_for(16));

    // The gcd of random pairs of n limbs: Lehmer's steps against half-gcd reductions. Then
    // half-gcds of n limbs inside a gcd of pairs of 2n + 2 limbs (whose first reduction splits
    // into two of n limbs, both of which record their matrices), with half-gcd reductions
    // from the shortest lengths on: by Lehmer's steps against one more split.
    sweeps.push_back({"gcd", "Lehmer / half-gcd reductions, random pairs", &words::kGcdThreshold, lengths(100, 600, 1.12),
                      [&](size_t n) -> std::function<void()> {
                          auto x = std::make_shared<Nat>(random_nat(n, b, rng)), y = std::make_shared<Nat>(random_nat(n, b, rng));
                          return [x, y, &b] { (void)gcd(*x, *y, b); };
                      }});
    sweeps.push_back({"half_gcd", "Lehmer / split, the reductions of a gcd of random pairs", &words::kHalfGcdThreshold, lengths(20, 300, 1.12),
                      [&](size_t n) -> std::function<void()> {
                          auto x = std::make_shared<Nat>(random_nat(2 * n + 2, b, rng));
                          auto y = std::make_shared<Nat>(random_nat(2 * n + 2, b, rng));
                          return [x, y, &b] {
                              const size_t keep = words::kGcdThreshold;
                              words::kGcdThreshold = 2;
                              (void)gcd(*x, *y, b);
                              words::kGcdThreshold = keep;
                          };
                      }});

    bool any = false;
    for (const Sweep& s : sweeps) {
        if (!only.empty() && only != s.name) continue;
        any = true;
        run(s);
    }
    if (!any) {
        std::fprintf(stderr, "no crossover named %s\n", only.c_str());
        return 2;
    }
    return 0;
}
