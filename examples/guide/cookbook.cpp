// Recipes: pi to 1000 places, a number in radix 36, exact binomials, factorising, complex roots.
#include <talvex/tcplx.h>

#include "check.h"

using guide::num;
using guide::show;
using talvex::TCplx;
using talvex::TReal;

int main() {
    // pi to 1000 places: calcPI computes it (PI50 holds only 50).
    std::string pi = TReal::str(TReal::calcPI(1000));
    show("pi to 1000 places, the last ten", pi.substr(pi.size() - 14, 10), "2164201989");

    // A number in radix 36: read with its suffix, or convert with cardinal.
    show("TALVEX(36) in radix 10", TReal::cardinal(num("TALVEX(36)"), 10), "1771335753(10)");
    show("2^64 in radix 36", TReal::cardinal(num("18446744073709551616(10)"), 36), "3W5E11264SGSG(36)");

    // Exact binomials and factorials: integers have no precision to lose.
    show("C(100, 50)", TReal::Binomial(num("100(10)"), num("50(10)")), "100891344545564193334812497256(10)");
    show("25!", TReal::factorial(num("25(10)")), "15511210043330985984000000(10)");

    // Factorising: Decomposition splits off the smallest prime factor; repeat on the cofactor.
    auto x = num("999998999990000010999989(10)");
    auto p = std::make_shared<TReal>(), q = std::make_shared<TReal>();
    bool prime = TReal::Decomposition(x, p, q);
    show("999998999990000010999989 is prime", prime ? "yes" : "no", "no");
    show("its smallest factor", TReal::getInteger(p), "999999000001(10)");
    show("the cofactor", TReal::getInteger(q), "999999999989(10)");

    // Complex roots: a power with exponent 0.5, here of -4 + 0i.
    auto z = std::make_shared<TCplx>(num("-4.0000000000(10)"), num("0.0000000000(10)", 10));
    auto r = TCplx::op_ExclusiveOr(z, num("0.5(10)"));
    auto rect = r->mc_phasor ? TCplx::ToOrthogonal(r) : r;
    show("sqrt(-4), imaginary part", TReal::getValid(rect->mc_im), "1.999999999(10)");
    return guide::failures == 0 ? 0 : 1;
}
