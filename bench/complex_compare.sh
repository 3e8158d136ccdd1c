#!/usr/bin/env bash
# Talvex's complex numbers beside MPC and mpmath: builds complex_bench and mpc_bench (Release),
# checks that the tools agree on the digits of every task, times them in one run and prints a
# markdown table of times and Talvex/peer ratios, with Talvex's own profile of where the time
# goes in log and pow.
#
#   bench/complex_compare.sh
#
# Settings, from the environment: BUILD_DIR (default build-bench), MIN_TIME (seconds per
# repetition, default 0.2), PYTHON (default python3). The report is also left in
# $BUILD_DIR/complex/report.md.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
work=$build/complex
min_time=${MIN_TIME:-0.2}
python=${PYTHON:-python3}
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake g++ python3 libbenchmark-dev libgmp-dev libmpfr-dev libmpc-dev python3-mpmath)
if command -v dpkg-query >/dev/null; then
    missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        if [[ $(id -u) -eq 0 ]]; then
            apt-get update -qq
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
        else
            echo "missing Debian packages: ${missing[*]} (as root: apt-get install ${missing[*]})" >&2
        fi
    fi
fi

echo "== building (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVEX_BUILD_BENCH=ON \
    -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_EXAMPLES=OFF -DTALVEX_INSTALL=OFF >"$build/complex-configure.log" 2>&1 ||
    { cat "$build/complex-configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" --target complex_bench mpc_bench >"$build/complex-build.log" 2>&1 ||
    { tail -50 "$build/complex-build.log"; exit 1; }
bin=$build/bench

rm -rf "$work"
mkdir -p "$work"/{talvex,mpc,mpmath}
echo "== digits"
"$bin/complex_bench" --emit="$work/talvex"
"$bin/mpc_bench" --emit="$work/mpc"
"$python" "$root/bench/peers/mpmath_complex.py" --emit="$work/mpmath"

echo "== timing"
"$bin/complex_bench" --benchmark_min_time="$min_time" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/talvex.json"
"$bin/mpc_bench" --benchmark_min_time="$min_time" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/mpc.json"
"$python" "$root/bench/peers/mpmath_complex.py" --json="$work/mpmath.json" --min-time="$min_time"

"$python" - "$work" <<'PY'
import decimal, json, sys
work = sys.argv[1]
decimal.getcontext().prec = 3000
D = decimal.Decimal

def parts(tool, task, n):
    lines = open(f"{work}/{tool}/{task}.{n}.txt").read().split("\n")[:2]
    if tool == "mpc":  # digits and exponent: 0.d... times 10^e
        out = []
        for line in lines:
            d, e = line.split()
            neg = d.startswith("-")
            d = d.lstrip("-")
            v = D("0." + d).scaleb(int(e))
            out.append(-v if neg else v)
        return out
    return [D(x) for x in lines]

def agree(x, y):
    """Places on which two values agree: -log10 of their difference, capped."""
    diff = abs(x - y)
    if diff == 0:
        return 9999
    return int(-diff.log10())

rows, bad = [], []
def median(doc, name):
    for b in doc["benchmarks"]:
        if b["name"] == name + "_median":
            return b["real_time"]
    return None
tal = json.load(open(f"{work}/talvex.json"))
mpcj = json.load(open(f"{work}/mpc.json"))
mpm = json.load(open(f"{work}/mpmath.json"))
for task in ["mul", "div", "log", "pow"]:
    for n in [50, 1000]:
        t = parts("talvex", task, n)
        places = min(min(agree(a, b) for a, b in zip(t, parts(peer, task, n))) for peer in ["mpc", "mpmath"])
        # Talvex cuts toward zero at N places and its series stop at 10^-N: a few last places.
        if places < n - 3:
            bad.append(f"{task}/{n}: agrees on {places} places only")
        tt, tm, tp = median(tal, f"{task}/{n}"), median(mpcj, f"mpc/{task}/{n}"), mpm[f"mpmath/{task}/{n}"]
        rows.append(f"| {task} | {n:,} | {tt:,.1f} µs | {tm:,.1f} µs | {tp:,.1f} µs | {tt / tm:,.1f} | {tt / tp:,.2f} | {min(places, n)} |")
out = ["| task | N | Talvex | MPC | mpmath | Talvex/MPC | Talvex/mpmath | places agreed |",
       "|---|---:|---:|---:|---:|---:|---:|---:|"] + rows
report = "\n".join(out)
open(f"{work}/report.md", "w").write(report + "\n")
print(report)
if bad:
    print("\n".join(bad), file=sys.stderr)
    sys.exit(1)
PY
