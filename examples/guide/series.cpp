// The series parameters: x, then n (count), eps (tolerance), fp (places of the result), pi.
#include "check.h"

using guide::num;
using guide::show;
using talvex::TReal;

int main() {
    const int32_t fp = 30;
    auto n = num("20(10)");
    auto eps = num("1#-36(10)", 36);  // 10^-(fp + 6): a few places beyond the result's
    auto pi = TReal::PI50(fp);        // the stored constant; calcPI(fp) beyond 50 places

    show("sin(1) at 30 places", TReal::calcSin(num("1(10)"), n, eps, fp, pi), "0.84147098480789650665250232163(10)");
    show("exp(1)", TReal::calcExp(num("1(10)"), n, eps, fp), "2.718281828459045235360287471352(10)");

    // A loose tolerance stops the series early: the digits beyond it are noise, still printed.
    show("sin(1) with eps 10^-5", TReal::calcSin(num("1(10)"), n, num("0.00001(10)"), fp, pi), "0.8414710097001763668430335097(10)");
    // So does a small count for the series that stop at their n-th term (the trigonometric
    // ones): 3 terms of the sine are good to 5 places.
    show("sin(1) with n = 3", TReal::calcSin(num("1(10)"), num("3(10)"), eps, fp, pi), "0.841468253968253968253968253969(10)");

    // The real factorials take e as well (ne): 0.5! = sqrt(pi) / 2 = 0.88622692545275801364...
    // Stirling's series is asymptotic, so more places than its least term allows (about 15
    // here) buy nothing: a smaller eps does not help, a larger argument does.
    show("0.5! by Stirling's series", TReal::factorial2(num("0.5(10)"), n, eps, fp, pi, TReal::E50(fp)), "0.886226925452757954770173064866(10)");
    return guide::failures == 0 ? 0 : 1;
}
