// The packing of radix digits into limbs: the bases of the radices, packing, unpacking and the
// digit count.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// Full limbs have fixed shapes worth their own loops: radix 10 (constants the compiler turns
// into multiplications, in two independent chains per limb) and the powers of two (shifts).
// Every other radix, and the partial limbs at either end, take the general loop.

// log2 of a power-of-two radix, or 0.
inline unsigned shift_of(uint32_t radix) { return (radix & (radix - 1)) == 0 ? static_cast<unsigned>(std::countr_zero(radix)) : 0; }

}  // namespace

Nat pack(const int32_t* d, size_t count, const Base& b, size_t low_zeros) {
    if (count == 0) return {};
    const Limb* pw = words::radix_powers(b);
    Nat x((count + low_zeros + b.k - 1) / b.k, 0);
    size_t limb = low_zeros / b.k;
    size_t pos = low_zeros % b.k;
    size_t i = 0;
    uint64_t acc = 0;
    // The partial limb at the bottom.
    for (; pos != 0 && i < count; ++i) {
        acc += uint64_t(static_cast<uint32_t>(d[i])) * pw[pos];
        if (++pos == b.k) {
            x[limb++] = static_cast<Limb>(acc);
            acc = 0;
            pos = 0;
        }
    }
    // Whole limbs.
    const size_t k = b.k;
    const unsigned sh = shift_of(b.radix);
    if (b.radix == 10) {
        for (; pos == 0 && i + k <= count; i += k) x[limb++] = words::pack_nine(d + i);
    } else if (sh != 0) {
        for (; pos == 0 && i + k <= count; i += k) {
            uint32_t v = 0;
            for (size_t j = k; j-- > 0;) v = (v << sh) | static_cast<uint32_t>(d[i + j]);
            x[limb++] = v;
        }
    }
    // The general loop for the rest.
    for (; i < count; ++i) {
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
    if (x.empty()) return;
    const size_t k = b.k, full = x.size() - 1;  // every limb below the top has k digits
    int32_t* o = out.data();
    const unsigned sh = shift_of(b.radix);
    if (b.radix == 10) {
        for (size_t i = 0; i < full; ++i) words::unpack_nine(x[i], o + i * k);
    } else if (sh != 0) {
        const uint32_t mask = b.radix - 1;
        for (size_t i = 0; i < full; ++i)
            for (size_t j = 0; j < k; ++j) o[i * k + j] = static_cast<int32_t>((x[i] >> (sh * j)) & mask);
    } else {
        const words::Divider R(b.radix);
        for (size_t i = 0; i < full; ++i) {
            uint64_t v = x[i];
            for (size_t j = 0; j < k; ++j) {
                uint64_t digit;
                v = R.divrem(v, digit);
                o[i * k + j] = static_cast<int32_t>(digit);
            }
        }
    }
    uint32_t v = x.back();
    for (size_t at = full * k; at < n; ++at) {
        o[at] = static_cast<int32_t>(v % b.radix);
        v /= b.radix;
    }
}

size_t digit_count(const Nat& x, const Base& b) {
    if (x.empty()) return 0;
    return (x.size() - 1) * b.k + limb_digits(x.back(), b);
}

}  // namespace talvex::kernel
