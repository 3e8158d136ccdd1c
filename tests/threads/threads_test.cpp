// Many threads at once. The library keeps process-wide state: the values of e it has summed,
// the tangent numbers behind the Bernoulli numbers and Stirling's series, the powers that radix
// conversion and long cuts reuse, and the power settings. Each test starts its threads together
// on that state as the process found it (ctest runs every test in a process of its own, so the
// tables start empty), then repeats the same work on one thread and wants every record
// identical, field by field. Built under ThreadSanitizer by .ci/run, where a race is a failure
// of its own; without it the tests still hold the results of a contended run to a quiet one.
#include <talvex/tcplx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/record.h"

namespace talvex::test {
namespace {

using T = TReal;
using support::describe;

constexpr int kThreads = 8;

TRealPtr dec(const std::string& text, int32_t fp) { return std::make_shared<T>(10, text, fp); }

// A digit string of the given length with no pattern short enough to repeat.
std::string digits(size_t count, uint32_t seed) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += static_cast<char>('0' + (seed >> 16) % 10);
    }
    s[0] = '7';
    return s;
}

// The numbers the work reads. Built once and shared by every thread, or once per thread.
struct Inputs {
    TRealPtr x = dec("123456789.987654321", 30);
    TRealPtr y = dec("-0.000123456789", 30);
    TRealPtr hex = std::make_shared<T>(16, "1F.A8", 30);
    TRealPtr third = dec("0.3333333333", 10);  // read as the repeating 1/3
    TRealPtr half = dec("0.5", 20);
    TRealPtr small = dec("1.25", 20);
    TRealPtr twenty = dec("20", 0);
    TRealPtr eps = T::EPSILON(20, 20);
    TRealPtr pi = T::PI50(20);
    TRealPtr e = T::E50(20);
    // Long enough that radix conversion splits them and keeps its powers.
    TRealPtr wide = dec(digits(3000, 1), 0);
    TRealPtr wide_fraction = dec("0." + digits(1500, 2), 1500);
    // Long enough that its square goes through the number-theoretic transform and its buffers.
    TRealPtr longest = dec(digits(30000, 3), 0);
    TRealPtr prime = dec("18446744073709551557", 0);  // the largest prime below 2^64
    TRealPtr composite = dec("600851475143", 0);
    TCplxPtr z = std::make_shared<TCplx>(dec("1.5", 8), dec("-0.75", 8));
    TCplxPtr w = std::make_shared<TCplx>(dec("0.25", 8), dec("2", 8));

    std::string fields() const {
        std::string s;
        for (const TRealPtr& v : {x, y, hex, third, half, small, twenty, eps, pi, e, wide, wide_fraction, longest, prime, composite})
            s += describe(*v) + "\n";
        for (const TCplxPtr& v : {z, w}) s += describe(*v) + " | " + describe(*v->mc_im) + "\n";
        return s;
    }
};

std::string show(const TRealPtr& r) { return describe(*r) + "\n"; }
std::string show(const TCplxPtr& r) { return describe(*r) + " | " + describe(*r->mc_im) + "\n"; }

// One family of functions: the records of its results on the inputs, as text. `v` (the thread's
// index) varies the precisions and indices, so that threads ask the caches for different
// entries at once and make them grow and evict while others read.
struct Family {
    const char* name;
    std::function<std::string(const Inputs&, int32_t v)> run;
};

const Family kFamilies[] = {
    {"operators",
     [](const Inputs& in, int32_t) {
         std::string s;
         for (const TRealPtr& r :
              {in.x + in.y, in.x - in.hex, in.x * in.y, in.x / in.y, in.x % in.hex, -in.hex, in.third * in.x, in.x / in.third,
               T::gcd(in.composite, in.twenty), T::gcd2(in.composite, in.x), T::lcm(in.twenty, in.hex), T::cardinal(in.x, 3), T::getValid(in.y)})
             s += show(r);
         const auto num = std::make_shared<T>(), den = std::make_shared<T>();
         s += T::fractional(in.third, num, den, true) ? "repeating\n" : "terminating\n";
         return s + show(num) + show(den) + T::strE(in.y) + "\n";
     }},
    {"long conversions",
     [](const Inputs& in, int32_t v) {
         // A radix pair per thread and one that every thread shares.
         const int32_t to = 3 + v % 5 * 7;
         return show(T::cardinal(in.wide, to)) + show(T::cardinal(in.wide, 36)) + show(T::cardinal(in.wide_fraction, 16)) +
                show(T::cardinal(T::cardinal(in.wide_fraction, to), 10)) + show(in.wide * in.wide) + show(in.wide / in.half) +
                show(in.longest * in.longest);
     }},
    {"exp, log and powers",
     [](const Inputs& in, int32_t v) {
         // Beyond 50 places e is summed and remembered; two precisions per thread overflow the
         // store, so entries are added and dropped while others look them up.
         std::string s;
         for (const int32_t fp : {52 + v, 52 + v + kThreads}) {
             const TRealPtr eps = T::EPSILON(fp, fp);
             s += show(T::calcExp(in.small, in.twenty, eps, fp)) + show(T::calcLog(in.small, in.twenty, eps, fp)) +
                  show(T::calcE(in.twenty, eps, fp));
         }
         return s + show(T::calcExp2(in.half, in.twenty, in.eps, 20)) + show(T::calcExp3(in.half, in.twenty, in.eps, 20)) +
                show(T::calcLog2(in.small, in.twenty, in.eps, 20)) + show(T::calcLog3(in.small, in.twenty, in.eps, 20)) +
                show(T::calcLogBase(in.x, in.small, in.twenty, in.eps, 20)) + show(in.small ^ in.half) + show(in.hex ^ in.twenty) +
                show(T::opr_xor(in.small, dec("0.5", 1)));
     }},
    {"trigonometric",
     [](const Inputs& in, int32_t) {
         std::string s;
         for (auto* f : {&T::calcSin, &T::calcCos, &T::calcTan, &T::calcAtan, &T::calcAsin, &T::calcAcot})
             s += show(f(in.half, in.twenty, in.eps, 20, in.pi));
         return s + show(T::calcAtan2(in.half, in.small, in.twenty, in.eps, 20, in.pi)) + show(T::calcPI(30)) +
                show(T::calcPI2(dec("5", 0), in.twenty, in.eps, 20));
     }},
    {"hyperbolic",
     [](const Inputs& in, int32_t) {
         std::string s;
         for (auto* f : {&T::calcSinh, &T::calcCosh, &T::calcTanh, &T::calcAsinh, &T::calcAcosh, &T::calcAtanh})
             s += show(f(f == &T::calcAcosh ? in.small : in.half, in.twenty, in.eps, 20, in.pi));
         return s;
     }},
    {"factorials and Bernoulli numbers",
     [](const Inputs& in, int32_t v) {
         // Indices that differ per thread make the shared tangent table grow under contention.
         const TRealPtr index = dec(std::to_string(40 + 36 * v), 0);
         return show(T::Bernoulli(index, in.eps, 20)) + show(T::Bernoulli(dec("300", 0), in.eps, 10)) +
                show(T::factorial(dec(std::to_string(100 + v), 0))) + show(T::Binomial(dec("60", 0), dec("25", 0))) +
                show(T::factorial(in.small, in.twenty, in.eps, 20, in.pi, in.e)) +
                show(T::factorial2(in.small, in.twenty, in.eps, 20, in.pi, in.e)) +
                show(T::calcStirling(dec("30.5", 1), in.twenty, in.eps, 20, in.pi, in.e)) +
                show(T::calcStirling2(dec("12.25", 2), in.twenty, in.eps, 20, in.pi, in.e));
     }},
    {"primality and factors",
     [](const Inputs& in, int32_t) {
         std::string s;
         for (auto* test : {&T::isPrime, &T::isPrime2, &T::isPrime3, &T::isPrime4, &T::isPrime5, &T::isPrimeEasy}) {
             s += test(in.prime) ? "p" : "c";
             s += test(in.composite) ? "p" : "c";
         }
         s += "\n";
         for (auto* find : {&T::Decomposition, &T::Decomposition2, &T::Decomposition3, &T::Decomposition4}) {
             const auto p = std::make_shared<T>(), q = std::make_shared<T>();
             s += (find(in.composite, p, q) ? "none " : "found ") + show(p) + show(q);
         }
         return s + show(T::gcd3(in.composite, dec("6857", 0))) + show(T::ratio(in.x, in.hex, in.x, in.hex, in.x));
     }},
    {"complex",
     [](const Inputs& in, int32_t) {
         const TCplxPtr polar = TCplx::ToPhasor(in.z);
         return show(in.z + in.w) + show(in.z * in.w) + show(in.z / in.w) + show(in.z ^ in.w) + show(in.z ^ in.half) + show(polar) +
                show(TCplx::ToOrthogonal(polar)) + show(polar * TCplx::ToPhasor(in.w)) + show(TCplx::calcLog(in.w, in.twenty, T::EPSILON(8, 8), 8)) +
                show(TCplx::sqabs(in.w));
     }},
};

// Every family on every thread, each thread starting at a different family so that all of them
// run at once; then the same on one thread. Results indexed [thread][family].
using Results = std::vector<std::vector<std::string>>;

Results run_contended(const std::function<const Inputs&(int32_t)>& inputs_of) {
    constexpr auto n = static_cast<int32_t>(std::size(kFamilies));
    Results got(kThreads, std::vector<std::string>(n));
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const Inputs& in = inputs_of(t);
            start.arrive_and_wait();
            for (int32_t k = 0; k < n; ++k) {
                const int32_t f = (t + k) % n;
                got[t][f] = kFamilies[f].run(in, t);
            }
        });
    for (std::thread& th : threads) th.join();
    return got;
}

void expect_quiet_run_agrees(const Results& got) {
    const Inputs in;
    for (int32_t t = 0; t < kThreads; ++t)
        for (size_t f = 0; f < std::size(kFamilies); ++f) EXPECT_EQ(got[t][f], kFamilies[f].run(in, t)) << kFamilies[f].name << ", thread " << t;
}

TEST(Threads, IndependentWorkOfEveryFamilyMatchesOneThread) {
    std::vector<std::unique_ptr<Inputs>> own;
    for (int32_t t = 0; t < kThreads; ++t) own.push_back(std::make_unique<Inputs>());
    expect_quiet_run_agrees(run_contended([&](int32_t t) -> const Inputs& { return *own[t]; }));
}

TEST(Threads, SharedInputsAreOnlyRead) {
    const Inputs shared;
    const std::string before = shared.fields();
    const Results got = run_contended([&](int32_t) -> const Inputs& { return shared; });
    EXPECT_EQ(shared.fields(), before);
    expect_quiet_run_agrees(got);
}

// One thread changes the power settings while the others raise powers and convert complex
// values (which read the same settings). Each result must be the one of some whole setting:
// a power that saw half of one setting and half of another would match none.
TEST(Threads, PowerSettingsChangedWhilePowersRun) {
    struct Setting {
        TRealPtr nn, ee;
        int32_t fp;
    };
    const std::vector<Setting> settings = {
        {nullptr, nullptr, 0}, {dec("30", 0), T::EPSILON(15, 15), 15}, {nullptr, dec("0.001", 3), 8}, {dec("12", 0), dec("0.01", 2), 0}};
    const TRealPtr base = dec("2.5", 10), exponent = dec("1.75", 10);
    const auto z = std::make_shared<TCplx>(dec("1.5", 6), dec("-0.5", 6));
    // Each of these reads the settings once.
    const std::vector<std::function<std::string()>> powers = {[&] { return show(base ^ exponent); }, [&] { return show(TCplx::ToPhasor(z)); },
                                                              [&] { return show(z ^ exponent); }};

    constexpr int kRounds = 6;
    // got[thread][power]: every result that thread had from that power.
    std::vector<std::vector<std::vector<std::string>>> got(kThreads - 1, std::vector<std::vector<std::string>>(powers.size()));
    std::atomic<int> running{kThreads - 1};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        start.arrive_and_wait();
        // At least one full turn through the settings, then on until the powers are done.
        for (size_t i = 0; i < settings.size() || running.load() > 0; ++i) {
            const Setting& s = settings[i % settings.size()];
            T::setxorcnst(s.nn, s.ee, s.fp);
            std::this_thread::yield();
        }
    });
    for (int t = 0; t < kThreads - 1; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
                for (size_t k = 0; k < powers.size(); ++k) got[t][k].push_back(powers[k]());
            running.fetch_sub(1);
        });
    for (std::thread& th : threads) th.join();

    std::vector<std::set<std::string>> whole(powers.size());
    for (const Setting& s : settings) {
        T::setxorcnst(s.nn, s.ee, s.fp);
        for (size_t k = 0; k < powers.size(); ++k) whole[k].insert(powers[k]());
    }
    T::setxorcnst(nullptr, nullptr, 0);
    for (size_t k = 0; k < powers.size(); ++k) {
        ASSERT_EQ(whole[k].size(), settings.size()) << "power " << k << ": the settings must give distinct results for a mix to show";
        for (const auto& results : got)
            for (const std::string& r : results[k]) EXPECT_TRUE(whole[k].count(r)) << "power " << k << " under no single setting:\n" << r;
    }
}

}  // namespace
}  // namespace talvex::test
