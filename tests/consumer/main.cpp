// Reads a number through the installed header and library and prints it back; multiplies two
// complex numbers through the installed complex header; one product through the value types.
#include <talvex/real.h>
#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

int main() {
    const auto x = std::make_shared<talvex::TReal>("12.50(10)");
    const std::string text = talvex::TReal::str(x);
    if (text != "12.5(10)") {
        std::cerr << "expected 12.5(10), got " << text << '\n';
        return 1;
    }
    const auto a = std::make_shared<talvex::TCplx>(std::make_shared<talvex::TReal>("1(10)"), std::make_shared<talvex::TReal>("2(10)"));
    const auto b = std::make_shared<talvex::TCplx>(std::make_shared<talvex::TReal>("3(10)"), std::make_shared<talvex::TReal>("4(10)"));
    std::ostringstream product;
    product << a * b;
    if (product.str() != "-5(10) + 10(10)i") {
        std::cerr << "expected -5(10) + 10(10)i, got " << product.str() << '\n';
        return 1;
    }
    const std::string third = (talvex::Real("0.333(10)") * 3).to_string();
    if (third != "1(10)") {
        std::cerr << "expected 1(10), got " << third << '\n';
        return 1;
    }
    std::cout << text << '\n';
    return 0;
}
