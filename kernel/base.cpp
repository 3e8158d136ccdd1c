// The packing of radix digits into limbs: the bases of the radices, packing, unpacking and the
// digit count.
#include <algorithm>
#include <array>

#include "kernel/words.h"

namespace talvex::kernel {
namespace {

// Bases and the powers r^0..r^(k-1) of each radix, built at compile time rather than typed.
struct Tables {
    std::array<Base, 37> base{};
    std::array<std::array<Limb, 32>, 37> pow{};
};

constexpr Tables make_tables() {
    Tables t;
    for (uint32_t r = 2; r <= 36; ++r) {
        uint64_t p = 1;
        uint32_t k = 0;
        while (p * r < (uint64_t(1) << 32)) {
            t.pow[r][k] = static_cast<Limb>(p);
            p *= r;
            ++k;
        }
        t.base[r] = Base{r, k, static_cast<uint32_t>(p)};
    }
    return t;
}

constexpr Tables kTables = make_tables();
static_assert(kTables.base[10].B == 1000000000u && kTables.base[10].k == 9);
static_assert(kTables.base[2].B == (1u << 31) && kTables.base[36].B == 2176782336u);

}  // namespace

const Base& base_for(uint32_t radix) { return kTables.base[std::clamp(radix, 2u, 36u)]; }

const Limb* words::radix_powers(const Base& b) { return kTables.pow[b.radix].data(); }

namespace {

// Number of significant radix digits of one nonzero limb.
size_t limb_digits(Limb x, const Base& b) {
    const Limb* pw = words::radix_powers(b);
    size_t n = 1;
    while (n < b.k && x >= pw[n]) ++n;
    return n;
}

}  // namespace

Nat pack(const int32_t* d, size_t count, const Base& b, size_t low_zeros) {
    if (count == 0) return {};
    const Limb* pw = words::radix_powers(b);
    Nat x((count + low_zeros + b.k - 1) / b.k, 0);
    size_t limb = low_zeros / b.k;
    size_t pos = low_zeros % b.k;
    uint64_t acc = 0;
    for (size_t i = 0; i < count; ++i) {
        acc += uint64_t(static_cast<uint32_t>(d[i])) * pw[pos];
        if (++pos == b.k) {
            x[limb++] = static_cast<Limb>(acc);
            acc = 0;
            pos = 0;
        }
    }
    if (pos != 0) x[limb] = static_cast<Limb>(acc);
    words::trim(x);
    return x;
}

void unpack(const Nat& x, const Base& b, std::vector<int32_t>& out, size_t min_digits) {
    const size_t n = digit_count(x, b);
    out.assign(std::max(n, min_digits), 0);
    const words::Divider R(b.radix);
    size_t at = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        uint64_t v = x[i];
        const size_t digits = i + 1 < x.size() ? b.k : n - at;
        for (size_t j = 0; j < digits; ++j) {
            uint64_t digit;
            v = R.divrem(v, digit);
            out[at++] = static_cast<int32_t>(digit);
        }
    }
}

size_t digit_count(const Nat& x, const Base& b) {
    if (x.empty()) return 0;
    return (x.size() - 1) * b.k + limb_digits(x.back(), b);
}

}  // namespace talvex::kernel
