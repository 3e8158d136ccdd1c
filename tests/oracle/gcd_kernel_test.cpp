// Euclid's steps on the word kernel, several at a time, against GMP taking them one by one:
// the same number of steps, the same pair at the end, for every floor and in every base.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kernel/gcd.h"
#include "tests/support/seed.h"

namespace talvex::kernel {
namespace {

using Rng = std::mt19937_64;

mpz_class value(const Nat& x, const Base& b) {
    mpz_class z;
    for (size_t i = x.size(); i-- > 0;) {
        z *= static_cast<unsigned long>(b.B);
        z += static_cast<unsigned long>(x[i]);
    }
    return z;
}

Nat limbs(mpz_class z, const Base& b) {
    Nat x;
    const auto B = static_cast<unsigned long>(b.B);
    while (z != 0) {
        x.push_back(static_cast<Limb>(mpz_fdiv_ui(z.get_mpz_t(), B)));
        mpz_fdiv_q_ui(z.get_mpz_t(), z.get_mpz_t(), B);
    }
    return x;
}

uint64_t uniform(Rng& g, uint64_t lo, uint64_t hi) { return std::uniform_int_distribution<uint64_t>(lo, hi)(g); }

// A pair whose continued fraction is the given run of quotients, times a common factor:
// small quotients give the longest runs of steps for the length.
std::pair<mpz_class, mpz_class> from_quotients(Rng& g, size_t count, uint64_t largest) {
    mpz_class p = 1, q = 0;
    for (size_t i = 0; i < count; ++i) {
        const mpz_class t = p;
        p = p * static_cast<unsigned long>(uniform(g, 1, largest)) + q;
        q = t;
    }
    const mpz_class factor = static_cast<unsigned long>(uniform(g, 1, 1000000));
    return {p * factor, (q == 0 ? mpz_class(1) : q) * factor};
}

mpz_class random_below(Rng& g, const mpz_class& bound) {
    gmp_randclass r(gmp_randinit_default);
    r.seed(static_cast<unsigned long>(g()));
    return r.get_z_range(bound);
}

TEST(EuclidSteps, MatchStepByStepInEveryBase) {
    Rng g(support::seed_for("euclid steps"));
    for (uint32_t radix : {10u, 2u, 3u, 7u, 16u, 36u}) {
        const Base& base = base_for(radix);
        for (int it = 0; it < 60; ++it) {
            std::pair<mpz_class, mpz_class> ab;
            switch (it % 3) {
                case 0: ab = from_quotients(g, uniform(g, 1, 600), 3); break;
                case 1: ab = from_quotients(g, uniform(g, 1, 80), 1000000); break;
                default: {
                    gmp_randclass r(gmp_randinit_default);
                    r.seed(static_cast<unsigned long>(g()));
                    ab = {r.get_z_bits(uniform(g, 1, 2000)) + 1, r.get_z_bits(uniform(g, 1, 2000)) + 1};
                }
            }
            if (ab.first < ab.second) std::swap(ab.first, ab.second);
            const mpz_class root = sqrt(ab.first);
            const std::vector<mpz_class> floors = {1, root, root + 1, ab.second, random_below(g, ab.second) + 1};
            for (const mpz_class& floor : floors) {
                mpz_class a = ab.first, b = ab.second;
                uint64_t want = 0;
                while (b != 0 && a % b >= floor) {
                    const mpz_class r = a % b;
                    a = b;
                    b = r;
                    ++want;
                }
                Nat x = limbs(ab.first, base), y = limbs(ab.second, base);
                const uint64_t got = euclid_steps(x, y, limbs(floor, base), base);
                const std::string what =
                    "radix " + std::to_string(radix) + ", " + ab.first.get_str() + " and " + ab.second.get_str() + ", floor " + floor.get_str();
                ASSERT_EQ(got, want) << what;
                ASSERT_EQ(value(x, base), a) << what;
                ASSERT_EQ(value(y, base), b) << what;
                ASSERT_TRUE(x.empty() || x.back() != 0) << what;
                ASSERT_TRUE(y.empty() || y.back() != 0) << what;
            }
            mpz_class want_gcd;
            mpz_gcd(want_gcd.get_mpz_t(), ab.first.get_mpz_t(), ab.second.get_mpz_t());
            ASSERT_EQ(value(gcd(limbs(ab.second, base), limbs(ab.first, base), base), base), want_gcd) << radix;
        }
    }
}

}  // namespace
}  // namespace talvex::kernel
