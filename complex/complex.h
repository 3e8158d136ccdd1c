// Helpers shared by the complex routines: the parts as the operations read them, the conversion
// settings, and the steps of one operation, with pi and the power settings obtained once and
// the refusal of a real step that ends it.
#pragma once

#include <talvex/tcplx.h>

#include <cstdint>
#include <memory>

#include "number/record.h"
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

// What one operation holds fixed, and how a refused real step ends it.
//
// The power settings are read once when the operation begins, so that a thread changing them
// meanwhile cannot give one conversion the old settings and the next the new ones; pi at
// precision f (PI50 up to 50 places, calcPI beyond) is obtained at most once per precision. An
// operation never changes the objects it reads.
//
// Every real step whose result enters further arithmetic is made through run() (or add, sub,
// mul, div and neg). A step that hands back the error value is kept as the refusal of the
// operation, and from then on no step is made: run() hands that refusal back at once, and the
// operation answers with refusal() instead of a value. Read on as the zero it holds, a refused
// step would turn a product beyond the digit bound or a series that failed into a plausible
// 0 + 0i.
class Steps {
public:
    // step() as a step of this operation, unless an earlier one was refused. A refusal of a step
    // that does not count (its value drops out of the result) is not kept.
    template <class F>
    TRealPtr run(F&& step, bool counts = true) {
        if (failure_) return failure_;
        TRealPtr r = step();
        if (counts && failed(r)) failure_ = r;
        return r;
    }
    TRealPtr add(const TRealPtr& a, const TRealPtr& b) {
        return run([&] { return TReal::op_Addition(a, b); });
    }
    TRealPtr sub(const TRealPtr& a, const TRealPtr& b) {
        return run([&] { return TReal::op_Subtraction(a, b); });
    }
    TRealPtr mul(const TRealPtr& a, const TRealPtr& b) {
        return run([&] { return TReal::op_Multiply(a, b); });
    }
    TRealPtr div(const TRealPtr& a, const TRealPtr& b) {
        return run([&] { return TReal::op_Division(a, b); });
    }
    TRealPtr neg(const TRealPtr& a) {
        return run([&] { return TReal::op_UnaryNegation(a); });
    }
    // pi at precision f, as a step.
    TRealPtr pi(int32_t f);

    bool refused() const { return failure_ != nullptr; }
    // The answer of a refused operation with a complex result: the refused step's error value
    // (its code) in both parts, in the form given.
    TCplxPtr refusal(bool polar) const;
    // The same for a real result: the error value with the refused step's code.
    TRealPtr real_refusal() const { return TReal::err(failure_->m_ef); }

    const PowerSettings settings = power_settings();

private:
    TRealPtr failure_;
    int32_t f_[2] = {-1, -1};
    TRealPtr v_[2];
    int next_ = 0;
};

// The series settings of a conversion of a value whose inherited precision is f: count and
// tolerance from the power settings, or 20 and EPSILON(f2, f2) at f2 = the settings' fp or f.
struct Series {
    TRealPtr nn, ee;
};
Series series_for(int32_t f2, Steps& st);
Series conversion_series(int32_t f, Steps& st);

// The conversions and setTheta as steps of one operation; the modulus is a power (a square
// root) under the operation's settings, and the squared modulus the sum of two products. When
// st is refused on return, what they hand back is no value.
void set_theta(TCplx& me, Steps& st);
TCplxPtr to_phasor(const TCplxPtr& me, Steps& st);
TCplxPtr to_orthogonal(const TCplxPtr& me, Steps& st);
TRealPtr modulus(const TCplxPtr& me, Steps& st);
TRealPtr squared_modulus(const TCplxPtr& me, Steps& st);

}  // namespace talvex::detail
