// The linear loops of the word layer: comparison, sums and differences of limb vectors, and
// products and quotients by one word.
#include "kernel/words.h"

namespace talvex::kernel::words {

int cmp_n(const Limb* a, const Limb* b, size_t n) {
    while (n > 0) {
        --n;
        if (a[n] != b[n]) return a[n] < b[n] ? -1 : 1;
    }
    return 0;
}

Limb add_n(Limb* r, const Limb* a, const Limb* b, size_t n, Limb B) {
    Limb c = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t s = uint64_t(a[i]) + b[i] + c;
        c = s >= B;
        r[i] = static_cast<Limb>(s - (B & (0u - c)));
    }
    return c;
}

Limb sub_n(Limb* r, const Limb* a, const Limb* b, size_t n, Limb B) {
    Limb c = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t s = int64_t(a[i]) - b[i] - c;
        c = s < 0;
        r[i] = static_cast<Limb>(s + (B & (0u - c)));
    }
    return c;
}

Limb add_1(Limb* a, size_t n, Limb c, Limb B) {
    for (size_t i = 0; i < n && c != 0; ++i) {
        const uint64_t s = uint64_t(a[i]) + c;
        c = s >= B;
        a[i] = static_cast<Limb>(s - (B & (0u - c)));
    }
    return c;
}

Limb sub_1(Limb* a, size_t n, Limb c, Limb B) {
    for (size_t i = 0; i < n && c != 0; ++i) {
        const int64_t s = int64_t(a[i]) - c;
        c = s < 0;
        a[i] = static_cast<Limb>(s + (B & (0u - c)));
    }
    return c;
}

uint64_t mul_1(Limb* r, const Limb* a, size_t n, uint64_t m, uint64_t c, const Divider& D) {
    // With c <= m the next carry is at most ((B-1) m + m) / B = m, and a[i] * m + c <= B m
    // stays below 2^64.
    for (size_t i = 0; i < n; ++i) {
        uint64_t lo;
        c = D.divrem(a[i] * m + c, lo);
        r[i] = static_cast<Limb>(lo);
    }
    return c;
}

uint64_t divrem_1(Limb* q, const Limb* a, size_t n, const Divider& d, Limb B) {
    uint64_t rem = 0;
    for (size_t i = n; i-- > 0;) q[i] = static_cast<Limb>(d.divrem(rem * B + a[i], rem));
    return rem;
}

}  // namespace talvex::kernel::words
