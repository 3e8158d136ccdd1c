#!/usr/bin/env bash
# Talvex beside its peers: builds the benchmarks (Release) against this tree, writes the
# operands from a seed, checks that every tool gives Talvex's digits on every task, times all
# tools in turn on the same operands, measures the peak memory of a long product and quotient,
# and prints a markdown report (times, Talvex/peer ratios, goals) with a log-log plot.
#
#   bench/compare.sh             the arithmetic core (the operations of the digit kernel)
#   bench/compare.sh functions   the function layer: calcExp, calcLog and ^ at 50 and 1000
#                                places, factorial and Binomial of 10,000 (a minute or two)
#   bench/compare.sh trig        pi, e, the circular and hyperbolic functions at 50 and 1000
#                                places (bench/trig_compare.py; a minute or two)
#
# Settings, from the environment:
#   BUILD_DIR  build tree (default: build-bench at the top of the repository)
#   SEED       operand seed (default 20240611)
#   REPS       repetitions of each benchmark in one round, whose median is taken (default 3)
#   ROUNDS     rounds of all tools on all tasks; the figure is the median of the rounds' (default 3)
#   MIN_TIME   seconds each repetition of a C++ or Python benchmark lasts at least (default 0.1)
#   BC_CAP     seconds one bc run may take before it is stopped and marked (default 20)
#   PLOT       where the plot goes (default docs/performance.png)
#   PYTHON     the Python whose decimal module (libmpdec) is measured (default python3)
#
# The whole run takes a few minutes; most of it is bc at 100,000 digits. The report is also
# left in $BUILD_DIR/compare/report.md. Exits non-zero when any tool's digits differ.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
work=$build/compare
seed=${SEED:-20240611}
reps=${REPS:-3}
rounds=${ROUNDS:-3}
min_time=${MIN_TIME:-0.1}
bc_cap=${BC_CAP:-20}
plot=${PLOT:-$root/docs/performance.png}
python=${PYTHON:-python3}
sizes=100,1000,10000,100000
jobs=$(nproc 2>/dev/null || echo 2)

step() { echo; echo "== $*"; }

# What the run needs from Debian; installed where this runs as root, named otherwise (any
# gnuplot will do).
source "$root/.ci/packages.sh"
packages=(cmake g++ python3 libbenchmark-dev libgmp-dev libmpfr-dev bc time)
command -v gnuplot >/dev/null || packages+=(gnuplot-nox)
need_packages "${packages[@]}" || echo "the peers whose package is missing are left out" >&2

if ! command -v "$python" >/dev/null; then
    echo "$python not found: the checks and the report need Python 3 (Debian's python3)" >&2
    exit 1
fi
if ! "$python" -c 'import decimal; decimal.__libmpdec_version__' 2>/dev/null; then
    echo "$python has no decimal module on libmpdec: the libmpdec peer is left out (set PYTHON)" >&2
    python_ok=0
else
    python_ok=1
fi
have() { [[ -x $build/bench/$1 ]]; }

gb_flags=(--benchmark_repetitions="$reps" --benchmark_min_time="$min_time"
          --benchmark_report_aggregates_only=true --benchmark_out_format=json)
cpu() { lscpu 2>/dev/null | sed -n "s/^$1: *//p" | head -1; }
machine() {
    local m
    m="$(cpu 'Model name') (family $(cpu 'CPU family'), model $(cpu 'Model')), $(nproc) cores"
    m+=", L3 $(cpu 'L3 cache'), $(free -g 2>/dev/null | awk '/^Mem:/ {print $2 " GiB"}')"
    [[ -n $(cpu 'Hypervisor vendor') ]] && m+=", $(cpu 'Hypervisor vendor') guest"
    echo "$m, $(uname -sr)"
}

step "building (Release) in $build"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVEX_BUILD_BENCH=ON \
    -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_EXAMPLES=OFF -DTALVEX_INSTALL=OFF >"$build/bench-configure.log" 2>&1 ||
    { cat "$build/bench-configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" >"$build/bench-build.log" 2>&1 || { tail -50 "$build/bench-build.log"; exit 1; }
bin=$build/bench

if [[ ${1:-} == trig ]]; then
    if ! have trig_bench || ! have mpfr_trig_bench; then
        echo "trig_bench or mpfr_trig_bench was not built (the tree's functions, or MPFR, are missing)" >&2
        exit 1
    fi
    step "pi, e, the circular and hyperbolic functions beside MPFR, libmpdec and bc"
    exec "$python" "$root/bench/trig_compare.py" "$bin" --min-time "$min_time" --reps "$reps"
fi

if [[ ${1:-} == functions ]]; then
    # The function layer has its own work directory and report; the digit check holds every
    # tool against the true value (compare.py states the allowance the steps give).
    work=$build/compare-functions
    rm -rf "$work"
    mkdir -p "$work"/{results/talvex,timings,logs}
    if ! have function_bench; then
        echo "function_bench was not built: the tree does not define the functions yet" >&2
        exit 1
    fi
    step "results of every tool"
    "$bin/function_bench" --emit="$work/results/talvex"
    for tool in gmp mpfr; do
        if have ${tool}_bench; then
            mkdir -p "$work/results/$tool"
            "$bin/${tool}_bench" --emit="$work/results/$tool"
        fi
    done
    if ((python_ok)); then
        mkdir -p "$work/results/mpdec"
        "$python" "$root/bench/peers/mpdec_bench.py" - --functions --emit "$work/results/mpdec"
    fi
    functions_filter='/(exp|log|pow_half|pow_03)/(50|1000)$|/(fact|binom)/10000$'
    for round in $(seq "$rounds"); do
        step "timing, round $round of $rounds"
        "$bin/function_bench" "${gb_flags[@]}" --benchmark_out="$work/timings/talvex.functions.$round.json" \
            >>"$work/logs/talvex.txt" 2>&1
        for tool in gmp mpfr; do
            if have ${tool}_bench; then
                "$bin/${tool}_bench" "${gb_flags[@]}" --benchmark_filter="$functions_filter" \
                    --benchmark_out="$work/timings/$tool.functions.$round.json" >>"$work/logs/$tool.txt" 2>&1
            fi
        done
        if ((python_ok)); then
            "$python" "$root/bench/peers/mpdec_bench.py" - --functions --reps "$reps" --min-time "$min_time" \
                --out "$work/timings/mpdec.functions.$round.json" 2>>"$work/logs/mpdec.txt"
        fi
    done
    if command -v bc >/dev/null; then
        step "timing bc -l (runs stopped after $bc_cap s)"
        mkdir -p "$work/results/bc"
        "$python" "$root/bench/peers/bc_bench.py" - --functions --reps 3 --cap "$bc_cap" \
            --out "$work/timings/bc.json" --emit "$work/results/bc" 2>&1 | tee "$work/logs/bc.txt"
    fi
    step "digit check of all tools"
    status=0
    "$python" "$root/bench/compare.py" check-functions "$work" || status=$?
    step "report"
    "$python" "$root/bench/compare.py" report-functions "$work" --machine "$(machine)"
    exit "$status"
fi

rm -rf "$work"
mkdir -p "$work"/{operands,results/talvex,timings,memory,logs}
"$bin/bench_operands" "$work/operands" "$seed" 100 1000 10000 20000 100000

step "results of every tool"
"$bin/talvex_bench" --seed="$seed" --emit="$work/results/talvex"
for tool in gmp mpfr; do
    if have ${tool}_bench; then
        mkdir -p "$work/results/$tool"
        "$bin/${tool}_bench" --seed="$seed" --emit="$work/results/$tool"
    fi
done
if ((python_ok)); then
    mkdir -p "$work/results/mpdec"
    "$python" "$root/bench/peers/mpdec_bench.py" "$work/operands" --sizes "$sizes" --emit "$work/results/mpdec"
fi
step "digit check (bc's results come with its timing, below)"
"$python" "$root/bench/compare.py" check "$work" --sizes "$sizes"

# The tools take turns task by task, and the whole round is run $rounds times: a change in the
# machine's load then falls on all tools alike rather than on whichever ran at that moment.
if ((python_ok)); then
    echo "libmpdec $("$python" -c 'import decimal; print(decimal.__libmpdec_version__)'), through $python"
fi
for round in $(seq "$rounds"); do
    step "timing, round $round of $rounds"
    for task in mul_int mul_fix div_fix add cmp parse print dec2hex dec2b36 frac2hex overhead_mul overhead_add \
                unit_mul unit_half unit_div7 unit_add unit_sub; do
        echo "$task"
        "$bin/talvex_bench" --seed="$seed" "${gb_flags[@]}" --benchmark_filter="^$task/" \
            --benchmark_out="$work/timings/talvex.$task.$round.json" >>"$work/logs/talvex.txt" 2>&1
        for tool in gmp mpfr; do
            if have ${tool}_bench && "$bin/${tool}_bench" --benchmark_list_tests | grep -c "/$task/" >/dev/null; then
                "$bin/${tool}_bench" --seed="$seed" "${gb_flags[@]}" --benchmark_filter="^${tool}(_text)?/$task/" \
                    --benchmark_out="$work/timings/$tool.$task.$round.json" >>"$work/logs/$tool.txt" 2>&1
            fi
        done
        if ((python_ok)) && [[ $task != dec2* && $task != frac2hex && $task != overhead_* && $task != unit_* ]]; then
            "$python" "$root/bench/peers/mpdec_bench.py" "$work/operands" --sizes "$sizes" --tasks "$task" \
                --reps "$reps" --min-time "$min_time" --out "$work/timings/mpdec.$task.$round.json" \
                2>>"$work/logs/mpdec.txt"
        fi
    done
done
if command -v bc >/dev/null; then
    step "timing bc (runs stopped after $bc_cap s)"
    mkdir -p "$work/results/bc"
    "$python" "$root/bench/peers/bc_bench.py" "$work/operands" --sizes "$sizes" --reps 3 --cap "$bc_cap" \
        --out "$work/timings/bc.json" --emit "$work/results/bc" 2>&1 | tee "$work/logs/bc.txt" | grep -E '/100000:' || true
fi

step "peak memory at 100,000 digits"
for what in mul div; do
    if [[ -x /usr/bin/time ]]; then
        /usr/bin/time -v "$bin/peak_memory" "$what" 100000 "$seed" >"$work/memory/$what.txt" 2>&1
    else
        "$bin/peak_memory" "$what" 100000 "$seed" >"$work/memory/$what.txt"
    fi
done

step "digit check of all tools"
status=0
"$python" "$root/bench/compare.py" check "$work" --sizes "$sizes" || status=$?

step "report"
mkdir -p "$(dirname "$plot")"
"$python" "$root/bench/compare.py" report "$work" --sizes "$sizes" --plot "$plot" --machine "$(machine)"
exit "$status"
