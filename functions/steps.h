// Pieces shared by the series of the function layer: constants at a precision, a watch that
// turns any failed step into a failed result, the integer powers of one base made once and
// reused by every term, the loop bounds, and the reciprocal frames.
#pragma once

#include <talvex/treal.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "number/record.h"
#include "operators/decimal.h"

namespace talvex {

// The function layer's door to TReal's private integer power and digit product.
struct FunctionSteps {
    static TRealPtr power(const TRealPtr& a, const TRealPtr& n) { return TReal::power(a, n); }
    static TRealPtr opr_mul(const TRealPtr& a, const TRealPtr& b) { return TReal::opr_mul(a, b); }
};

namespace detail {

// A radix-10 constant read at precision fp.
inline TRealPtr decimal_at(const char* text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }

// Any step that comes back as an error value makes the whole result an error: a zero standing
// in for a failed division, root or logarithm would otherwise be reported as a value.
struct Watch {
    bool bad = false;
    const TRealPtr& operator()(const TRealPtr& v) {
        if (v->m_ef != 0) bad = true;
        return v;
    }
};

// power(X, k) for the run of k of one series. The integer power squares X along the binary
// digits of k, lowest first, cutting every product to X's precision: the squares X, X^2, X^4,
// ... are the same for every k, and the running product after the digits below the top one is
// the power's own result for k without its top digit. So power(X, k) is that result for the
// smaller exponent times the top square, both kept from earlier terms: one product a term,
// each of them exactly the product the power forms.
class PowerChain {
public:
    // X must be a radix-10 number (a converted argument or a result of the operators).
    explicit PowerChain(const TRealPtr& X) : X_(X) {
        squares_.push_back(TReal::cardinal(X, 10));
        one_ = std::make_shared<TReal>(10, "1", squares_[0]->m_fp);
    }
    // The record power(X, k) returns; shared with later calls, so not to be changed.
    TRealPtr operator()(uint64_t k) {
        if (k == 0) return std::make_shared<TReal>(*one_);
        TRealPtr r = chain(k);
        return r ? r : FunctionSteps::power(X_, detail::from_int(static_cast<int64_t>(k), 10, 0));
    }

private:
    // Exponents below this keep their results for the larger ones built on them.
    static constexpr uint64_t kKept = 1 << 13;

    // The chain's result for k >= 1, or null where a product comes near the digit bound: the
    // power itself then decides (it refuses what no number may hold; below a quarter of the
    // bound it refuses nothing).
    TRealPtr chain(uint64_t k) {
        if (k < kept_.size() && kept_[k]) return kept_[k];
        size_t top = 0;
        while (k >> (top + 1)) ++top;
        while (squares_.size() <= top) {
            const TRealPtr& s = squares_.back();
            if (long_product(*s, *s)) return nullptr;
            squares_.push_back(FunctionSteps::opr_mul(s, s));
        }
        const uint64_t rest = k - (uint64_t(1) << top);
        const TRealPtr below = rest == 0 ? one_ : chain(rest);
        if (!below || long_product(*below, *squares_[top])) return nullptr;
        TRealPtr r = FunctionSteps::opr_mul(below, squares_[top]);
        if (k < kKept) {
            if (kept_.size() <= k) kept_.resize(k + 1);
            kept_[k] = r;
        }
        return r;
    }
    static bool long_product(const TReal& a, const TReal& b) { return static_cast<int64_t>(a.m_f) + b.m_f > TReal::kMaxDigits / 4; }

    TRealPtr X_, one_;
    std::vector<TRealPtr> squares_, kept_;
};

// The last index j of a loop "while j <= N" (strict: "while j < N") for j = 0, 1, 2, ...;
// -1 when the loop takes no pass. Counts beyond any series' reach are capped.
inline int64_t last_index(const TRealPtr& N, bool strict) {
    const TRealPtr zero = decimal_at("0", 0);
    if (strict ? TReal::op_LessThanOrEqual(N, zero) : TReal::op_LessThan(N, zero)) return -1;
    const TRealPtr I = TReal::getInteger(N);
    constexpr int64_t kCap = 1'000'000'000'000'000;
    int64_t v = 0;
    for (int32_t i = I->m_f - 1; i >= I->m_p; --i) {
        v = v * 10 + I->m_nf[static_cast<size_t>(i)];
        if (v >= kCap) return kCap;
    }
    if (strict && TReal::op_Equality(N, I)) --v;
    return v;
}

// 1 / f(x) for the reciprocal functions: a failed f, or a zero to divide by, is err(1).
inline TRealPtr reciprocal(const TRealPtr& v, const TRealPtr& x, int32_t fp) {
    if (v->m_ef != 0) return TReal::err(TReal::kErrInvalid);
    const TRealPtr r = TReal::op_Division(decimal_at("1", fp), v);
    if (r->m_ef != 0) return TReal::err(TReal::kErrInvalid);
    return detail::out_of_decimal(r, x->m_n);
}

// 1 / x for the inverse reciprocal functions; null when x is zero or the quotient failed.
inline TRealPtr inverted(const TRealPtr& x, int32_t fp) {
    const TRealPtr r = TReal::op_Division(decimal_at("1", fp), x);
    return r->m_ef != 0 ? nullptr : r;
}

// The result of an inner function on its way out in the radix of x: its failure is err(1).
inline TRealPtr passed_on(const TRealPtr& v, const TRealPtr& x) {
    if (v->m_ef != 0) return TReal::err(TReal::kErrInvalid);
    return detail::out_of_decimal(v, x->m_n);
}

}  // namespace detail

}  // namespace talvex
