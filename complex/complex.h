// Helpers shared by the complex routines: the parts as the operations read them, the conversion
// settings, and pi and the power settings obtained once per operation.
#pragma once

#include <talvex/tcplx.h>

#include <cstdint>
#include <memory>

#include "operators/settings.h"

namespace talvex::detail {

// An empty handle, or a value whose imaginary part is an empty handle, is bad input: the public
// functions check it at their entry and answer with complex_err().
inline bool hollow(const TCplxPtr& z) { return z == nullptr || z->mc_im == nullptr; }
// err(kErrInvalid) in both parts.
TCplxPtr complex_err();

// A part still holding the default number: no usable radix and no nonzero digit.
bool unset_part(const TReal& x);

// x, or, when x is unset, the zero it stands for: a zero in the radix and precision of its
// sibling (the other part of the same value), radix 10 when the sibling has no usable radix.
TRealPtr part_or_zero(const TRealPtr& x, const TReal& sibling);

// The two parts of z: the inherited one (z itself, seen as a TReal) and mc_im, each with an
// unset part replaced by its zero.
struct Pair2 {
    TRealPtr first, second;
};
Pair2 parts(const TCplxPtr& z);

// A real right operand as the complex value obj + 0i, the zero in obj's radix and precision.
TCplxPtr real_as_complex(const TRealPtr& obj);

// A complex value made from two results: the real part moved in (the caller owns it), the
// imaginary part held as the object given.
TCplxPtr make_rect(TReal&& re, const TRealPtr& im);

// The series settings of a conversion of a value whose inherited precision is f: count and
// tolerance from the power settings s, or 20 and EPSILON(f2, f2) at f2 = s.fp or f.
struct Series {
    TRealPtr nn, ee;
};
Series series_for(int32_t f2, const PowerSettings& s);
Series conversion_series(int32_t f, const PowerSettings& s);

// What one operation holds fixed: the power settings, read once when the operation begins so
// that a thread changing them meanwhile cannot give one conversion the old settings and the
// next the new ones; and pi at precision f (PI50 up to 50 places, calcPI beyond), obtained at
// most once per precision. An operation never changes the objects it reads.
class PiCache {
public:
    TRealPtr at(int32_t f);

    const PowerSettings settings = power_settings();

private:
    int32_t f_[2] = {-1, -1};
    TRealPtr v_[2];
    int next_ = 0;
};

// The conversions and setTheta with the pi and settings of one operation; the modulus is a
// power (a square root) under the settings given.
void set_theta(TCplx& me, PiCache& pc);
TCplxPtr to_phasor(const TCplxPtr& me, PiCache& pc);
TCplxPtr to_orthogonal(const TCplxPtr& me, PiCache& pc);
TRealPtr modulus(const TCplxPtr& me, const PowerSettings& s);

}  // namespace talvex::detail
