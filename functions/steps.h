// Pieces shared by the series of the function layer: constants at a precision, a watch that
// turns any failed step into a failed result, and the exact values a series rebuilds for
// every term (integer powers of one base, consecutive factorials) made once and reused.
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
// digits of k, cutting every product to X's precision, so the squares X, X^2, X^4, ... are the
// same for every k: they are made once here. The products follow each k's own chain, lowest
// bit first, exactly as the power does.
class PowerChain {
public:
    // X must be a radix-10 number (a converted argument or a result of the operators).
    explicit PowerChain(const TRealPtr& X) : X_(X) {
        squares_.push_back(TReal::cardinal(X, 10));
        fp_ = squares_[0]->m_fp;
    }
    TRealPtr operator()(uint64_t k) {
        TRealPtr res = std::make_shared<TReal>(10, "1", fp_);
        for (size_t i = 0; k >> i != 0; ++i) {
            if (i == squares_.size()) {
                if (long_product(*squares_[i - 1], *squares_[i - 1])) return whole(k);
                squares_.push_back(FunctionSteps::opr_mul(squares_[i - 1], squares_[i - 1]));
            }
            if ((k >> i) & 1) {
                if (long_product(*res, *squares_[i])) return whole(k);
                res = FunctionSteps::opr_mul(res, squares_[i]);
            }
        }
        return res;
    }

private:
    // A product that comes anywhere near the digit bound is left to the power itself, which
    // refuses what no number may hold; below a quarter of the bound it refuses nothing.
    static bool long_product(const TReal& a, const TReal& b) {
        return static_cast<int64_t>(a.m_f) + b.m_f > TReal::kMaxDigits / 4;
    }
    TRealPtr whole(uint64_t k) { return FunctionSteps::power(X_, detail::from_int(static_cast<int64_t>(k), 10, 0)); }

    TRealPtr X_;
    std::vector<TRealPtr> squares_;
    int32_t fp_ = 0;
};

// factorial(k) for rising k, each made from the one before by exact products (the factorial
// of an integer is exact, so the record is the same however the product is grouped). The
// counts k are the series' integer constants at precision fp.
class Factorials {
public:
    explicit Factorials(int32_t fp) : fp_(fp), k_(0), f_(TReal::factorial(detail::from_int(0, 10, fp))) {}
    // factorial(k) for k at or above the last one asked for.
    const TRealPtr& operator()(int64_t k) {
        for (; k_ < k; ) {
            ++k_;
            if (k_ >= 2) f_ = TReal::op_Multiply(f_, detail::from_int(k_, 10, fp_));
        }
        return f_;
    }

private:
    int32_t fp_;
    int64_t k_;
    TRealPtr f_;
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
