// Euclid's steps on the word kernel, several at a time, against GMP taking them one by one:
// the same number of steps, the same pair at the end, for every floor and in every base. And
// the gcd of long numbers, which goes by half-gcd reductions above a few hundred limbs, against
// GMP's on the pairs that stress it.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernel/gcd.h"
#include "tests/support/seed.h"

namespace talvex::kernel {
namespace {

using Rng = std::mt19937_64;

// Through GMP's text in the radix, k digits a limb, which converts long numbers fast.
mpz_class value(const Nat& x, const Base& b) {
    if (x.empty()) return 0;
    std::string text;
    for (size_t i = x.size(); i-- > 0;) {
        std::string limb = mpz_class(static_cast<unsigned long>(x[i])).get_str(static_cast<int>(b.radix));
        text += std::string(b.k - limb.size(), '0') + limb;
    }
    return mpz_class(text, static_cast<int>(b.radix));
}

Nat limbs(const mpz_class& z, const Base& b) {
    if (z == 0) return {};
    const std::string text = z.get_str(static_cast<int>(b.radix));
    Nat x;
    for (size_t end = text.size(); end > 0; end -= std::min<size_t>(end, b.k)) {
        const size_t begin = end - std::min<size_t>(end, b.k);
        x.push_back(static_cast<Limb>(std::stoul(text.substr(begin, end - begin), nullptr, static_cast<int>(b.radix))));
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

mpz_class gmp_gcd(const mpz_class& a, const mpz_class& b) {
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return g;
}

mpz_class power(unsigned long r, unsigned long e) {
    mpz_class z;
    mpz_ui_pow_ui(z.get_mpz_t(), r, e);
    return z;
}

using Pair = std::pair<mpz_class, mpz_class>;

// Pairs of one shape, in bits: a generator that gets the bit length it should reach.
struct Shape {
    const char* name;
    Pair (*make)(Rng& g, gmp_randclass& r, unsigned long bits);
};

const Shape kShapes[] = {
    {"random",
     [](Rng&, gmp_randclass& r, unsigned long bits) {
         return Pair{r.get_z_bits(bits) | 1, r.get_z_bits(bits) + 1};
     }},
    // Consecutive Fibonacci numbers take the most steps for their length; a small common
    // factor keeps the last remainders off 1.
    {"Fibonacci neighbours",
     [](Rng& g, gmp_randclass&, unsigned long bits) {
         mpz_class f, f1;
         mpz_fib2_ui(f1.get_mpz_t(), f.get_mpz_t(), bits * 1000 / 694);
         const mpz_class c = static_cast<unsigned long>(uniform(g, 1, 1000));
         return Pair{f1 * c, f * c};
     }},
    // A common factor of half the length: the reductions end far above 1.
    {"large common factor",
     [](Rng&, gmp_randclass& r, unsigned long bits) {
         const mpz_class c = r.get_z_bits(bits / 2) + 1;
         return Pair{c * (r.get_z_bits(bits / 2) + 1), c * (r.get_z_bits(bits / 2) + 1)};
     }},
    // Lengths far apart: a long division comes first.
    {"one much longer",
     [](Rng&, gmp_randclass& r, unsigned long bits) {
         return Pair{r.get_z_bits(bits) + 1, r.get_z_bits(bits / 8) + 1};
     }},
    // Close values: the first quotient is 1 and the remainder short.
    {"close",
     [](Rng&, gmp_randclass& r, unsigned long bits) {
         const mpz_class a = r.get_z_bits(bits) + 1;
         return Pair{a, a + r.get_z_bits(bits / 3)};
     }},
    // 2^i against 3^j, and 7^i - 1 against 7^j - 1, whose gcd is 7^gcd(i, j) - 1.
    {"powers",
     [](Rng& g, gmp_randclass&, unsigned long bits) {
         if (g() % 2 == 0) return Pair{power(2, bits), power(3, bits * 1000 / 1585)};
         const unsigned long i = bits * 1000 / 2807, j = i - 6 * uniform(g, 1, i / 12);
         return Pair{power(7, i) - 1, power(7, j) - 1};
     }},
};

// Each shape at lengths below, at and above the crossovers, in each base; the radix's own powers
// (all low limbs zero) as well, times a random cofactor.
TEST(Gcd, MatchesGmpOnLongPairsInEveryBase) {
    Rng g(support::seed_for("long gcd"));
    gmp_randclass r(gmp_randinit_default);
    r.seed(static_cast<unsigned long>(g()));
    for (uint32_t radix : {10u, 2u, 3u, 16u, 36u}) {
        const Base& base = base_for(radix);
        const double limb_bits = std::log2(static_cast<double>(base.B));
        for (double length : {150.0, 240.0, 700.0, 3000.0}) {
            const auto bits = static_cast<unsigned long>(length * limb_bits * (0.8 + 0.4 * static_cast<double>(uniform(g, 0, 100)) / 100));
            for (const Shape& shape : kShapes) {
                const auto [a, b] = shape.make(g, r, bits);
                const std::string what = std::string(shape.name) + ", radix " + std::to_string(radix) + ", " + std::to_string(bits) + " bits";
                const mpz_class want = gmp_gcd(a, b);
                const Nat x = limbs(a, base), y = limbs(b, base);
                const Nat got = gcd(x, y, base);
                ASSERT_EQ(value(got, base), want) << what << support::seed_note();
                ASSERT_TRUE(got.back() != 0) << what;
                ASSERT_EQ(gcd(y, x, base), got) << what;
            }
            const auto e = static_cast<unsigned long>(length * base.k);
            const mpz_class c = r.get_z_bits(static_cast<unsigned long>(length * limb_bits / 2)) + 1;
            const mpz_class p = power(radix, e) * c, q = power(radix, e / 2 + uniform(g, 0, e / 2)) * (c + 1);
            ASSERT_EQ(value(gcd(limbs(p, base), limbs(q, base), base), base), gmp_gcd(p, q)) << "radix powers, radix " << radix;
        }
    }
}

// About 200,000 decimal digits, where the reductions recurse a dozen levels deep.
TEST(Gcd, MatchesGmpAtTwoHundredThousandDigits) {
    Rng g(support::seed_for("longest gcd"));
    gmp_randclass r(gmp_randinit_default);
    r.seed(static_cast<unsigned long>(g()));
    const unsigned long bits = 664400;
    for (uint32_t radix : {10u, 2u}) {
        const Base& base = base_for(radix);
        for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[2]}) {
            const auto [a, b] = shape.make(g, r, bits);
            ASSERT_EQ(value(gcd(limbs(a, base), limbs(b, base), base), base), gmp_gcd(a, b))
                << shape.name << ", radix " << radix << support::seed_note();
        }
    }
}

}  // namespace
}  // namespace talvex::kernel
