#!/usr/bin/env python3
"""libmpdec, through Python's decimal module, on the tasks of the comparison.

Every result is exact or cut toward zero, as Talvex's are: the products and the sum run in a
context whose precision holds every digit (Inexact and Rounded trap, so a short precision
would show), the fixed-point product is then quantized to N places with ROUND_DOWN, and the
quotient (which lies in (1, 10)) is divided at N + 1 digits with ROUND_DOWN. Each timed call
includes str() of the result. The radix conversions have no counterpart in decimal.

The function layer (--functions, which replaces --sizes and --tasks): exp(1.5) and ln(1.2) to
N places, 2 ** 0.5 and 2 ** 0.3 to N significant figures (N - 1 places), at N = 50 and 1000.
decimal rounds these to nearest at the context's precision; they are computed with three
figures to spare and then quantized with ROUND_DOWN, so the text is the value cut toward zero
unless it lies within a few units of the 3rd spare figure of a cut. The factorials have no
counterpart in decimal.

usage: mpdec_bench.py OPERANDS_DIR --sizes N,N,... [--tasks T,T,...]
                      (--emit DIR | --out FILE [--reps R] [--min-time S])
       mpdec_bench.py - --functions (--emit DIR | --out FILE [--reps R] [--min-time S])
"""
import argparse
import decimal
import json
import statistics
import sys
import time
from decimal import Decimal

TASKS = ["mul_int", "mul_fix", "div_fix", "add", "cmp", "parse", "print"]
FUNCTION_TASKS = ["exp", "log", "pow_half", "pow_03"]
FUNCTION_SIZES = [50, 1000]


def prepare_function(task, n):
    """The function task at N: a function without arguments that returns its text."""
    if task in ("exp", "log"):
        ctx, places = context(n + 4, False), Decimal(1).scaleb(-n)
        x = Decimal("1.5") if task == "exp" else Decimal("1.2")
        f = ctx.exp if task == "exp" else ctx.ln
    else:
        ctx, places = context(n + 3, False), Decimal(1).scaleb(-(n - 1))
        y = Decimal("0.5") if task == "pow_half" else Decimal("0.3")
        f = lambda x: ctx.power(x, y)
        x = Decimal(2)
    return lambda: str(f(x).quantize(places, rounding=decimal.ROUND_DOWN, context=ctx))


def context(prec, exact):
    traps = [decimal.InvalidOperation, decimal.DivisionByZero, decimal.Overflow]
    if exact:
        traps += [decimal.Inexact, decimal.Rounded]
    return decimal.Context(prec=prec, rounding=decimal.ROUND_DOWN, Emax=decimal.MAX_EMAX,
                           Emin=decimal.MIN_EMIN, traps=traps)


def prepare(task, n, ops):
    """Returns a function without arguments that performs the task and returns its text."""
    a, b, a2 = ops
    if task == "mul_int":
        x, y, ctx = Decimal(a), Decimal(b), context(2 * n + 1, True)
        return lambda: str(ctx.multiply(x, y))
    if task == "mul_fix":
        x, y = Decimal("0." + a), Decimal("0." + b)
        ctx, cut = context(2 * n + 1, True), context(n + 2, False)
        places = Decimal(1).scaleb(-n)
        return lambda: str(ctx.multiply(x, y).quantize(places, rounding=decimal.ROUND_DOWN, context=cut))
    if task == "div_fix":
        x, y, ctx = Decimal(a), Decimal(b), context(n + 1, False)
        return lambda: str(ctx.divide(x, y))
    if task == "add":
        x, y, ctx = Decimal(a), Decimal(b), context(n + 2, True)
        return lambda: str(ctx.add(x, y))
    if task == "cmp":
        x, y = Decimal(a), Decimal(a2)
        return lambda: "1" if x < y else "0"
    if task == "parse":
        return lambda: Decimal(a)
    if task == "print":
        x = Decimal(a)
        return lambda: str(x)
    raise ValueError(task)


def read_operands(directory, n):
    def read(suffix):
        with open(f"{directory}/{n}.{suffix}") as f:
            return f.read().strip()
    return read("a"), read("b"), read("a2")


def per_call_seconds(fn, min_time, reps):
    """Median over reps batches of the time of one call; a batch lasts at least min_time."""
    iters = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(iters):
            fn()
        elapsed = time.perf_counter() - t0
        if elapsed >= min_time or iters >= 1 << 24:
            break
        iters = max(iters * 2, int(iters * min_time / max(elapsed, 1e-9) * 1.2))
    samples = [elapsed / iters]
    for _ in range(reps - 1):
        t0 = time.perf_counter()
        for _ in range(iters):
            fn()
        samples.append((time.perf_counter() - t0) / iters)
    return statistics.median(samples), iters


def main():
    p = argparse.ArgumentParser()
    p.add_argument("operands")
    p.add_argument("--sizes")
    p.add_argument("--functions", action="store_true")
    p.add_argument("--tasks", default=",".join(TASKS))
    p.add_argument("--emit")
    p.add_argument("--out")
    p.add_argument("--reps", type=int, default=5)
    p.add_argument("--min-time", type=float, default=0.05)
    args = p.parse_args()
    rows = []
    if args.functions:
        for task in FUNCTION_TASKS:
            for n in FUNCTION_SIZES:
                fn = prepare_function(task, n)
                if args.emit:
                    with open(f"{args.emit}/{task}.{n}.txt", "w") as f:
                        f.write(fn() + "\n")
                    continue
                median, iters = per_call_seconds(fn, args.min_time, args.reps)
                rows.append({"name": f"mpdec/{task}/{n}", "us": median * 1e6, "iterations": iters})
                print(f"mpdec/{task}/{n}: {median * 1e6:.3f} us", file=sys.stderr)
    sizes = [int(s) for s in args.sizes.split(",")] if args.sizes else []
    for n in sizes:
        ops = read_operands(args.operands, n)
        for task in [t for t in args.tasks.split(",") if t in TASKS]:
            fn = prepare(task, n, ops)
            if args.emit:
                r = fn()
                with open(f"{args.emit}/{task}.{n}.txt", "w") as f:
                    f.write((str(r) if task == "parse" else r) + "\n")
                continue
            median, iters = per_call_seconds(fn, args.min_time, args.reps)
            rows.append({"name": f"mpdec/{task}/{n}", "us": median * 1e6, "iterations": iters})
            print(f"mpdec/{task}/{n}: {median * 1e6:.3f} us", file=sys.stderr)
    if args.out:
        with open(args.out, "w") as f:
            json.dump({"tool": "mpdec", "libmpdec": decimal.__libmpdec_version__, "benchmarks": rows}, f, indent=1)


if __name__ == "__main__":
    main()
