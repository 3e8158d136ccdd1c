// Rewriting a natural number from one limb base into another.
//
// Short numbers go through Horner's rule in the target base, one multiplication by the source
// base^2 per two source limbs. Long ones are split at 2^i source limbs, x = hi * P_i + lo with
// P_i = from.B^(2^i); both halves are converted recursively and combined with one product in
// the target base, so the cost is that of multiplication times log n. The powers P_i are
// formed by squaring and kept between calls (see PowerTable), so that a conversion of a size
// seen before spends nothing on them.
//
// Every base that is a power of two is reached through 2^30 (the base of radices 4, 8 and 32):
// between two such bases the limbs are regrouped bit by bit, and from any other base the
// number goes to 2^30 and is regrouped from there. 2^30 is the widest binary base whose
// column sums fit two words, and above 10^9, so that the products of the splits of a decimal
// number stay short of the transform's next power of two: a product of two 2^i-limb halves in
// base 2^28 (radix 16) is longer than 2^(i+1) limbs and takes a transform twice as long. The
// split powers are then shared by all binary radices.
#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "kernel/words.h"

namespace talvex::kernel {
namespace words {

namespace {

using Power = std::shared_ptr<const Nat>;

// The split powers P_i = from.B^(2^i) in base `to`, for every pair of radices, shared by all
// threads. A power, once made, never changes, so readers hold it by a shared pointer and the
// lock covers only the table. A power is formed outside the lock; two threads that miss at
// once both compute it, and the first to return keeps its copy. The table holds at most
// kCachedLimbs limbs in all (16 MiB); past that, powers are formed for the call alone.
class PowerTable {
public:
    static PowerTable& shared() {
        static PowerTable table;
        return table;
    }

    // P_0 .. P_{levels-1} for the pair, into out.
    void get(const Base& from, const Base& to, size_t levels, std::vector<Power>& out) {
        const uint32_t key = from.radix * 64 + to.radix;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const std::vector<Power>& have = table_[key];
            out.assign(have.begin(), have.begin() + static_cast<std::ptrdiff_t>(std::min(levels, have.size())));
        }
        if (out.size() >= levels) return;
        if (out.empty()) {
            Nat p{static_cast<Limb>(from.B % to.B), static_cast<Limb>(from.B / to.B)};
            trim(p);
            out.push_back(std::make_shared<const Nat>(std::move(p)));
        }
        while (out.size() < levels) out.push_back(std::make_shared<const Nat>(mul(*out.back(), *out.back(), to)));
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Power>& have = table_[key];
        for (size_t i = have.size(); i < out.size(); ++i) {
            if (limbs_ + out[i]->size() > kCachedLimbs) break;
            limbs_ += out[i]->size();
            have.push_back(out[i]);
        }
    }

private:
    static constexpr size_t kCachedLimbs = size_t(1) << 22;
    std::mutex mutex_;
    std::map<uint32_t, std::vector<Power>> table_;
    size_t limbs_ = 0;
};

class Converter {
public:
    Converter(const Base& from, const Base& to)
        : from_(from), to_(to), D_(to.B), binary_((to.B & (to.B - 1)) == 0), horner_max_(binary_ ? kBinaryConvertThreshold : kConvertThreshold) {}

    Nat run(const Nat& x) {
        if (x.size() <= horner_max_) return horner(x.data(), x.size());
        const size_t levels = static_cast<size_t>(std::bit_width(x.size() - 1));
        PowerTable::shared().get(from_, to_, levels, pow_);
        return split(x.data(), x.size());
    }

private:
    // Horner's rule on pairs of target limbs: the running value is kept in words of base T = to.B^2
    // and multiplied by from.B^2, two source limbs a step, so that each word takes one
    // multiplication and one division of two words by one, by the invariant T (a shift where T
    // is a power of two).
    Nat horner(const Limb* x, size_t n) const {
        while (n > 0 && x[n - 1] == 0) --n;
        return binary_ ? horner_pairs<true>(x, n) : horner_pairs<false>(x, n);
    }

    template <bool kBinary>
    Nat horner_pairs(const Limb* x, size_t n) const {
        if (n == 0) return {};
        const uint64_t T = uint64_t(to_.B) * to_.B, m = uint64_t(from_.B) * from_.B;
        const unsigned wide = static_cast<unsigned>(std::countr_zero(T));  // for kBinary, T = 2^wide with wide <= 62
        const WideDivider W(T);
        // from.B^n is below 2^(32 n) and every T is above 2^54: at most 32 n / 54 + 1 words,
        // and one more for a carry.
        std::vector<uint64_t> w(32 * n / 54 + 3);
        size_t size = 0;
        size_t i = n;
        auto push = [&](uint64_t c) {
            for (; c != 0; c /= T) w[size++] = c % T;
        };
        if (n % 2 != 0) push(x[--i]);
        while (i > 0) {
            i -= 2;
            // w * m + c for c < m: every carry stays below m, as in the one-limb products, and
            // the sum below T 2^64, as the division of two words by one needs.
            uint64_t c = uint64_t(x[i + 1]) * from_.B + x[i];
            for (size_t j = 0; j < size; ++j) {
                const u128 v = u128(w[j]) * m + c;
                if constexpr (kBinary) {
                    w[j] = static_cast<uint64_t>(v) & (T - 1);
                    c = static_cast<uint64_t>(v >> wide);
                } else {
                    w[j] = W.divrem_word(v, c);
                }
            }
            push(c);
        }
        Nat r(2 * size);
        for (size_t j = 0; j < size; ++j) {
            uint64_t lo, hi;
            if constexpr (kBinary) {
                lo = w[j] & (to_.B - 1);
                hi = w[j] >> (wide / 2);
            } else {
                hi = D_.divrem(w[j], lo);
            }
            r[2 * j] = static_cast<Limb>(lo);
            r[2 * j + 1] = static_cast<Limb>(hi);
        }
        trim(r);
        return r;
    }

    // The low half takes 2^i limbs, the largest power of two below n, so the number of levels
    // is ceil(log2 n) and every split reuses a power computed up front.
    Nat split(const Limb* x, size_t n) const {
        if (n <= horner_max_) return horner(x, n);
        const size_t i = static_cast<size_t>(std::bit_width(n - 1)) - 1;
        const size_t half = size_t(1) << i;
        const Nat lo = split(x, half);
        const Nat hi = split(x + half, n - half);
        return add(mul(hi, *pow_[i], to_), lo, to_);
    }

    const Base& from_;
    const Base& to_;
    const Divider D_;
    const bool binary_;  // the target base is a power of two
    const size_t horner_max_;
    std::vector<Power> pow_;
};

}  // namespace
}  // namespace words

namespace {

inline bool binary(const Base& b) { return (b.B & (b.B - 1)) == 0; }

// The limbs of x in base 2^from_bits regrouped into limbs of base 2^to_bits (both at most 31).
Nat regroup(const Nat& x, unsigned from_bits, unsigned to_bits) {
    Nat r((x.size() * from_bits + to_bits - 1) / to_bits + 1);
    const uint64_t mask = (uint64_t(1) << to_bits) - 1;
    uint64_t acc = 0;  // holds fewer than to_bits + from_bits <= 62 bits
    unsigned have = 0;
    size_t n = 0;
    for (const Limb l : x) {
        acc |= uint64_t(l) << have;
        for (have += from_bits; have >= to_bits; have -= to_bits, acc >>= to_bits) r[n++] = static_cast<Limb>(acc & mask);
    }
    r[n] = static_cast<Limb>(acc);
    words::trim(r);
    return r;
}

}  // namespace

Nat convert(const Nat& x, const Base& from, const Base& to) {
    if (x.empty() || from.B == to.B) return x;
    if (!binary(to)) return words::Converter(from, to).run(x);
    const Base& hub = base_for(4);
    const unsigned to_bits = static_cast<unsigned>(std::countr_zero(to.B));
    if (binary(from)) return regroup(x, static_cast<unsigned>(std::countr_zero(from.B)), to_bits);
    Nat bits = words::Converter(from, hub).run(x);
    return to.B == hub.B ? bits : regroup(bits, static_cast<unsigned>(std::countr_zero(hub.B)), to_bits);
}

}  // namespace talvex::kernel
