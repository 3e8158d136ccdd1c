#!/usr/bin/env python3
"""GNU bc on the tasks of the comparison.

bc is a program, not a library, so one call is measured as the difference between a run that
sets the operands up and then performs the task R times in a bc loop (printing the result each
time, to /dev/null) and a run that only sets the operands up, divided by R. R grows until the loop
lasts a target time; a first run with R = 1 gives the result for the digit check. A run longer than
the cap is stopped; that cell is reported as at least the cap.

Fixed-point tasks use scale=N. The conversions print with obase=16 or 36 (bc writes base-36
digits as space-separated decimal pairs; the check reads them back). For frac2hex the number
is first extended to the scale that makes bc print N hexadecimal places, outside the timing.

The function layer (--functions, which replaces --sizes): bc -l's e(1.5) and l(1.2) at
scale=N, sqrt(2) and e(0.3*l(2)) at scale=N-1 (Talvex's power keeps N significant figures),
at N = 50 and 1000; N! as a product loop and N over N/2 as the loop b = b*(N-K+j)/j (every
partial product is a binomial coefficient, so the integer division is exact) at N = 10,000.

usage: bc_bench.py OPERANDS_DIR --sizes N,... --out FILE --emit DIR [--reps R] [--cap S] [--target S]
       bc_bench.py - --functions --out FILE --emit DIR [--reps R] [--cap S] [--target S]
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

TASKS = ["mul_int", "mul_fix", "div_fix", "add", "cmp", "parse", "print", "dec2hex", "dec2b36", "frac2hex"]
FUNCTION_TASKS = {"exp": [50, 1000], "log": [50, 1000], "pow_half": [50, 1000], "pow_03": [50, 1000],
                  "fact": [10000], "binom": [10000]}


def read_operands(directory, n):
    def read(suffix):
        with open(f"{directory}/{n}.{suffix}") as f:
            return f.read().strip()
    return read("a"), read("b"), read("a2")


def script(task, n, ops):
    """The setup lines and the statement that performs the task and prints its result."""
    if task == "exp":
        return f"scale={n}\n", "e(1.5)"
    if task == "log":
        return f"scale={n}\n", "l(1.2)"
    if task == "pow_half":
        return f"scale={n - 1}\n", "sqrt(2)"
    if task == "pow_03":
        return f"scale={n - 1}\n", "e(0.3*l(2))"
    if task == "fact":
        return "scale=0\n", f"f=1;for(j=2;j<={n};j++)f*=j;f"
    if task == "binom":
        k = n // 2
        return "scale=0\n", f"b=1;for(j=1;j<={k};j++)b=b*({n - k}+j)/j;b"
    a, b, a2 = ops
    if task == "mul_int":
        return f"scale=0\na={a}\nb={b}\n", "a*b"
    if task == "mul_fix":
        return f"scale={n}\na=0.{a}\nb=0.{b}\n", "a*b"
    if task == "div_fix":
        return f"scale={n}\na={a}\nb={b}\n", "a/b"
    if task == "add":
        return f"a={a}\nb={b}\n", "a+b"
    if task == "cmp":
        return f"a={a}\nb={a2}\n", "(a<b)"
    if task == "parse":
        # The constant is converted each time the statement runs; printing the last digit keeps
        # the output short.
        return f"a=0\n", f"a={a};a%10"
    if task == "print":
        return f"a={a}\n", "a"
    if task == "dec2hex":
        return f"a={a}\nobase=16\n", "a"
    if task == "dec2b36":
        return f"a={a}\nobase=36\n", "a"
    if task == "frac2hex":
        scale = math.ceil(n * math.log10(16)) + 2
        return f"scale={scale}\na=0.{a}/1\nobase=16\n", "a"
    raise ValueError(task)


class TimedOut(Exception):
    pass


MATH_LIBRARY = False  # bc -l, for the function layer


def run_bc(text, cap, out=None):
    with tempfile.NamedTemporaryFile("w", suffix=".bc", delete=False) as f:
        f.write(text)
        path = f.name
    env = dict(os.environ, BC_LINE_LENGTH="0")
    try:
        sink = open(out, "w") if out else subprocess.DEVNULL
        t0 = time.perf_counter()
        try:
            subprocess.run(["bc", "-q"] + (["-l"] if MATH_LIBRARY else []) + [path], stdin=subprocess.DEVNULL, stdout=sink, env=env,
                           timeout=cap, check=True)
        except subprocess.TimeoutExpired:
            raise TimedOut()
        finally:
            if out:
                sink.close()
        return time.perf_counter() - t0
    finally:
        os.unlink(path)


def measure(task, n, ops, args):
    setup, stmt = script(task, n, ops)
    base_text = setup + "quit\n"
    loop = lambda r: setup + f"for(i=0;i<{r};i++){{{stmt}}}\nquit\n"
    once = setup + f"{stmt}\nquit\n"
    emit = f"{args.emit}/{task}.{n}.txt"
    if task == "parse":  # the check reads the number back
        once = setup + f"a={ops[0]}\na\nquit\n"
    try:
        t_once = run_bc(once, args.cap, out=emit)
    except TimedOut:
        os.unlink(emit)
        with open(f"{args.emit}/{task}.{n}.capped", "w") as f:
            f.write(f"stopped after {args.cap} s\n")
        return {"name": f"bc/{task}/{n}", "us": args.cap * 1e6, "timed_out": True, "iterations": 0}
    t_base = statistics.median(run_bc(base_text, args.cap) for _ in range(3))
    single = t_once - t_base
    if single * args.reps > args.target * 4:  # long runs: the first one is the figure
        return {"name": f"bc/{task}/{n}", "us": single * 1e6, "iterations": 1}
    # Grow the loop until it lasts the target time; a short task's first run is mostly the
    # start of the process and says little about R.
    r = 1
    while r < 200000:
        t = run_bc(loop(r), args.cap) - t_base
        if t >= args.target:
            break
        r = min(200000, r * int(min(10, max(2, args.target / max(t, 1e-9) * 1.2))))
    samples = []
    for _ in range(args.reps):
        t_loop = run_bc(loop(r), args.cap)
        t_b = run_bc(base_text, args.cap)
        samples.append(max(t_loop - t_b, 0.0) / r)
    return {"name": f"bc/{task}/{n}", "us": statistics.median(samples) * 1e6, "iterations": r}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("operands")
    p.add_argument("--sizes")
    p.add_argument("--functions", action="store_true")
    p.add_argument("--out", required=True)
    p.add_argument("--emit", required=True)
    p.add_argument("--reps", type=int, default=3)
    p.add_argument("--cap", type=float, default=20.0, help="seconds one bc run may take")
    p.add_argument("--target", type=float, default=0.2, help="seconds one timed loop should take")
    args = p.parse_args()
    rows = []
    if args.functions:
        global MATH_LIBRARY
        MATH_LIBRARY = True
        for task, sizes in FUNCTION_TASKS.items():
            for n in sizes:
                row = measure(task, n, None, args)
                rows.append(row)
                mark = " (stopped at the cap)" if row.get("timed_out") else ""
                print(f"{row['name']}: {row['us']:.1f} us{mark}", file=sys.stderr)
    for n in [int(s) for s in args.sizes.split(",")] if args.sizes else []:
        ops = read_operands(args.operands, n)
        for task in TASKS:
            row = measure(task, n, ops, args)
            rows.append(row)
            mark = " (stopped at the cap)" if row.get("timed_out") else ""
            print(f"{row['name']}: {row['us']:.1f} us{mark}", file=sys.stderr)
    with open(args.out, "w") as f:
        json.dump({"tool": "bc", "cap_s": args.cap, "benchmarks": rows}, f, indent=1)


if __name__ == "__main__":
    main()
