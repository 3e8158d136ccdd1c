// A first look at Talvex: numbers read from text, printed back, normalised, compared and added.
#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <string>

using talvex::TReal;
using talvex::TRealPtr;

namespace {

// A number from text with a radix suffix; its precision is the count of digits after the point.
TRealPtr num(const std::string& text) { return std::make_shared<TReal>(text); }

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

    // Failures travel in the value: radix 40 does not exist, so the result is an error value.
    const TRealPtr bad = num("7(40)");
    std::cout << "7(40) gives " << bad << " with error code " << bad->m_ef << '\n';
    return 0;
}
