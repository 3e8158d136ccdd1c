#!/usr/bin/env bash
# Builds the fuzz target and the library with clang++ 14 under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the CMake option TALVEX_BUILD_FUZZ), fuzzes for the given number
# of seconds (default 60), then replays the committed seed corpus one input at a time. Exits
# nonzero on any finding; a crashing input is left in the build directory as crash-*, leak-* or
# timeout-*.
#
#   bash fuzz/run.sh [seconds] [jobs]
#
# TALVEX_FUZZ_BUILD names the build directory (default build-fuzz at the top of the tree).
# Inputs the run finds are kept there in corpus/, so a later run goes on from them.
set -euo pipefail

seconds=${1:-60}
jobs=${2:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${TALVEX_FUZZ_BUILD:-$root/build-fuzz}

# libFuzzer's runtime comes with libclang-rt-14-dev.
source "$root/.ci/packages.sh"
need_packages clang-14 libclang-rt-14-dev cmake

flags="-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$root" -B "$out" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DTALVEX_BUILD_FUZZ=ON -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_EXAMPLES=OFF -DTALVEX_INSTALL=OFF >/dev/null
cmake --build "$out" --target fuzz_core -j"${JOBS:-$(nproc)}"
mkdir -p "$out/corpus"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
common=(-timeout=20 -rss_limit_mb=2560 -max_len=256 -artifact_prefix="$out/")

echo "== fuzzing for ${seconds}s with $jobs job(s)"
if ((jobs > 1)); then
    (cd "$out" && ./fuzz_core "${common[@]}" -max_total_time="$seconds" -fork="$jobs" \
        -ignore_crashes=0 corpus "$here/corpus")
else
    "$out/fuzz_core" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        "$out/corpus" "$here/corpus"
fi

echo "== replaying the seed corpus"
"$out/fuzz_core" "${common[@]}" "$here"/corpus/*
echo "== no findings"
