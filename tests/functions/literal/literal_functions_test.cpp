// The function layer against its literal transcription (literal_functions.h), field by field,
// on small random arguments: radices 2..36, precisions 0..12 and now and then more places than
// the working precision, both signs and -0, integers and zero, fractions that fill their
// precision with one repeated digit (which the operators take as exact fractions), tolerances
// tight, loose, in other radices, zero and negative, and the power settings changed.
//
// Seeds are fixed; set TALVEX_SEED to another number to explore, and quote the seed a failure
// prints when reporting it. TALVEX_LITERAL_SCALE multiplies the case counts.
#include "tests/functions/literal/literal_functions.h"
#include "tests/support/seed.h"

#include <talvex/treal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace talvex {
namespace {

namespace L = literal_functions;

int cases(int n) {
    if (const char* env = std::getenv("TALVEX_LITERAL_SCALE")) return n * std::max(1, std::atoi(env));
    return n;
}

struct Rng {
    explicit Rng(uint64_t seed) : eng(seed) {}
    std::mt19937_64 eng;
    int32_t range(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(eng); }
    bool chance(int percent) { return range(0, 99) < percent; }
    int32_t radix() {
        const int32_t pick = range(0, 9);
        if (pick < 4) return 10;
        if (pick == 4) return 16;
        if (pick == 5) return 2;
        return range(2, 36);
    }
};

char digit(int32_t v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

std::string in_radix(uint64_t v, int32_t n) {
    std::string s;
    do {
        s.insert(s.begin(), digit(static_cast<int32_t>(v % static_cast<uint64_t>(n))));
        v /= static_cast<uint64_t>(n);
    } while (v > 0);
    return s;
}

// The fraction digits asked of a function: mostly 0..12, and one case in six from 13 to 40, so
// that the working precision crosses the sizes of the machine words that hold the digits.
int32_t places(Rng& g, int32_t small) { return g.chance(17) ? g.range(small + 1, 40) : g.range(0, small); }

// As places(), and now and then 45..60, where the working precision passes 50 and e is summed.
int32_t series_places(Rng& g) { return g.chance(8) ? g.range(45, 60) : places(g, 12); }

// A number of radix n whose magnitude is below `top` (a decimal bound on its integer part) at
// precision fp: an integer, a few random fraction digits, or a fraction that fills the
// precision with one repeated digit; now and then negative or -0.
TRealPtr argument(Rng& g, int32_t n, int32_t fp, uint64_t top, bool allow_negative) {
    std::string s;
    const bool negative = allow_negative && g.chance(35);
    if (negative) s += "-";
    s += in_radix(static_cast<uint64_t>(g.range(0, static_cast<int32_t>(top))), n);
    const int kind = g.range(0, 9);
    if (kind <= 1 || fp == 0) {
        // an integer
    } else if (kind <= 3 && fp >= 2) {
        s += '.';
        s.append(static_cast<size_t>(fp), digit(g.range(1, n - 1)));
    } else {
        const int32_t places = g.range(1, fp);
        s += '.';
        for (int32_t i = 0; i < places; ++i) s += digit(g.range(0, n - 1));
    }
    return std::make_shared<TReal>(n, s, fp);
}

// The tolerance: mostly 10^-(fp+6), sometimes loose, in another radix, zero or negative, or with
// digits beyond the working precision (where a stopping test cut to w places and one that is
// not can part ways).
TRealPtr tolerance(Rng& g, int32_t fp, bool refusals) {
    const int kind = g.range(0, 19);
    if (kind < 2) {
        std::string s = "0.";
        s.append(static_cast<size_t>(fp + g.range(0, 8)), '0');
        const int32_t tail = g.range(1, 3);
        for (int32_t i = 0; i < tail; ++i) s += digit(g.range(i == 0 ? 1 : 0, 9));
        const auto places = static_cast<int32_t>(s.size() - 2);
        return std::make_shared<TReal>(10, s, places + (g.chance(30) ? g.range(1, 3) : 0));
    }
    if (kind < 10) return TReal::EPSILON(fp + 6, fp + 6);
    if (kind < 13) return TReal::EPSILON(g.range(1, fp + 4), fp + 6);
    if (kind == 13) return std::make_shared<TReal>(10, "0.5", 3);
    if (kind == 14) return std::make_shared<TReal>(16, "0.0001", 4);
    if (kind == 15) return std::make_shared<TReal>(10, "0.00033", 5);
    if (kind == 16) return std::make_shared<TReal>(10, "0.333", 3);  // an exact third to the operators
    if (refusals && kind == 17) return std::make_shared<TReal>(10, "0", 3);
    if (refusals && kind == 18) return std::make_shared<TReal>(10, "-0.001", 3);
    if (refusals && kind == 19) return TReal::EPSILON(fp + 9, fp + 6);  // cut to zero at its precision
    return TReal::EPSILON(fp + 6, fp + 6);
}

TRealPtr count(Rng& g) { return g.chance(80) ? std::make_shared<TReal>(10, "20", 3) : std::make_shared<TReal>(g.radix(), "7", 2); }

std::string show(const TRealPtr& x) {
    std::ostringstream os;
    os << "{n=" << x->m_n << " f=" << x->m_f << " s=" << x->m_s << " p=" << x->m_p << " fp=" << x->m_fp << " ef=" << x->m_ef << " str=\"" << x->m_str
       << "\" nf=[";
    for (size_t i = x->m_nf.size(); i-- > 0;) os << digit(x->m_nf[i]) << (i == 0 ? "" : " ");
    os << "]}";
    return os.str();
}

std::string fields(const TReal& x) {
    std::ostringstream os;
    os << x.m_n << '|' << x.m_f << '|' << x.m_s << '|' << x.m_p << '|' << x.m_fp << '|' << x.m_ef << '|' << x.m_str;
    for (int32_t d : x.m_nf) os << ',' << d;
    return os.str();
}

// Every field of the two records, a fresh result object, and arguments unchanged.
::testing::AssertionResult same(const TRealPtr& got, const TRealPtr& want, const std::vector<TRealPtr>& args,
                                const std::vector<std::string>& before) {
    const bool equal = got->m_n == want->m_n && got->m_f == want->m_f && got->m_s == want->m_s && got->m_p == want->m_p && got->m_fp == want->m_fp &&
                       got->m_ef == want->m_ef && got->m_str == want->m_str && got->m_nf == want->m_nf;
    if (!equal) return ::testing::AssertionFailure() << "\n  library: " << show(got) << "\n  literal: " << show(want);
    for (size_t i = 0; i < args.size(); ++i) {
        if (got.get() == args[i].get()) return ::testing::AssertionFailure() << "returned argument " << i;
        if (fields(*args[i]) != before[i]) return ::testing::AssertionFailure() << "changed argument " << i;
    }
    return ::testing::AssertionSuccess();
}

// Runs `n` cases; each case draws its arguments, then calls both sides.
struct Case {
    std::vector<TRealPtr> args;
    std::string what;
    std::function<TRealPtr()> lib, lit;
};

// TALVEX_LITERAL_TRACE=1 prints every case before it runs, to find one that does not end.
bool tracing() { return std::getenv("TALVEX_LITERAL_TRACE") != nullptr; }

void run(const char* name, uint64_t salt, int n, const std::function<Case(Rng&)>& draw) {
    Rng g(support::seed_for(salt));
    int failures = 0;
    for (int i = 0; i < n && failures < 5; ++i) {
        Case c = draw(g);
        if (tracing()) {
            std::ostringstream os;
            for (const TRealPtr& a : c.args) os << ' ' << TReal::str(a) << "@" << a->m_fp;
            std::fprintf(stderr, "%s %d: %s%s\n", name, i, c.what.c_str(), os.str().c_str());
        }
        std::vector<std::string> before;
        for (const TRealPtr& a : c.args) before.push_back(fields(*a));
        const TRealPtr want = c.lit();
        const TRealPtr got = c.lib();
        ::testing::AssertionResult r = same(got, want, c.args, before);
        if (!r) {
            ++failures;
            std::ostringstream os;
            for (size_t k = 0; k < c.args.size(); ++k) os << "\n  arg " << k << ": " << show(c.args[k]);
            ADD_FAILURE() << name << " case " << i << " of " << support::seed_note() << ", salt " << salt << ": " << c.what << os.str()
                          << r.message();
        }
    }
}

// ---- Factorial and binomial coefficient.

TEST(LiteralFunctions, Factorial) {
    run("factorial", 1, cases(1500), [](Rng& g) {
        const int32_t n = g.radix();
        const TRealPtr x = argument(g, n, g.range(0, 6), g.chance(70) ? 12 : 60, true);
        return Case{{x}, "factorial", [=] { return TReal::factorial(x); }, [=] { return L::factorial(x); }};
    });
}

TEST(LiteralFunctions, Binomial) {
    run("Binomial", 2, cases(3000), [](Rng& g) {
        const TRealPtr n = argument(g, g.radix(), g.range(0, 5), 30, g.chance(20));
        const TRealPtr k = g.chance(15) ? argument(g, g.radix(), g.range(0, 5), 40, true) : argument(g, g.radix(), g.range(0, 5), 30, g.chance(10));
        return Case{{n, k}, "Binomial", [=] { return TReal::Binomial(n, k); }, [=] { return L::Binomial(n, k); }};
    });
}

// The factorial of N - K is that of the difference's own integer part, formed with the public
// operators (which read a repeating fraction as the fraction it stands for): with fractions in n
// or k it need not be floor(n) - floor(k).
TEST(LiteralFunctions, BinomialOfFractions) {
    struct Row {
        int32_t nr;
        const char* n;
        int32_t nfp;
        int32_t kr;
        const char* k;
        int32_t kfp;
    };
    const Row rows[] = {
        {10, "5.2", 1, 10, "2.7", 1},    // 5.2 - 2.7 = 2.5: 5! / (2! 2!) = 30
        {16, "18", 0, 33, "O.WWWW", 4},  // 24 - 24.9999, and 0.9999 reads as 1: (24 - 25)! is refused
        {10, "7.5", 1, 10, "3.5", 1},    // 7.5 - 3.5 = 4: 7! / (4! 3!) = 35
        {10, "6", 0, 10, "2.333", 3},    // 6 - 7/3 = 3.666: 6! / (3! 2!) = 60
    };
    for (const Row& r : rows) {
        const auto n = std::make_shared<TReal>(r.nr, r.n, r.nfp);
        const auto k = std::make_shared<TReal>(r.kr, r.k, r.kfp);
        EXPECT_TRUE(same(TReal::Binomial(n, k), L::Binomial(n, k), {n, k}, {fields(*n), fields(*k)}))
            << "Binomial(" << TReal::str(n) << ", " << TReal::str(k) << ")";
    }
}

// (N - K)! K! above N!: a negative fraction in k (whose integer part is -0) makes (N - K)! the
// larger factorial, and a repeating fraction in n that the operators read as the next integer
// raises N - K; the quotient is then a fraction, cut to the precision. Binomial(5.5, -0.5) is
// 5! / (6! 0!) = 0.1 at one place.
TEST(LiteralFunctions, BinomialOfFractionsBelowOne) {
    // 5.5 + 0.5 = 6: 5! / (6! 0!); 1.9375 + 0.7 = 2.6375: 1! / (2! 0!) = 0.5, "0.8(16)";
    // 13.9999 reads as 14 in the difference: 13! / (10! 4!) = 71.5.
    const std::pair<TRealPtr, TRealPtr> cases[] = {
        {std::make_shared<TReal>(10, "5.5", 1), std::make_shared<TReal>(10, "-0.5", 1)},
        {std::make_shared<TReal>(16, "1.F", 4), std::make_shared<TReal>(10, "-0.7", 1)},
        {std::make_shared<TReal>(10, "13.9999", 4), std::make_shared<TReal>(10, "4", 0)},
    };
    for (const auto& [n, k] : cases)
        EXPECT_TRUE(same(TReal::Binomial(n, k), L::Binomial(n, k), {n, k}, {fields(*n), fields(*k)}))
            << "Binomial(" << TReal::str(n) << ", " << TReal::str(k) << ")";
}

// ---- The exponential family.

Case exp_case(Rng& g, int which) {
    const int32_t fp = series_places(g);
    const int32_t n = g.radix();
    // Now and then more places than the working precision, which raises it.
    const int32_t xfp = g.chance(10) ? fp + g.range(7, 10) : g.range(0, fp + 2);
    const TRealPtr x = argument(g, n, xfp, which == 3 ? 3 : 6, true);
    const TRealPtr cnt = count(g), eps = tolerance(g, fp, true);
    Case c{{x, cnt, eps}, "calcExp" + (which == 1 ? std::string() : std::to_string(which)) + " fp=" + std::to_string(fp), nullptr, nullptr};
    if (which == 1) {
        c.lib = [=] { return TReal::calcExp(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcExp(x, cnt, eps, fp); };
    } else if (which == 2) {
        c.lib = [=] { return TReal::calcExp2(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcExp2(x, cnt, eps, fp); };
    } else {
        c.lib = [=] { return TReal::calcExp3(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcExp3(x, cnt, eps, fp); };
    }
    return c;
}

TEST(LiteralFunctions, Exp) {
    run("calcExp", 3, cases(1500), [](Rng& g) { return exp_case(g, 1); });
}
TEST(LiteralFunctions, Exp2) {
    run("calcExp2", 4, cases(800), [](Rng& g) { return exp_case(g, 2); });
}
TEST(LiteralFunctions, Exp3) {
    run("calcExp3", 5, cases(500), [](Rng& g) { return exp_case(g, 3); });
}

TEST(LiteralFunctions, E) {
    // Up to 44 places the stored text serves; above, e is summed at the working precision.
    run("calcE", 6, cases(200), [](Rng& g) {
        const int32_t fp = g.chance(50) ? g.range(0, 50) : g.range(43, 56);
        const TRealPtr cnt = count(g), eps = tolerance(g, fp, true);
        return Case{
            {cnt, eps}, "calcE fp=" + std::to_string(fp), [=] { return TReal::calcE(cnt, eps, fp); }, [=] { return L::calcE(cnt, eps, fp); }};
    });
}

// ---- The logarithm family.

// The logarithm of 1/2 reduces by (1/e) * e, which the cut leaves just below 1: r is just below
// 2 and the series of ln(1 + u) for u just below 1 needs about 10^w terms. Such an argument
// (often 0.1 in radix 2) is moved off the half.
TRealPtr not_a_half(const TRealPtr& x) {
    const TRealPtr half = std::make_shared<TReal>(10, "0.5", 1);
    const auto one = std::make_shared<TReal>(x->m_n, "1", 0);
    if (TReal::abs(TReal::cardinal(x, 10)) == half) return x->m_s < 0 ? x - one : x + one;
    return x;
}

// A positive argument mostly: from about 10^-3 to `top`, a few at or below zero, and the value 1.
// The variants without reduction slow down as their series argument nears -1 or 1: for them
// (`near_one`) the positive arguments stay within 0.25..top.
TRealPtr log_argument(Rng& g, int32_t n, int32_t fp, uint64_t top, bool near_one = false) {
    const int kind = g.range(0, 19);
    if (kind == 0) return std::make_shared<TReal>(n, "1", fp);
    if (kind == 1) return std::make_shared<TReal>(n, g.chance(50) ? "0" : "-10", fp);
    if (kind == 2 && fp >= 3 && !near_one) return std::make_shared<TReal>(n, "0.001", fp);
    TRealPtr x = argument(g, n, fp, top, false);
    const TRealPtr low = std::make_shared<TReal>(10, near_one ? "0.25" : "0", 2);
    if (x <= low) x = x + std::make_shared<TReal>(n, "1", 0);
    return not_a_half(x);
}

Case log_case(Rng& g, int which) {
    const int32_t fp = series_places(g);
    const int32_t n = g.radix();
    const int32_t xfp = g.chance(10) ? fp + g.range(7, 10) : g.range(0, fp + 2);
    TRealPtr x = which == 1 ? log_argument(g, n, xfp, 200) : log_argument(g, n, xfp, which == 2 ? 3 : 12, true);
    // Without the reduction an argument just below 2 makes u just below 1, and the series of
    // ln(1 + u) crawls: calcLog2 takes its arguments off 1.8..2.
    if (which == 2 && TReal::cardinal(x, 10) > std::make_shared<TReal>(10, "1.8", 1) && TReal::cardinal(x, 10) < std::make_shared<TReal>(10, "2", 0))
        x = x + std::make_shared<TReal>(n, "1", 0);
    const TRealPtr cnt = count(g), eps = tolerance(g, fp, true);
    Case c{{x, cnt, eps}, "calcLog" + (which == 1 ? std::string() : std::to_string(which)) + " fp=" + std::to_string(fp), nullptr, nullptr};
    if (which == 1) {
        c.lib = [=] { return TReal::calcLog(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcLog(x, cnt, eps, fp); };
    } else if (which == 2) {
        c.lib = [=] { return TReal::calcLog2(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcLog2(x, cnt, eps, fp); };
    } else {
        c.lib = [=] { return TReal::calcLog3(x, cnt, eps, fp); };
        c.lit = [=] { return L::calcLog3(x, cnt, eps, fp); };
    }
    return c;
}

TEST(LiteralFunctions, Log) {
    run("calcLog", 7, cases(1500), [](Rng& g) { return log_case(g, 1); });
}
TEST(LiteralFunctions, Log2) {
    run("calcLog2", 8, cases(600), [](Rng& g) { return log_case(g, 2); });
}
TEST(LiteralFunctions, Log3) {
    run("calcLog3", 9, cases(600), [](Rng& g) { return log_case(g, 3); });
}

TEST(LiteralFunctions, LogOfTinyArgumentWithManyPlaces) {
    // Below 10^-(fp+6) with more places than that: the reduction's power of e is cut to zero.
    run("calcLog tiny", 10, cases(60), [](Rng& g) {
        const int32_t fp = g.range(0, 6);
        const int32_t places = fp + 6 + g.range(1, 4);
        std::string s = "0." + std::string(static_cast<size_t>(places - 1), '0') + digit(g.range(1, 9));
        const TRealPtr x = std::make_shared<TReal>(10, s, places);
        const TRealPtr cnt = count(g), eps = TReal::EPSILON(fp + 6, fp + 6);
        return Case{{x, cnt, eps},
                    "calcLog fp=" + std::to_string(fp),
                    [=] { return TReal::calcLog(x, cnt, eps, fp); },
                    [=] { return L::calcLog(x, cnt, eps, fp); }};
    });
}

TEST(LiteralFunctions, LogBase) {
    run("calcLogBase", 11, cases(600), [](Rng& g) {
        const int32_t fp = places(g, 10);
        const TRealPtr x = log_argument(g, g.radix(), g.range(0, fp + 2), 100);
        const TRealPtr y = log_argument(g, g.radix(), g.range(0, fp + 2), 20);
        const TRealPtr cnt = count(g), eps = tolerance(g, fp, true);
        return Case{{x, y, cnt, eps},
                    "calcLogBase fp=" + std::to_string(fp),
                    [=] { return TReal::calcLogBase(x, y, cnt, eps, fp); },
                    [=] { return L::calcLogBase(x, y, cnt, eps, fp); }};
    });
}

// ---- The power operator.

// Restores the default settings when a test ends, whatever it set.
struct DefaultSettings {
    ~DefaultSettings() { TReal::setxorcnst(nullptr, nullptr, 0); }
};

L::PowerSettings settings(Rng& g) {
    L::PowerSettings s;
    const int kind = g.range(0, 9);
    if (kind < 5) return s;  // the defaults
    const int32_t fp = kind == 5 ? -g.range(1, 3) : g.range(0, 12);
    s.fp = fp;
    const int32_t work = std::max(fp, 3);
    if (g.chance(50)) s.nn = std::make_shared<TReal>(10, "20", 3);
    if (g.chance(60)) {
        const int e = g.range(0, 9);
        if (e < 6)
            s.ee = TReal::EPSILON(work + 6, work + 6);
        else if (e == 6)
            s.ee = std::make_shared<TReal>(10, "0.01", 2);
        else if (e == 7)
            s.ee = std::make_shared<TReal>(16, "0.001", 3);
        else if (e == 8)
            s.ee = std::make_shared<TReal>(10, "0", 3);
        else
            s.ee = std::make_shared<TReal>(10, "-0.5", 3);
    }
    return s;
}

// An exponent: an integer, a short fraction, a half or a quarter, a repeating one.
TRealPtr exponent(Rng& g, int32_t n, int32_t fp) {
    const int kind = g.range(0, 9);
    if (kind < 3) {
        std::string s;
        if (g.chance(35)) s += '-';
        s += in_radix(static_cast<uint64_t>(g.range(0, 6)), n);
        return std::make_shared<TReal>(n, s, fp);
    }
    if (kind < 5) return std::make_shared<TReal>(10, g.chance(50) ? "0.5" : "-0.25", std::max(fp, 2));
    return argument(g, n, std::max(fp, 1), 3, true);
}

TEST(LiteralFunctions, Power) {
    DefaultSettings restore;
    run("^", 12, cases(1500), [](Rng& g) {
        const int32_t fp = places(g, 10);
        const TRealPtr x = not_a_half(argument(g, g.radix(), g.range(0, fp), 20, true));
        const TRealPtr y = exponent(g, g.radix(), g.range(0, fp));
        const L::PowerSettings s = settings(g);
        std::string what = "^ with settings fp=" + std::to_string(s.fp) + (s.nn ? " nn" : "") + (s.ee ? " ee=" + TReal::str(s.ee) : "");
        return Case{{x, y},
                    what,
                    [=] {
                        TReal::setxorcnst(s.nn, s.ee, s.fp);
                        return x ^ y;
                    },
                    [=] { return L::op_ExclusiveOr(x, y, s); }};
    });
}

TEST(LiteralFunctions, PowerWithSeriesArguments) {
    run("opr_xor", 13, cases(800), [](Rng& g) {
        const int32_t fp = places(g, 10);
        const TRealPtr x = not_a_half(argument(g, g.radix(), g.range(0, fp), 20, true));
        const TRealPtr y = exponent(g, g.radix(), g.range(0, fp));
        const TRealPtr cnt = count(g), eps = tolerance(g, fp, true);
        return Case{{x, y, cnt, eps},
                    "opr_xor fp=" + std::to_string(fp),
                    [=] { return TReal::opr_xor(x, y, cnt, eps, fp); },
                    [=] { return L::opr_xor(x, y, cnt, eps, fp); }};
    });
}

TEST(LiteralFunctions, RationalPower) {
    // Exponents whose fractions have small denominators, so that the roots stay cheap.
    static const char* const kExponents[] = {"0.5", "0.25", "0.333", "0.222", "0.777", "0.666", "1.5",   "2",     "0",
                                             "0.2", "0.75", "1.222", "-1",    "2.5",   "0.1",   "0.999", "0.444", "3"};
    run("opr_xor rational", 14, cases(400), [](Rng& g) {
        const std::string e = kExponents[g.range(0, sizeof kExponents / sizeof *kExponents - 1)];
        const auto places = static_cast<int32_t>(e.size() - std::min(e.size(), e.find('.') + 1));
        // A repeating exponent at more places than its digits (its own precision or the base's)
        // is a long terminating fraction (333/1000), whose root of degree 1000 would take
        // Newton's iteration ages: only the short terminating ones take extra places.
        const bool repeating = places >= 3;
        const int32_t fp = repeating ? places : g.range(0, 5);
        const TRealPtr x = argument(g, g.radix(), g.range(0, fp), 9, g.chance(10));
        const TRealPtr y = std::make_shared<TReal>(10, e, repeating || g.chance(70) ? places : g.range(places, 6));
        return Case{{x, y}, "opr_xor(x, " + e + ")", [=] { return TReal::opr_xor(x, y); }, [=] { return L::opr_xor(x, y); }};
    });
}

TEST(LiteralFunctions, SquareRootTolerances) {
    DefaultSettings restore;
    run("SQRT_EPSILON", 15, cases(200), [](Rng& g) {
        const int32_t fp = g.range(0, 14), mfp = g.range(0, 16);
        const L::PowerSettings s = settings(g);
        const bool quarter = g.chance(50);
        return Case{{},
                    (quarter ? "SQRT_SQRT_EPSILON(" : "SQRT_EPSILON(") + std::to_string(fp) + ", " + std::to_string(mfp) + ")",
                    [=] {
                        TReal::setxorcnst(s.nn, s.ee, s.fp);
                        return quarter ? TReal::SQRT_SQRT_EPSILON(fp, mfp) : TReal::SQRT_EPSILON(fp, mfp);
                    },
                    [=] { return quarter ? L::SQRT_SQRT_EPSILON(fp, mfp, s) : L::SQRT_EPSILON(fp, mfp, s); }};
    });
}

}  // namespace
}  // namespace talvex
