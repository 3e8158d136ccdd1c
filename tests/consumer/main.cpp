// Reads a number through the installed header and library and prints it back.
#include <talvex/treal.h>

#include <iostream>
#include <memory>
#include <string>

int main() {
    const auto x = std::make_shared<talvex::TReal>("12.50(10)");
    const std::string text = talvex::TReal::str(x);
    if (text != "12.5(10)") {
        std::cerr << "expected 12.5(10), got " << text << '\n';
        return 1;
    }
    std::cout << text << '\n';
    return 0;
}
