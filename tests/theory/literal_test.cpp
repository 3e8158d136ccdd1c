// The fast tests and finders against the trial-division schemes they stand for: record by
// record with the library's own arithmetic on a small range and on the examples, and answer
// by answer with word arithmetic on every N below 10^5 and on random N below 10^9.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/numbers.h"
#include "tests/support/seed.h"
#include "tests/theory/literal.h"

namespace talvex::test {
namespace {

using Finder = bool (*)(const TRealPtr&, const TRealPtr&, const TRealPtr&);
constexpr Finder kFinders[] = {TReal::Decomposition2, TReal::Decomposition, TReal::Decomposition3, TReal::Decomposition4};

std::string fields(const TReal& x) {
    std::string s;
    for (int32_t v : {x.m_n, x.m_f, x.m_s, x.m_p, x.m_fp, x.m_ef}) {
        s += std::to_string(v);
        s += ' ';
    }
    s += x.m_str;
    s += " [";
    for (int32_t d : x.m_nf) {
        s += std::to_string(d);
        s += ',';
    }
    s += ']';
    return s;
}

// Every test and finder on x, against the schemes run with the library's operators.
void expect_real_schemes(const TRealPtr& x, literal::Bound& bound) {
    using literal::Real;
    SCOPED_TRACE("x = " + show(x));
    const literal::Input<Real> in = literal::real_input(x, bound);
    EXPECT_EQ(TReal::isPrime(x), literal::is_prime<Real>(in));
    EXPECT_EQ(TReal::isPrime2(x), literal::is_prime2<Real>(in));
    EXPECT_EQ(TReal::isPrime3(x), literal::is_prime3<Real>(in));
    EXPECT_EQ(TReal::isPrime4(x), literal::is_prime4<Real>(in));
    EXPECT_EQ(TReal::isPrime5(x), literal::is_prime5<Real>(in));
    EXPECT_EQ(TReal::isPrimeEasy(x), literal::f0<Real>(in.N));
    for (int scheme = 1; scheme <= 4; ++scheme) {
        const auto want = literal::deliver_real(x, literal::decomposition<Real>(in, scheme));
        const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        EXPECT_EQ(kFinders[scheme - 1](x, p, q), want.none) << "scheme " << scheme;
        EXPECT_EQ(fields(*p), fields(*want.p)) << "scheme " << scheme;
        EXPECT_EQ(fields(*q), fields(*want.q)) << "scheme " << scheme;
    }
}

// Every test and finder on the integer n, against the schemes run in 64-bit words; the same
// schemes run with the library's operators agree with the words where `both` is set.
void expect_word_schemes(int64_t n, literal::Bound& bound) {
    using literal::Word;
    SCOPED_TRACE("N = " + std::to_string(n));
    const TRealPtr x = dec(std::to_string(n));
    const literal::Input<Word> in = literal::word_input(n, bound);
    ASSERT_EQ(TReal::isPrime(x), literal::is_prime<Word>(in));
    ASSERT_EQ(TReal::isPrime2(x), literal::is_prime2<Word>(in));
    ASSERT_EQ(TReal::isPrime3(x), literal::is_prime3<Word>(in));
    ASSERT_EQ(TReal::isPrime4(x), literal::is_prime4<Word>(in));
    ASSERT_EQ(TReal::isPrime5(x), literal::is_prime5<Word>(in));
    ASSERT_EQ(TReal::isPrimeEasy(x), literal::f0<Word>(in.N));
    for (int scheme = 1; scheme <= 4; ++scheme) {
        const auto want = literal::decomposition<Word>(in, scheme);
        const TRealPtr p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
        ASSERT_EQ(kFinders[scheme - 1](x, p, q), want.none) << "scheme " << scheme;
        ASSERT_EQ(p->m_str, std::to_string(want.p)) << "scheme " << scheme;
        ASSERT_EQ(q->m_str, want.q == 0 ? "0" : std::to_string(want.q)) << "scheme " << scheme;
    }
}

TEST(LiteralSchemes, LibraryArithmeticOnSmallNumbers) {
    literal::Bound bound;
    for (int64_t n = -40; n <= 700; ++n) expect_real_schemes(dec(std::to_string(n)), bound);
}

TEST(LiteralSchemes, LibraryArithmeticOnTheExamples) {
    literal::Bound bound;
    for (const char* t : {"7.9(10)",
                          "2.5(10)",
                          "-0.5(10)",
                          "0.5(10)",
                          "1F(16)",
                          "23(16)",
                          "35.5(10)",
                          "961(10)",
                          "1369(10)",
                          "-961(10)",
                          "-0(10)",
                          "11111(2)",
                          "-11001(2)",
                          "Z(36)",
                          "7#1(10)",
                          "1000000000000000001(10)",
                          "DE0B6B3A7640001(16)",
                          "-1000000000000000001(10)",
                          "65537(10)",
                          "4294967297(10)"})
        expect_real_schemes(num(t), bound);
    for (int fp : {0, 1, 6})
        for (const char* t : {"12", "31", "35.5", "-25", "0", "1", "49.99"}) expect_real_schemes(dec(t, fp), bound);
    expect_real_schemes(TReal::err(1), bound);
}

// The word arithmetic takes the steps the library's operators take.
TEST(LiteralSchemes, WordsAgreeWithTheLibraryArithmetic) {
    literal::Bound bound;
    for (int64_t n = -30; n <= 1500; n += 7) {
        SCOPED_TRACE(n);
        const auto rin = literal::real_input(dec(std::to_string(n)), bound);
        const auto win = literal::word_input(n, bound);
        EXPECT_EQ(literal::is_prime<literal::Real>(rin), literal::is_prime<literal::Word>(win));
        EXPECT_EQ(literal::is_prime3<literal::Real>(rin), literal::is_prime3<literal::Word>(win));
        for (int scheme = 1; scheme <= 4; ++scheme) {
            const auto r = literal::decomposition<literal::Real>(rin, scheme);
            const auto w = literal::decomposition<literal::Word>(win, scheme);
            EXPECT_EQ(r.none, w.none);
            EXPECT_EQ(r.p->m_str, std::to_string(w.p));
            EXPECT_EQ(TReal::getInteger(r.q)->m_str, w.q == 0 ? TReal::getInteger(r.q)->m_str : std::to_string(w.q));
        }
    }
}

// Every N below 10^5 (and the negatives down to -100), in shards that run side by side.
class EveryNumber : public ::testing::TestWithParam<int> {};

TEST_P(EveryNumber, WordSchemes) {
    literal::Bound bound;
    const int64_t shard = GetParam(), size = 10000;
    for (int64_t n = shard == 0 ? -100 : shard * size; n < (shard + 1) * size; ++n) {
        expect_word_schemes(n, bound);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Below1e5, EveryNumber, ::testing::Range(0, 10));

TEST(LiteralSchemes, RandomNumbersBelow1e9) {
    literal::Bound bound;
    SCOPED_TRACE(support::seed_note());
    std::mt19937_64 gen(support::seed_for("word schemes random numbers"));
    for (int i = 0; i < 400; ++i) {
        int64_t n = static_cast<int64_t>(gen() % 1000000000);
        // Every other number a product of two odd numbers near the square root, which the
        // trial division reaches only at the end of its range.
        if (i % 2 == 1) n = static_cast<int64_t>(20001 + 2 * (gen() % 5800)) * static_cast<int64_t>(20001 + 2 * (gen() % 5800));
        expect_word_schemes(n, bound);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// gcd3 against its definition by the factor lists of the literal finder, record by record.
TEST(LiteralSchemes, Gcd3ByFactorLists) {
    literal::Bound bound;
    const TRealPtr extra[] = {dec("0.5"), dec("-0.5"), dec("12.5", 5), num("C(16)"), num("31(16)"), dec("7", 0), dec("49", 6), num("1100(2)")};
    std::vector<TRealPtr> values;
    for (int v = -6; v <= 40; ++v) values.push_back(dec(std::to_string(v)));
    for (const TRealPtr& e : extra) values.push_back(e);
    for (size_t i = 0; i < values.size(); i += 1)
        for (size_t j = 0; j < values.size(); j += 3) {
            const TRealPtr &a = values[i], &b = values[j];
            SCOPED_TRACE(show(a) + " " + show(b));
            EXPECT_EQ(fields(*TReal::gcd3(a, b)), fields(*literal::gcd3(a, b, bound)));
        }
}

}  // namespace
}  // namespace talvex::test
