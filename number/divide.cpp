// Long division with remainder through the packed-word kernel.
#include <talvex/treal.h>

#include "kernel/words.h"
#include "number/common_radix.h"
#include "number/packed.h"
#include "number/record.h"

namespace talvex {

using detail::Cut;

namespace {

// A division laid out in the common radix: the quotient is floor(num * n^low / den) in units
// of n^-fp, num the scaled dividend cut to the precision (num_frac fraction digits, after
// `lift` zeros were set below a dividend of fewer fraction digits than the divisor) and den
// the divisor made an integer. The cuts point into the records `u` holds.
struct Layout {
    detail::Pair u;
    TRealPtr failure;  // a zero divisor, or a conversion that was refused
    int32_t n = 10, fp = 0;
    Cut num, den;
    int64_t num_frac = 0, lift = 0, low = 0;
    bool zero = true;  // the scaled dividend is zero
};

Layout lay_out(const TRealPtr& me, const TRealPtr& obj) {
    Layout l;
    // A zero divisor of either sign, tested before anything else; the remainder stays untouched.
    if (detail::cut(*obj, detail::prec(*obj)).zero()) {
        l.failure = TReal::err(TReal::kErrInvalid);
        return l;
    }
    l.u = detail::unify(me, obj);
    if (l.u.failed()) {
        l.failure = l.u.failure;
        return l;
    }
    const TReal& A = *l.u.a;
    const TReal& B = *l.u.b;
    // A divisor that the conversion to the common radix cut to zero is a zero divisor as well.
    const Cut bc = detail::cut(B, detail::prec(B));
    if (bc.zero()) {
        l.failure = TReal::err(TReal::kErrInvalid);
        return l;
    }
    l.n = l.u.radix;
    l.fp = detail::prec(*me);

    // A negative divisor is negated together with the dividend, and that negation cuts each to
    // its own precision; a positive one is used with all the digits both hold.
    const bool negative = detail::sign_of(B) == -1;
    const Cut dc = negative ? detail::cut(A, l.fp) : detail::cut(A, INT32_MAX);
    l.den = negative ? bc : detail::cut(B, INT32_MAX);
    if (negative)  // the negated divisor is normalised: its trailing fraction zeros are gone
        while (l.den.frac > 0 && l.den.count > 0 && l.den.d[0] == 0) ++l.den.d, --l.den.count, --l.den.frac;

    // Scaling by radix^frac makes the divisor an integer; the scaled dividend is then cut to the
    // precision, and the quotient is the exact ratio cut to the precision.
    // The scaled dividend has dc.frac - den.frac fraction digits: below zero it gains zeros at
    // its end, above fp it loses its last digits. The numerator is then that value in units of
    // radix^-fp: its digits followed by `low` zeros.
    const int64_t scaled_frac = static_cast<int64_t>(dc.frac) - l.den.frac;
    l.num = dc;
    if (scaled_frac > l.fp) {
        const auto drop = static_cast<int32_t>(std::min<int64_t>(scaled_frac - l.fp, l.num.count));
        l.num.d += drop;
        l.num.count -= drop;
    }
    l.num_frac = std::clamp<int64_t>(scaled_frac, 0, l.fp);
    l.lift = std::max<int64_t>(-scaled_frac, 0);
    l.low = l.lift + (l.fp - l.num_frac);
    l.zero = detail::top_nonzero(l.num) < 0;
    return l;
}

// Significant digits of a cut (0 for zero).
int64_t length(const Cut& c) { return detail::top_nonzero(c) + 1; }

// The places of radix n within which num / den terminates if it terminates at all: that needs
// den | num * n^k, and k never exceeds the largest exponent of a prime in den, which is below
// the bit length of den (at most log2(n) bits per digit).
int64_t termination_bound(const Cut& den, int32_t n) {
    int64_t bits_per_digit = 1;
    while ((int64_t{1} << bits_per_digit) < n) ++bits_per_digit;
    return length(den) * bits_per_digit + 1;
}

// Whether num / den surely has no end in radix n: a small prime that does not divide n but
// divides den and not num divides no num * n^k. One pass over each number's words, so the
// long division that would decide it is spared for most divisors of many digits.
bool surely_endless(const kernel::Nat& num, const kernel::Nat& den, const kernel::Base& b) {
    constexpr uint32_t kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
    uint64_t m = 1;  // the product of those primes outside n, below 2^62
    for (const uint32_t q : kPrimes)
        if (b.radix % q != 0) m *= q;
    if (m == 1) return false;
    const auto residue = [m, &b](const kernel::Nat& x) {
        kernel::words::u128 r = 0;
        for (size_t i = x.size(); i > 0; --i) r = (r * b.B + x[i - 1]) % m;
        return static_cast<uint64_t>(r);
    };
    const uint64_t rn = residue(num), rd = residue(den);
    for (const uint32_t q : kPrimes)
        if (b.radix % q != 0 && rd % q == 0 && rn % q != 0) return true;
    return false;
}

// The quotient's digits (least significant first) and its fraction-digit count, or a refusal
// when the value, after its trailing fraction zeros go, holds more than kMaxDigits digits.
// A quotient that would hold more places than that is formed only when its exact value
// terminates sooner: then it is formed to the place where it ends, and the rest are zeros.
TRealPtr quotient(const Layout& l, int32_t sign, int32_t fp_field) {
    std::vector<int32_t> qd(1, 0);
    int32_t qp = 0;
    if (!l.zero) {
        const kernel::Base& base = detail::kbase(l.n);
        const int64_t places = length(l.num) + l.low - length(l.den) + 1;  // at most one too many
        if (places <= TReal::kMaxDigits) {
            const kernel::Nat q = kernel::div(detail::pack_cut(l.num, l.n, static_cast<size_t>(l.low)), detail::pack_cut(l.den, l.n), base);
            kernel::unpack(q, base, qd, static_cast<size_t>(l.fp) + 1);
            qp = l.fp;
        } else {
            // The integer part alone holds at least places - fp - 1 digits.
            if (places - l.fp - 1 > TReal::kMaxDigits) return TReal::err(TReal::kErrInvalid);
            const kernel::Nat den = detail::pack_cut(l.den, l.n);
            if (surely_endless(detail::pack_cut(l.num, l.n), den, base)) return TReal::err(TReal::kErrInvalid);
            const int64_t k = std::min(l.low, termination_bound(l.den, l.n));
            kernel::Nat q, rest;
            kernel::divmod(detail::pack_cut(l.num, l.n, static_cast<size_t>(k)), den, q, rest, base);
            if (!rest.empty()) return TReal::err(TReal::kErrInvalid);
            // q * n^(low - k) in units of n^-fp: q has fp - (low - k) fraction digits, and when
            // that is below zero the missing places are integer zeros.
            const int64_t frac = l.fp - (l.low - k);
            if (frac < 0 && static_cast<int64_t>(kernel::digit_count(q, base)) - frac > TReal::kMaxDigits) return TReal::err(TReal::kErrInvalid);
            kernel::unpack(q, base, qd, static_cast<size_t>(std::max<int64_t>(frac, 0)) + 1);
            if (frac < 0) qd.insert(qd.begin(), static_cast<size_t>(-frac), 0);
            qp = static_cast<int32_t>(std::max<int64_t>(frac, 0));
            // Only the digits left once the trailing fraction zeros are gone count.
            TRealPtr r = detail::make_number(l.n, fp_field, sign, qp, std::move(qd));
            return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
        }
    }
    // At a precision of the bound itself a quotient that does not end holds one digit more
    // than the bound, its integer zero: no number may hold it.
    TRealPtr r = detail::make_number(l.n, fp_field, sign, qp, std::move(qd));
    return r->m_f > TReal::kMaxDigits ? TReal::err(TReal::kErrInvalid) : r;
}

// The remainder me - s * |obj * I| for the quotient's integer part I (its digits, least
// significant first, and its sign), s the sign of me when me is above zero and -1 otherwise;
// me's precision.
TRealPtr remainder(const Layout& l, const TRealPtr& me, int32_t sign, std::vector<int32_t>&& integer_digits) {
    auto integer = detail::make_number(l.n, me->m_fp, sign, 0, std::move(integer_digits));
    TRealPtr t2 = detail::mul_usable(l.u.b, integer);
    t2->m_s = 1;
    detail::Access::tostr(*t2);
    const TReal& A = *l.u.a;
    const bool above_zero = detail::sign_of(A) == 1 && !detail::cut(A, detail::prec(A)).zero();
    return above_zero ? detail::Access::opr_sub(l.u.a, t2) : detail::add_usable(l.u.a, t2);
}

int32_t quotient_sign(const Layout& l) { return detail::sign_of(*l.u.a) != detail::sign_of(*l.u.b) ? -1 : 1; }

}  // namespace

TRealPtr TReal::opr_div(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod) {
    if (TRealPtr e = detail::refuse_unusable(*me, *obj)) return e;
    return detail::div_usable(me, obj, mod);
}

TRealPtr detail::div_usable(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod) {
    const Layout l = lay_out(me, obj);
    if (l.failure) return l.failure;
    TRealPtr q = quotient(l, quotient_sign(l), me->m_fp);
    if (mod && !failed(q)) {
        const TReal& Q = *q;
        std::vector<int32_t> id(Q.m_nf.begin() + Q.m_p, Q.m_nf.end());
        *mod = *remainder(l, me, Q.m_s, std::move(id));
    }
    return q;
}

}  // namespace talvex
