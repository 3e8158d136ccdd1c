// The complex record: constructors, copies and assignments with the shared imaginary part, the
// form flag, and the text written by operator<<.
#include <talvex/tcplx.h>

#include <string>

#include "complex/complex.h"
#include "number/record.h"

namespace talvex {

// Builds, assigns and prints complex values whose real part is the TReal base and whose imaginary
// part sits behind the handle mc_im; mc_phasor tells whether the two are read as modulus and
// angle. Assignment between complex values copies the base but shares the imaginary record, while
// assigning a real gives the target a fresh one. The detail helpers supply error values, replace
// unset parts by zeros for the arithmetic, and assemble results.
TCplx::TCplx() : mc_im(std::make_shared<TReal>()) {}

TCplx::TCplx(int32_t n) : TReal(n), mc_im(std::make_shared<TReal>(n)) {}

// An empty handle gives err(kErrInvalid) in both parts, as every function given one does.
TCplx::TCplx(const TRealPtr& rlobj, const TRealPtr& imobj) : TCplx(rlobj && imobj ? TCplx(*rlobj, *imobj) : *detail::complex_err()) {}

// The imaginary part is copied into a record of its own, unlike make_rect, which keeps the handle
// it is given.
TCplx::TCplx(const TReal& rlobj, const TReal& imobj) : TReal(rlobj), mc_im(std::make_shared<TReal>(imobj)) {}

TCplx::TCplx(const TRealPtr& rlobj, const TRealPtr& imobj, bool b) : TCplx(rlobj && imobj ? TCplx(*rlobj, *imobj, b) : *detail::complex_err()) {}

// With b set, imobj is an angle and is brought into range, so 4 is stored as about -2.28;
// set_theta also raises the form flag.
TCplx::TCplx(const TReal& rlobj, const TReal& imobj, bool b) : TCplx(rlobj, imobj) {
    if (b) {
        detail::Steps st;
        detail::set_theta(*this, st);
        if (st.refused()) *this = *st.refusal(true);
    }
}

TCplx::TCplx(const TCplxPtr& obj) : TCplx(detail::hollow(obj) ? *detail::complex_err() : *obj) {}

TCplx& TCplx::operator=(const TCplx& obj) {
    if (this == &obj) return *this;
    TReal::operator=(obj);
    // Both objects now point to one imaginary record: writing to its fields shows in both, while
    // giving one object a new handle leaves the other alone.
    mc_im = obj.mc_im;
    mc_phasor = obj.mc_phasor;
    return *this;
}

namespace {

// The value a TReal becomes when it is assigned to a complex number: its fields as the real
// part, a fresh default imaginary part marked as not given, rectangular.
void take_real(TCplx& me, const TReal& obj) {
    auto im = std::make_shared<TReal>();
    im->m_ef = TReal::kErrNoRealResult;
    static_cast<TReal&>(me) = obj;
    me.mc_im = std::move(im);
    me.mc_phasor = false;
}

TCplxPtr from_real(const TReal& obj) {
    auto r = std::make_shared<TCplx>();
    take_real(*r, obj);
    return r;
}

}  // namespace

TCplxPtr TCplx::opr_eql(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    *me = *obj;
    return std::make_shared<TCplx>(*obj);
}

// On a hollow argument result keeps its old value, whereas the returning overload yields an error
// value.
void TCplx::opr_eql(const TCplxPtr& me, const TCplxPtr& obj, TCplxPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    result = opr_eql(me, obj);
}

TCplxPtr TCplx::opr_eql(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    // obj may be me itself seen as a TReal: the result is made before me changes.
    TCplxPtr result = from_real(*obj);
    // Running take_real again, rather than assigning *result, gives me an imaginary record
    // separate from the one in result.
    take_real(*me, *result);
    return result;
}

void TCplx::opr_eql(const TCplxPtr& me, const TRealPtr& obj, TCplxPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    result = opr_eql(me, obj);
}

TCplxPtr TCplx::op_Assign(const TCplxPtr& me, const TCplxPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return opr_eql(me, obj);
}

void TCplx::op_Assign(const TCplxPtr& me, const TCplxPtr& obj, TCplxPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    opr_eql(me, obj, result);
}

TCplxPtr TCplx::op_Assign(const TCplxPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return detail::complex_err();
    return opr_eql(me, obj);
}

void TCplx::op_Assign(const TCplxPtr& me, const TRealPtr& obj, TCplxPtr& result) {
    if (detail::hollow(me) || detail::hollow(obj)) return;
    opr_eql(me, obj, result);
}

// Only the reading changes, no part is converted: 3 + 4i becomes modulus 3 at angle 4.
void TCplx::setPhasor(const TCplxPtr& me, bool b) {
    if (detail::hollow(me)) return;
    me->mc_phasor = b;
}

std::ostream& operator<<(std::ostream& os, const TCplxPtr& z) {
    if (detail::hollow(z)) return os;
    os << TReal::str(z);
    const std::string im = TReal::str(z->mc_im);
    if (z->mc_phasor) return os << " at angle " << im;
    // The sign moves into the separator, so an imaginary text of -4(10) is written as " - 4(10)i"
    // and not after a plus.
    if (!im.empty() && im.front() == '-') return os << " - " << im.substr(1) << 'i';
    return os << " + " << im << 'i';
}

namespace detail {

TCplxPtr complex_err() {
    TCplxPtr z = std::make_shared<TCplx>();
    static_cast<TReal&>(*z) = *TReal::err(TReal::kErrInvalid);
    z->mc_im = TReal::err(TReal::kErrInvalid);
    return z;
}

// A zero with a radix of 2 or more counts as set; only a part with a radix below 2 and no non-zero
// digit is unset.
bool unset_part(const TReal& x) {
    if (x.m_n >= 2) return false;
    for (int32_t d : x.m_nf)
        if (d != 0) return false;
    return true;
}

TRealPtr part_or_zero(const TRealPtr& x, const TReal& sibling) {
    if (!unset_part(*x)) return x;
    const bool sibling_set = !unset_part(sibling);
    // The zero adopts its sibling's radix and precision, so beside a radix 16 part it is a radix
    // 16 zero. A sibling radix above 36 falls back to 10 but still lends its precision.
    const int32_t radix = sibling_set && sibling.m_n <= 36 ? sibling.m_n : 10;
    return from_int(0, radix, sibling_set ? sibling.m_fp : x->m_fp);
}

// Needs z and its mc_im to be non-null. A part that is set comes back as the original record, so
// moving from the first one would empty z itself.
Pair2 parts(const TCplxPtr& z) {
    const TRealPtr first = z;
    return Pair2{part_or_zero(first, *z->mc_im), part_or_zero(z->mc_im, *z)};
}

TCplxPtr make_rect(TReal&& re, const TRealPtr& im) {
    auto z = std::make_shared<TCplx>();
    static_cast<TReal&>(*z) = std::move(re);
    z->mc_im = im;
    return z;
}

// The imaginary part is a true zero in obj's radix and precision, not the unset part that
// take_real leaves.
TCplxPtr real_as_complex(const TRealPtr& obj) { return make_rect(TReal(*obj), from_int(0, obj->m_n, obj->m_fp)); }

}  // namespace detail

}  // namespace talvex
