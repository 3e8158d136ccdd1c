// What only this library does, on numbers worth showing: one fraction in three radices, an
// exact sum in radix 3, 100!, pi to 50 places, a factorisation, a complex root, and an error
// value with the test for it.
#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <string>

using talvex::TCplx;
using talvex::TReal;
using talvex::TRealPtr;

namespace {
TRealPtr num(const std::string& text) { return std::make_shared<TReal>(text); }
}  // namespace

int main() {
    // 1/7 to 50 places, then the same value in radix 2 and radix 36. The conversion passes
    // through radix 10 at 50 places, so the last digits in radix 36 are those of the cut.
    TRealPtr seventh = std::make_shared<TReal>("1(10)", 50, false) / num("7(10)");
    std::cout << "1/7 = " << seventh << '\n';
    std::cout << "    = " << TReal::cardinal(seventh, 2) << '\n';
    std::cout << "    = " << TReal::cardinal(seventh, 36) << '\n';

    // 0.1 and 0.2 in radix 3 are 1/3 and 2/3 exactly: their sum is 1, with no rounding error.
    std::cout << "0.1(3) + 0.2(3) = " << (num("0.1(3)") + num("0.2(3)")) << '\n';

    // Factorials of integers are exact.
    std::cout << "100! = " << TReal::factorial(num("100(10)")) << '\n';

    // pi to 50 places, stored, and computed to check it.
    std::cout << "pi = " << TReal::PI50(50) << '\n';
    std::cout << "calcPI(50) agrees: " << std::boolalpha << (TReal::PI50(50) == TReal::calcPI(50)) << '\n';

    // A factorisation: the smallest prime factor and its cofactor.
    auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
    TReal::Decomposition(num("999998999990000010999989(10)"), p, q);
    std::cout << "999998999990000010999989 = " << TReal::getInteger(p) << " * " << TReal::getInteger(q) << '\n';

    // A complex root: (-4 + 0i) ^ 0.5, in rectangular form.
    auto z = std::make_shared<TCplx>(std::make_shared<TReal>("-4(10)", 20, false), std::make_shared<TReal>("0(10)", 20, false));
    auto root = TCplx::ToOrthogonal(TCplx::op_ExclusiveOr(z, num("0.5(10)")));
    std::cout << "sqrt(-4) = " << TReal::getValid(std::make_shared<TReal>(static_cast<const TReal&>(*root))) << " + " << TReal::getValid(root->mc_im)
              << " i\n";

    // An error value prints as 0(10); m_ef tells it from a true zero.
    TRealPtr bad = num("1(10)") / num("0(10)");
    std::cout << "1 / 0 prints " << bad << ", m_ef " << bad->m_ef << (bad->m_ef == TReal::kErrInvalid ? " (invalid argument)" : "") << '\n';
    return 0;
}
