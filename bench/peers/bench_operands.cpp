// Writes the operands of bench/operands.h as text files for the peers that are scripts:
// DIR/<N>.a, DIR/<N>.b and DIR/<N>.a2, one line of digits each.
//
// Usage: bench_operands DIR SEED N...
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "../operands.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: bench_operands DIR SEED N...\n";
        return 2;
    }
    const std::string dir = argv[1];
    const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    for (int i = 3; i < argc; ++i) {
        const int64_t n = std::strtoll(argv[i], nullptr, 10);
        const talvex_bench::Operands o = talvex_bench::make_operands(n, seed);
        const std::pair<const char*, const std::string*> files[] = {{".a", &o.a}, {".b", &o.b}, {".a2", &o.a2}};
        for (const auto& [suffix, text] : files) {
            std::ofstream out(dir + "/" + std::to_string(n) + suffix);
            out << *text << '\n';
            if (!out) {
                std::cerr << "cannot write " << dir << "/" << n << suffix << '\n';
                return 1;
            }
        }
    }
    return 0;
}
