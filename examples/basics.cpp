// A first look at Talvex: numbers read from text, printed back, normalised, compared, combined
// with the operators, converted between radices and written in scientific notation; then the
// same kind of work through the value types of real.h.
#include <talvex/real.h>
#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <string>

using talvex::TReal;
using talvex::TRealPtr;

namespace {

// A number from text with a radix suffix; its precision is the count of digits after the point.
TRealPtr num(const std::string& text) { return std::make_shared<TReal>(text); }

// The value types: the same records as the handle calls, written as ordinary C++. Integers
// enter in the radix of the other operand; the functions take their series parameters from
// the argument's precision.
void values() {
    using talvex::Real;
    std::cout << "\nWith talvex::Real:\n";
    const Real third("0.333(10)");
    std::cout << third << " * 3 = " << third * 3 << '\n';
    Real x("1.1(2)");
    x += 1;
    std::cout << "1.1(2) + 1 = " << x << ", as decimal " << x.to_string(10, 2) << '\n';
    std::cout << "255 in radix 16: " << Real(255).to_string(16, 0) << ", 2 ^ 100 = " << (Real(2) ^ 100) << '\n';
    const Real a("2", 10, 30);
    std::cout << "sqrt(2) to 30 places: " << sqrt(a) << '\n';
    std::cout << "pi to 30 places: " << talvex::pi(30) << '\n';
    std::cout << "sin(pi / 6) at 20 places: " << sin(talvex::pi(20) / 6) << '\n';
    std::cout << "360 =";
    for (const Real& p : factor(Real(360))) std::cout << ' ' << p;
    std::cout << '\n';
    const talvex::Complex z(Real(3), Real(4)), w(Real("0.5(10)"), Real(-2));
    std::cout << "(" << z << ") * (" << w << ") = " << z * w << '\n';
    std::cout << "1 / 0 is an error value: ok() is " << (Real(1) / 0).ok() << '\n';
}

}  // namespace

int main() {
    std::cout << std::boolalpha;

    // Reading and printing: str() and operator<< write the canonical text with its radix.
    const TRealPtr a = num("12.50(10)");
    const TRealPtr h = num("-1a.f(16)");
    std::cout << "12.50(10) reads as " << TReal::str(a) << " with precision " << a->m_fp << '\n';
    std::cout << "-1a.f(16) reads as " << h << '\n';

    // Parsing keeps leading zeros; normalisation removes them and cuts the fraction toward
    // zero to the precision, never rounding.
    const TRealPtr z = num("007.99(10)");
    std::cout << "007.99(10) reads as " << z;
    TReal::normalization(z);
    std::cout << ", normalised " << z;
    z->m_fp = 1;
    TReal::normalization(z);
    std::cout << ", at precision 1 " << z << '\n';

    // Comparison is by value, whatever the precision.
    const TRealPtr b = num("7.75(10)");
    std::cout << a << " == 12.500(10): " << (a == num("12.500(10)")) << '\n';
    std::cout << a << " < " << b << ": " << (a < b) << '\n';

    // Addition keeps the larger precision of its operands.
    std::cout << a << " + " << b << " = " << (a + b) << '\n';

    // A repeating expansion that fills its precision is taken as the exact fraction it repeats:
    // 0.333 is 1/3, so the product is 1 where digit arithmetic alone would give 0.999.
    const TRealPtr third = num("0.333(10)"), three = num("3(10)");
    std::cout << third << " * " << three << " = " << (third * three) << '\n';
    const TRealPtr one = num("1.000(10)");  // precision 3: three places written
    std::cout << "1.000(10) / " << three << " = " << (one / three) << '\n';
    std::cout << num("7(10)") << " % " << num("-3(10)") << " = " << (num("7(10)") % num("-3(10)")) << '\n';

    // Radix conversion passes through radix 10 and cuts toward zero: 0.1 in radix 3 at three
    // places is 0.333 in radix 10, which is 0.022 in radix 3.
    const TRealPtr t = num("-12.375(10)");
    std::cout << t << " in radix 2 is " << TReal::cardinal(t, 2) << '\n';
    std::cout << num("0.100(3)") << " converted to radix 3 is " << TReal::cardinal(num("0.100(3)"), 3) << '\n';
    std::cout << "12345.678(10) in scientific notation at precision 3: " << TReal::strE(std::make_shared<TReal>("12345.678(10)", 3, false)) << '\n';

    // Failures travel in the value: radix 40 does not exist, so the result is an error value.
    const TRealPtr bad = num("7(40)");
    std::cout << "7(40) gives " << bad << " with error code " << bad->m_ef << '\n';

    values();
    return 0;
}
