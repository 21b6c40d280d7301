#!/usr/bin/env python3
"""Ratios of the search's throughput to the memmem baseline on the same document.

Reads the JSON that find_benchmark writes (--benchmark_out=FILE
--benchmark_out_format=json, or --benchmark_format=json on stdout) and prints
each search's bytes per second next to the baseline's on the same document,
the ratio, and its target. Exits with 1 when a ratio misses its target.

    scripts/bench-ratios.py build/native/find.json

Given paint_benchmark's output instead, it prints the time of painting a
screen of a 1 GiB document against that of a 1 KiB one (target <= 1.2).
"""
import json
import sys

BASELINE = "BM_MemmemBaseline"
# Lowest acceptable ratio search / baseline; None: reported only.
TARGETS = {
    "BM_Find": 0.8,
    "BM_FindIgnoreCase": 0.4,
    "BM_FindPathological": 0.1,
    "BM_FindPeriodic": None,
}


def throughputs(report):
    """bytes_per_second by (benchmark, document); medians when repeated."""
    runs = report["benchmarks"]
    repeated = any(run.get("run_type") == "aggregate" for run in runs)
    result = {}
    for run in runs:
        if repeated and run.get("aggregate_name") != "median":
            continue
        if "bytes_per_second" not in run or run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"])
        parts = name.split("/")
        result[(parts[0], parts[1])] = run["bytes_per_second"]
    return result


# ---- Painting: one screen of a huge document against one of a small
# document, as paint_benchmark writes them. Highest acceptable time ratio.
PAINT_PAIR = ("BM_PaintScreen/1GiB", "BM_PaintScreen/1KiB", 1.2)


def times(report):
    """real_time by benchmark name; medians when repeated."""
    runs = report["benchmarks"]
    repeated = any(run.get("run_type") == "aggregate" for run in runs)
    result = {}
    for run in runs:
        if repeated and run.get("aggregate_name") != "median":
            continue
        if run.get("error_occurred"):
            continue
        result[run.get("run_name", run["name"])] = run["real_time"]
    return result


def paint_ratio(report):
    """Prints the painting pair's time ratio; False when it misses its target."""
    measured, baseline, target = PAINT_PAIR
    found = times(report)
    if measured not in found or baseline not in found:
        return True
    ratio = found[measured] / found[baseline]
    verdict = "ok" if ratio <= target else "MISSED"
    print(f"{measured} {found[measured]:.1f} against {baseline} {found[baseline]:.1f}: "
          f"ratio {ratio:.2f}, target <={target} {verdict}")
    return ratio <= target


def main():
    source = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    report = json.load(source)
    if any(run["name"].startswith("BM_PaintScreen") for run in report["benchmarks"]):
        return 0 if paint_ratio(report) else 1
    speeds = throughputs(report)
    missed = False
    print(f"{'benchmark':<22}{'document':<17}{'search MB/s':>12}{'memmem MB/s':>13}{'ratio':>8}{'target':>8}")
    for (name, document), speed in sorted(speeds.items()):
        if name == BASELINE or name not in TARGETS:
            continue
        baseline = speeds.get((BASELINE, document))
        if baseline is None:
            print(f"{name:<22}{document:<17}{speed / 1e6:>12.0f}{'-':>13}")
            continue
        ratio = speed / baseline
        target = TARGETS[name]
        verdict = "" if target is None else (" ok" if ratio >= target else " MISSED")
        missed = missed or verdict == " MISSED"
        target_text = "-" if target is None else f">={target}"
        print(f"{name:<22}{document:<17}{speed / 1e6:>12.0f}{baseline / 1e6:>13.0f}"
              f"{ratio:>8.2f}{target_text:>8}{verdict}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
