#include "functions/log_reduction.h"

#include <cmath>
#include <utility>

#include "functions/fixed.h"

namespace talvex::detail {

namespace {

namespace k = kernel;

// Block lengths up to some 2^48 times the shortest: far beyond any argument's reach.
constexpr size_t kBlockSizes = 48;

// Below this many steps a block is walked one step at a time: on numbers of some w times as
// many digits, single steps by the short V cost no more than the products of a split.
constexpr uint64_t kBlock = 8;

// x mod 10^s.
k::Nat low_digits(const k::Nat& x, size_t s) {
    const size_t whole = s / 9, part = s % 9;
    if (whole >= x.size()) return x;
    k::Nat r(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(whole + (part != 0 ? 1 : 0)));
    if (part != 0) {
        uint32_t m = 1;
        for (size_t i = 0; i < part; ++i) m *= 10;
        r.back() %= m;
    }
    k::words::trim(r);
    return r;
}

// log10 of x from its two leading limbs: a value at most log10 x, or (upper) at least it.
double log10_of(const k::Nat& x, bool upper) {
    const size_t n = x.size();
    double lead = x[n - 1];
    if (n > 1) lead = lead * 1e9 + x[n - 2];
    if (upper && n > 1) lead += 1;
    return std::log10(lead) + 9.0 * static_cast<double>(n > 1 ? n - 2 : 0);
}

}  // namespace

ReductionByE::ReductionByE(k::Nat V, int32_t w) : V_(std::move(V)), w_(w) {}

k::Nat ReductionByE::step(const k::Nat& P) const {
    const k::Base& b = ten();
    if (repeats(P, w_)) {
        const k::Limb d = P[0] % 10;
        const k::Nat n = k::add(k::mul_small(k::shr_digits(P, static_cast<size_t>(w_), b), 9, b), k::Nat{d}, b);
        return k::div(k::mul(V_, n, b), k::Nat{9}, b);
    }
    return k::shr_digits(k::mul(P, V_, b), static_cast<size_t>(w_), b);
}

uint64_t ReductionByE::block_steps(size_t m) const { return kBlock << m; }

const k::Nat& ReductionByE::block_power(size_t m) {
    if (powers_.empty()) {
        k::Nat power = V_;
        for (uint64_t i = 1; i < kBlock; ++i) power = k::mul(power, V_, ten());
        powers_.push_back(std::move(power));
    }
    while (powers_.size() <= m) powers_.push_back(k::mul(powers_.back(), powers_.back(), ten()));
    return powers_[m];
}

k::Nat ReductionByE::advance(k::Nat P, uint64_t j) {
    const k::Base& b = ten();
    const auto w = static_cast<uint64_t>(w_);
    while (j > 0) {
        const uint64_t D = k::digit_count(P, b);
        // The longest block of at most j steps whose split point, w h digits up, lies inside P.
        if (block_steps(0) > j || w * block_steps(0) >= D) {
            P = step(P);
            --j;
            continue;
        }
        size_t m = 0;
        while (m + 1 < kBlockSizes && block_steps(m + 1) <= j && w * block_steps(m + 1) < D) ++m;
        const uint64_t h = block_steps(m);
        const auto s = static_cast<size_t>(w * h);
        const k::Nat Y = k::shr_digits(P, s, b);
        k::Nat low = advance(low_digits(P, s), h);
        P = k::add(k::mul(Y, block_power(m), b), low, b);
        j -= h;
    }
    return P;
}

k::Nat ReductionByE::reach(k::Nat P, const k::Nat& T, uint64_t& steps) {
    steps = 0;
    if (k::cmp(P, T) >= 0) return P;
    // Every step gives at most v (P + 1), v = V 10^-w (the repeating form adds at most 1 to P
    // before its product), so with v > 2, P + 2 grows at most by the factor v a step: m steps
    // with v^m (P + 2) <= T end below T. The doubles' rounding is far inside the margins.
    const double lt = log10_of(T, false), lp = log10_of(k::add(P, k::Nat{2}, ten()), true);
    const double lv = (log10_of(V_, true) - w_) * (1 + 1e-12);
    const double m = std::floor((lt - lp - 1e-4 - 1e-12 * lt) / lv) - 1;
    if (m >= 1) {
        steps = static_cast<uint64_t>(m);
        P = advance(std::move(P), steps);
    }
    while (k::cmp(P, T) < 0) {
        P = step(P);
        ++steps;
    }
    return P;
}

}  // namespace talvex::detail
