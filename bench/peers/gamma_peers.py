#!/usr/bin/env python3
"""Bernoulli numbers by mpmath (bernfrac) and PARI/GP (bernfrac), for bench/gamma_compare.sh.

Each peer gives B_M as an exact fraction. Printed, one line each: "<name> <microseconds>"
for the times, and with --emit=DIR the fractions go to DIR/<peer>_bernoulli_<M>.txt as
"p/q" for the digit check.

  warm   the same call repeated, each peer's own caches kept (mpmath keeps its Bernoulli
         numbers per precision, PARI its table of them);
  cold   mpmath with its Bernoulli cache emptied before every call; PARI's first call in a
         fresh gp process, the mean of many such processes (GP's clock counts milliseconds).
"""
import shutil
import statistics
import subprocess
import sys
import time

INDICES = (50, 200)


def per_call(fn, min_time):
    """Median of five rounds, each repeating fn for at least min_time seconds: seconds per call."""
    rounds = []
    for _ in range(5):
        count, start = 0, time.perf_counter()
        while True:
            fn()
            count += 1
            elapsed = time.perf_counter() - start
            if elapsed >= min_time:
                break
        rounds.append(elapsed / count)
    return statistics.median(rounds)


def mpmath_rows(min_time, emit):
    try:
        import mpmath
        from mpmath.libmp import gammazeta
    except ImportError:
        print("mpmath not found (Debian's python3-mpmath): its rows are left out", file=sys.stderr)
        return
    for m in INDICES:
        p, q = mpmath.bernfrac(m)
        if emit:
            with open(f"{emit}/mpmath_bernoulli_{m}.txt", "w") as f:
                f.write(f"{p}/{q}\n")
        print(f"mpmath/bernoulli_warm/{m} {per_call(lambda: mpmath.bernfrac(m), min_time) * 1e6:.3f}")

        def cold():
            gammazeta.bernoulli_cache.clear()
            mpmath.bernfrac(m)

        print(f"mpmath/bernoulli_cold/{m} {per_call(cold, min_time) * 1e6:.3f}")


def gp(script):
    return subprocess.run(["gp", "-q", "-f", "-D", "parisize=64000000"], input=script, capture_output=True,
                          text=True, check=True).stdout


def pari_rows(min_time, emit):
    if not shutil.which("gp"):
        print("gp not found (Debian's pari-gp): its rows are left out", file=sys.stderr)
        return
    for m in INDICES:
        if emit:
            with open(f"{emit}/pari_bernoulli_{m}.txt", "w") as f:
                f.write(gp(f"print(bernfrac({m}))\n").strip() + "\n")
        # Warm: the loop timed inside one process, grown until it lasts long enough for GP's
        # millisecond clock; the first call is made before it.
        out = gp(f"bernfrac({m}); n = 1000; while(1, t = getabstime(); for(i = 1, n, bernfrac({m})); "
                 f"d = getabstime() - t; if(d >= {int(min_time * 1000) + 100}, break); n *= 4); print(d * 1000.0 / n)\n")
        print(f"pari/bernoulli_warm/{m} {float(out.strip()):.3f}")
        # Cold: the first call of a fresh process, timed inside it. GP's clock counts whole
        # milliseconds, so one reading is 0 or 1 for so short a call; the call starts at no
        # particular phase of the clock, so the mean of many readings estimates its length.
        runs = 200
        total = sum(float(gp(f"t = getabstime(); bernfrac({m}); print(getabstime() - t)\n").strip())
                    for _ in range(runs))
        print(f"pari/bernoulli_cold/{m} {total * 1000.0 / runs:.3f}")


def main():
    min_time, emit = 0.2, None
    for a in sys.argv[1:]:
        if a.startswith("--min-time="):
            min_time = float(a.split("=", 1)[1])
        elif a.startswith("--emit="):
            emit = a.split("=", 1)[1]
    mpmath_rows(min_time, emit)
    pari_rows(min_time, emit)


if __name__ == "__main__":
    main()
