#!/usr/bin/env bash
# Number theory beside its peers: builds bench/theory_bench (Release) against this tree, runs
# it (Talvex, GMP's mpz_probab_prime_p, a plain uint64 trial division), times PARI/GP's
# isprime and factor on the same numbers, checks that every tool gives the same answers, and
# prints a markdown table with the ratios and the goals.
#
#   bench/theory_compare.sh
#
# Settings, from the environment: BUILD_DIR (default build-bench at the top of the tree),
# REPS (repetitions whose median is taken, default 5), MIN_TIME (seconds each lasts at least,
# default 0.2).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
reps=${REPS:-5}
min_time=${MIN_TIME:-0.2}
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 8)) && jobs=8

packages=(cmake g++ python3 libbenchmark-dev libgmp-dev pari-gp)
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

cmake -S "$root/bench" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target theory_bench >/dev/null
work=$build/theory
mkdir -p "$work"

"$build/theory_bench" --benchmark_repetitions="$reps" --benchmark_min_time="$min_time" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/talvex.json"

# PARI/GP: the median of REPS timings of a loop, the text read inside the loop.
if command -v gp >/dev/null; then
    cat >"$work/pari.gp" <<GP
default(parisize, 10^8);
med(v) = vecsort(v)[(#v + 1) \\ 2];
time_ns(f, loops) = my(v = vector($reps, i, my(t = getabstime()); for(j = 1, loops, f()); (getabstime() - t) * 10^6 / loops)); med(v);
{
foreach([["prime12", "999999999989"], ["prime18", "999999999999999989"], ["prime30", "999999999999999999999999999989"]], c,
    if(!isprime(eval(c[2])), error("not prime"));
    printf("pari_isprime/%s %.1f\n", c[1], time_ns(() -> isprime(eval(c[2])), 2000)));
my(f = factor(eval("999998999990000010999989")));
if(f[1, 1] != 999999000001 || f[2, 1] != 999999999989, error("wrong factors"));
printf("pari_factor %.1f\n", time_ns(() -> factor(eval("999998999990000010999989")), 50));
}
GP
    gp -q -f "$work/pari.gp" </dev/null 2>/dev/null >"$work/pari.txt"
else
    : >"$work/pari.txt"
fi

python3 - "$work/talvex.json" "$work/pari.txt" <<'PY'
import json, sys
t = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        if b.get("error_occurred"):
            sys.exit("benchmark %s failed: %s" % (b["run_name"], b.get("error_message")))
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        t[b["run_name"]] = b["real_time"] * scale
for line in open(sys.argv[2]):
    name, ns = line.split()
    t[name] = float(ns)

def fmt(ns):
    return "%.2f ms" % (ns / 1e6) if ns >= 1e6 else ("%.2f us" % (ns / 1e3) if ns >= 1e3 else "%.0f ns" % ns)

rows = []
def row(task, ours, peer, peer_name, goal, ok):
    if ours not in t or peer not in t:
        rows.append("| %s | %s | %s | - | - | %s | peer missing |" % (task, fmt(t.get(ours, 0)), peer_name, goal))
        return
    r = t[ours] / t[peer]
    ratio = "%.2f" % r if r >= 0.01 else "1/%.0f" % (1 / r)
    mark = "" if ok is None else ("met" if ok(r, t[ours]) else "not met")
    rows.append("| %s | %s | %s %s | %s | %s | %s |" % (task, fmt(t[ours]), peer_name, fmt(t[peer]), ratio, goal, mark))

for n in ("prime12", "prime18", "prime30"):
    row("isPrime " + n[5:] + " digits", "talvex_is_prime/" + n, "gmp_probab_prime/" + n, "GMP", "ratio <= 10",
        lambda r, _: r <= 10)
    row("isPrime " + n[5:] + " digits", "talvex_is_prime/" + n, "pari_isprime/" + n, "PARI isprime", "-",
        None)
row("isPrime 12 digits", "talvex_is_prime/prime12", "plain_trial_division", "uint64 trial division",
    "ratio <= 0.001", lambda r, _: r <= 0.001)
row("Decomposition 24 digits", "talvex_decomposition", "pari_factor", "PARI factor", "ratio <= 10 and < 50 ms",
    lambda r, ours: r <= 10 and ours < 50e6)
print("| task | Talvex | peer | Talvex/peer | goal | |")
print("|---|---|---|---|---|---|")
print("\n".join(rows))
if "talvex_gcd3" in t:
    print("\ngcd3 of two 18-digit numbers with a common 9-digit prime factor: %s" % fmt(t["talvex_gcd3"]))
PY
