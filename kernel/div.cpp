// Quotient and remainder of natural numbers: one-word divisors directly, Knuth's algorithm D
// (TAOCP vol. 2, 4.3.1) for short quotients or divisors, and above a crossover a recursive
// division whose quotient halves come from the divisor's top halves, corrected by one product
// each, so that long divisions run at the speed of multiplication.
//
// A quotient without its remainder skips the correcting products of the lowest blocks: it is
// formed with one guard limb below the last one, its lowest blocks from the divisor's top
// limbs alone, which can only overestimate, by a few units of the guard limb. Unless the guard
// limb is that close to zero, the limbs above it are the exact quotient; otherwise one product
// settles it.
#include <algorithm>

#include "kernel/words.h"

namespace talvex::kernel {
namespace words {

namespace {

// Algorithm D on np[0..nn) by a normalised dp[0..dn) (top limb at least B / 2), nn >= dn >= 1.
// Leaves nn - dn quotient limbs in q and the remainder in np[0..dn); returns the quotient's
// limb above those, 0 or 1.
Limb schoolbook_divide(Limb* q, Limb* np, size_t nn, const Limb* dp, size_t dn, const Divider& D) {
    const Limb B = static_cast<Limb>(D.d);
    Limb* top = np + nn - dn;
    const Limb qh = cmp_n(top, dp, dn) >= 0;
    if (qh) sub_n(top, top, dp, dn, B);
    const uint64_t v1 = dp[dn - 1], v2 = dn >= 2 ? dp[dn - 2] : 0;
    const Divider V(v1);
    for (size_t j = nn - dn; j-- > 0;) {
        // The window u[0..dn] is below B * d, so u[dn] <= v1 and the estimate is at most
        // B + 1; the two-limb test leaves it at most one too large. A one-limb divisor has
        // u[1] < v1, and the estimate is exact.
        Limb* u = np + j;
        uint64_t rhat;
        uint64_t qhat = V.divrem(uint64_t(u[dn]) * B + u[dn - 1], rhat);
        if (dn >= 2) {
            while (qhat >= B || qhat * v2 > rhat * B + u[dn - 2]) {
                --qhat;
                rhat += v1;
                if (rhat >= B) break;
            }
        }
        uint64_t carry = 0;
        Limb borrow = 0;
        for (size_t i = 0; i < dn; ++i) {
            uint64_t lo;
            carry = D.divrem(qhat * dp[i] + carry, lo);
            // Masks, not a selection: g++ -O3 made the selection a branch here, mispredicted
            // on every other limb.
            const int64_t s = int64_t(u[i]) - int64_t(lo) - borrow;
            borrow = s < 0;
            u[i] = static_cast<Limb>(s + (B & (0u - borrow)));
        }
        if (int64_t(u[dn]) - int64_t(carry) - borrow < 0) {
            --qhat;
            add_n(u, u, dp, dn, B);
        }
        u[dn] = 0;  // the remainder is below d, so it fits dn limbs
        q[j] = static_cast<Limb>(qhat);
    }
    return qh;
}

struct Work {
    const Divider& D;
    Limb* product;  // dn limbs
    Limb* scratch;  // mul_scratch(dn) limbs
};

// np[0..s+dn) by a normalised dp[0..dn), s <= dn; same results as schoolbook_divide.
// With s == dn the quotient is formed in two halves. With s < dn the quotient of the top 2s
// limbs by the top s limbs of d overestimates the true one by at most 2 (d is normalised);
// subtracting its product with the rest of d and adding d back while negative corrects it.
Limb divide_block(Limb* q, Limb* np, size_t s, const Limb* dp, size_t dn, Work& w) {
    if (s < kDivideThreshold) return schoolbook_divide(q, np, s + dn, dp, dn, w.D);
    if (s == dn) {
        const size_t lo = s / 2, hi = s - lo;
        const Limb qh = divide_block(q + lo, np + lo, hi, dp, dn, w);
        divide_block(q, np, lo, dp, dn, w);
        return qh;
    }
    const Limb B = static_cast<Limb>(w.D.d);
    const size_t off = dn - s;
    Limb qh = divide_block(q, np + off, s, dp + off, s, w);
    if (s >= off)
        mul_into(w.product, q, s, dp, off, w.D, w.scratch);
    else
        mul_into(w.product, dp, off, q, s, w.D, w.scratch);
    Limb borrows = sub_n(np, np, w.product, dn, B);
    if (qh) borrows += sub_n(np + s, np + s, dp, off, B);
    while (borrows != 0) {
        qh -= sub_1(q, s, 1, B);
        borrows -= add_n(np, np, dp, dn, B);
    }
    return qh;
}

// The same quotient as divide_block, or larger by less than kSlack units of q[0], never
// smaller, and no remainder: np is left in any state. The lowest quotient block comes from the
// top limbs of the divisor without the product that corrects it, which overestimates by at
// most 2 (4 for a block whose quotient reaches its top limb qh), and the blocks above it are
// exact, so the excess grows by at most 4 a level of the recursion: below 128 for fewer than
// 32 levels, any length a vector can hold.
constexpr Limb kSlack = 128;

Limb approx_block(Limb* q, Limb* np, size_t s, const Limb* dp, size_t dn, Work& w) {
    if (s < kDivideThreshold) return schoolbook_divide(q, np, s + dn, dp, dn, w.D);
    if (s < dn) return approx_block(q, np + (dn - s), s, dp + (dn - s), s, w);
    const size_t lo = s / 2, hi = s - lo;
    Limb qh = divide_block(q + lo, np + lo, hi, dp, dn, w);
    if (approx_block(q, np, lo, dp, dn, w) != 0) qh += add_1(q + lo, hi, 1, static_cast<Limb>(w.D.d));
    return qh;
}

// The quotient of a by d (d at least two limbs, a >= d) into q, and the remainder into *r
// unless r is null.
void divide_long(const Nat& a, const Nat& d, Nat& q, Nat* r, const Base& b) {
    const Divider D(b.B);
    const size_t dn = d.size();
    // Knuth's scaling: d * f has its top limb at least B / 2 and no more limbs than d. A
    // quotient alone takes a guard limb: the dividend moves up by one limb.
    const Limb f = static_cast<Limb>(b.B / (uint64_t(d.back()) + 1));
    const size_t guard = r == nullptr && dn >= kDivideThreshold && a.size() - dn >= kDivideThreshold ? 1 : 0;
    Nat vn(dn), un(a.size() + 1 + guard);
    mul_1(vn.data(), d.data(), dn, f, 0, D);
    un.back() = static_cast<Limb>(mul_1(un.data() + guard, a.data(), a.size(), f, 0, D));
    if (un.back() == 0) un.pop_back();
    const size_t nn = un.size(), qn = nn - dn;
    Nat qv(qn + 2);
    if (dn < kDivideThreshold || qn < kDivideThreshold) {
        qv[qn] = schoolbook_divide(qv.data(), un.data(), nn, vn.data(), dn, D);
    } else {
        // Quotient blocks of dn limbs from the top; the first takes what is left over.
        Nat product(dn), scratch(mul_scratch(dn));
        Work w{D, product.data(), scratch.data()};
        size_t pos = qn, first = qn % dn;
        if (first == 0) first = dn;
        pos -= first;
        // The lowest block of an estimated quotient may carry into the limbs above it.
        auto block = [&](size_t at, size_t s) -> Limb {
            if (guard == 0 || at != 0) return divide_block(qv.data() + at, un.data() + at, s, vn.data(), dn, w);
            const Limb carry = approx_block(qv.data(), un.data(), s, vn.data(), dn, w);
            add_1(qv.data() + s, qv.size() - s, carry, b.B);
            return 0;
        };
        qv[qn] += block(pos, first);
        while (pos > 0) {
            pos -= dn;
            block(pos, dn);
        }
    }
    if (guard != 0) {
        // The quotient with its guard limb lies in [Q, Q + kSlack] for the exact one Q, so the
        // limbs above the guard are exact unless the guard limb is below kSlack; then they are
        // the quotient or one more, and the product of that candidate with d decides.
        const bool settled = qv[0] >= kSlack;
        qv.erase(qv.begin());
        trim(qv);
        if (!settled && !qv.empty() && cmp(mul(qv, d, b), a) > 0) sub_1(qv.data(), qv.size(), 1, b.B);
        trim(qv);
        q = std::move(qv);
        return;
    }
    trim(qv);
    q = std::move(qv);
    if (r != nullptr) {
        un.resize(dn);
        if (f != 1) divrem_1(un.data(), un.data(), dn, Divider(f), b.B);
        trim(un);
        *r = std::move(un);
    }
}

}  // namespace
}  // namespace words

void divmod(const Nat& a, const Nat& d, Nat& q, Nat& r, const Base& b_) {
    if (d.empty()) {
        q.clear();
        r.clear();
    } else if (cmp(a, d) < 0) {
        r = a;
        q.clear();
    } else if (d.size() == 1) {
        Nat qv(a.size());
        const Limb rem = static_cast<Limb>(words::divrem_1(qv.data(), a.data(), a.size(), words::Divider(d[0]), b_.B));
        words::trim(qv);
        q = std::move(qv);
        r.assign(rem != 0 ? 1 : 0, rem);
    } else {
        Nat qv, rv;
        words::divide_long(a, d, qv, &rv, b_);
        q = std::move(qv);
        r = std::move(rv);
    }
}

Nat div(const Nat& a, const Nat& d, const Base& b_) {
    if (d.empty() || cmp(a, d) < 0) return {};
    Nat q;
    if (d.size() == 1) {
        q.resize(a.size());
        words::divrem_1(q.data(), a.data(), a.size(), words::Divider(d[0]), b_.B);
        words::trim(q);
    } else {
        words::divide_long(a, d, q, nullptr, b_);
    }
    return q;
}

}  // namespace talvex::kernel
