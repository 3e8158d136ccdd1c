#!/usr/bin/env bash
# The Bernoulli numbers and the real-argument factorial beside their peers: builds
# gamma_bench and gamma_mpfr_bench (Release), checks Talvex's digits against the peers'
# exact fractions and MPFR's gamma, times every tool, and prints a markdown table with the
# ratios. Peers: mpmath's bernfrac (Debian's python3-mpmath), PARI/GP's bernfrac (pari-gp),
# MPFR's mpfr_gamma with its decimal text (libmpfr-dev).
#
#   bench/gamma_compare.sh
#
# Settings, from the environment: BUILD_DIR (default build-bench at the top of the tree),
# MIN_TIME (seconds per repetition, default 0.2), PYTHON (the Python that has mpmath, default
# /usr/bin/python3 where it exists). The report is also left in $BUILD_DIR/gamma/report.md.
# Exits non-zero when a Bernoulli number's digits differ from a peer's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
work=$build/gamma
min_time=${MIN_TIME:-0.2}
if [[ -z ${PYTHON:-} ]]; then
    if [[ -x /usr/bin/python3 ]]; then PYTHON=/usr/bin/python3; else PYTHON=python3; fi
fi

packages=(cmake g++ python3 python3-mpmath pari-gp libbenchmark-dev libgmp-dev libmpfr-dev)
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
            echo "missing Debian packages: ${missing[*]} (as root: apt-get install ${missing[*]}); their peers are left out" >&2
        fi
    fi
fi

echo "== building"
cmake -S "$root/bench" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target gamma_bench gamma_mpfr_bench >/dev/null

rm -rf "$work"
mkdir -p "$work/digits"
echo "== digits"
"$build/gamma_bench" --emit="$work/digits"
[[ -x $build/gamma_mpfr_bench ]] && "$build/gamma_mpfr_bench" --emit="$work/digits"
"$PYTHON" "$root/bench/peers/gamma_peers.py" --emit="$work/digits" --min-time="$min_time" > "$work/peers.txt"

echo "== timing"
"$build/gamma_bench" --benchmark_min_time="$min_time" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/talvex.json"
if [[ -x $build/gamma_mpfr_bench ]]; then
    "$build/gamma_mpfr_bench" --benchmark_min_time="$min_time" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/mpfr.json"
fi

"$PYTHON" - "$work" <<'PY' | tee "$work/report.md"
import json, os, sys
from fractions import Fraction

work = sys.argv[1]
digits = os.path.join(work, "digits")
bad = 0

def read(name):
    path = os.path.join(digits, name)
    return open(path).read().strip() if os.path.exists(path) else None

def cut(q, places):
    """q cut toward zero to `places` decimal places, as the printer writes it."""
    sign = "-" if q < 0 else ""
    q = abs(q)
    scaled = q.numerator * 10**places // q.denominator
    whole, frac = divmod(scaled, 10**places)
    text = str(whole)
    frac = str(frac).rjust(places, "0").rstrip("0")
    return sign + text + ("." + frac if frac else "")

print("Digits:")
for m in (50, 200):
    ours = read(f"talvex_bernoulli_{m}.txt")
    for peer in ("mpmath", "pari"):
        frac = read(f"{peer}_bernoulli_{m}.txt")
        if frac is None:
            continue
        want = cut(Fraction(frac), 50)
        same = ours == want
        bad += not same
        print(f"- B_{m} to 50 places: Talvex {'equals' if same else 'DIFFERS FROM'} {peer}'s exact fraction cut")
mp = read("mpfr_gamma_0.5.txt")
ours = read("talvex_factorial2_0.5.txt")
if mp and ours:
    agree = 0
    for a, b in zip(ours, mp):
        if a != b:
            break
        agree += 1
    places = max(agree - 2, 0)
    print(f"- factorial2(0.5) at 30 places agrees with MPFR's Gamma(1.5) to {places} places "
          f"(the series ends at its least term near 2e-15 at z = 5.5)")
print()

times = {}
def load(path):
    if not os.path.exists(path):
        return
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            times[b["run_name"]] = b["real_time"] * {"us": 1, "ms": 1e3, "ns": 1e-3}[b["time_unit"]]
load(os.path.join(work, "talvex.json"))
load(os.path.join(work, "mpfr.json"))
for line in open(os.path.join(work, "peers.txt")):
    name, us = line.split()
    times[name] = float(us)

def t(name):
    return times.get(name)

def fmt(v):
    return "n/a" if v is None else (f"{v:.2f}" if v < 10 else f"{v:.1f}" if v < 1000 else f"{v:.0f}")

print("| task | Talvex µs | peer | peer µs | Talvex / peer |")
print("|---|---:|---|---:|---:|")
for m in (50, 200):
    warm = t(f"talvex/bernoulli/{m}")
    fresh = t(f"talvex/tangents_fresh/{m}")
    first = None if warm is None or fresh is None else warm + fresh
    for peer, label in (("pari", "PARI/GP bernfrac"), ("mpmath", "mpmath bernfrac")):
        for kind, ours, what in (("cold", first, "first call"), ("warm", warm, "repeated")):
            p = t(f"{peer}/bernoulli_{kind}/{m}")
            if p is None:
                continue
            ratio = "n/a" if ours is None or p <= 0 else f"{ours / p:.1f}"
            print(f"| B_{m}, {what} | {fmt(ours)} | {label} | {fmt(p)} | {ratio} |")
g2, g1, mg = t("talvex/factorial2/0.5"), t("talvex/factorial/0.5"), t("mpfr/gamma/0.5")
for name, v in (("factorial2(0.5), fp 30, eps 1e-25", g2), ("factorial(0.5), fp 30", g1)):
    ratio = "n/a" if v is None or not mg else f"{v / mg:.0f}"
    print(f"| {name} | {fmt(v)} | MPFR gamma + text | {fmt(mg)} | {ratio} |")
print()
print("Where the time goes (Talvex, µs): "
      f"the shared table of tangent numbers up to T(199), made once per process: {fmt(t('talvex/tangents_fresh/200'))}; "
      f"the final division of B_200 alone: {fmt(t('talvex/bernoulli_parts/200'))}, "
      f"of B_50: {fmt(t('talvex/bernoulli_parts/50'))}.")
sys.exit(1 if bad else 0)
PY
