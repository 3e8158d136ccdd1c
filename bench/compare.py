#!/usr/bin/env python3
"""The two halves of bench/compare.sh that need more than a shell: the digit check of every
tool against Talvex, and the report (tables, goals, plot).

usage: compare.py check WORK_DIR --sizes N,...
       compare.py report WORK_DIR --sizes N,... --plot PNG [--machine TEXT]
       compare.py check-functions WORK_DIR
       compare.py report-functions WORK_DIR [--machine TEXT]

WORK_DIR holds results/<tool>/<task>.<N>.txt (result texts), timings/<tool>[.<task>.<round>].json
(Google Benchmark's JSON for the C++ programs, a list of {"name", "us"} for the scripts) and
memory/<mul|div>.txt (the key=value lines of peak_memory, plus /usr/bin/time -v's output).
"""
import argparse
import decimal
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
from decimal import Decimal

TASKS = ["mul_int", "mul_fix", "div_fix", "add", "cmp", "parse", "print", "dec2hex", "dec2b36", "frac2hex"]
PEERS = ["gmp", "gmp_text", "mpfr", "mpdec", "bc"]
PEER_TITLES = {"gmp": "GMP", "gmp_text": "GMP+text", "mpfr": "MPFR", "mpdec": "libmpdec", "bc": "bc"}
# Digits MPFR is asked for: the whole product, N places, one integer digit and N places.
MPFR_DIGITS = {"mul_int": lambda n: 2 * n, "mul_fix": lambda n: n, "div_fix": lambda n: n + 1}
# MPFR works in binary: the operands 0.A and 0.B are rounded on input and the result is cut
# twice, so its last figures may differ from the exact cut. This many may.
MPFR_SLACK_DIGITS = 3
DIGITS36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


# ---- the digit check

def canonical(text):
    """Sign, integer digits without leading zeros, fraction digits without trailing zeros."""
    t = text.strip().upper()
    if t.endswith(")") and "(" in t:
        t = t[: t.rindex("(")]
    sign = ""
    if t[:1] in "+-":
        sign, t = ("-" if t[0] == "-" else ""), t[1:]
    whole, _, frac = t.partition(".")
    whole = whole.lstrip("0") or "0"
    frac = frac.rstrip("0")
    return sign + whole + ("." + frac if frac else "")


def bc_text(task, raw):
    """bc writes base-36 digits as space-separated decimal numbers."""
    raw = raw.strip()
    if task == "dec2b36":
        return "".join(DIGITS36[int(d)] for d in raw.split())
    return raw


def read(path):
    with open(path) as f:
        return f.read()


def check(work, sizes):
    decimal.getcontext().prec = 10
    failures, checked, skipped = [], 0, []
    tools = [t for t in ["gmp", "mpfr", "mpdec", "bc"] if os.path.isdir(f"{work}/results/{t}")]
    for task in TASKS:
        for n in sizes:
            ref_path = f"{work}/results/talvex/{task}.{n}.txt"
            ref = canonical(read(ref_path))
            for tool in tools:
                path = f"{work}/results/{tool}/{task}.{n}.txt"
                if not os.path.exists(path):
                    if tool == "bc" and os.path.exists(f"{work}/results/bc/{task}.{n}.capped"):
                        skipped.append(f"bc {task} {n}")
                    continue
                raw = read(path)
                if tool == "bc":
                    raw = bc_text(task, raw)
                got = canonical(raw)
                if tool == "bc" and task == "frac2hex":  # bc prints at least N places, cut
                    whole, _, frac = got.partition(".")
                    got = canonical(whole + "." + frac[:n])
                if tool == "mpfr":
                    ok = mpfr_agrees(got, ref, MPFR_DIGITS[task](n), task == "mul_int")
                else:
                    ok = got == ref
                checked += 1
                if not ok:
                    at = next((i for i, (p, q) in enumerate(zip(got, ref)) if p != q), min(len(got), len(ref)))
                    failures.append(f"{tool} {task} N={n}: from character {at} on, {got[at:at + 20]!r} where "
                                    f"Talvex has {ref[at:at + 20]!r} (lengths {len(got)} and {len(ref)})")
    for s in skipped:
        print(f"not checked (bc stopped at the time cap): {s}")
    for f in failures:
        print("DIFFERENT DIGITS:", f)
    print(f"digit check: {checked - len(failures)} of {checked} results agree with Talvex")
    return 1 if failures else 0


def mpfr_agrees(got, ref, digits, exact):
    if exact:
        return got == ref
    with decimal.localcontext() as c:
        c.prec = digits + 20
        c.Emax, c.Emin = decimal.MAX_EMAX, decimal.MIN_EMIN
        try:
            x, y = Decimal(got), Decimal(ref)
        except decimal.InvalidOperation:
            return False
        if y == 0:
            return x == 0
        # MPFR holds `digits` figures; all but the last few must match the exact cut.
        ulp = Decimal(1).scaleb(y.adjusted() - digits + 1 + MPFR_SLACK_DIGITS)
        return abs(x - y) <= ulp


# ---- the report

def load_timings(work):
    """name -> (microseconds, capped) for every tool: the median over the rounds of each
    round's median."""
    rounds = {}
    for file in sorted(os.listdir(f"{work}/timings")):
        data = json.load(open(f"{work}/timings/{file}"))
        tool = file.split(".")[0]  # <tool>.json or <tool>.<task>.<round>.json
        if "context" in data:  # Google Benchmark
            for b in data["benchmarks"]:
                if b.get("aggregate_name") != "median":
                    continue
                scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
                name = b["run_name"]
                if tool == "talvex":
                    name = "talvex/" + name
                rounds.setdefault(name, []).append((b["real_time"] * scale, False))
        else:
            for b in data["benchmarks"]:
                rounds.setdefault(b["name"], []).append((b["us"], bool(b.get("timed_out"))))
    return {name: (statistics.median(us for us, _ in v), any(c for _, c in v)) for name, v in rounds.items()}


def fmt_time(us, capped=False):
    if us is None:
        return "–"
    prefix = "> " if capped else ""
    if us < 1000:
        return f"{prefix}{us:.3g} µs"
    if us < 1e6:
        return f"{prefix}{us / 1e3:.3g} ms"
    return f"{prefix}{us / 1e6:.3g} s"


def fmt_ratio(r, capped=False):
    if r is None:
        return "–"
    text = f"{r:.2f}" if r >= 0.01 else f"{r:.1e}"
    return ("< " if capped else "") + text


def peer_time(t, peer, task, n):
    """The time of a peer on a task; GMP's one figure stands for both of its columns."""
    v = t.get(f"{peer}/{task}/{n}")
    if v is None and peer == "gmp_text":
        v = t.get(f"gmp/{task}/{n}")
    return v


def ratio(t, peer, task, n):
    me, other = t.get(f"talvex/{task}/{n}"), peer_time(t, peer, task, n)
    if me is None or other is None:
        return None, False
    return me[0] / other[0], other[1]


def tables(t, sizes):
    lines = ["| task | N | Talvex | GMP | GMP+text | MPFR | libmpdec | bc | T/GMP+text | T/MPFR | T/libmpdec | T/bc |",
             "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"]
    for task in TASKS:
        for n in sizes:
            me = t.get(f"talvex/{task}/{n}")
            cells = [task, f"{n:,}", fmt_time(me[0]) if me else "–"]
            for peer in PEERS:
                v = t.get(f"{peer}/{task}/{n}")
                if v is None and peer == "gmp_text" and f"gmp/{task}/{n}" in t:
                    cells.append("=")
                    continue
                cells.append(fmt_time(*v) if v else "–")
            for peer in ["gmp_text", "mpfr", "mpdec", "bc"]:
                r, capped = ratio(t, peer, task, n)
                cells.append(fmt_ratio(r, capped))
            lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def read_memory(work, what):
    path = f"{work}/memory/{what}.txt"
    if not os.path.exists(path):
        return None
    m = {}
    for line in read(path).splitlines():
        line = line.strip()
        if "=" in line and " " not in line:
            k, v = line.split("=", 1)
            m[k] = v
        elif line.startswith("Maximum resident set size (kbytes):"):
            m["time_v_max_rss_kb"] = line.split(":")[1].strip()
    return m


def goals(t, sizes, work):
    """Rows of (goal, measured, met)."""
    rows = []

    def worst(pairs):
        pairs = [p for p in pairs if p[1] is not None]
        return max(pairs, key=lambda p: p[1]) if pairs else (None, None)

    def add_ratio_goal(title, tasks, peer, ns, limit):
        for task in tasks:
            rs = [(n, ratio(t, peer, task, n)[0]) for n in ns]
            rs = [(n, r) for n, r in rs if r is not None]
            if not rs:
                rows.append((f"{task}: {title}", "not measured", None))
                continue
            measured = ", ".join(f"{fmt_ratio(r)} ({n:,})" for n, r in rs)
            rows.append((f"{task}: {title}", measured, all(r <= limit for _, r in rs)))

    big = [n for n in sizes if n >= 1000]
    arith = ["mul_int", "mul_fix", "div_fix"]
    add_ratio_goal("≤ 1.0 × libmpdec, N ≥ 1,000", arith, "mpdec", big, 1.0)
    add_ratio_goal("≤ 2.0 × GMP+text, N ≥ 1,000", arith, "gmp_text", big, 2.0)
    add_ratio_goal("≤ 1.0 × GMP+text, N ≥ 1,000", ["mul_int", "mul_fix"], "gmp_text", big, 1.0)
    for task in arith:
        rs = [(n, *ratio(t, "bc", task, n)) for n in sizes]
        rs = [x for x in rs if x[1] is not None]
        measured = ", ".join(f"{fmt_ratio(r, c)} ({n:,})" for n, r, c in rs)
        rows.append((f"{task}: ≥ 10× faster than bc, every N", measured, all(r <= 0.1 for _, r, _ in rs) if rs else None))
    add_ratio_goal("≤ 2.0 × GMP (text to text), N ≥ 1,000", ["dec2hex", "dec2b36", "frac2hex"], "gmp_text", big, 2.0)
    add_ratio_goal("≤ 3.0 × GMP+text, N ≥ 10,000", ["add", "cmp", "parse", "print"], "gmp_text",
                   [n for n in sizes if n >= 10000], 3.0)

    def growth(task, n):
        a, b = t.get(f"talvex/{task}/{n}"), t.get(f"talvex/{task}/{2 * n}")
        return b[0] / a[0] if a and b else None

    for task in ["add", "cmp", "parse", "print"]:
        gs = [(n, growth(task, n)) for n in (10000, 100000)]
        gs = [(n, g) for n, g in gs if g is not None]
        measured = ", ".join(f"{g:.3f} ({n:,} → {2 * n:,})" for n, g in gs)
        rows.append((f"{task}: doubling N costs ≤ 2.2×", measured, all(g <= 2.2 for _, g in gs) if gs else None))
    for name, limit in [("mul_int/100", 2.0), ("add/100", 2.0), ("overhead_mul/100", 2.0), ("overhead_add/100", 2.0),
                        ("mul_int/100", 1.0), ("add/100", 0.4), ("overhead_mul/100", 1.0), ("overhead_add/100", 0.4),
                        ("unit_half/1000", 1.5), ("unit_div7/1000", 1.5), ("unit_add/1000", 1.5), ("unit_sub/1000", 1.5)]:
        v = t.get(f"talvex/{name}")
        rows.append((f"{name}: ≤ {limit:g} µs", fmt_time(v[0]) if v else "not measured", v[0] <= limit if v else None))
    r = ratio(t, "mpfr", "mul_fix", 1000)[0]
    rows.append(("mul_fix/1000: ≤ 3.0 × MPFR with its text (mpfr_mul and mpfr_get_str)", fmt_ratio(r) if r is not None else "not measured",
                 r <= 3.0 if r is not None else None))
    r = ratio(t, "mpfr", "unit_mul", 1000)[0]
    rows.append(("unit_mul/1000: ≤ 3.0 × MPFR's mpfr_mul alone", fmt_ratio(r) if r is not None else "not measured",
                 r <= 3.0 if r is not None else None))
    for task, limit in [("mul_int", 3.2), ("mul_fix", 3.2), ("div_fix", 3.5), ("dec2hex", 3.5), ("dec2b36", 3.5),
                        ("frac2hex", 3.5)]:
        g = growth(task, 10000)
        rows.append((f"{task}: growth 10,000 → 20,000 ≤ {limit}×", f"{g:.3f}" if g else "not measured",
                     g <= limit if g else None))
    for what, label in [("mul", "`*` (mul_int)"), ("div", "`/` (div_fix)")]:
        m = read_memory(work, what)
        if not m:
            rows.append((f"peak memory of {label} at 100,000 digits ≤ 4× its numbers", "not measured", None))
            continue
        rss = float(m["rss_ratio"])
        rows.append((f"peak memory of {label} at 100,000 digits ≤ 4× its numbers",
                     f"RSS {rss:.2f}×, heap {float(m['heap_ratio']):.2f}×", rss <= 4.0))
    return rows


UNIT_STEPS = [("unit_mul", "`x * y`", "mpfr_mul"), ("unit_half", "`x * 0.5`", "mpfr_mul by 0.5"),
              ("unit_div7", "`x / 7`", "mpfr_div_ui"), ("unit_add", "`x + y`", "mpfr_add"), ("unit_sub", "`x - y`", "mpfr_sub")]


def unit_table(t):
    lines = ["| step | Talvex | MPFR | MPFR's call | T/MPFR |", "|---|--:|--:|---|--:|"]
    for task, step, call in UNIT_STEPS:
        me, other = t.get(f"talvex/{task}/1000"), t.get(f"mpfr/{task}/1000")
        r = ratio(t, "mpfr", task, 1000)[0]
        lines.append(f"| {step} | {fmt_time(*me) if me else '–'} | {fmt_time(*other) if other else '–'} | {call} | {fmt_ratio(r)} |")
    return "\n".join(lines)


def memory_table(work):
    lines = ["| operation | numbers (digit vectors + texts) | heap peak | RSS at start | peak RSS | peak RSS − start | ratio |",
             "|---|--:|--:|--:|--:|--:|--:|"]
    any_row = False
    for what, label in [("mul", "`*` of two 100,000-digit integers"), ("div", "`/` of two 100,000-digit integers at 100,000 places")]:
        m = read_memory(work, what)
        if not m:
            continue
        any_row = True
        data = int(m["data_bytes"]) / 1024
        heap = int(m["heap_peak_bytes"]) / 1024
        base, peak = int(m["rss_base_kb"]), int(m["rss_peak_kb"])
        lines.append(f"| {label} | {data:,.0f} KiB | {heap:,.0f} KiB ({heap / data:.2f}×) | {base:,} KiB | "
                     f"{peak:,} KiB | {peak - base:,} KiB | {(peak - base) / data:.2f}× |")
    return "\n".join(lines) if any_row else "(not measured)"


def plot(t, sizes, png, work):
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print("gnuplot not found: no plot (install Debian's gnuplot-nox)", file=sys.stderr)
        return False
    # One colour per tool in every panel; Talvex drawn heavier, fractions dashed.
    colour = {"talvex": "#7b1fa2", "gmp": "#2e7d32", "gmp_text": "#0288d1", "mpfr": "#ef6c00",
              "mpdec": "#8d6e00", "bc": "#37474f"}
    panels = [
        ("* of two N-digit integers (mul_int)",
         [("talvex/mul_int", "Talvex"), ("gmp/mul_int", "GMP"), ("gmp_text/mul_int", "GMP+text"),
          ("mpfr/mul_int", "MPFR"), ("mpdec/mul_int", "libmpdec"), ("bc/mul_int", "bc")]),
        ("/ to N places (div_fix)",
         [("talvex/div_fix", "Talvex"), ("gmp/div_fix", "GMP"), ("gmp_text/div_fix", "GMP+text"),
          ("mpfr/div_fix", "MPFR"), ("mpdec/div_fix", "libmpdec"), ("bc/div_fix", "bc")]),
        ("cardinal, decimal to radix 16 (dec2hex, frac2hex)",
         [("talvex/dec2hex", "Talvex, integer"), ("talvex/frac2hex", "Talvex, fraction"),
          ("gmp_text/dec2hex", "GMP, integer"), ("gmp_text/frac2hex", "GMP, fraction"),
          ("bc/dec2hex", "bc, integer"), ("bc/frac2hex", "bc, fraction")]),
    ]
    os.makedirs(f"{work}/plot", exist_ok=True)
    listing = subprocess.run([gnuplot, "-e", "set terminal"], capture_output=True, text=True)
    cairo = "pngcairo" in listing.stdout + listing.stderr
    term = "pngcairo size 1500,520 font ',10'" if cairo else "png size 1500,520"
    cmds = [f"set terminal {term}", f"set output '{png}'", "set multiplot layout 1,3",
            "set logscale xy", "set format y '10^{%L}'", "set format x '10^{%L}'", "set grid",
            "set xlabel 'N (decimal digits)'", "set ylabel 'time per operation (s)'", "set key top left font ',9'",
            "set termoption enhanced"]
    for i, (title, series) in enumerate(panels):
        plots = []
        for j, (key, label) in enumerate(series):
            path = f"{work}/plot/{i}_{j}.dat"
            with open(path, "w") as f:
                for n in sizes:
                    v = t.get(f"{key}/{n}")
                    if v and not v[1]:
                        f.write(f"{n} {v[0] / 1e6:.9g}\n")
            tool = key.split("/")[0]
            style = "linespoints lw 3 pt 7" if tool == "talvex" else "linespoints lw 1.5 pt 6"
            style += f" lc rgb '{colour[tool]}'" + (" dt 2" if "frac" in key else "")
            plots.append(f"'{path}' using 1:2 with {style} title '{label}'")
        cmds.append(f"set title '{title}' noenhanced")
        cmds.append("plot " + ", ".join(plots))
    cmds.append("unset multiplot")
    script = f"{work}/plot/plot.gp"
    with open(script, "w") as f:
        f.write("\n".join(cmds) + "\n")
    r = subprocess.run([gnuplot, script], capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stderr, file=sys.stderr)
        return False
    return True


def report(work, sizes, png, machine):
    t = load_timings(work)
    out = []
    out.append(f"Machine: {machine}\n" if machine else "")
    out.append("Medians of repeated runs (the median over rounds of each round's median), one operation")
    out.append("each, the result's text included.")
    out.append("A ratio below 1 means Talvex is faster; \"> \" marks a bc run stopped at the time cap, whose")
    out.append("ratio is then an upper bound. \"=\" in the GMP+text column: the task is its own text.\n")
    out.append(tables(t, sizes))
    out.append("\nGrowth and per-operation figures (Talvex):\n")
    out.append("| benchmark | time |\n|---|--:|")
    for name in ["mul_int/20000", "mul_fix/20000", "div_fix/20000", "dec2hex/20000", "dec2b36/20000", "frac2hex/20000",
                 "add/20000", "cmp/20000", "parse/20000", "print/20000", "add/200000", "cmp/200000", "parse/200000",
                 "print/200000", "overhead_mul/100", "overhead_add/100", "unit_mul/1000", "unit_half/1000",
                 "unit_div7/1000", "unit_add/1000", "unit_sub/1000"]:
        v = t.get(f"talvex/{name}")
        out.append(f"| {name} | {fmt_time(v[0]) if v else '–'} |")
    out.append("\nThe unit steps of a series at 1,000 digits (Talvex with the result's text, MPFR the operation alone):\n")
    out.append(unit_table(t))
    out.append("\nPeak memory:\n")
    out.append(memory_table(work))
    out.append("\nGoals:\n")
    out.append("| goal | measured (Talvex / peer, or as said) | met |\n|---|---|:-:|")
    for goal, measured, met in goals(t, sizes, work):
        out.append(f"| {goal} | {measured} | {'yes' if met else ('no' if met is not None else '–')} |")
    text = "\n".join(out) + "\n"
    with open(f"{work}/report.md", "w") as f:
        f.write(text)
    print(text)
    if png and plot(t, sizes, png, work):
        print(f"plot written to {png}")


# ---- the function layer (compare.sh functions)

def _true_value(task, n):
    """The task's value to N + 40 figures."""
    with decimal.localcontext() as c:
        c.prec = n + 40
        if task == "exp":
            return Decimal("1.5").exp()
        if task == "log":
            return Decimal("1.2").ln()
        if task == "pow_half":
            return Decimal(2).sqrt()
        if task == "pow_03":
            return Decimal(2) ** Decimal("0.3")
    raise ValueError(task)


FUNCTION_TASKS = {"exp": [50, 1000], "log": [50, 1000], "pow_half": [50, 1000], "pow_03": [50, 1000],
                  "fact": [10000], "binom": [10000]}
FUNCTION_TITLES = {"exp": "calcExp(1.5)", "log": "calcLog(1.2)", "pow_half": "2 ^ 0.5", "pow_03": "2 ^ 0.3",
                   "fact": "factorial(N)", "binom": "Binomial(N, N/2)"}


def function_places(task, n):
    """Places of every tool's result at N: Talvex's power keeps N significant figures, which for
    2 ^ y (one integer digit) are N - 1 places."""
    return n if task in ("exp", "log") else n - 1


# How far the steps let a result lie from the true value, in units of its last place. The series
# run at N + 6 places: each of their few thousand truncated steps loses less than one unit of the
# 6th spare place, the stopping tests leave a tail below the tolerance 10^-(N+6) (times the sum's
# size, below 3), and the flip branch of the logarithm adds eps * r < 3 * 10^-(N+6); all of that
# stays far below one unit of the N-th place, which the final cut toward zero then removes or
# leaves whole. So Talvex's N places are the true value cut toward zero, or one unit off either
# way when the true value lies that close to a cut. The power goes through e^(y * ln 2) with the
# same frame and keeps N significant figures: the same holds for them. The peers cut (MPFR,
# libmpdec from three spare figures) or compute with their own guard digits (bc), so their last
# place may be one unit off the same way. Any two tools then agree to within two units, and each
# within one unit of the true cut: ALLOWED_UNITS is that one unit, and every result must be within
# it of trunc(true value).
ALLOWED_UNITS = 1


def check_functions(work):
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    failures, checked = [], 0
    tools = [t for t in ["talvex", "gmp", "mpfr", "mpdec", "bc"] if os.path.isdir(f"{work}/results/{t}")]
    for task, sizes in FUNCTION_TASKS.items():
        for n in sizes:
            if task in ("fact", "binom"):
                exact = str(math.factorial(n) if task == "fact" else math.comb(n, n // 2))
            else:
                places = function_places(task, n)
                with decimal.localcontext() as c:
                    c.prec = n + 40
                    truth = _true_value(task, n)
                    cut = truth.quantize(Decimal(1).scaleb(-places), rounding=decimal.ROUND_DOWN)
                    unit = Decimal(1).scaleb(-places)
            for tool in tools:
                path = f"{work}/results/{tool}/{task}.{n}.txt"
                if not os.path.exists(path):
                    continue
                got = canonical(read(path))
                checked += 1
                if task in ("fact", "binom"):
                    if got != exact:
                        failures.append(f"{tool} {task} N={n}: not the exact integer "
                                        f"({len(got)} digits, first difference at "
                                        f"{next((i for i, (p, q) in enumerate(zip(got, exact)) if p != q), 0)})")
                    continue
                with decimal.localcontext() as c:
                    c.prec = n + 40
                    try:
                        value = Decimal(got)
                    except decimal.InvalidOperation:
                        failures.append(f"{tool} {task} N={n}: unreadable result {got[:40]!r}")
                        continue
                    off = (value - cut) / unit
                    digits = len(got.partition(".")[2])
                    if digits > places or abs(off) > ALLOWED_UNITS:
                        failures.append(f"{tool} {task} N={n}: {off:+} units of the last place from the true "
                                        f"value cut to {places} places ({digits} places given)")
    for f in failures:
        print("DIFFERENT DIGITS:", f)
    print(f"function digit check: {checked - len(failures)} of {checked} results within {ALLOWED_UNITS} unit of "
          f"the true value cut toward zero (factorials: exact)")
    return 1 if failures else 0


FUNCTION_GOALS = {  # task -> ((N, limit vs MPFR or GMP+text), ...), limit vs bc at the large size
    "exp": (((50, 10.0), (1000, 20.0)), 0.1),
    "log": (((50, 15.0), (1000, 100.0)), 0.25),
    "pow_half": (((50, 10.0), (1000, 50.0)), 0.1),
    "pow_03": (((50, 10.0), (1000, 50.0)), 0.1),
    "fact": (((10000, 3.0),), 0.1),
    "binom": (((10000, 3.0),), 0.1),
}


def report_functions(work, machine):
    t = load_timings(work)
    out = [f"Machine: {machine}\n" if machine else ""]
    out.append("Medians of repeated runs (the median over rounds of each round's median), one call each, the")
    out.append("result's decimal text included. N: fraction digits asked for (n = 20, eps = 10^-(N+6)), or the")
    out.append("argument of the factorials. Ratios below 1 mean Talvex is faster.\n")
    lines = ["| task | N | Talvex | MPFR | GMP+text | libmpdec | bc | T/MPFR | T/GMP+text | T/libmpdec | T/bc |",
             "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"]
    for task, sizes in FUNCTION_TASKS.items():
        for n in sizes:
            me = t.get(f"talvex/{task}/{n}")
            cells = [FUNCTION_TITLES[task], f"{n:,}", fmt_time(me[0]) if me else "–"]
            for peer in ["mpfr", "gmp_text", "mpdec", "bc"]:
                v = t.get(f"{peer}/{task}/{n}")
                cells.append(fmt_time(*v) if v else "–")
            for peer in ["mpfr", "gmp_text", "mpdec", "bc"]:
                r, capped = ratio(t, peer, task, n)
                cells.append(fmt_ratio(r, capped))
            lines.append("| " + " | ".join(cells) + " |")
    out.append("\n".join(lines))
    out.append("\nGoals:\n")
    out.append("| goal | measured | met |\n|---|---|:-:|")
    for task, (limits, bc_limit) in FUNCTION_GOALS.items():
        peer = "gmp_text" if task in ("fact", "binom") else "mpfr"
        for n, limit in limits:
            r = ratio(t, peer, task, n)[0]
            goal = f"{FUNCTION_TITLES[task]}, N = {n:,}: ≤ {limit:g} × {PEER_TITLES[peer]}"
            out.append(f"| {goal} | {fmt_ratio(r)} | {'–' if r is None else ('yes' if r <= limit else 'no')} |")
        n = FUNCTION_TASKS[task][-1]
        r, capped = ratio(t, "bc", task, n)
        goal = f"{FUNCTION_TITLES[task]}, N = {n:,}: ≥ {1 / bc_limit:g}× faster than bc"
        out.append(f"| {goal} | {fmt_ratio(r, capped)} | {'–' if r is None else ('yes' if r <= bc_limit else 'no')} |")
    text = "\n".join(out) + "\n"
    with open(f"{work}/report.md", "w") as f:
        f.write(text)
    print(text)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("what", choices=["check", "report", "check-functions", "report-functions"])
    p.add_argument("work")
    p.add_argument("--sizes")
    p.add_argument("--plot")
    p.add_argument("--machine", default="")
    a = p.parse_args()
    if a.what == "check-functions":
        sys.exit(check_functions(a.work))
    if a.what == "report-functions":
        report_functions(a.work, a.machine)
        return
    sizes = [int(s) for s in a.sizes.split(",")]
    if a.what == "check":
        sys.exit(check(a.work, sizes))
    report(a.work, sizes, a.plot, a.machine)


if __name__ == "__main__":
    main()
