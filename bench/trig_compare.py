#!/usr/bin/env python3
"""The constants and the circular and hyperbolic functions beside their peers, in one run.

    python3 bench/trig_compare.py BUILD_DIR [--min-time S] [--reps R]

BUILD_DIR holds trig_bench and mpfr_trig_bench (cmake -S bench -B BUILD_DIR). The tasks are
those of bench/trig_bench.cpp: pi, e, sin, cos, atan, asin, sinh and atanh of 0.5 at N = 50 and
1000 places. The peers are MPFR with its decimal text (mpfr_trig_bench), libmpdec through
Python's decimal with the standard recipes (pi, exp, sin, cos from the module's documentation;
atan by halving the argument twice, asin through atan, sinh through exp, atanh through ln) and
bc -l (s, c, a, e, l, with pi = 4*a(1)).

Digits first: every tool's text is held against the true value (MPFR at N + 10 places), and a
tool passes within 4 N + 40 units of the N-th place, the error the specified steps allow (each
term of a series cut once, pi cut to N places); the peers are correctly rounded or nearly so.
Then the timings, and a Markdown table of the ratios to MPFR with the goals marked met or not.
"""
import argparse
import decimal
import json
import os
import subprocess
import sys
import tempfile
import time
from decimal import Decimal

TASKS = ["pi", "e", "sin", "cos", "atan", "asin", "sinh", "atanh"]
SIZES = [50, 1000]
# Goals as ratios to MPFR with text at 50 and 1000 places.
GOALS = {"sin": (8, 30), "cos": (8, 30), "sinh": (8, 20), "atan": (20, 250), "asin": (20, 250), "pi": (400, 8000)}
# At least this many times faster than bc -l, at 50 and 1000 places (None: no goal).
BC_GOALS = {"sin": (10, 10), "cos": (10, 10), "atan": (None, 4)}


# ---- libmpdec through Python's decimal, the documentation's recipes.

def mp_pi():
    decimal.getcontext().prec += 2
    three = Decimal(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    decimal.getcontext().prec -= 2
    return +s


def mp_cos(x):
    decimal.getcontext().prec += 2
    i, lasts, s, fact, num, sign = 0, 0, 1, 1, 1, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    decimal.getcontext().prec -= 2
    return +s


def mp_sin(x):
    decimal.getcontext().prec += 2
    i, lasts, s, fact, num, sign = 1, 0, x, 1, x, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    decimal.getcontext().prec -= 2
    return +s


def mp_atan(x):
    decimal.getcontext().prec += 4
    # atan x = 2 atan(x / (1 + sqrt(1 + x^2))), twice, then the series.
    for _ in range(2):
        x = x / (1 + (1 + x * x).sqrt())
    s, term, k, xx = x, x, 1, x * x
    lasts = None
    while s != lasts:
        lasts = s
        term *= -xx
        k += 2
        s += term / k
    decimal.getcontext().prec -= 4
    return +(4 * s)


def mp_asin(x):
    return mp_atan(x / (1 - x * x).sqrt())


def mp_task(task, x):
    if task == "pi":
        return mp_pi()
    if task == "e":
        return Decimal(1).exp()
    if task == "sin":
        return mp_sin(x)
    if task == "cos":
        return mp_cos(x)
    if task == "atan":
        return mp_atan(x)
    if task == "asin":
        return mp_asin(x)
    if task == "sinh":
        return (x.exp() - (-x).exp()) / 2
    if task == "atanh":
        return ((1 + x) / (1 - x)).ln() / 2
    raise ValueError(task)


def mp_text(task, n):
    with decimal.localcontext() as c:
        c.prec = n + 10
        v = mp_task(task, Decimal("0.5"))
        c.rounding = decimal.ROUND_DOWN
        return str(v.quantize(Decimal(1).scaleb(-n)))


def mp_time(task, n, min_time):
    best, total, reps = float("inf"), 0.0, 0
    while total < min_time or reps < 3:
        t0 = time.perf_counter()
        mp_text(task, n)
        dt = time.perf_counter() - t0
        best, total, reps = min(best, dt), total + dt, reps + 1
    return best * 1e6


# ---- bc -l.

BC = {"pi": "4*a(1)", "e": "e(1)", "sin": "s(0.5)", "cos": "c(0.5)", "atan": "a(0.5)",
      "asin": "a(0.5/sqrt(1-0.25))", "sinh": "(e(0.5)-e(-0.5))/2", "atanh": "l(1.5/0.5)/2"}


def bc_run(expr, n):
    env = dict(os.environ, BC_LINE_LENGTH="0")
    t0 = time.perf_counter()
    out = subprocess.run(["bc", "-l"], input=f"scale={n + 5}\n{expr}\n", capture_output=True, text=True, env=env,
                         check=True).stdout.strip()
    return out, time.perf_counter() - t0


def bc_text(task, n):
    out, _ = bc_run(BC[task], n)
    if out.startswith("."):
        out = "0" + out
    whole, _, frac = out.partition(".")
    return whole + "." + frac[:n]


def bc_time(task, n, reps):
    # One bc process evaluates the expression `count` times, so that starting bc weighs
    # nothing: the count grows until the run takes a tenth of a second.
    count = 1
    while True:
        _, dt = bc_run(f"for (i = 0; i < {count}; i++) r = {BC[task]}\nr", n)
        if dt > 0.1 or count >= 1 << 16:
            break
        count *= 4
    best = min(bc_run(f"for (i = 0; i < {count}; i++) r = {BC[task]}\nr", n)[1] for _ in range(reps))
    start = min(bc_run("0", n)[1] for _ in range(3))
    return max(best - start, 1e-7) / count * 1e6


# ---- The two C++ programs.

def emit(program, directory):
    subprocess.run([program, "--emit=" + directory], check=True)
    texts = {}
    for task in TASKS:
        for n in SIZES:
            with open(os.path.join(directory, f"{task}.{n}.txt")) as f:
                texts[(task, n)] = f.read().strip().removesuffix("(10)")
    return texts


def timings(program, min_time):
    out = subprocess.run([program, f"--benchmark_min_time={min_time}", "--benchmark_format=json"], check=True,
                         capture_output=True, text=True).stdout
    result = {}
    for b in json.loads(out)["benchmarks"]:
        task, n = b["name"].split("/")
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        result[(task, int(n))] = b["real_time"] * unit
    return result


def units_off(text, truth, n):
    with decimal.localcontext() as c:
        c.prec = n + 30
        return abs(Decimal(text) - Decimal(truth)) * Decimal(10) ** n


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--min-time", type=float, default=0.3)
    ap.add_argument("--reps", type=int, default=3)
    args = ap.parse_args()
    talvex = os.path.join(args.build, "trig_bench")
    mpfr = os.path.join(args.build, "mpfr_trig_bench")

    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "t"))
        os.makedirs(os.path.join(tmp, "m"))
        tt = emit(talvex, os.path.join(tmp, "t"))
        mt = emit(mpfr, os.path.join(tmp, "m"))

    failed = False
    for task in TASKS:
        for n in SIZES:
            truth = mt[(task, n)]
            for tool, text in (("talvex", tt[(task, n)]), ("mpdec", mp_text(task, n)), ("bc", bc_text(task, n))):
                off = units_off(text, truth, n)
                if off > 4 * n + 40:
                    print(f"digits: {tool} {task}/{n} is {off} units of the last place off", file=sys.stderr)
                    failed = True
    if failed:
        return 1
    print("digits: every tool within 4 N + 40 units of the N-th place", file=sys.stderr)

    t_talvex = timings(talvex, args.min_time)
    t_mpfr = timings(mpfr, args.min_time)
    rows = []
    for task in TASKS:
        for i, n in enumerate(SIZES):
            t, m = t_talvex[(task, n)], t_mpfr[(task, n)]
            d = mp_time(task, n, args.min_time)
            b = bc_time(task, n, args.reps)
            ratio = t / m
            goal = GOALS.get(task, (None, None))[i]
            mark = "—" if goal is None else ("met" if ratio <= goal else "not met")
            bc_goal = BC_GOALS.get(task, (None, None))[i]
            bc_mark = "—" if bc_goal is None else ("met" if b / t >= bc_goal else "not met")
            rows.append(f"| {task} | {n} | {t:.1f} | {m:.2f} | {ratio:.1f} | {'≤ ' + str(goal) if goal else '—'} | "
                        f"{mark} | {d:.1f} | {b:.0f} | {b / t:.2f} | {'≥ ' + str(bc_goal) if bc_goal else '—'} | {bc_mark} |")
    print("| task | N | Talvex µs | MPFR µs | Talvex / MPFR | goal | | libmpdec µs | bc -l µs | bc / Talvex | goal | |")
    print("|---|---:|---:|---:|---:|---|---|---:|---:|---:|---|---|")
    print("\n".join(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
