// Integer powers of one word.
#include "kernel/words.h"

namespace talvex::kernel {

using words::Divider;

// Left to right: the square of the running power, then one multiplication by m (linear, since m
// is a single word) for each set bit.
Nat pow_u32(uint32_t m, uint64_t e, const Base& b_) {
    if (e == 0) return {1};
    if (m <= 1) return m == 0 ? Nat{} : Nat{1};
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

}  // namespace talvex::kernel
