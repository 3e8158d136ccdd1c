/*
 * Cuts a record to its radix-10 integer part, pairs it with a trial bound computed on demand, and
 * returns results to the record's own radix. Both arithmetics draw their bounds from the same
 * code, so they stop at the same divisor. gcd3 chains these steps into two factor lists.
 */
#include "tests/theory/literal.h"

namespace talvex::literal {

namespace {

TRealPtr dec(const std::string& text) { return std::make_shared<TReal>(10, text, 3); }

}  // namespace

TRealPtr Real::c(int64_t v) { return dec(std::to_string(v)); }

int64_t Real::to_int(const TRealPtr& a) { return std::stoll(a->m_str); }

TRealPtr Bound::of(const TRealPtr& N) {
    const std::string key = TReal::str(N) + "/" + std::to_string(N->m_fp);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const TRealPtr e = dec("0.5") + dec("0.01");
    TRealPtr R = TReal::getInteger(N ^ e);
    // N = 100 gives about 10.47, then 10, then 9; the trial divisors are odd, so none is lost.
    if (R % Real::c(2) == Real::c(0)) R = R - Real::c(1);
    cache_.emplace(key, R);
    return R;
}

int64_t Bound::of_int(const TRealPtr& N) { return Real::to_int(of(N)); }

TRealPtr working_value(const TRealPtr& x) { return TReal::getInteger(TReal::cardinal(x, 10)); }

// The closure holds a reference, so bound must outlive the returned Input.
Input<Real> real_input(const TRealPtr& x, Bound& bound) {
    return {working_value(x), [&bound](const TRealPtr& M) { return bound.of(M); }};
}

Input<Word> word_input(int64_t n, Bound& bound) {
    return {n, [&bound](int64_t M) { return bound.of_int(Real::c(M)); }};
}

Found<TRealPtr> deliver_real(const TRealPtr& x, const Found<TRealPtr>& f) {
    return {f.none, TReal::cardinal(f.p, x->m_n), TReal::cardinal(f.q, x->m_n)};
}

TRealPtr gcd3(const TRealPtr& a, const TRealPtr& b, Bound& bound) {
    const int32_t rho = std::max(a->m_n, b->m_n);
    const TRealPtr A = TReal::cardinal(a, 10), B = TReal::cardinal(b, 10);
    const TRealPtr one = std::make_shared<TReal>(10, "1", A->m_fp);
    const TRealPtr zero = Real::c(0);
    // Without these two exits the splitting below would never end: zero divides by 2 into zero
    // again.
    if (A == zero || B == zero) return TReal::cardinal(one, rho);
    if (TReal::getInteger(A) == zero || TReal::getInteger(B) == zero) return TReal::cardinal(one, rho);
    auto list = [&bound](const TRealPtr& V) {
        std::vector<TRealPtr> out;
        TRealPtr X = TReal::abs(V);
        for (;;) {
            const Found<TRealPtr> f = deliver_real(X, decomposition<Real>(real_input(X, bound), 2));
            if (f.none) {
                out.push_back(std::make_shared<TReal>(*f.q));
                return out;
            }
            out.push_back(std::make_shared<TReal>(*f.p));
            X = std::make_shared<TReal>(*f.q);
        }
    };
    const std::vector<TRealPtr> la = list(A), lb = list(B);
    // Factors come out smallest first, so searching from the back finds the largest match: 12
    // gives 2, 2, 3 and 18 gives 2, 3, 3, hence 3.
    for (size_t i = la.size(); i-- > 0;)
        for (size_t j = lb.size(); j-- > 0;)
            if (la[i] == lb[j]) return TReal::cardinal(std::make_shared<TReal>(*la[i]), rho);
    return TReal::cardinal(one, rho);
}

}  // namespace talvex::literal
