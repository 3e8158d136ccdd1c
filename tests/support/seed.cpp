/*
 * Derives every random test's seed from one run-wide base, which is read from the environment once
 * and then kept.
 */
#include "tests/support/seed.h"

#include <cstdlib>

namespace talvex::support {

uint64_t base_seed() {
    static const uint64_t base = [] {
        const char* s = std::getenv("TALVEX_SEED");
        return s != nullptr && *s != '\0' ? std::strtoull(s, nullptr, 10) : uint64_t{20240611};
    }();
    return base;
}

// Unsigned arithmetic wraps modulo 2^64; the multiplier is odd, so different bases stay different
// under the same salt.
uint64_t seed_for(uint64_t salt) { return base_seed() * 1000003u + salt; }

uint64_t seed_for(const char* name) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a of the name
    for (; *name != '\0'; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    return seed_for(h);
}

std::string seed_note() {
    const std::string s = std::to_string(base_seed());
    return "seed " + s + " (TALVEX_SEED=" + s + " repeats this run)";
}

}  // namespace talvex::support
