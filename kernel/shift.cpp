// Shifts by whole radix digits: a product or a quotient by a power of the radix.
#include "kernel/words.h"

namespace talvex::kernel {

using words::Divider;

Nat shl_digits(const Nat& a, size_t s, const Base& b_) {
    if (a.empty()) return {};
    const size_t whole = s / b_.k;
    Nat r(whole + a.size() + 1, 0);
    const Limb c = static_cast<Limb>(words::mul_1(r.data() + whole, a.data(), a.size(), words::radix_powers(b_)[s % b_.k], 0, Divider(b_.B)));
    r.back() = c;
    words::trim(r);
    return r;
}

Nat shr_digits(const Nat& a, size_t s, const Base& b_) {
    const size_t whole = s / b_.k;
    if (whole >= a.size()) return {};
    Nat r(a.begin() + static_cast<std::ptrdiff_t>(whole), a.end());
    const Limb p = words::radix_powers(b_)[s % b_.k];
    if (p != 1) words::divrem_1(r.data(), r.data(), r.size(), Divider(p), b_.B);
    words::trim(r);
    return r;
}

}  // namespace talvex::kernel
