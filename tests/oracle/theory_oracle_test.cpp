// The primality tests and the first factor finder against GMP on numbers of every word
// range: below 2^64, up to the 13-base bound, up to 2^128 and beyond. GMP's answer with 40
// rounds stands for the truth (its error chance is far below anything a test can meet).
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <talvex/treal.h>

#include <random>
#include <string>

#include "tests/support/seed.h"

namespace talvex {
namespace {

TRealPtr dec(const mpz_class& v) { return std::make_shared<TReal>(10, v.get_str(10), 3); }
bool gmp_prime(const mpz_class& v) { return mpz_probab_prime_p(v.get_mpz_t(), 40) != 0; }

mpz_class random_below_digits(gmp_randclass& r, int digits) {
    mpz_class ten = 10, top;
    mpz_pow_ui(top.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(digits));
    return r.get_z_range(top) + 1;
}

mpz_class next_prime(const mpz_class& v) {
    mpz_class p;
    mpz_nextprime(p.get_mpz_t(), v.get_mpz_t());
    return p;
}

TEST(PrimalityOracle, RandomNumbersOfEveryRange) {
    SCOPED_TRACE(support::seed_note());
    gmp_randclass r(gmp_randinit_mt);
    r.seed(support::seed_for("primality every range"));
    for (int digits = 15; digits <= 70; ++digits)
        for (int i = 0; i < 40; ++i) {
            // Odd numbers prime to 30, so that the probable-prime tests decide.
            mpz_class n = random_below_digits(r, digits) | 1;
            while (n % 3 == 0 || n % 5 == 0) n += 2;
            SCOPED_TRACE(n.get_str());
            EXPECT_EQ(TReal::isPrime(dec(n)), gmp_prime(n));
        }
}

TEST(PrimalityOracle, PrimesAndProductsOfTwoPrimes) {
    SCOPED_TRACE(support::seed_note());
    gmp_randclass r(gmp_randinit_mt);
    r.seed(support::seed_for("primality primes and products"));
    for (int digits = 8; digits <= 40; digits += 2)
        for (int i = 0; i < 10; ++i) {
            const mpz_class p = next_prime(random_below_digits(r, digits));
            const mpz_class q = next_prime(random_below_digits(r, digits));
            SCOPED_TRACE(p.get_str() + " " + q.get_str());
            EXPECT_TRUE(TReal::isPrime(dec(p)));
            EXPECT_FALSE(TReal::isPrime(dec(p * q)));
            EXPECT_FALSE(TReal::isPrime(dec(p * p)));
        }
}

// Carmichael numbers (6k+1)(12k+1)(18k+1) with three prime factors, in each word range.
TEST(PrimalityOracle, ChernickCarmichaelNumbers) {
    int found = 0;
    for (const char* start : {"1000", "100000000", "10000000000000", "1000000000000000000"}) {
        int here = 0;
        for (mpz_class k(start); here < 5; ++k) {
            const mpz_class a = 6 * k + 1, b = 12 * k + 1, c = 18 * k + 1;
            if (!gmp_prime(a) || !gmp_prime(b) || !gmp_prime(c)) continue;
            const mpz_class n = a * b * c;
            EXPECT_FALSE(TReal::isPrime(dec(n))) << n.get_str();
            const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
            // Only the smallest factor is within reach of rho on the largest ones.
            if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 128) {
                EXPECT_FALSE(TReal::Decomposition(dec(n), p, q));
                EXPECT_EQ(p->m_str, a.get_str());
                EXPECT_EQ(q->m_str, mpz_class(b * c).get_str());
            }
            ++here;
            ++found;
        }
    }
    EXPECT_EQ(found, 20);
}

// The smallest prime factor of products of a few primes of mixed sizes below 2^128.
TEST(PrimalityOracle, SmallestPrimeFactor) {
    SCOPED_TRACE(support::seed_note());
    gmp_randclass r(gmp_randinit_mt);
    r.seed(support::seed_for("smallest prime factor"));
    for (int i = 0; i < 60; ++i) {
        mpz_class n = 1, least = 0;
        const int parts = 2 + i % 3;
        for (int j = 0; j < parts; ++j) {
            const mpz_class p = next_prime(random_below_digits(r, 1 + static_cast<int>(mpz_class(r.get_z_range(9)).get_ui())));
            n *= p;
            if (least == 0 || p < least) least = p;
        }
        SCOPED_TRACE(n.get_str());
        const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        EXPECT_FALSE(TReal::Decomposition(dec(n), p, q));
        EXPECT_EQ(p->m_str, least.get_str());
        EXPECT_EQ(q->m_str, mpz_class(n / least).get_str());
    }
}

// Factors that neither trial division nor a short rho run reaches: products of two primes
// of 13 to 16 digits below 2^128, and of four primes of 9 to 11 digits beyond it.
TEST(PrimalityOracle, LargeFactors) {
    SCOPED_TRACE(support::seed_note());
    gmp_randclass r(gmp_randinit_mt);
    r.seed(support::seed_for("large factors"));
    for (int i = 0; i < 16; ++i) {
        const int parts = i < 10 ? 2 : 4;
        mpz_class n = 1, least = 0;
        for (int j = 0; j < parts; ++j) {
            const int digits = parts == 2 ? 13 + i % 4 : 9 + (i + j) % 3;
            mpz_class low, ten = 10;
            mpz_pow_ui(low.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(digits - 1));
            const mpz_class p = next_prime(low + random_below_digits(r, digits - 1));
            n *= p;
            if (least == 0 || p < least) least = p;
        }
        SCOPED_TRACE(n.get_str());
        const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        EXPECT_FALSE(TReal::Decomposition(dec(n), p, q));
        EXPECT_EQ(p->m_str, least.get_str());
        EXPECT_EQ(q->m_str, mpz_class(n / least).get_str());
    }
}

}  // namespace
}  // namespace talvex
