// Bernoulli numbers against an independent computation, and against the table of polynomial
// coefficients written out with the public operators; Stirling's series against the same
// steps with that table built afresh for every term.
//
// The reference computes B_0 .. B_200 by the Akiyama-Tanigawa algorithm on exact rationals,
// which has nothing in common with the tangent numbers the library uses.
#include "tests/oracle/oracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "functions/tangent.h"
#include "kernel/nat.h"
#include "tests/test_access.h"

namespace talvex::oracle {
namespace {

// B_0 .. B_n (with B_1 = +1/2, which no test reads).
const std::vector<mpq_class>& akiyama_tanigawa() {
    static const std::vector<mpq_class> b = [] {
        const int n = 200;
        std::vector<mpq_class> a(n + 1), out(n + 1);
        for (int m = 0; m <= n; ++m) {
            a[m] = mpq_class(1, m + 1);
            for (int j = m; j >= 1; --j) {
                a[j - 1] = j * (a[j - 1] - a[j]);
                a[j - 1].canonicalize();
            }
            out[m] = a[0];
        }
        return out;
    }();
    return b;
}

mpz_class two_to(int m) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, static_cast<unsigned long>(m));
    return r;
}

// 4^(m/2) (4^(m/2) - 1) and m T(m - 1): the denominator and numerator before any reduction.
mpz_class denominator_of(int m) { return two_to(m) * (two_to(m) - 1); }
mpz_class numerator_of(int m) {
    const mpq_class t = abs(akiyama_tanigawa()[m]) * denominator_of(m);
    EXPECT_EQ(t.get_den(), 1) << "m T(m - 1) is an integer for m = " << m;
    return t.get_num();
}

mpz_class from_nat(const kernel::Nat& v) {
    std::vector<int32_t> d;
    kernel::unpack(v, kernel::base_for(10), d, 1);
    std::string s;
    for (auto it = d.rbegin(); it != d.rend(); ++it) s += static_cast<char>('0' + *it);
    return mpz_class(s, 10);
}

TRealPtr dec(const std::string& text, int fp) { return std::make_shared<TReal>(10, text, fp); }

// 10^-fp at precision fp (1 at precision 0 and below).
TRealPtr tolerance(int fp) { return fp <= 0 ? dec("1", fp) : dec("0." + std::string(static_cast<size_t>(fp - 1), '0') + "1", fp); }

TEST(BernoulliOracle, TangentNumbers) {
    for (int m = 2; m <= 200; m += 2) {
        const mpz_class t = numerator_of(m) / m;
        EXPECT_EQ(from_nat(detail::tangent_number(m)), t) << m;
        EXPECT_EQ(from_nat(detail::tangent_number_uncached(m)), t) << m;
        EXPECT_EQ(detail::tangent_number(m + 1).size(), 0u) << "even derivatives of tan vanish at 0";
    }
}

// Past the size the shared table keeps, the private copy carries on from it.
TEST(BernoulliOracle, BeyondTheSharedTable) { EXPECT_EQ(detail::tangent_number(2050), detail::tangent_number_uncached(2050)); }

// B_2 .. B_100, at precisions where no reduction is made (1/eps below the parts), where some
// are made and where all are: the quotient of the unreduced parts cut to fp places every time.
TEST(BernoulliOracle, ExactFractions) {
    for (int fp : {0, 7, 40, 400}) {
        const TRealPtr eps = tolerance(fp);
        for (int m = 2; m <= 100; m += 2) {
            const mpq_class& b = akiyama_tanigawa()[m];
            const int s = b < 0 ? -1 : 1;
            const TReal want = op_div(canonical(10, s, numerator_of(m), fp), canonical(10, 1, denominator_of(m), fp));
            ASSERT_EQ(value(want), truncate(b, 10, fp));
            for (int x : {m, m + 1}) {
                const TRealPtr got = TReal::Bernoulli(dec(std::to_string(x), 0), eps, fp);
                EXPECT_TRUE(same_record(*got, want)) << "x = " << x << ", fp = " << fp;
            }
        }
    }
}

// A reduction never changes the digits: gcd2 of the two parts is their true gcd G, so the
// quotient is exact. gcd2 can only stop short below the square root of the denominator
// den = 2^m (2^m - 1), and G = den / D with D the denominator of B_m, which is 2 times the
// product of the odd primes p with (p - 1) | m. Those primes divide 2^m - 1, so unless their
// product is 2^m - 1 itself D is at most 2 (2^m - 1) / 3 and G exceeds 1.5 * 2^m, above the
// root. The product is below prod_(d | m) (d + 1) <= (4m)^sqrt(m), under 2^m - 1 from m = 400 on;
// below that this test runs every even m.
TEST(BernoulliOracle, Gcd2FindsTheGcd) {
    for (int m = 2; m < 400; m += 2) {
        const mpz_class t = from_nat(detail::tangent_number(m)) * m, d = denominator_of(m);
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), t.get_mpz_t(), d.get_mpz_t());
        const TRealPtr got = TReal::gcd2(dec(t.get_str(), 0), dec(d.get_str(), 0));
        EXPECT_EQ(got->m_str, g.get_str()) << m;
    }
}

// The steps as written: the whole table in numbers of precision fp, every pass, a numerator and
// denominator at every even m with their reduction, and the division at the end. The mends
// are in it: 1 below 2, an error below 0 and for any error value on the way.
TRealPtr literal_bernoulli(const TRealPtr& x, const TRealPtr& eps, int32_t fp) {
    const TRealPtr X = TReal::cardinal(x, 10), E = TReal::cardinal(eps, 10);
    const auto c = [fp](long v) { return dec(std::to_string(v), fp); };
    if (X < c(0)) return TReal::err(1);
    if (X < c(2)) return TReal::cardinal(c(1), x->m_n);
    long entries = 0;
    while (c(entries) < X + c(1)) ++entries;
    std::vector<TRealPtr> V(static_cast<size_t>(entries), c(0));
    V[0] = c(1);
    V[1] = c(1);
    TRealPtr sgn = c(-1), p4 = c(1), num = c(0), den = c(0);
    for (long m = 2; c(m) <= X; ++m) {
        for (long j = 1; j <= m - 1; ++j) V[j - 1] = c(j) * V[j];
        V[m - 1] = c(0);
        for (long i = m; i >= 2; --i) V[i] = V[i] + V[i - 2];
        if (c(m) % c(2) == c(0)) {
            p4 = p4 * c(4);
            sgn = sgn * c(-1);
            num = c(m) * V[0];
            den = p4 * (p4 + -c(1));
            const TRealPtr bound = c(1) / E;
            if (bound->m_ef != 0) return TReal::err(1);
            if (num < bound && den < bound) {
                const TRealPtr g = TReal::gcd2(num, den);
                num = num / g;
                den = den / g;
            }
        }
    }
    const TRealPtr r = (sgn * num) / den;
    if (r->m_ef != 0) return TReal::err(1);
    return TReal::cardinal(r, x->m_n);
}

TEST(BernoulliOracle, LiteralSteps) {
    const std::vector<std::string> xs{"0(10)",  "-0(10)",  "1(10)",  "1.5(10)", "2(10)",  "3(10)",     "4(10)",    "5(10)",
                                      "6(10)",  "6.5(10)", "7(10)",  "8(10)",   "10(10)", "11.99(10)", "12(10)",   "16(10)",
                                      "20(10)", "25(10)",  "30(10)", "1C(16)",  "100(3)", "-1(10)",    "-0.25(10)"};
    const std::vector<std::string> tolerances{"1(10)", "0.5(10)", "-0.001(10)", "0(10)", "0.333(10)", "0.0000000001(10)", "0.01(16)", "0.8(16)"};
    for (int fp : {-1, 0, 2, 6, 15, 40}) {
        std::vector<TRealPtr> eps;
        for (const auto& t : tolerances) eps.push_back(std::make_shared<TReal>(t));
        eps.push_back(tolerance(fp));
        eps.push_back(dec("1#-50", 50));
        for (const auto& xt : xs)
            for (const auto& e : eps) {
                const TRealPtr x = std::make_shared<TReal>(xt);
                const TReal x0(*x), e0(*e);
                const TRealPtr got = TReal::Bernoulli(x, e, fp);
                const TRealPtr want = literal_bernoulli(x, e, fp);
                EXPECT_TRUE(same_record(*got, *want)) << xt << " eps " << TReal::str(e) << " fp " << fp;
                EXPECT_TRUE(unchanged(x0, *x));
                EXPECT_TRUE(unchanged(e0, *e));
            }
    }
}

// Stirling's series as written: the shift, a Bernoulli number from its own table for every
// term, the stop at a term below the tolerance or at one no smaller than the last, the two
// logarithms and the exponential, every error inside reported as code 1.
TRealPtr literal_stirling2(const TRealPtr& x, const TRealPtr& n, const TRealPtr& eps, int32_t fp, const TRealPtr& pi, int* terms = nullptr) {
    const TRealPtr X = TReal::cardinal(x, 10), N = TReal::cardinal(n, 10), E = TReal::cardinal(eps, 10), Pi = TReal::cardinal(pi, 10);
    const auto c = [fp](const char* text) { return dec(text, fp); };
    TRealPtr acc = c("1"), z = X + c("1");
    while (z < c("5")) {
        acc = acc / z;
        if (acc->m_ef != 0) return TReal::err(1);
        z = z + c("1");
    }
    TRealPtr S = c("0"), j = c("1"), last;
    for (;;) {
        const TRealPtr m = c("2") * j;
        const TRealPtr B = literal_bernoulli(m, E, fp);
        if (B->m_ef != 0) return TReal::err(1);
        const TRealPtr k = m + -c("1");
        const TRealPtr t = B / ((m * k) * TRealTestAccess::power(z, k));
        const TRealPtr size = TReal::abs(t);
        if (last && !(size < last)) break;
        S = S + t;
        if (terms) ++*terms;
        if (size < E) break;
        last = size;
        j = j + c("1");
    }
    const TRealPtr l2pi = TReal::calcLog(c("2") * Pi, N, E, fp), lz = TReal::calcLog(z, N, E, fp);
    if (l2pi->m_ef != 0 || lz->m_ef != 0) return TReal::err(1);
    const TRealPtr G = ((S + c("0.5") * l2pi) + -z) + (z + -c("0.5")) * lz;
    const TRealPtr e = TReal::calcExp(G, N, E, fp);
    if (e->m_ef != 0) return TReal::err(1);
    return TReal::cardinal(e * acc, x->m_n);
}

// At z = 5.5 with eps = 10^-12 the eighth term, near 2e-13, is the first below the tolerance;
// with 10^-40 the sum stops after the least term, the eighteenth (2j near 2 pi z = 34.6).
TEST(StirlingOracle, TermsSummed) {
    const char* pi = "3.14159265358979323846264338327950288419716939937510";
    int terms = 0;
    literal_stirling2(dec("0.5", 15), dec("20", 0), tolerance(12), 15, dec(pi, 15), &terms);
    EXPECT_EQ(terms, 8);
    terms = 0;
    literal_stirling2(dec("0.5", 30), dec("20", 0), dec("1#-40", 40), 30, dec(pi, 30), &terms);
    EXPECT_EQ(terms, 18);
}

TEST(StirlingOracle, LiteralSteps) {
    const char* pi = "3.14159265358979323846264338327950288419716939937510";
    const TRealPtr n = dec("20", 0);
    for (int fp : {6, 15, 30})
        for (const char* xt : {"0.5(10)", "-1.5(10)", "3(10)", "2.25(10)", "-2.999(10)", "9.5(10)", "0.8(16)", "-3(10)", "0.333(10)"})
            for (const TRealPtr& eps : {tolerance(6), tolerance(12), dec("1#-40", 40), dec("0", 3), dec("-0.001", 3), dec("0.5", 1)}) {
                const TRealPtr x = std::make_shared<TReal>(xt);
                const TRealPtr got = TReal::calcStirling2(x, n, eps, fp, dec(pi, fp), dec("2.7", 1));
                const TRealPtr want = literal_stirling2(x, n, eps, fp, dec(pi, fp));
                EXPECT_TRUE(same_record(*got, *want)) << xt << " eps " << TReal::str(eps) << " fp " << fp;
            }
}

}  // namespace
}  // namespace talvex::oracle
