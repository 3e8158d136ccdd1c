// The digit kernel against GMP: every routine on random operands with fixed seeds, over all
// radices, with long runs of zero and maximal limbs to stress carries and borrows, and with
// lengths on both sides of every crossover.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kernel/words.h"
#include "tests/support/seed.h"

namespace talvex::kernel {
namespace {

using Rng = std::mt19937_64;
using words::kConvertThreshold;
using words::kDivideThreshold;
using words::kKaratsubaThreshold;
using words::kNttThreshold;
using words::kSquareKaratsubaThreshold;

// The seed of every random test (a failure prints the one in use).
uint64_t seed(uint64_t salt) { return support::seed_for(salt); }

uint64_t uniform(Rng& g, uint64_t lo, uint64_t hi) {  // inclusive
    return std::uniform_int_distribution<uint64_t>(lo, hi)(g);
}

// The value of limbs x[0..n) in base B, split in halves so that long operands stay cheap.
mpz_class value(const Limb* x, size_t n, uint32_t B) {
    if (n <= 16) {
        mpz_class z;
        for (size_t i = n; i-- > 0;) {
            z *= B;
            z += x[i];
        }
        return z;
    }
    const size_t h = n / 2;
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), B, h);
    return value(x + h, n - h, B) * p + value(x, h, B);
}
mpz_class value(const Nat& x, const Base& b) { return value(x.data(), x.size(), b.B); }

std::string brief(const mpz_class& z, uint32_t radix) {
    std::string s = z.get_str(static_cast<int>(radix));
    return s.size() <= 80 ? s : s.substr(0, 40) + "..." + s.substr(s.size() - 40) + " (" + std::to_string(s.size()) + " digits)";
}

// x is normalised, every limb is below the base, and its value is want.
::testing::AssertionResult Is(const Nat& x, const Base& b, const mpz_class& want) {
    if (!x.empty() && x.back() == 0) return ::testing::AssertionFailure() << "top limb is zero";
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] >= b.B) return ::testing::AssertionFailure() << "limb " << i << " = " << x[i] << " >= " << b.B;
    const mpz_class got = value(x, b);
    if (got != want)
        return ::testing::AssertionFailure() << "radix " << b.radix << ": got " << brief(got, b.radix) << ", want " << brief(want, b.radix);
    return ::testing::AssertionSuccess();
}

// Operands: uniform limbs, runs of zero, maximal and random limbs, all limbs maximal
// (B^n - 1), or a power of the base. The top limb is never zero.
Nat operand(Rng& g, size_t n, const Base& b) {
    Nat x(n);
    if (n == 0) return x;
    const uint32_t top = b.B - 1;
    const uint64_t shape = uniform(g, 0, 19);
    if (shape < 8) {
        for (Limb& l : x) l = static_cast<Limb>(uniform(g, 0, top));
    } else if (shape < 18) {
        for (size_t i = 0; i < n;) {
            const size_t run = std::min<size_t>(n - i, uniform(g, 1, n / 3 + 1));
            const uint64_t kind = uniform(g, 0, 2);
            for (size_t j = 0; j < run; ++j, ++i) x[i] = kind == 0 ? 0 : kind == 1 ? top : static_cast<Limb>(uniform(g, 0, top));
        }
    } else if (shape == 18) {
        std::fill(x.begin(), x.end(), top);
    } else {
        x.back() = 1;
    }
    if (x.back() == 0) x.back() = uniform(g, 0, 1) ? top : 1;
    return x;
}

// The limbs of z in base b; long values are split at a power of the base, so that operands of
// ten thousand limbs stay cheap.
Nat from_mpz(mpz_class z, const Base& b) {
    const size_t limbs = mpz_sizeinbase(z.get_mpz_t(), 2) / 32;
    if (limbs > 64) {
        const size_t h = limbs / 2;
        mpz_class p, lo;
        mpz_ui_pow_ui(p.get_mpz_t(), b.B, h);
        mpz_tdiv_qr(z.get_mpz_t(), lo.get_mpz_t(), z.get_mpz_t(), p.get_mpz_t());
        Nat x = from_mpz(lo, b);
        x.resize(h, 0);
        const Nat hi = from_mpz(z, b);
        x.insert(x.end(), hi.begin(), hi.end());
        return x;
    }
    Nat x;
    while (z != 0) {
        x.push_back(static_cast<Limb>(mpz_fdiv_q_ui(z.get_mpz_t(), z.get_mpz_t(), b.B)));
    }
    return x;
}

// Lengths in limbs on both sides of a crossover t.
std::vector<size_t> around(size_t t) { return {t - 1, t, t + 1, 2 * t - 1, 2 * t, 2 * t + 1}; }

TEST(KernelBase, IsTheLargestPowerBelowTwoTo32) {
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        uint64_t p = 1;
        for (uint32_t i = 0; i < b.k; ++i) p *= r;
        EXPECT_EQ(b.radix, r);
        EXPECT_EQ(p, b.B) << "radix " << r;
        EXPECT_GE(p * r, uint64_t(1) << 32) << "radix " << r;
    }
}

// Digits with runs of 0 and r-1, some leading zeros, scaled by r^low_zeros; unpack gives them
// back without the leading zeros, padded to min_digits.
TEST(KernelPack, RoundTripsDigitsAgainstGmp) {
    Rng g(seed(1));
    SCOPED_TRACE("seed " + std::to_string(seed(1)));
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        for (int rep = 0; rep < 12; ++rep) {
            const size_t count = rep == 0 ? 0 : rep < 4 ? uniform(g, 1, 2 * b.k) : uniform(g, 0, 3000);
            const size_t low = rep % 3 == 0 ? 0 : uniform(g, 0, 2) == 0 ? b.k : uniform(g, 0, 3 * b.k);
            std::vector<int32_t> d(count);
            for (size_t i = 0; i < count;) {
                const size_t run = std::min<size_t>(count - i, uniform(g, 1, 40));
                const uint64_t kind = uniform(g, 0, 2);
                for (size_t j = 0; j < run; ++j, ++i) d[i] = static_cast<int32_t>(kind == 0 ? 0 : kind == 1 ? r - 1 : uniform(g, 0, r - 1));
            }
            std::string text;
            for (size_t i = count; i-- > 0;) text += "0123456789abcdefghijklmnopqrstuvwxyz"[d[i]];
            mpz_class want(text.empty() ? "0" : text, static_cast<int>(r)), scale;
            mpz_ui_pow_ui(scale.get_mpz_t(), r, low);
            want *= scale;

            const Nat x = pack(d.data(), d.size(), b, low);
            ASSERT_TRUE(Is(x, b, want)) << "count " << count << " low_zeros " << low;

            const std::string digits = want == 0 ? "" : want.get_str(static_cast<int>(r));
            EXPECT_EQ(digit_count(x, b), digits.size());
            const size_t min_digits = uniform(g, 0, digits.size() + 2 * b.k);
            std::vector<int32_t> out{7, 7};
            unpack(x, b, out, min_digits);
            ASSERT_EQ(out.size(), std::max(min_digits, digits.size()));
            for (size_t i = 0; i < out.size(); ++i) {
                const char c = i < digits.size() ? digits[digits.size() - 1 - i] : '0';
                ASSERT_EQ(out[i], c <= '9' ? c - '0' : c - 'a' + 10) << "digit " << i << ", radix " << r;
            }
        }
    }
}

TEST(KernelLinear, CmpAddSubAgainstGmp) {
    Rng g(seed(2));
    SCOPED_TRACE("seed " + std::to_string(seed(2)));
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        for (int rep = 0; rep < 40; ++rep) {
            const size_t an = uniform(g, 0, rep < 20 ? 4 : 300);
            const size_t bn = rep % 4 == 0 ? an : uniform(g, 0, an);
            Nat x = operand(g, an, b), y = operand(g, bn, b);
            if (rep % 5 == 0) y = x;
            if (rep % 5 == 1 && !x.empty()) {  // equal except at the bottom
                y = x;
                y[0] = y[0] == 0 ? 1 : y[0] - 1;
            }
            const mpz_class vx = value(x, b), vy = value(y, b);
            const int want = vx < vy ? -1 : vx > vy ? 1 : 0;
            EXPECT_EQ(cmp(x, y), want);
            EXPECT_EQ(cmp(y, x), -want);
            EXPECT_TRUE(Is(add(x, y, b), b, vx + vy));
            EXPECT_TRUE(Is(add(y, x, b), b, vx + vy));
            if (want >= 0)
                EXPECT_TRUE(Is(sub(x, y, b), b, vx - vy));
            else
                EXPECT_TRUE(Is(sub(y, x, b), b, vy - vx));
        }
        // A carry through every limb, and the borrow back.
        const Nat ones(50, b.B - 1), one{1};
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), b.B, 50);
        EXPECT_TRUE(Is(add(ones, one, b), b, p));
        EXPECT_TRUE(Is(sub(add(ones, one, b), one, b), b, p - 1));
        EXPECT_TRUE(Is(sub(ones, ones, b), b, 0));
    }
}

TEST(KernelLinear, MulSmallAgainstGmp) {
    Rng g(seed(3));
    SCOPED_TRACE("seed " + std::to_string(seed(3)));
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        const uint32_t ms[] = {0, 1, 2, r, b.B - 1, b.B, b.B + 1, 0xffffffffu};
        for (int rep = 0; rep < 24; ++rep) {
            const Nat x = operand(g, uniform(g, 0, 100), b);
            const uint32_t m = rep < 8 ? ms[rep] : static_cast<uint32_t>(uniform(g, 0, 0xffffffffu));
            EXPECT_TRUE(Is(mul_small(x, m, b), b, value(x, b) * m)) << "m " << m;
        }
    }
}

TEST(KernelShift, ShlShrDigitsAgainstGmp) {
    Rng g(seed(4));
    SCOPED_TRACE("seed " + std::to_string(seed(4)));
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        const size_t ss[] = {0, 1, b.k - 1, b.k, b.k + 1, 2 * b.k};
        for (int rep = 0; rep < 20; ++rep) {
            const Nat x = operand(g, uniform(g, 0, 40), b);
            const size_t s = rep < 6 ? ss[rep] : uniform(g, 0, 45 * b.k);
            mpz_class p;
            mpz_ui_pow_ui(p.get_mpz_t(), r, s);
            EXPECT_TRUE(Is(shl_digits(x, s, b), b, value(x, b) * p)) << "s " << s;
            EXPECT_TRUE(Is(shr_digits(x, s, b), b, value(x, b) / p)) << "s " << s;
        }
    }
}

// Products of every pair of lengths around the crossovers in radix 10, random pairs of them
// in the other radices, and squares (the same object twice) of each.
TEST(KernelMul, AgainstGmpAcrossCrossovers) {
    Rng g(seed(5));
    SCOPED_TRACE("seed " + std::to_string(seed(5)));
    std::vector<size_t> lengths = {1, 2, 3, 7};
    for (size_t t : {kKaratsubaThreshold, 4 * kKaratsubaThreshold, kSquareKaratsubaThreshold})
        for (size_t n : around(t)) lengths.push_back(n);
    lengths.push_back(333);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = 0; i < lengths.size(); ++i)
            for (size_t j = 0; j <= i; ++j)
                if (r == 10 || uniform(g, 0, 9) == 0) pairs.emplace_back(lengths[i], lengths[j]);
        pairs.emplace_back(0, 5);
        for (auto [an, bn] : pairs) {
            const Nat x = operand(g, an, b), y = operand(g, bn, b);
            const mpz_class vx = value(x, b), vy = value(y, b);
            EXPECT_TRUE(Is(mul(x, y, b), b, vx * vy)) << an << " x " << bn;
            EXPECT_TRUE(Is(mul(y, x, b), b, vx * vy)) << bn << " x " << an;
            if (bn == lengths.front()) {
                EXPECT_TRUE(Is(mul(x, x, b), b, vx * vx)) << an << " squared";
            }
        }
    }
}

// The bases above 2^30 sum their columns on single limbs and have crossovers of their own:
// lengths on both sides of each, products and squares, in three such bases.
TEST(KernelMul, LargeBasesAcrossTheirCrossovers) {
    Rng g(seed(15));
    SCOPED_TRACE("seed " + std::to_string(seed(15)));
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t t : {words::kLargeBaseKaratsubaThreshold, words::kLargeBaseSquareKaratsubaThreshold, words::kLargeBaseNttThreshold})
        for (size_t n : around(t)) {
            pairs.emplace_back(n, n);
            pairs.emplace_back(n + 7, n);
        }
    for (uint32_t r : {2u, 3u, 36u}) {
        const Base& b = base_for(r);
        ASSERT_FALSE(words::two_word_columns(b.B));
        for (auto [an, bn] : pairs) {
            if (r != 3 && uniform(g, 0, 2) != 0) continue;
            const Nat x = operand(g, an, b), y = operand(g, bn, b);
            const mpz_class vx = value(x, b), vy = value(y, b);
            EXPECT_TRUE(Is(mul(x, y, b), b, vx * vy)) << r << ": " << an << " x " << bn;
            if (an == bn) {
                EXPECT_TRUE(Is(mul(x, x, b), b, vx * vx)) << r << ": " << an << " squared";
            }
        }
    }
}

// The column sums both ways, on pairs of limbs and on single limbs: every short length against
// GMP in the bases whose pairs fit two words, in one above 2^30 (radix 3) that counts a
// column's overflows in a third word, products and squares, with all limbs maximal among the
// shapes, whose column sums come closest to the words' limits.
TEST(KernelMul, ColumnBlocksAgainstGmp) {
    Rng g(seed(14));
    SCOPED_TRACE("seed " + std::to_string(seed(14)));
    for (bool vector : {false, true}) {
        const bool used = words::use_vector_sums(vector);
        SCOPED_TRACE(used ? "pairs of limbs" : "single limbs");
        for (uint32_t r : {10u, 16u, 32u, 3u}) {
            const Base& b = base_for(r);
            for (size_t an = 1; an <= 40; ++an)
                for (size_t bn : {size_t(1), size_t(15), size_t(16), size_t(17), size_t(33), an}) {
                    if (bn > an) continue;
                    const Nat x = operand(g, an, b), y = operand(g, bn, b);
                    const mpz_class vx = value(x, b), vy = value(y, b);
                    EXPECT_TRUE(Is(mul(x, y, b), b, vx * vy)) << r << ": " << an << " x " << bn;
                    if (bn == an) {
                        EXPECT_TRUE(Is(mul(x, x, b), b, vx * vx)) << r << ": " << an << " squared";
                    }
                }
            const Nat top(300, b.B - 1);
            const mpz_class v = value(top, b);
            EXPECT_TRUE(Is(mul(top, top, b), b, v * v)) << r << ": 300 maximal limbs squared";
        }
    }
    words::use_vector_sums(true);
}

// Long products through the transform: lengths around its crossover, products of 2^12 and
// 2^12 + 1 coefficients (the transform length is the power of two above), a long operand just
// inside and just beyond four times the short one (beyond it goes in pieces), squares, and
// all limbs maximal in the largest base, whose coefficients come closest to the primes.
TEST(KernelMul, TransformAgainstGmp) {
    Rng g(seed(12));
    SCOPED_TRACE("seed " + std::to_string(seed(12)));
    const size_t t = kNttThreshold;
    const std::pair<size_t, size_t> pairs[] = {{t - 1, t - 1},     {t, t},     {t + 1, t},     {2049, 2048},  {2049, 2049},
                                               {2 * t + 3, t + 7}, {4 * t, t}, {4 * t + 1, t}, {3 * t, 3 * t}};
    for (uint32_t r : {2u, 3u, 10u, 24u, 36u}) {
        const Base& b = base_for(r);
        for (auto [an, bn] : pairs) {
            if (r != 10 && uniform(g, 0, 2) != 0) continue;
            const Nat x = operand(g, an, b), y = operand(g, bn, b);
            const mpz_class vx = value(x, b), vy = value(y, b);
            EXPECT_TRUE(Is(mul(x, y, b), b, vx * vy)) << an << " x " << bn;
            if (an == bn) {
                EXPECT_TRUE(Is(mul(x, x, b), b, vx * vx)) << an << " squared";
            }
        }
    }
    const Base& b3 = base_for(3);
    const Nat max(2 * t, b3.B - 1);
    const mpz_class vmax = value(max, b3);
    EXPECT_TRUE(Is(mul(max, max, b3), b3, vmax * vmax));
    EXPECT_TRUE(Is(mul(max, Nat(max), b3), b3, vmax * vmax));
}

// The word-level product writes exactly r[0..an+bn) and stays inside the scratch it asks for.
TEST(KernelMul, StaysInsideItsBuffers) {
    Rng g(seed(6));
    const Base& b = base_for(10);
    const words::Divider D(b.B);
    const Limb canary = 0xdeadbeef;
    std::vector<size_t> lengths = {1, 5, 97, 200, 555};
    for (size_t n : around(kKaratsubaThreshold)) lengths.push_back(n);
    for (size_t an : lengths)
        for (size_t bn : lengths) {
            if (bn > an) continue;
            const Nat x = operand(g, an, b), y = operand(g, bn, b);
            for (bool square : {false, true}) {
                if (square && an != bn) continue;
                const Nat& yy = square ? x : y;
                Nat out(an + bn + 2, canary), scratch(words::mul_scratch(an) + 2, canary);
                words::mul_into(out.data() + 1, x.data(), an, yy.data(), bn, D, scratch.data() + 1);
                EXPECT_EQ(out.front(), canary);
                EXPECT_EQ(out.back(), canary);
                EXPECT_EQ(scratch.front(), canary);
                EXPECT_EQ(scratch.back(), canary);
                Nat prod(out.begin() + 1, out.end() - 1);
                words::trim(prod);
                EXPECT_TRUE(Is(prod, b, value(x, b) * value(yy, b))) << an << " x " << bn;
            }
        }
}

// Divisors: random, with runs, all limbs maximal, a power of the base, or a top limb of 1 (the
// largest scaling); dividends: random, or q d + r with r = 0, d - 1 or random.
TEST(KernelDiv, AgainstGmpAcrossCrossovers) {
    Rng g(seed(7));
    SCOPED_TRACE("seed " + std::to_string(seed(7)));
    gmp_randclass gr(gmp_randinit_default);
    gr.seed(seed(7));
    std::vector<size_t> dlens = {1, 2, 3, 150, 300};
    std::vector<size_t> qlens = {0, 1, 2, 3 * kDivideThreshold + 5, 300};
    for (size_t n : around(kDivideThreshold)) {
        dlens.push_back(n);
        qlens.push_back(n);
    }
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        for (size_t dn : dlens)
            for (size_t qn : qlens) {
                if (r != 10 && uniform(g, 0, 7) != 0) continue;
                Nat d = operand(g, dn, b);
                if (uniform(g, 0, 4) == 0) d.back() = 1;
                const mpz_class vd = value(d, b);
                mpz_class va;
                switch (uniform(g, 0, 3)) {
                    case 0: va = value(operand(g, dn + qn, b), b); break;
                    case 1: va = value(operand(g, qn + 1, b), b) * vd; break;
                    case 2: va = value(operand(g, qn + 1, b), b) * vd + vd - 1; break;
                    default: va = value(operand(g, qn + 1, b), b) * vd + gr.get_z_range(vd);
                }
                const Nat a = from_mpz(va, b);
                mpz_class wq, wr;
                mpz_tdiv_qr(wq.get_mpz_t(), wr.get_mpz_t(), va.get_mpz_t(), vd.get_mpz_t());
                Nat q{9}, rem{9};
                divmod(a, d, q, rem, b);
                EXPECT_TRUE(Is(q, b, wq)) << a.size() << " / " << dn;
                EXPECT_TRUE(Is(rem, b, wr)) << a.size() << " % " << dn;
                EXPECT_TRUE(Is(div(a, d, b), b, wq)) << a.size() << " / " << dn;
            }
    }
}

// The quotient limb estimated from the divisor's top two limbs is one too large only when the
// lower limbs tip the product over the dividend: d = (v1, v2, L) with L > 0 and a dividend whose
// top limbs are exactly qhat * (v1, v2). Algorithm D must then add the divisor back.
TEST(KernelDiv, AddsBackWhenTheEstimateIsOneTooLarge) {
    Rng g(seed(8));
    for (uint32_t r : {2u, 3u, 10u, 16u, 24u, 36u}) {
        const Base& b = base_for(r);
        for (size_t dn : {3ul, 4ul, 9ul, kDivideThreshold + 3}) {
            for (int rep = 0; rep < 4; ++rep) {
                Nat d = operand(g, dn, b);
                d.back() = static_cast<Limb>(uniform(g, (b.B + 1) / 2, b.B - 1));  // no scaling
                d[0] = std::max<Limb>(d[0], 1);
                const mpz_class top2 = mpz_class(d[dn - 1]) * b.B + d[dn - 2];
                const mpz_class qhat = uniform(g, 0, 1) ? mpz_class(b.B - 1) : mpz_class(uniform(g, 1, b.B - 1));
                mpz_class shift, low;
                mpz_ui_pow_ui(shift.get_mpz_t(), b.B, dn - 2);
                const size_t extra = uniform(g, 0, 3);
                mpz_ui_pow_ui(low.get_mpz_t(), b.B, extra);
                const mpz_class va = qhat * top2 * shift * low + value(operand(g, extra, b), b);
                const mpz_class vd = value(d, b);
                Nat q, rem;
                divmod(from_mpz(va, b), d, q, rem, b);
                EXPECT_TRUE(Is(q, b, va / vd));
                EXPECT_TRUE(Is(rem, b, va % vd));
            }
        }
    }
}

TEST(KernelDiv, ResultsMayOverwriteTheOperands) {
    const Base& b = base_for(7);
    Rng g(seed(9));
    const Nat a0 = operand(g, 120, b), d0 = operand(g, 70, b);
    const mpz_class va = value(a0, b), vd = value(d0, b);
    Nat a = a0, d = d0;
    divmod(a, d, a, d, b);
    EXPECT_TRUE(Is(a, b, va / vd));
    EXPECT_TRUE(Is(d, b, va % vd));
    a = a0;
    d = d0;
    divmod(a, d, d, a, b);
    EXPECT_TRUE(Is(d, b, va / vd));
    EXPECT_TRUE(Is(a, b, va % vd));
    Nat small = d0, one{5};
    divmod(small, one, small, one, b);
    EXPECT_TRUE(Is(small, b, vd / 5));
    EXPECT_TRUE(Is(one, b, vd % 5));
}

TEST(KernelPow, AgainstGmp) {
    Rng g(seed(10));
    for (uint32_t r = 2; r <= 36; ++r) {
        const Base& b = base_for(r);
        const uint32_t ms[] = {0, 1, 2, r, b.B - 1, b.B, b.B + 1, 0xffffffffu, static_cast<uint32_t>(uniform(g, 2, 0xffffffffu))};
        for (uint32_t m : ms)
            for (uint64_t e : {0ul, 1ul, 2ul, 3ul, 31ul, 64ul, uniform(g, 100, 700)}) {
                mpz_class want;
                mpz_ui_pow_ui(want.get_mpz_t(), m, e);
                EXPECT_TRUE(Is(pow_u32(m, e, b), b, want)) << m << "^" << e;
            }
    }
    EXPECT_TRUE(Is(pow_u32(2, 100000, base_for(10)), base_for(10), mpz_class(1) << 100000));
}

// Every pair of bases on short numbers, random pairs on long ones; bases that share their
// limb base (4, 8 and 32) copy.
TEST(KernelConvert, AgainstGmpForPairsOfBases) {
    Rng g(seed(11));
    SCOPED_TRACE("seed " + std::to_string(seed(11)));
    for (uint32_t f = 2; f <= 36; ++f)
        for (uint32_t t = 2; t <= 36; ++t) {
            const Base &from = base_for(f), &to = base_for(t);
            const Nat x = operand(g, uniform(g, 0, 12), from);
            EXPECT_TRUE(Is(convert(x, from, to), to, value(x, from))) << f << " -> " << t;
        }
    std::vector<size_t> lengths = {kConvertThreshold + 1, 1200};
    for (size_t n : around(kConvertThreshold)) lengths.push_back(n);
    for (size_t n : around(4 * kConvertThreshold)) lengths.push_back(n);
    for (size_t n : lengths)
        for (int rep = 0; rep < 5; ++rep) {
            const Base& from = base_for(static_cast<uint32_t>(uniform(g, 2, 36)));
            const Base& to = base_for(rep == 0 ? 10 : static_cast<uint32_t>(uniform(g, 2, 36)));
            const Nat x = operand(g, n, from);
            EXPECT_TRUE(Is(convert(x, from, to), to, value(x, from))) << n << " limbs, " << from.radix << " -> " << to.radix;
        }
    // Into the bases that are powers of two, whose crossover is their own.
    for (size_t n : around(words::kBinaryConvertThreshold))
        for (uint32_t t : {2u, 16u, 32u}) {
            const Base& from = base_for(t == 16 ? 10 : static_cast<uint32_t>(uniform(g, 3, 36)));
            const Nat x = operand(g, n, from);
            EXPECT_TRUE(Is(convert(x, from, base_for(t)), base_for(t), value(x, from))) << n << " limbs, " << from.radix << " -> " << t;
        }
    const Nat x = operand(g, 300, base_for(4));
    EXPECT_EQ(convert(x, base_for(4), base_for(32)), x);
}

// The powers that conversions and pow_u32 keep between calls are shared by threads: several
// threads converting and raising at once, each call twice (the second finds what the first, or
// another thread, kept), all against GMP. A pair of bases no other test uses starts cold.
TEST(KernelCache, ConcurrentCallsAgreeWithGmp) {
    const Base &from = base_for(7), &to = base_for(29);
    std::vector<Nat> xs;
    std::vector<mpz_class> want;
    Rng g(seed(12));
    for (size_t n : {kConvertThreshold + 1, 4 * kConvertThreshold + 3, size_t(900)}) {
        xs.push_back(operand(g, n, from));
        want.push_back(value(xs.back(), from));
    }
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 29, 2000);
    std::vector<int> ok(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < ok.size(); ++t)
        threads.emplace_back([&, t] {
            bool good = true;
            for (int round = 0; round < 2; ++round) {
                for (size_t i = 0; i < xs.size(); ++i) {
                    const size_t j = (i + t) % xs.size();
                    good = good && value(convert(xs[j], from, to), to) == want[j];
                }
                good = good && value(pow_u32(29, 2000, from), from) == p;
            }
            ok[t] = good;
        });
    for (auto& th : threads) th.join();
    for (size_t t = 0; t < ok.size(); ++t) EXPECT_TRUE(ok[t]) << "thread " << t;
}

TEST(KernelSqrt, FloorOfTheRootAgainstGmp) {
    Rng g(seed(13));
    for (uint32_t r : {2u, 10u, 36u}) {
        const Base& b = base_for(r);
        EXPECT_TRUE(isqrt({}, b).empty());
        for (size_t n : {size_t(1), size_t(2), size_t(7), size_t(40)})
            for (int rep = 0; rep < 4; ++rep) {
                const Nat m = operand(g, n, b);
                const mpz_class v = value(m, b);
                // squares and their neighbours
                const mpz_class sq = v * v;
                for (const mpz_class& x : {v, sq, mpz_class(sq - 1), mpz_class(sq + 1)})
                    EXPECT_TRUE(Is(isqrt(from_mpz(x, b), b), b, sqrt(x))) << r << ": " << brief(x, r);
            }
    }
}

// Long roots, whose recursion splits at powers of the limb base: random operands of every
// shape from the direct limbs to the transform's lengths, each with its root's square and the
// square's neighbours (where the root's correction step decides), and powers of the radix of
// both parities, in bases that are powers of two, of ten, and neither.
TEST(KernelSqrt, LongRootsAgainstGmp) {
    Rng g(seed(14));
    SCOPED_TRACE("seed " + std::to_string(seed(14)));
    struct Case {
        uint32_t radix;
        std::vector<size_t> limbs;
    };
    const std::vector<Case> cases = {
        {10, {3, 4, 5, 6, 8, 9, 13, 2 * kDivideThreshold + 1, 64, 4 * kKaratsubaThreshold + 2, 11112}},
        {2, {5, 7, 33, 4 * kDivideThreshold, 1000}},
        {16, {6, 12, 4 * kKaratsubaThreshold + 1}},
        {3, {5, 9, 41, 4 * kDivideThreshold + 3, 4 * kNttThreshold + 5}},
        {36, {7, 10, 257}},
    };
    for (const Case& c : cases) {
        const Base& b = base_for(c.radix);
        for (size_t n : c.limbs)
            for (int rep = 0; rep < 3; ++rep) {
                const mpz_class v = value(operand(g, n, b), b), s = sqrt(v), sq = s * s;
                for (const mpz_class& x : {v, sq, mpz_class(sq - 1), mpz_class(sq + 1), mpz_class((s + 1) * (s + 1) - 1)})
                    EXPECT_TRUE(Is(isqrt(from_mpz(x, b), b), b, sqrt(x))) << c.radix << ": " << n << " limbs, " << brief(x, c.radix);
            }
        for (size_t digits : {c.limbs.back() * b.k - 1, c.limbs.back() * b.k}) {
            mpz_class p;
            mpz_ui_pow_ui(p.get_mpz_t(), c.radix, digits);
            EXPECT_TRUE(Is(isqrt(shl_digits(Nat{1}, digits, b), b), b, sqrt(p))) << c.radix << "^" << digits;
        }
    }
}

}  // namespace
}  // namespace talvex::kernel
