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
//
// Long gcds go by half-gcd reductions instead (Moller, "On Schonhage's algorithm and subquadratic
// integer gcd computation", 2008): the top half of a pair, reduced recursively, gives a matrix
// that reduces the whole pair to about three quarters of its length, and a second recursion on
// what is left brings it to half; the products are the kernel's, so the whole costs a few
// products times the logarithm of the length.
#include "kernel/gcd.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernel/gcd_thresholds.h"

namespace talvex::kernel {

namespace words {

// Crossovers, from one run of bench/tune (radix 10, g++ 12 -O3, fastest of three rounds, on a
// machine shared with other builds), with the time of the simpler algorithm at the top against
// the other's:
// - the gcd of random pairs, Lehmer's steps against half-gcd reductions: 176 limbs 245 against
//   261 us, 197 limbs 296 against 312 us, 221 limbs 367 against 366 us, 277 limbs 549 against
//   514 us, 389 limbs 1029 against 831 us, 547 limbs 1976 against 1382 us. Radices 2 and 36
//   cross at about the same lengths (between 220 and 300 limbs in a run by hand).
// - a half-gcd that records its matrix (inside the gcd of pairs of 2n + 2 limbs), Lehmer's steps
//   against one more split: the two are within a few per cent of each other from 40 to 80 limbs
//   (62 limbs 204 against 198 us, 77 limbs 234 against 239 us), and the split wins from there on
//   (87 limbs 316 against 302 us, 137 limbs 621 against 511 us, 242 limbs 1501 against 1337 us).
//   The products of the split are column sums still; it wins by more once they are Karatsuba's.
Threshold kGcdThreshold = 221;
Threshold kHalfGcdThreshold = 87;

}  // namespace words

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

// The leading digits of a >= b, cut at the same place: a = u R + (less than R) and
// b = v R + (less than R) with R = r^shift B^off, and u below kLead.
struct Lead {
    size_t off = 0, shift = 0;
    int64_t u = 0, v = 0;
};

Lead leading(const Nat& a, const Nat& b, size_t m, const Base& base) {
    Lead l;
    // The top three limbs hold more than m digits whenever a has more.
    l.off = a.size() > 3 ? a.size() - 3 : 0;
    const Nat ah(a.begin() + static_cast<std::ptrdiff_t>(l.off), a.end());
    Nat bh;
    if (b.size() > l.off) bh.assign(b.begin() + static_cast<std::ptrdiff_t>(l.off), b.end());
    const size_t digits = digit_count(ah, base);
    l.shift = digits > m ? digits - m : 0;
    l.u = static_cast<int64_t>(to_u64(shr_digits(ah, l.shift, base), base));
    l.v = static_cast<int64_t>(to_u64(shr_digits(bh, l.shift, base), base));
    return l;
}

// The steps one set of leading digits certainly takes: after k of them the pair is
// (A a + B b, C a + D b).
struct Block {
    int64_t A = 1, B = 0, C = 0, D = 1;
    uint64_t k = 0;
};

// Knuth's test on u, v. With least > 0 a step is also refused when its remainder could fall to
// least R or below: the remainder C a + D b differs from C u R + D v R by less than
// max(|C|, |D|) R.
Block block(int64_t u, int64_t v, uint64_t least) {
    Block s;
    while (v + s.C != 0 && v + s.D != 0) {
        const int64_t q = (u + s.A) / (v + s.C);
        if (q < 1 || q != (u + s.B) / (v + s.D)) break;
        const int64_t C = s.A - q * s.C, D = s.B - q * s.D, w = u - q * v;
        if (least != 0 && (w < 0 || static_cast<uint64_t>(w) < static_cast<uint64_t>(std::max(C < 0 ? -C : C, D < 0 ? -D : D)) + least)) break;
        s.A = std::exchange(s.C, C);
        s.B = std::exchange(s.D, D);
        u = std::exchange(v, w);
        ++s.k;
    }
    return s;
}

}  // namespace

uint64_t euclid_steps(Nat& a, Nat& b, const Nat& floor, const Base& base) {
    uint64_t steps = 0;
    const size_t m = lead_digits(base);
    for (;;) {
        if (b.empty() || cmp(b, floor) < 0) return steps;
        const Lead l = leading(a, b, m, base);
        if (l.off == 0 && l.shift == 0) {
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
        const Block s = block(l.u, l.v, 0);
        Nat na, nb;
        if (s.k > 0 && combine_signed(a, s.A, b, s.B, base, na) && combine_signed(a, s.C, b, s.D, base, nb) && !nb.empty() && cmp(na, nb) > 0 &&
            cmp(nb, floor) >= 0) {
            a = std::move(na);
            b = std::move(nb);
            steps += s.k;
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

namespace {

// The half-gcd. A reduction of (a, b) is a matrix M with entries >= 0 and determinant +-1, and
// the pair (a', b') with (a, b) = M (a', b'); a reduction above B^s keeps a', b' > B^s, and it
// ends when neither can be lowered by a multiple of the other and stay above B^s (then
// |a' - b'| <= B^s). Such a matrix changes no gcd, and its entries are small: from
// a = m00 a' + m01 b' > (m00 + m01) B^s, the entries of a reduction of numbers below B^n
// are below B^(n-s).
//
// This carries the reduction of a top part over to the whole: with a = A B^p + a0 and
// b = C B^p + c0 (a0, c0 < B^p), and M a reduction of (A, C) with (A, C) = M (A', C'),
// M^-1 (a, b) = B^p (A', C') + M^-1 (a0, c0), whose second term is above -max(m) B^p. A reduction
// of tops of n limbs above B^t with t = n/2 + 1 has max(m) < B^(t-1), so the whole pair stays
// above B^(p+t-1): the matrix is a reduction of (a, b) above any B^s with s <= p + t - 1.
struct Matrix {
    Nat m[2][2] = {{Nat{1}, Nat{}}, {Nat{}, Nat{1}}};
    bool odd = false;  // determinant -1
};

// Whether x > B^s.
bool above(const Nat& x, size_t s) {
    if (x.size() != s + 1) return x.size() > s + 1;
    return x[s] > 1 || std::any_of(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(s), [](Limb l) { return l != 0; });
}

// floor(x / B^p) and x mod B^p.
Nat top(const Nat& x, size_t p) { return x.size() > p ? Nat(x.begin() + static_cast<std::ptrdiff_t>(p), x.end()) : Nat{}; }
Nat low(const Nat& x, size_t p) {
    size_t n = std::min(p, x.size());
    while (n > 0 && x[n - 1] == 0) --n;
    return Nat(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
}

// x B^p.
Nat shifted(const Nat& x, size_t p) {
    if (x.empty()) return x;
    Nat r(p + x.size());
    std::copy(x.begin(), x.end(), r.begin() + static_cast<std::ptrdiff_t>(p));
    return r;
}

// The pair's order swapped: M times [[0, 1], [1, 0]].
void swap_pair(Nat& a, Nat& b, Matrix* M) {
    std::swap(a, b);
    if (M == nullptr) return;
    std::swap(M->m[0][0], M->m[0][1]);
    std::swap(M->m[1][0], M->m[1][1]);
    M->odd = !M->odd;
}

// a' = a - q b recorded: M times [[1, q], [0, 1]].
void record_subtraction(Matrix* M, const Nat& q, const Base& base) {
    if (M == nullptr) return;
    for (auto& row : M->m) row[1] = add(row[1], mul(row[0], q, base), base);
}

// A block of Lehmer's steps recorded: M times [[|D|, |B|], [|C|, |A|]], the inverse of the
// block's cofactors.
void record_block(Matrix* M, const Block& s, const Base& base) {
    if (M == nullptr) return;
    const auto mag = [](int64_t c) { return static_cast<uint64_t>(c < 0 ? -c : c); };
    for (auto& row : M->m) {
        const Nat c0 = add(times(row[0], mag(s.D), base), times(row[1], mag(s.C), base), base);
        row[1] = add(times(row[0], mag(s.B), base), times(row[1], mag(s.A), base), base);
        row[0] = c0;
    }
    if (s.k % 2 == 1) M->odd = !M->odd;
}

Matrix product(const Matrix& X, const Matrix& Y, const Base& base) {
    Matrix Z;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) Z.m[i][j] = add(mul(X.m[i][0], Y.m[0][j], base), mul(X.m[i][1], Y.m[1][j], base), base);
    Z.odd = X.odd != Y.odd;
    return Z;
}

// (a, b) := M^-1 (a, b), for a reduction M of the tops (A, C) of a and b above B^p, whose
// reduced pair is (A', C'): B^p (A', C') + M^-1 (a mod B^p, b mod B^p), both terms formed
// with the sign of the determinant so that every subtraction stays positive.
void carry_over(const Matrix& M, size_t p, const Nat& A, const Nat& C, Nat& a, Nat& b, const Base& base) {
    const Nat a0 = low(a, p), b0 = low(b, p);
    const Nat m11a = mul(M.m[1][1], a0, base), m01b = mul(M.m[0][1], b0, base);
    const Nat m10a = mul(M.m[1][0], a0, base), m00b = mul(M.m[0][0], b0, base);
    a = M.odd ? sub(add(shifted(A, p), m01b, base), m11a, base) : sub(add(shifted(A, p), m11a, base), m01b, base);
    b = M.odd ? sub(add(shifted(C, p), m10a, base), m00b, base) : sub(add(shifted(C, p), m00b, base), m10a, base);
}

enum class Step { none, more, last };

// One step of a reduction above B^s on a >= b: a less the largest multiple of b that leaves it
// above B^s. A full quotient swaps the pair; one less than full leaves the pair at its end.
Step step(Nat& a, Nat& b, size_t s, Matrix* M, const Base& base) {
    if (!above(sub(a, b, base), s)) return Step::none;
    Nat q, r;
    divmod(a, b, q, r, base);
    if (above(r, s)) {
        record_subtraction(M, q, base);
        a = std::move(r);
        swap_pair(a, b, M);
        return Step::more;
    }
    // a - b > B^s >= r, so q >= 2.
    record_subtraction(M, sub(q, Nat{1}, base), base);
    a = add(r, b, base);
    return Step::last;
}

// A reduction above B^s by Lehmer's steps, to its end, on a, b > B^s; false when it takes none.
bool lehmer_reduce(Nat& a, Nat& b, size_t s, Matrix* M, const Base& base) {
    const size_t m = lead_digits(base);
    if (cmp(a, b) < 0) swap_pair(a, b, M);
    bool any = false;
    for (;;) {
        const Lead l = leading(a, b, m, base);
        // ceil(B^s / R) with R = r^shift B^off, the digits' unit: below r^m, since a > B^s.
        const size_t places = s * base.k, unit = l.shift + l.off * base.k;
        uint64_t least = 1;
        for (size_t i = unit; i < places; ++i) least *= base.radix;
        const Block blk = block(l.u, l.v, least);
        Nat na, nb;
        if (blk.k > 0 && combine_signed(a, blk.A, b, blk.B, base, na) && combine_signed(a, blk.C, b, blk.D, base, nb) && cmp(na, nb) > 0 &&
            above(nb, s)) {
            a = std::move(na);
            b = std::move(nb);
            record_block(M, blk, base);
            any = true;
            continue;
        }
        const Step st = step(a, b, s, M, base);
        if (st == Step::none) return any;
        any = true;
        if (st == Step::last) return true;
    }
}

// The reduction of (a, b) above B^s, s = n/2 + 1 for the longer of n limbs, to its end; M (when
// given) receives the matrix. False when it takes no step (a or b is not above B^s), with a
// and b unchanged but perhaps swapped.
bool half_gcd(Nat& a, Nat& b, Matrix* M, const Base& base) {
    const size_t n = std::max(a.size(), b.size()), s = n / 2 + 1;
    if (!above(a, s) || !above(b, s)) return false;
    if (M != nullptr) *M = Matrix{};
    if (n < words::kHalfGcdThreshold) return lehmer_reduce(a, b, s, M, base);
    bool any = false;
    {
        // The top n - s limbs reduced carry over above B^s.
        Nat A = top(a, s), C = top(b, s);
        Matrix R;
        if (half_gcd(A, C, &R, base)) {
            carry_over(R, s, A, C, a, b, base);
            if (M != nullptr) *M = std::move(R);
            any = true;
        }
    }
    // About 3n/4 limbs are left; one step takes the larger below the smaller.
    if (cmp(a, b) < 0) swap_pair(a, b, M);
    const Step st = step(a, b, s, M, base);
    if (st == Step::none) return any;
    if (st == Step::more) {
        // The top 2(n2 - s) - 1 limbs of the n2 left, cut at p = 2s - n2 + 1 so that their
        // reduction carries over above B^(p + (n2 - s) - 1) = B^s.
        const size_t n2 = a.size();
        if (n2 >= s + 2) {
            const size_t p = 2 * s - n2 + 1;
            Nat A = top(a, p), C = top(b, p);
            Matrix R;
            if (half_gcd(A, C, &R, base)) {
                carry_over(R, p, A, C, a, b, base);
                if (M != nullptr) *M = product(*M, R, base);
            }
        }
        lehmer_reduce(a, b, s, M, base);
    }
    return true;
}

}  // namespace

Nat gcd(const Nat& a, const Nat& b, const Base& base) {
    Nat x = cmp(a, b) >= 0 ? a : b, y = cmp(a, b) >= 0 ? b : a;
    while (y.size() >= words::kGcdThreshold) {
        // A reduction to half the length, or a division where the lengths are too far apart.
        if (!half_gcd(x, y, nullptr, base)) {
            Nat q, r;
            divmod(x, y, q, r, base);
            if (r.empty()) return y;
            x = std::exchange(y, std::move(r));
        }
        if (cmp(x, y) < 0) std::swap(x, y);
    }
    euclid_steps(x, y, Nat{1}, base);
    return y;  // x mod y is zero now
}

}  // namespace talvex::kernel
