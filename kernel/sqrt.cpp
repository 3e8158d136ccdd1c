// Integer square roots.
#include "kernel/nat.h"

namespace talvex::kernel {

// Newton's iteration x -> floor((x + floor(m / x)) / 2) from r^ceil(d / 2) (d the digit count
// of m), which lies above the root: the iterates fall strictly until they reach floor(sqrt(m)),
// and the first step that does not fall marks it.
Nat isqrt(const Nat& m, const Base& b_) {
    if (m.empty()) return {};
    Nat x = shl_digits(Nat{1}, (digit_count(m, b_) + 1) / 2, b_);
    for (;;) {
        Nat next = add(x, div(m, x, b_), b_);
        next = div(next, Nat{2}, b_);
        if (cmp(next, x) >= 0) return x;
        x = std::move(next);
    }
}

}  // namespace talvex::kernel
