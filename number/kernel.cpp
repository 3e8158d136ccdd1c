// The digit kernel's bases, packing, and linear-time arithmetic: comparison, sums,
// differences, products and quotients by one word, digit shifts and integer powers.
#include "number/kernel.h"

#include <algorithm>
#include <array>

namespace talvex::kernel {
namespace {

using detail::Divider;

// Bases and the powers r^0..r^(k-1) of each radix, built at compile time rather than typed.
struct Tables {
    // Indexed directly by radix, so entries 0 and 1 exist but stay at their defaults.
    std::array<Base, 37> base{};
    std::array<std::array<Limb, 32>, 37> pow{};
};

constexpr Tables make_tables() {
    Tables t;
    for (uint32_t r = 2; r <= 36; ++r) {
        uint64_t p = 1;
        uint32_t k = 0;
        // The strict bound keeps r^k within one 32-bit limb. Radix 10 stops at k = 9 because 10^10
        // exceeds 2^32; radix 2 stops at k = 31, which still fits the 32 slots of pow.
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

const Limb* powers(const Base& b) { return kTables.pow[b.radix].data(); }

// Number of significant radix digits of one nonzero limb.
size_t limb_digits(Limb x, const Base& b) {
    const Limb* pw = powers(b);
    // Compares against ascending powers: 1000 in radix 10 passes 10, 100 and 1000 and gives 4. The
    // bound n < k keeps the read inside the filled entries.
    size_t n = 1;
    while (n < b.k && x >= pw[n]) ++n;
    return n;
}

}  // namespace

// A radix outside 2..36 gets the nearest valid base, so the table index stays in range.
const Base& base_for(uint32_t radix) { return kTables.base[std::clamp(radix, 2u, 36u)]; }

namespace detail {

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
        // The sum is at most 2B - 1, so one subtraction of B brings it back into range. It needs
        // 64 bits, since 2B passes 2^32 for a base such as radix 36's. The mask 0u - c is all ones
        // exactly when there is a carry, which avoids a branch.
        const uint64_t s = uint64_t(a[i]) + b[i] + c;
        c = s >= B;
        r[i] = static_cast<Limb>(s - (B & (0u - c)));
    }
    return c;
}

// A returned borrow of 1 means a was below b, and r then holds a - b + B^n.
Limb sub_n(Limb* r, const Limb* a, const Limb* b, size_t n, Limb B) {
    Limb c = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t s = int64_t(a[i]) - b[i] - c;
        c = s < 0;
        r[i] = static_cast<Limb>(s + (B & (0u - c)));
    }
    return c;
}

// Stops at the first limb that absorbs the carry; with n = 0 the carry comes back unchanged.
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
        // The quotient by the base is the next carry and the remainder is the limb. Each a[i] is
        // read before r[i] is written, so r may be a itself, as in pow_u32.
        c = D.divrem(a[i] * m + c, lo);
        r[i] = static_cast<Limb>(lo);
    }
    return c;
}

uint64_t divrem_1(Limb* q, const Limb* a, size_t n, const Divider& d, Limb B) {
    uint64_t rem = 0;
    // Runs from the top limb down. The running remainder stays below the divisor, so each quotient
    // limb is below B, and q may be the same array as a.
    for (size_t i = n; i-- > 0;) q[i] = static_cast<Limb>(d.divrem(rem * B + a[i], rem));
    return rem;
}

}  // namespace detail

// The digits come least significant first and land above low_zeros zero digits. In radix 10, {3,
// 2, 1} with 8 zeros starts at position 8 of limb 0, giving limbs 300000000 and 12.
Nat pack(const int32_t* d, size_t count, const Base& b, size_t low_zeros) {
    if (count == 0) return {};
    const Limb* pw = powers(b);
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
    detail::trim(x);
    return x;
}

void unpack(const Nat& x, const Base& b, std::vector<int32_t>& out, size_t min_digits) {
    const size_t n = digit_count(x, b);
    out.assign(std::max(n, min_digits), 0);
    const Divider R(b.radix);
    size_t at = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        uint64_t v = x[i];
        // Lower limbs yield all k digits, inner zeros included; the top limb yields just its
        // significant ones. Places beyond them, up to min_digits, keep the zeros from assign.
        const size_t digits = i + 1 < x.size() ? b.k : n - at;
        for (size_t j = 0; j < digits; ++j) {
            uint64_t digit;
            v = R.divrem(v, digit);
            out[at++] = static_cast<int32_t>(digit);
        }
    }
}

// Needs a trimmed number, whose top limb is nonzero: limbs {5, 1} in radix 10 count 9 + 1 = 10
// digits.
size_t digit_count(const Nat& x, const Base& b) {
    if (x.empty()) return 0;
    return (x.size() - 1) * b.k + limb_digits(x.back(), b);
}

int cmp(const Nat& a, const Nat& b) {
    // Length decides the order only because neither number has zero limbs at its top.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return detail::cmp_n(a.data(), b.data(), a.size());
}

Nat add(const Nat& a, const Nat& b, const Base& b_) {
    const Nat& lo = a.size() < b.size() ? a : b;
    const Nat& hi = a.size() < b.size() ? b : a;
    Nat r(hi.size() + 1);
    Limb c = detail::add_n(r.data(), hi.data(), lo.data(), lo.size(), b_.B);
    // The limbs of the longer number above the shorter one are copied first, then the carry
    // ripples through them and ends in the spare top limb.
    std::copy(hi.begin() + static_cast<std::ptrdiff_t>(lo.size()), hi.end(),
              r.begin() + static_cast<std::ptrdiff_t>(lo.size()));
    c = detail::add_1(r.data() + lo.size(), hi.size() - lo.size(), c, b_.B);
    r.back() = c;
    detail::trim(r);
    return r;
}

// Requires a >= b: a shorter a would make the size difference wrap, and the final borrow is
// dropped.
Nat sub(const Nat& a, const Nat& b, const Base& b_) {
    Nat r(a);
    const Limb c = detail::sub_n(r.data(), a.data(), b.data(), b.size(), b_.B);
    detail::sub_1(r.data() + b.size(), r.size() - b.size(), c, b_.B);
    detail::trim(r);
    return r;
}

Nat mul_small(const Nat& a, uint32_t m, const Base& b_) {
    if (a.empty() || m == 0) return {};
    Nat r(a.size() + 2);
    uint64_t c = detail::mul_1(r.data(), a.data(), a.size(), m, 0, Divider(b_.B));
    // m may exceed B, so the carry can need two limbs. In radix 10, 999999999 * 4000000000 leaves
    // carry 3999999996, stored as 999999996 and 3.
    r[a.size()] = static_cast<Limb>(c % b_.B);
    r[a.size() + 1] = static_cast<Limb>(c / b_.B);
    detail::trim(r);
    return r;
}

Nat shl_digits(const Nat& a, size_t s, const Base& b_) {
    if (a.empty()) return {};
    const size_t whole = s / b_.k;
    Nat r(whole + a.size() + 1, 0);
    // Whole limbs shift by placement, the rest by one multiplication: 11 places in radix 10 are
    // one limb and a factor of 100. That factor is below B, so the carry fits one limb.
    const Limb c = static_cast<Limb>(detail::mul_1(r.data() + whole, a.data(), a.size(),
                                                   powers(b_)[s % b_.k], 0, Divider(b_.B)));
    r.back() = c;
    detail::trim(r);
    return r;
}

Nat shr_digits(const Nat& a, size_t s, const Base& b_) {
    const size_t whole = s / b_.k;
    if (whole >= a.size()) return {};
    Nat r(a.begin() + static_cast<std::ptrdiff_t>(whole), a.end());
    const Limb p = powers(b_)[s % b_.k];
    // The remainder is discarded, so the digits shifted out are cut, not rounded.
    if (p != 1) detail::divrem_1(r.data(), r.data(), r.size(), Divider(p), b_.B);
    detail::trim(r);
    return r;
}

// Left to right: the square of the running power, then one multiplication by m (linear, since m
// is a single word) for each set bit.
Nat pow_u32(uint32_t m, uint64_t e, const Base& b_) {
    // An exponent of 0 gives 1 even for m = 0; it also guarantees a set bit for the search below.
    if (e == 0) return {1};
    if (m <= 1) return m == 0 ? Nat{} : Nat{1};
    Nat r{static_cast<Limb>(m % b_.B), static_cast<Limb>(m / b_.B)};
    detail::trim(r);
    const Divider D(b_.B);
    int bit = 63;
    while (!((e >> bit) & 1)) --bit;
    // The top bit is already covered by r = m. For e = 5 (binary 101), r goes from m to m^2, then
    // to m^4 and, for the last bit, m^5.
    while (bit-- > 0) {
        r = mul(r, r, b_);
        if ((e >> bit) & 1) {
            r.resize(r.size() + 2);
            const uint64_t c = detail::mul_1(r.data(), r.data(), r.size() - 2, m, 0, D);
            r[r.size() - 2] = static_cast<Limb>(c % b_.B);
            r[r.size() - 1] = static_cast<Limb>(c / b_.B);
            detail::trim(r);
        }
    }
    return r;
}

}  // namespace talvex::kernel
