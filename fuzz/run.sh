#!/usr/bin/env bash
# Builds the fuzz target and the library sources with clang++ 14 under libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes for the given number of seconds
# (default 60), then replays the committed seed corpus one input at a time. Exits nonzero on
# any finding; a crashing input is left in the build directory as crash-*, leak-* or timeout-*.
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
cxx=clang++-14

# libFuzzer's runtime comes with libclang-rt-14-dev.
packages=(clang-14 libclang-rt-14-dev)
if command -v dpkg-query >/dev/null; then
    missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        if [[ $(id -u) -eq 0 ]]; then
            echo "== installing ${missing[*]}"
            apt-get update -qq
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
        else
            echo "missing Debian packages: ${missing[*]} (as root: apt-get install ${missing[*]})" >&2
            exit 1
        fi
    fi
fi

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Wall -Wextra -Wpedantic
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I"$root/include" -I"$root")

# One object per source, rebuilt when the source or a header is newer, compiled in parallel.
mkdir -p "$out/obj" "$out/corpus"
sources=("$root"/number/*.cpp "$root"/operators/*.cpp)
headers=("$root"/include/talvex/*.h "$root"/number/*.h "$root"/operators/*.h)
for f in "$root"/functions/*.cpp; do [[ -e $f ]] && sources+=("$f"); done
for f in "$root"/functions/*.h; do [[ -e $f ]] && headers+=("$f"); done
for f in "$root"/complex/*.cpp; do [[ -e $f ]] && sources+=("$f"); done
for f in "$root"/complex/*.h "$here"/*.h; do [[ -e $f ]] && headers+=("$f"); done
sources+=("$here"/fuzz_core.cpp)
newest_header=$(ls -t "${headers[@]}" | head -n 1)
objects=()
pids=()
for src in "${sources[@]}"; do
    rel=${src#"$root"/}
    obj="$out/obj/${rel//\//_}.o"
    objects+=("$obj")
    if [[ ! -f $obj || $src -nt $obj || $newest_header -nt $obj || $0 -nt $obj ]]; then
        "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
        pids+=($!)
    fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
"$cxx" "${flags[@]}" "${objects[@]}" -o "$out/fuzz_core"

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
