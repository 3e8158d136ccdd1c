// Integer powers of one word.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "kernel/words.h"

namespace talvex::kernel {

using words::Divider;

namespace {

// The last few long powers, shared by all threads: a caller that cuts or scales many numbers
// to the same precision asks for the same power each time, and a copy costs far less than
// the squarings. At most kEntries powers of kMinLimbs limbs or more, and kMaxLimbs limbs in
// all (4 MiB); the entry used longest ago goes first.
class RecentPowers {
public:
    static RecentPowers& shared() {
        static RecentPowers table;
        return table;
    }
    bool find(uint32_t m, uint64_t e, uint32_t radix, Nat& out) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& x = entries_[i];
            if (x.m == m && x.e == e && x.radix == radix) {
                out = *x.value;
                std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                            entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
        }
        return false;
    }
    void keep(uint32_t m, uint64_t e, uint32_t radix, const Nat& value) {
        if (value.size() < kMinLimbs || value.size() > kMaxLimbs) return;
        auto copy = std::make_shared<const Nat>(value);
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& x : entries_)
            if (x.m == m && x.e == e && x.radix == radix) return;
        entries_.insert(entries_.begin(), Entry{m, e, radix, std::move(copy)});
        limbs_ += value.size();
        while (entries_.size() > kEntries || limbs_ > kMaxLimbs) {
            limbs_ -= entries_.back().value->size();
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        uint32_t m;
        uint64_t e;
        uint32_t radix;
        std::shared_ptr<const Nat> value;
    };
    static constexpr size_t kEntries = 8;
    static constexpr size_t kMinLimbs = 64;
    static constexpr size_t kMaxLimbs = size_t(1) << 20;
    std::mutex mutex_;
    std::vector<Entry> entries_;
    size_t limbs_ = 0;
};

Nat compute_pow(uint32_t m, uint64_t e, const Base& b_);

}  // namespace

Nat pow_u32(uint32_t m, uint64_t e, const Base& b_) {
    if (e == 0) return {1};
    if (m <= 1) return m == 0 ? Nat{} : Nat{1};
    Nat r;
    if (RecentPowers::shared().find(m, e, b_.radix, r)) return r;
    r = compute_pow(m, e, b_);
    RecentPowers::shared().keep(m, e, b_.radix, r);
    return r;
}

namespace {

// Left to right: the square of the running power, then one multiplication by m (linear, since m
// is a single word) for each set bit.
Nat compute_pow(uint32_t m, uint64_t e, const Base& b_) {
    Nat r{static_cast<Limb>(m % b_.B), static_cast<Limb>(m / b_.B)};
    words::trim(r);
    const Divider D(b_.B);
    int bit = 63;
    while (!((e >> bit) & 1)) --bit;
    while (bit-- > 0) {
        r = mul(r, r, b_);
        if ((e >> bit) & 1) {
            r.resize(r.size() + 2);
            const uint64_t c = words::mul_1(r.data(), r.data(), r.size() - 2, m, 0, D);
            r[r.size() - 2] = static_cast<Limb>(c % b_.B);
            r[r.size() - 1] = static_cast<Limb>(c / b_.B);
            words::trim(r);
        }
    }
    return r;
}

}  // namespace
}  // namespace talvex::kernel
