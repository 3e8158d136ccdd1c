// Rewriting a natural number from one limb base into another.
//
// Short numbers go through Horner's rule in the target base, one multiplication by the source
// base per source limb. Long ones are split at 2^i source limbs, x = hi * P_i + lo with
// P_i = from.B^(2^i); both halves are converted recursively and combined with one product in
// the target base, so the cost is that of multiplication times log n. The powers P_i are
// formed once per call by squaring and shared by all the splits.
#include <bit>

#include "kernel/words.h"

namespace talvex::kernel {
namespace words {

namespace {

class Converter {
public:
    Converter(const Base& from, const Base& to) : from_(from), to_(to), D_(to.B) {}

    Nat run(const Nat& x) {
        if (x.size() <= kConvertThreshold) return horner(x.data(), x.size());
        const size_t levels = static_cast<size_t>(std::bit_width(x.size() - 1));
        Nat p{static_cast<Limb>(from_.B % to_.B), static_cast<Limb>(from_.B / to_.B)};
        trim(p);
        pow_.push_back(p);
        while (pow_.size() < levels) pow_.push_back(mul(pow_.back(), pow_.back(), to_));
        return split(x.data(), x.size());
    }

private:
    Nat horner(const Limb* x, size_t n) const {
        while (n > 0 && x[n - 1] == 0) --n;
        // from.B^n needs at most 2n target limbs (every base is above 2^27).
        Nat r(2 * n + 2);
        size_t size = 0;
        for (size_t i = n; i-- > 0;) {
            uint64_t c = mul_1(r.data(), r.data(), size, from_.B, x[i], D_);
            while (c != 0) {
                r[size++] = static_cast<Limb>(c % to_.B);
                c /= to_.B;
            }
        }
        r.resize(size);
        return r;
    }

    // The low half takes 2^i limbs, the largest power of two below n, so the number of levels
    // is ceil(log2 n) and every split reuses a power computed up front.
    Nat split(const Limb* x, size_t n) const {
        if (n <= kConvertThreshold) return horner(x, n);
        const size_t i = static_cast<size_t>(std::bit_width(n - 1)) - 1;
        const size_t half = size_t(1) << i;
        const Nat lo = split(x, half);
        const Nat hi = split(x + half, n - half);
        return add(mul(hi, pow_[i], to_), lo, to_);
    }

    const Base& from_;
    const Base& to_;
    const Divider D_;
    std::vector<Nat> pow_;
};

}  // namespace
}  // namespace words

Nat convert(const Nat& x, const Base& from, const Base& to) {
    if (x.empty() || from.B == to.B) return x;
    return words::Converter(from, to).run(x);
}

}  // namespace talvex::kernel
