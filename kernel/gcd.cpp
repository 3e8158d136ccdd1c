// Lehmer's method, in the form of Knuth's Algorithm L (TAOCP vol. 2, 4.5.2): the leading
// digits of a and b, scaled alike, give quotients that are certainly those of the long numbers
// as long as the quotients of both ends of the interval the leading digits allow agree; the
// cofactors of those steps then carry the long numbers forward in one linear combination.
//
// A block is kept only when the pair it leads to is a pair of the sequence: with
// (a, b) = M (a', b'), M a product of the matrices [[q, 1], [1, 0]] with q >= 1, and
// a' > b' > 0, the q's are the quotients of Euclid's first steps on (a, b) and (a', b') the
// pair after them (each a = q b + r then has 0 <= r < b). The test is a cheap comparison,
// so a block that failed it (Knuth's condition says none does) costs only a plain step.
#include "kernel/gcd.h"

#include <cstddef>
#include <utility>

namespace talvex::kernel {

namespace {

// Leading digits are taken below this bound, so that the sums and cofactors of the steps on
// them fit int64_t.
constexpr uint64_t kLead = uint64_t(1) << 62;

Nat from_u64(uint64_t v, const Base& base) {
    const uint64_t B = base.B;
    Nat r;
    for (; v != 0; v /= B) r.push_back(static_cast<Limb>(v % B));
    return r;
}

// The value of x, which must be below kLead.
uint64_t to_u64(const Nat& x, const Base& base) {
    const uint64_t B = base.B;
    uint64_t v = 0;
    for (size_t i = x.size(); i-- > 0;) v = v * B + x[i];
    return v;
}

// The number of radix digits that always stays below kLead.
size_t lead_digits(const Base& base) {
    size_t m = 0;
    for (uint64_t p = 1; p <= (kLead - 1) / base.radix; p *= base.radix) ++m;
    return m;
}

Nat times(const Nat& x, uint64_t m, const Base& base) {
    if (m <= 0xffffffffu) return mul_small(x, static_cast<uint32_t>(m), base);
    return mul(x, from_u64(m, base), base);
}

// p * x - q * y, or false when it would be negative; p, q >= 0.
bool combine(const Nat& x, uint64_t p, const Nat& y, uint64_t q, const Base& base, Nat& out) {
    const Nat plus = times(x, p, base), minus = times(y, q, base);
    if (cmp(plus, minus) < 0) return false;
    out = sub(plus, minus, base);
    return true;
}

// s * x + t * y for cofactors of opposite signs (or a zero one).
bool combine_signed(const Nat& x, int64_t s, const Nat& y, int64_t t, const Base& base, Nat& out) {
    if (s >= 0 && t <= 0) return combine(x, static_cast<uint64_t>(s), y, static_cast<uint64_t>(-t), base, out);
    if (s <= 0 && t >= 0) return combine(y, static_cast<uint64_t>(t), x, static_cast<uint64_t>(-s), base, out);
    return false;
}

}  // namespace

uint64_t euclid_steps(Nat& a, Nat& b, const Nat& floor, const Base& base) {
    uint64_t steps = 0;
    const size_t m = lead_digits(base);
    for (;;) {
        if (b.empty() || cmp(b, floor) < 0) return steps;
        // The top three limbs hold more than m digits whenever a has more.
        const size_t off = a.size() > 3 ? a.size() - 3 : 0;
        Nat ah(a.begin() + static_cast<std::ptrdiff_t>(off), a.end());
        Nat bh;
        if (b.size() > off) bh.assign(b.begin() + static_cast<std::ptrdiff_t>(off), b.end());
        const size_t digits = digit_count(ah, base);
        const size_t shift = digits > m ? digits - m : 0;
        if (off == 0 && shift == 0) {
            // Both fit a word: the steps themselves, exactly.
            uint64_t x = to_u64(a, base), y = to_u64(b, base);
            const uint64_t lo = floor.size() > 3 || digit_count(floor, base) > m ? kLead : to_u64(floor, base);
            while (y != 0 && x % y >= lo) {
                x = std::exchange(y, x % y);
                ++steps;
            }
            a = from_u64(x, base);
            b = from_u64(y, base);
            return steps;
        }
        int64_t u = static_cast<int64_t>(to_u64(shr_digits(ah, shift, base), base));
        int64_t v = static_cast<int64_t>(to_u64(shr_digits(bh, shift, base), base));
        int64_t A = 1, B = 0, C = 0, D = 1;
        uint64_t k = 0;
        while (v + C != 0 && v + D != 0) {
            const int64_t q = (u + A) / (v + C);
            if (q < 1 || q != (u + B) / (v + D)) break;
            A = std::exchange(C, A - q * C);
            B = std::exchange(D, B - q * D);
            u = std::exchange(v, u - q * v);
            ++k;
        }
        Nat na, nb;
        if (k > 0 && combine_signed(a, A, b, B, base, na) && combine_signed(a, C, b, D, base, nb) && !nb.empty() && cmp(na, nb) > 0 &&
            cmp(nb, floor) >= 0) {
            a = std::move(na);
            b = std::move(nb);
            steps += k;
            continue;
        }
        // One plain step: a large quotient, a block that would pass the floor, or the end.
        Nat q, r;
        divmod(a, b, q, r, base);
        if (r.empty() || cmp(r, floor) < 0) return steps;
        a = std::exchange(b, std::move(r));
        ++steps;
    }
}

Nat gcd(const Nat& a, const Nat& b, const Base& base) {
    Nat x = cmp(a, b) >= 0 ? a : b, y = cmp(a, b) >= 0 ? b : a;
    euclid_steps(x, y, Nat{1}, base);
    return y;  // x mod y is zero now
}

}  // namespace talvex::kernel
