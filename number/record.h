// Reading and building records inside the library: the precision and sign as every routine
// reads them, the check that a record can be read at all, results built from their digits, and
// the convention for a step that is refused.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace talvex::detail {

// A negative precision reads as 0 everywhere; a sign other than -1 reads as +1.
inline int32_t prec(const TReal& x) { return x.m_fp < 0 ? 0 : x.m_fp; }
inline int32_t sign_of(const TReal& x) { return x.m_s == -1 ? -1 : 1; }

// A record the digit routines can read: m_f equal to the vector's length, a point that is not
// negative (a point above the top digit stands for zeros there), a radix of at most 36 when it
// holds digits and every digit in 0..radix-1. Below radix 2 only the digit 0 counts as in
// range (the parser reads "0" in radix 1, and the sum of two default records is a radix-0
// zero). The default record (no digits) passes with any radix and counts as zero.
bool usable(const TReal& x);

// An empty handle is bad input to every public function, checked at its entry before anything
// is read through it: `if (detail::hollow(x)) return TReal::err(TReal::kErrInvalid);`.
inline bool hollow(const TRealPtr& x) { return x == nullptr; }

// A step that cannot be made (an operand no routine can read, a conversion or a result beyond
// the digit bound) hands back the error value instead of a result, and whoever called it
// returns that value as its own result: `if (failed(r)) return r;`. Frames of several values
// carry it as their `failure`. Only results of the library's own steps are tested this way;
// an argument's m_ef is never read, since an error value passed in counts as its zero.
inline bool failed(const TRealPtr& r) { return r->m_ef != 0; }

// The refusal of operands no routine can read: the error value when any of them is not
// usable, otherwise null. `if (TRealPtr e = refuse_unusable(*me, *obj)) return e;`
template <class... Records>
TRealPtr refuse_unusable(const Records&... x) {
    if ((usable(x) && ...)) return nullptr;
    return TReal::err(TReal::kErrInvalid);
}

// normalization() for a record the library has just built from digits its own arithmetic
// produced: in a radix of 2..36 every such digit is in range, so only the shape is checked and
// the pass over the digits is left out; in any other radix (where a digit-less operand's radix
// carries through) the digits are checked as normalization() checks them. The result is the
// record normalization() gives.
void normalise_built(TReal& me);

// The digit routines for operands that are usable (checked by the public call that holds them,
// or built by the library): opr_add, opr_mul and opr_div without the record check, which the
// public operators make once for each operand.
TRealPtr add_usable(const TRealPtr& me, const TRealPtr& obj);
TRealPtr mul_usable(const TRealPtr& me, const TRealPtr& obj);
TRealPtr div_usable(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& mod);
// The remainder that div_usable(x, y, mod) writes into mod, for x and y of one radix of 2..36,
// in normal form at one precision, y not zero; the quotient is never refused, since only the
// remainder is formed.
TRealPtr remainder_usable(const TRealPtr& x, const TRealPtr& y);

// Whether normalization() would leave the usable record x as it is, text included, with a sign
// of -1 or +1 and m_ef 0: then x is its own normalised copy.
bool in_normal_form(const TReal& x);

// The private routines of TReal that the library's own steps call from outside the class.
struct Access {
    static void tostr(TReal& x) { TReal::tostr(x); }
    static TRealPtr opr_sub(const TRealPtr& a, const TRealPtr& b) { return TReal::opr_sub(a, b); }
    static TRealPtr xn210(const TRealPtr& x, int32_t n) { return TReal::xn210(x, n); }
    static TRealPtr x102n(const TRealPtr& x, int32_t n) { return TReal::x102n(x, n); }
};

// The text scan with which fractional(a, b, c, false) begins: when it is false, so is
// fractional, and b and c are left alone. It reads any record safely.
bool may_repeat(const TReal& a);

// Builds a result record from its digits and normalises it (which writes the text). The digits
// come from the library's own arithmetic in that radix.
inline TRealPtr make_number(int32_t radix, int32_t fp, int32_t sign, int32_t p, std::vector<int32_t>&& digits) {
    auto r = std::make_shared<TReal>();
    r->m_n = radix;
    r->m_fp = fp;
    r->m_s = sign;
    r->m_p = p;
    r->m_f = static_cast<int32_t>(digits.size());
    r->m_nf = std::move(digits);
    normalise_built(*r);
    return r;
}

// A number from a machine integer in the given radix and precision (canonical, fresh text).
TRealPtr from_int(int64_t v, int32_t radix, int32_t fp);

}  // namespace talvex::detail
