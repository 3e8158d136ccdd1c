// Comparison, sums and differences of natural numbers.
#include <algorithm>

#include "kernel/words.h"

namespace talvex::kernel {

// A longer number counts as larger only because numbers carry no zero top limbs, so add and sub
// trim their results.
int cmp(const Nat& a, const Nat& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return words::cmp_n(a.data(), b.data(), a.size());
}

Nat add(const Nat& a, const Nat& b, const Base& b_) {
    const Nat& lo = a.size() < b.size() ? a : b;
    const Nat& hi = a.size() < b.size() ? b : a;
    Nat r(hi.size() + 1);
    Limb c = words::add_n(r.data(), hi.data(), lo.data(), lo.size(), b_.B);
    std::copy(hi.begin() + static_cast<std::ptrdiff_t>(lo.size()), hi.end(), r.begin() + static_cast<std::ptrdiff_t>(lo.size()));
    c = words::add_1(r.data() + lo.size(), hi.size() - lo.size(), c, b_.B);
    // In base 10^9, 999999999 + 1 leaves limb 0 and carry 1, giving {0, 1}.
    r.back() = c;
    words::trim(r);
    return r;
}

// Needs a >= b: the final borrow is dropped, and a longer b would wrap the unsigned length
// r.size() - b.size().
Nat sub(const Nat& a, const Nat& b, const Base& b_) {
    Nat r(a);
    const Limb c = words::sub_n(r.data(), a.data(), b.data(), b.size(), b_.B);
    words::sub_1(r.data() + b.size(), r.size() - b.size(), c, b_.B);
    words::trim(r);
    return r;
}

}  // namespace talvex::kernel
