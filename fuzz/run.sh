#!/usr/bin/env bash
# Builds the fuzz targets and the library with clang++ 14 under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the CMake option TALVEX_BUILD_FUZZ), fuzzes fuzz_core for the
# given number of seconds (default 60) and then fuzz_wide for as long again (or the third
# argument), then replays each target's committed seed corpus one input at a time, and
# fuzz_wide's corpus-huge (inputs an earlier run at the huge reach found) at that reach. Exits
# nonzero on any finding; a crashing input is left in the build directory as crash-*, leak-*,
# oom-* or timeout-*.
#
#   bash fuzz/run.sh [seconds] [jobs] [wide-seconds]
#
# TALVEX_FUZZ_BUILD names the build directory (default build-fuzz at the top of the tree).
# Inputs the runs find are kept there in corpus/ and corpus-wide/, so a later run goes on from
# them. fuzz_wide runs each input under a limit of 30 s and 3 GiB, so an input that takes
# longer or more is a finding; TALVEX_FUZZ_HUGE=1 widens its reach to precisions up to 2^31-1
# and numbers of 5*10^6 digits, each operation held to a time limit (see fuzz_wide.cpp).
set -euo pipefail

seconds=${1:-60}
jobs=${2:-1}
wide_seconds=${3:-$seconds}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${TALVEX_FUZZ_BUILD:-$root/build-fuzz}

# libFuzzer's runtime comes with libclang-rt-14-dev.
source "$root/.ci/packages.sh"
need_packages clang-14 libclang-rt-14-dev cmake

flags="-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$root" -B "$out" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DTALVEX_BUILD_FUZZ=ON -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_EXAMPLES=OFF -DTALVEX_INSTALL=OFF >/dev/null
cmake --build "$out" --target fuzz_core fuzz_wide -j"${JOBS:-$(nproc)}"
mkdir -p "$out/corpus" "$out/corpus-wide"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
core=(-timeout=20 -rss_limit_mb=2560 -max_len=256 -artifact_prefix="$out/")
# Two texts of up to 4096 bytes and their control bytes. At the huge reach one input runs some
# forty operations on numbers of up to 5*10^6 digits: the harness holds each operation to a
# limit of its own (fuzz_wide.cpp), and the whole input to an hour.
wide_timeout=30
[[ "${TALVEX_FUZZ_HUGE:-}" == 1 ]] && wide_timeout=3600
wide=(-timeout="$wide_timeout" -rss_limit_mb=3072 -max_len=8400 -artifact_prefix="$out/")
huge=(-timeout=3600 -rss_limit_mb=3072 -max_len=8400 -artifact_prefix="$out/")

# fuzz TARGET SECONDS CORPUS OPTIONS...
fuzz() {
    local target=$1 time=$2 corpus=$3
    shift 3
    echo "== fuzzing $target for ${time}s with $jobs job(s)"
    if ((jobs > 1)); then
        (cd "$out" && "./$target" "$@" -max_total_time="$time" -fork="$jobs" -ignore_crashes=0 "$corpus" "$here/$corpus")
    else
        "$out/$target" "$@" -max_total_time="$time" -print_final_stats=1 "$out/$corpus" "$here/$corpus"
    fi
}

fuzz fuzz_core "$seconds" corpus "${core[@]}"
fuzz fuzz_wide "$wide_seconds" corpus-wide "${wide[@]}"

echo "== replaying the seed corpora"
"$out/fuzz_core" "${core[@]}" "$here"/corpus/*
"$out/fuzz_wide" "${wide[@]}" "$here"/corpus-wide/*
# The huge inputs take minutes each under the sanitizers (and up to a gigabyte): one process
# apiece, four at a time.
printf '%s\0' "$here"/corpus-huge/* | TALVEX_FUZZ_HUGE=1 xargs -0 -n1 -P4 "$out/fuzz_wide" "${huge[@]}"
echo "== no findings"
