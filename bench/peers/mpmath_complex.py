#!/usr/bin/env python3
"""mpmath on the complex tasks of bench/complex_bench.cpp, each result written as decimal text
(both parts, N + 1 significant digits) inside the timing. mp.dps is N + 5.

    mpmath_complex.py --emit=DIR            write DIR/<task>.<N>.txt (real part, imaginary part)
    mpmath_complex.py --json=FILE [--min-time=S]   time every task, median of 5 repetitions

Needs Python's mpmath (Debian's python3-mpmath)."""
import json
import statistics
import sys
import time

import mpmath
from mpmath import mp, mpc, mpf

SIZES = [50, 1000]


def tasks(n):
    mp.dps = n + 5
    a, b = mpc(1, 2), mpc(3, 4)
    one_one, half = mpc(1, 1), mpc(mpf("0.5"), mpf("0.5"))
    return {
        "mul": lambda: a * b,
        "div": lambda: a / b,
        "log": lambda: mpmath.log(a),
        "pow": lambda: mpmath.power(one_one, half),
    }


def text(z, n):
    return mpmath.nstr(z.real, n + 1, strip_zeros=False) + "\n" + mpmath.nstr(z.imag, n + 1, strip_zeros=False)


def main():
    args = dict(a.split("=", 1) for a in sys.argv[1:] if a.startswith("--") and "=" in a)
    if "--emit" in args:
        for n in SIZES:
            for name, fn in tasks(n).items():
                with open(f"{args['--emit']}/{name}.{n}.txt", "w") as f:
                    f.write(text(fn(), n) + "\n")
        return
    min_time = float(args.get("--min-time", "0.1"))
    out = {}
    for n in SIZES:
        for name, fn in tasks(n).items():
            reps = []
            for _ in range(5):
                count, start = 0, time.perf_counter()
                while True:
                    text(fn(), n)
                    count += 1
                    elapsed = time.perf_counter() - start
                    if elapsed >= min_time:
                        break
                reps.append(elapsed / count * 1e6)
            out[f"mpmath/{name}/{n}"] = statistics.median(reps)
    with open(args["--json"], "w") as f:
        json.dump(out, f)


if __name__ == "__main__":
    main()
