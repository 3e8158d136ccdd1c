// The six primality tests: the edge cases over all six, the hard composites that fool weaker
// tests, primes at the word boundaries, and the strong Lucas test against its known
// pseudoprimes.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/support/numbers.h"
#include "theory/words.h"

namespace talvex::test {
namespace {

using PrimeTest = bool (*)(const TRealPtr&);
constexpr PrimeTest kTrial[] = {TReal::isPrime, TReal::isPrime2, TReal::isPrime3, TReal::isPrime4, TReal::isPrime5};

struct Row {
    std::string x;  // text with radix
    bool prime;     // the five trial tests
    bool easy;      // isPrimeEasy
};

// The row as the test's name shows it in CTest and in failure reports.
void PrintTo(const Row& c, std::ostream* out) {
    std::ostream& os = *out;
    os << c.x;
}

class EdgeCases : public ::testing::TestWithParam<Row> {};

TEST_P(EdgeCases, AllSix) {
    const Row& r = GetParam();
    const TRealPtr x = num(r.x);
    const std::string before = show(x);
    for (size_t i = 0; i < std::size(kTrial); ++i) EXPECT_EQ(kTrial[i](x), r.prime) << "isPrime" << (i == 0 ? "" : std::to_string(i + 1));
    EXPECT_EQ(TReal::isPrimeEasy(x), r.easy);
    EXPECT_EQ(show(x), before);
}

INSTANTIATE_TEST_SUITE_P(Table, EdgeCases,
                         ::testing::Values(Row{"2(10)", true, true}, Row{"3(10)", true, true},
                                           Row{"5(10)", true, true},  // the quick test lets every prime through, 5 included
                                           Row{"1(10)", false, false}, Row{"0(10)", false, false}, Row{"-0(10)", false, false},
                                           // Negative numbers are not prime, whatever the filter of a test would have made of them.
                                           Row{"-1(10)", false, false}, Row{"-5(10)", false, false}, Row{"-7(10)", false, false},
                                           Row{"-25(10)", false, false}, Row{"-4(10)", false, false}, Row{"-9(10)", false, false},
                                           Row{"-31(10)", false, false},
                                           // Only the integer part counts, in any radix.
                                           Row{"7.9(10)", true, true}, Row{"7(10)", true, true}, Row{"2.5(10)", true, true},
                                           Row{"-0.5(10)", false, false}, Row{"0.999(10)", false, false}, Row{"1F(16)", true, true},
                                           Row{"11111(2)", true, true}, Row{"1F.FF(16)", true, true}, Row{"7#1(10)", false, false},
                                           Row{"25(10)", false, false}, Row{"49(10)", false, true}, Row{"77(10)", false, true},
                                           Row{"91(10)", false, true}, Row{"961(10)", false, true}, Row{"1369(10)", false, true},
                                           // 18 and 19 digits, on both sides of the switch to the table-free twins.
                                           Row{"999999999999999989(10)", true, true}, Row{"999999999999999999(10)", false, false},
                                           Row{"1000000000000000001(10)", false, true}, Row{"1000000000000000003(10)", true, true},
                                           Row{"DE0B6B3A7640003(16)", true, true}, Row{"-1000000000000000003(10)", false, false}));

TEST(Primality, RecordsNoRoutineCanReadAreZero) {
    auto bad = std::make_shared<TReal>(*num("17(10)"));
    bad->m_nf[0] = 12;  // a digit outside the radix
    const TRealPtr records[] = {TReal::err(1), std::make_shared<TReal>(), std::make_shared<TReal>(16), bad};
    for (const TRealPtr& x : records) {
        for (PrimeTest t : kTrial) EXPECT_FALSE(t(x)) << show(x);
        EXPECT_FALSE(TReal::isPrimeEasy(x)) << show(x);
    }
}

// Composites that pass weaker tests: Carmichael numbers (Fermat pseudoprimes to every base
// prime to them), the least strong pseudoprimes to the first k prime bases, strong
// pseudoprimes to base 2, and the strong Lucas pseudoprimes. Every test must find them out.
const char* const kHardComposites[] = {
    "561", "1105", "1729", "2465", "2821", "6601", "8911", "41041", "62745", "63973", "75361", "101101", "126217", "172081", "188461", "252601",
    "278545", "294409", "314821", "334153", "340561", "399001", "410041", "449065", "488881", "512461", "9585921133193329", "2047", "3277", "4033",
    "4681", "8321", "15841", "29341", "42799", "49141", "52633", "65281", "1373653", "25326001", "3215031751", "2152302898747", "3474749660383",
    "341550071728321", "3825123056546413051", "318665857834031151167461", "3317044064679887385961981", "5459", "5777", "10877", "16109", "18971",
    "22499", "24569", "25199", "40309", "58519", "75077", "97439", "100127", "113573", "115639", "130139",
    // Squares of primes and products of two primes near the word boundaries.
    "18446744030759878681",                                                            // 4294967291^2
    "340282366920938463463374607431768211457",                                         // 2^128 + 1
    "115792089237316195423570985008687907853269984665640564039457584007913129639937",  // 2^256 + 1
    "340282366920938463463374607431768211297340282366920938463463374607431768211297"};

TEST(Primality, HardComposites) {
    for (const char* n : kHardComposites) {
        const TRealPtr x = dec(n);
        for (PrimeTest t : kTrial) EXPECT_FALSE(t(x)) << n;
    }
}

// Primes at the edges of the word ranges and of the proven base sets.
const char* const kPrimes[] = {
    "2147483647",
    "4294967291",
    "4294967311",
    "999999999989",
    "2305843009213693951",
    "18446744073709551557",         // the largest prime below 2^64
    "18446744073709551629",         // the least prime above 2^64
    "618970019642690137449562111",  // 2^89 - 1
    "3317044064679887385962123",    // just above the 13-base bound
    "999999999999999999999999999989",
    "162259276829213363391578010288127",        // 2^107 - 1
    "170141183460469231731687303715884105727",  // 2^127 - 1
    "340282366920938463463374607431768211297",  // the largest prime below 2^128
    "340282366920938463463374607431768211507",  // the least prime above 2^128
    "6864797660130609714981900799081393217269435300143305409394463459185543183397656052122559640661454554977296311391480858037121987999716643812574028291115057151"};  // 2^521 - 1

TEST(Primality, PrimesAtTheBoundaries) {
    for (const char* n : kPrimes) {
        const TRealPtr x = dec(n);
        for (PrimeTest t : kTrial) EXPECT_TRUE(t(x)) << n;
        EXPECT_TRUE(TReal::isPrimeEasy(x)) << n;
        EXPECT_FALSE(TReal::isPrime(dec(std::string("-") + n))) << n;
    }
}

// The strong Lucas test alone, on every odd number below 10^5 that is not a square: it must
// pass every prime and exactly the listed composites.
TEST(Primality, StrongLucasTestKnowsItsPseudoprimes) {
    const std::vector<uint64_t> pseudo = {5459, 5777, 10877, 16109, 18971, 22499, 24569, 25199, 40309, 58519, 75077, 97439};
    auto is_prime = [](uint64_t n) {
        for (uint64_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    for (uint64_t n = 61; n < 100000; n += 2) {
        uint64_t r = 0;
        while ((r + 1) * (r + 1) <= n) ++r;
        if (r * r == n) continue;
        const theory::Mont64 ring(n);
        const int64_t D = theory::selfridge_d([n](uint64_t m) { return n % m; });
        if (D == 0) {
            EXPECT_FALSE(is_prime(n)) << n;  // a common factor with some |D|
            continue;
        }
        uint64_t d = n + 1;
        int s = 0;
        while ((d & 1) == 0) {
            d >>= 1;
            ++s;
        }
        const bool passes = theory::strong_lucas_probable_prime(ring, D, theory::WordBits<uint64_t>{d}, s);
        const bool listed = std::find(pseudo.begin(), pseudo.end(), n) != pseudo.end();
        EXPECT_EQ(passes, is_prime(n) || listed) << n;
    }
}

}  // namespace
}  // namespace talvex::test
