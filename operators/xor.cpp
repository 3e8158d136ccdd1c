// The general power operator: integer exponents by repeated squaring, fractional ones through
// the logarithm and exponential series, the rational power by an integer power and a root,
// and the class-wide settings of the series.
#include <talvex/treal.h>

#include <mutex>

#include "number/record.h"
#include "operators/decimal.h"
#include "operators/settings.h"

namespace talvex {

namespace {

// The three settings are written together and read together under this lock, so a power
// sees either the settings before a change or those after it. The numbers the handles point
// to are the caller's and are not guarded.
std::mutex& settings_lock() {
    static std::mutex m;
    return m;
}

TRealPtr dec(const char* text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

// me and obj in radix 10, both at the larger of their precisions (digits untouched).
struct Operands {
    TRealPtr x, y, failure;
    int32_t Q, R;
};

Operands operands(const TRealPtr& me, const TRealPtr& obj) {
    Operands o;
    o.R = std::max(me->m_n, obj->m_n);
    const auto d = detail::in_decimal(me, obj);
    if (d.failed()) {
        o.failure = d.failure;
        return o;
    }
    o.x = d[0];
    o.y = d[1];
    o.Q = std::max(o.x->m_fp, o.y->m_fp);
    o.x->m_fp = o.Q;
    o.y->m_fp = o.Q;
    return o;
}

bool is_integer(const TReal& v) { return v.m_p == 0; }

}  // namespace

namespace detail {

PowerSettings power_settings() {
    const std::lock_guard<std::mutex> hold(settings_lock());
    return PowerSettings{TReal::m_xor_nn, TReal::m_xor_ee, TReal::m_xor_fp};
}

TRealPtr power_under(const TRealPtr& me, const TRealPtr& obj, const PowerSettings& s) {
    using T = TReal;
    if (hollow(me) || hollow(obj)) return T::err(T::kErrInvalid);
    const int32_t R = std::max(me->m_n, obj->m_n);
    const auto d = in_decimal(me, obj);
    if (d.failed()) return d.failure;
    const TRealPtr &x = d[0], &y = d[1];
    // A negative working precision is taken as unset, as setxorcnst stores it.
    const int32_t P = s.fp > 0 ? s.fp : std::max(x->m_fp, y->m_fp);
    x->m_fp = P;
    y->m_fp = P;
    TRealPtr nn = s.nn ? T::cardinal(s.nn, 10) : dec("20", P);
    TRealPtr ee = s.ee ? T::cardinal(s.ee, 10) : T::EPSILON(P, P);
    const TRealPtr r = T::opr_xor(x, y, nn, ee, P);
    if (r->m_ef != 0) return r;
    T::normalization(*r);
    return T::cardinal(r, R);
}

}  // namespace detail

TRealPtr TReal::op_ExclusiveOr(const TRealPtr& me, const TRealPtr& obj) { return detail::power_under(me, obj, detail::power_settings()); }

TRealPtr TReal::opr_xor(const TRealPtr& me, const TRealPtr& obj, const TRealPtr& n, const TRealPtr& eps, int32_t fp) {
    if (detail::hollow(me) || detail::hollow(obj) || detail::hollow(n) || detail::hollow(eps)) return TReal::err(TReal::kErrInvalid);
    Operands o = operands(me, obj);
    if (o.failure) return o.failure;
    TRealPtr x = o.x, y = o.y;
    const int32_t Q = o.Q;
    const TRealPtr zero = dec("0", Q), one = dec("1", Q), two = dec("2", Q);
    if (op_Equality(x, zero)) return zero;
    bool odd = false;
    if (op_LessThan(x, zero)) {
        // A real power of a negative number exists for integer exponents only.
        if (!is_integer(*y)) return err(kErrNoRealResult);
        odd = op_Inequality(op_Modulus(abs(getInteger(y)), two), zero);
        x = op_UnaryNegation(x);
    }
    bool reciprocal = false;
    if (op_LessThan(y, zero)) {
        y = op_UnaryNegation(y);
        reciprocal = true;
    }
    if (op_Equality(getDecimal(y), zero)) {
        TRealPtr r = power(x, getInteger(y));
        if (r->m_ef != 0) return r;
        if (reciprocal) {
            r = op_Division(one, r);
            if (r->m_ef != 0) return r;
        }
        if (odd) r = op_UnaryNegation(r);
        return cardinal(r, o.R);
    }
    const auto d = detail::in_decimal(n, eps);
    if (d.failed()) return d.failure;
    // A series that cannot run (a tolerance of zero or below) is the result, not a zero.
    const TRealPtr L = calcLog(x, d[0], d[1], fp);
    if (L->m_ef != 0) return L;
    const TRealPtr E = calcExp(op_Multiply(getDecimal(y), L), d[0], d[1], fp);
    if (E->m_ef != 0) return E;
    const TRealPtr p = power(x, getInteger(y));
    if (p->m_ef != 0) return p;
    TRealPtr r = op_Multiply(E, p);
    if (reciprocal) {
        r = op_Division(one, r);
        if (r->m_ef != 0) return r;
    }
    return getValid(cardinal(r, o.R));
}

TRealPtr TReal::opr_xor(const TRealPtr& me, const TRealPtr& obj) {
    if (detail::hollow(me) || detail::hollow(obj)) return TReal::err(TReal::kErrInvalid);
    Operands o = operands(me, obj);
    if (o.failure) return o.failure;
    const TRealPtr &x = o.x, &y = o.y;
    const int32_t Q = o.Q;
    const TRealPtr zero = dec("0", Q);
    if (op_LessThanOrEqual(x, zero) || op_LessThan(y, zero)) return err(kErrInvalid);
    TRealPtr b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
    fractional(y, b, c, true);
    // A refused step inside leaves error values in both parts, which would read as 0 / 0.
    if (detail::failed(b) || detail::failed(c)) return err(kErrInvalid);
    if (!is_integer(*b) || !is_integer(*c)) {
        // A repeating digit whose reduction left a non-integer part (0.222 gives 1 over 4.5)
        // is written unreduced instead: I + 0.ddd... is (9 I + d) / 9.
        const TRealPtr nine = dec("9", Q);
        const TRealPtr f = getDecimal(y);
        const TRealPtr digit = detail::from_int(f->m_nf[static_cast<size_t>(f->m_p - 1)], 10, Q);
        b = op_Addition(op_Multiply(nine, getInteger(y)), digit);
        c = nine;
    }
    const TRealPtr p = power(x, b);
    if (p->m_ef != 0) return p;
    const TRealPtr r = op_GreaterThan(p, zero) ? nthroot(p, c) : zero;
    return detail::out_of_decimal(r, o.R);
}

void TReal::setxorcnst(const TRealPtr& nn, const TRealPtr& ee, int32_t fp) {
    const std::lock_guard<std::mutex> hold(settings_lock());
    m_xor_nn = nn;
    m_xor_ee = ee;
    // Only a positive working precision means one; anything else is the operands' own.
    m_xor_fp = fp > 0 ? fp : 0;
}

TRealPtr TReal::SQRT_EPSILON(int32_t fp, int32_t mfp) { return op_ExclusiveOr(EPSILON(fp, mfp), dec("0.5", mfp)); }

TRealPtr TReal::SQRT_SQRT_EPSILON(int32_t fp, int32_t mfp) { return op_ExclusiveOr(EPSILON(fp, mfp), dec("0.25", mfp)); }

TRealPtr operator^(const TRealPtr& a, const TRealPtr& b) { return TReal::op_ExclusiveOr(a, b); }

}  // namespace talvex
