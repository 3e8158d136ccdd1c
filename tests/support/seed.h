// The seeds of the random tests. Every random test starts from the run's seed, mixed with a
// salt of its own so that tests do not share their operands. The default is fixed, so a run
// repeats; TALVEX_SEED=<number> explores other operands, and a failure prints the seed in use
// (include it in bug reports).
#pragma once

#include <cstdint>
#include <string>

namespace talvex::support {

// TALVEX_SEED from the environment, or the fixed default.
uint64_t base_seed();
// The seed of one random test from its salt: a number, or the test's name.
uint64_t seed_for(uint64_t salt);
uint64_t seed_for(const char* name);
// What a random test prints when it fails, so that the run can be repeated: the run's seed and
// the TALVEX_SEED setting that brings it back.
std::string seed_note();

}  // namespace talvex::support
