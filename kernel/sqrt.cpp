// Integer square roots: the recursive square root with remainder (Zimmermann, "Karatsuba Square
// Root", INRIA RR-3805, 1999), which takes the root of the top half, one division for the next
// quarter of the limbs and one square to correct it, so that a root costs a few products of
// its length rather than a division per Newton step.
//
// The split works in any base: it is taken at a power b = B^l of the limb base, and the only
// condition it needs, that the root of the top part be at least b / 2, holds whenever the limbs
// below the top one number at least 4l. So no operand is scaled first, which in a base that is
// not a power of two or a square would need a scale that the root could not undo by a shift.
#include <cmath>

#include "kernel/words.h"

namespace talvex::kernel {
namespace {

using words::u128;

// Up to four limbs, the value fits 128 bits and the root 64.
constexpr size_t kDirectLimbs = 4;

u128 value_of(const Nat& x, const Base& b) {
    u128 v = 0;
    for (size_t i = x.size(); i-- > 0;) v = v * b.B + x[i];
    return v;
}

Nat nat_of(u128 v, const Base& b) {
    Nat x;
    for (; v != 0; v /= b.B) x.push_back(static_cast<Limb>(v % b.B));
    return x;
}

// floor(sqrt(v)) for v >= 1: one Newton step from the floating-point root lands at or above the
// integer root (the arithmetic and geometric mean), whatever the estimate's error; from above,
// the iterates fall strictly until they reach it, and the first step that does not fall marks
// it. The estimate is within 2^12 of the root, so two or three steps follow.
u128 root_u128(u128 v) {
    u128 x = static_cast<u128>(std::sqrt(static_cast<double>(v)));
    if (x == 0) x = 1;
    x = (x + v / x) / 2;
    for (;;) {
        const u128 next = (x + v / x) / 2;
        if (next >= x) return x;
        x = next;
    }
}

// The limbs x[from..to) followed by the limbs of high: x[from..to) + high * B^(to - from).
Nat join(const Nat& x, size_t from, size_t to, const Nat& high) {
    Nat r(x.begin() + static_cast<std::ptrdiff_t>(from), x.begin() + static_cast<std::ptrdiff_t>(to));
    r.insert(r.end(), high.begin(), high.end());
    words::trim(r);
    return r;
}

struct RootRem {
    Nat s, r;  // s = floor(sqrt(n)), r = n - s^2 (left empty when the caller does not want it)
};

// n = A b^2 + a1 b + a0 with b = B^l, a1 and a0 below b. With s', r' the root and remainder of
// A, and q, u the quotient and remainder of r' b + a1 by 2 s', s = s' b + q and
// r = u b + a0 - q^2 satisfy n = s^2 + r and r < 2s + 1; since s' >= b / 2 (so q <= b),
// r >= -(2s - 1) as well, and s is the root or one above it: a negative r takes s - 1 and
// r + 2s - 1.
RootRem root_rem(const Nat& n, const Base& b, bool want_rem) {
    if (n.size() <= kDirectLimbs) {
        const u128 v = value_of(n, b);
        if (v == 0) return {};
        const u128 s = root_u128(v);
        return {nat_of(s, b), want_rem ? nat_of(v - s * s, b) : Nat{}};
    }
    // n has at least 4l limbs below its top one: n >= B^(4l), so A >= b^2 and s' >= b, more
    // than the b / 2 the correction needs.
    const size_t l = (n.size() - 1) / 4;
    const RootRem top = root_rem(Nat(n.begin() + static_cast<std::ptrdiff_t>(2 * l), n.end()), b, true);
    Nat q, u;
    divmod(join(n, l, 2 * l, top.r), add(top.s, top.s, b), q, u, b);
    Nat s(l, 0);  // s' b + q
    s.insert(s.end(), top.s.begin(), top.s.end());
    s = add(s, q, b);
    const Nat t = join(n, 0, l, u);
    const Nat q2 = mul(q, q, b);
    if (cmp(t, q2) >= 0) return {std::move(s), want_rem ? sub(t, q2, b) : Nat{}};
    s = sub(s, Nat{1}, b);
    if (!want_rem) return {std::move(s), {}};
    // r + 2s - 1 with the s before the step is t - q^2 + 2s + 1 with the s after it.
    Nat r = add(add(t, add(s, s, b), b), Nat{1}, b);
    return {std::move(s), sub(r, q2, b)};
}

}  // namespace

// The root alone. The last level of the recursion is taken on n = m B^2, whose root S carries
// one limb below that of m: floor(sqrt(m)) = floor(S / B). That level's candidate s' b + q is S
// or S + 1, so unless its low limb is zero the limbs above it are the root whichever it is, and
// the level needs neither the remainder of its division nor the square of q. A low limb of
// zero (every perfect square gives one) takes the one product and the square that decide.
Nat isqrt(const Nat& m, const Base& b_) {
    if (m.size() <= kDirectLimbs) return root_rem(m, b_, false).s;
    Nat n(2, 0);
    n.insert(n.end(), m.begin(), m.end());
    const size_t l = (n.size() - 1) / 4;
    const RootRem top = root_rem(Nat(n.begin() + static_cast<std::ptrdiff_t>(2 * l), n.end()), b_, true);
    const Nat num = join(n, l, 2 * l, top.r), two_s = add(top.s, top.s, b_);
    const Nat q = div(num, two_s, b_);
    Nat s(l, 0);  // s' b + q
    s.insert(s.end(), top.s.begin(), top.s.end());
    s = add(s, q, b_);
    if (s[0] == 0) {
        const Nat t = join(n, 0, l, sub(num, mul(two_s, q, b_), b_));
        if (cmp(t, mul(q, q, b_)) < 0) s = sub(s, Nat{1}, b_);
    }
    s.erase(s.begin());
    return s;
}

}  // namespace talvex::kernel
