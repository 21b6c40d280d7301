#!/usr/bin/env python3
"""Each benchmark beside its baseline on the same document, with its target.

Reads the JSON that the benchmark programs write (--benchmark_out=FILE
--benchmark_out_format=json, or --benchmark_format=json on stdout): one file
per program or one combined file, several files at once. Prints

- each search's bytes per second next to the memmem baseline's (find_benchmark),
  the ratio search / baseline and its lowest acceptable value;
- each timed benchmark next to its baseline: a load's and save's time next to
  the plain copy loop's (file_benchmark), a screen painted of a 1 GiB document
  next to one of a 1 KiB document (paint_benchmark), an insert, a delete and
  an undo at the start of a 1 GiB document, and the deletion of its first half and the undo of
  that, next to the copy loop (edit_benchmark); the ratio time / baseline and its highest
  acceptable value, and how far the process's peak memory grew, with its highest acceptable value;
- each benchmark measured against the sum of several baselines on the same
  document (Replace All against Find Next plus the copy loop, replace_benchmark),
  with the highest acceptable ratio and peak memory growth.

Exits with 1 when a target is missed.

    scripts/bench-ratios.py build/native/find_benchmark.json build/native/file_benchmark.json \
        build/native/paint_benchmark.json
"""
import json
import sys

# Search: lowest acceptable throughput ratio search / baseline; None: reported only.
SEARCH_BASELINE = "BM_MemmemBaseline"
SEARCH_TARGETS = {
    "BM_Find": 0.8,
    "BM_FindIgnoreCase": 1.0,
    "BM_FindPathological": 0.1,
    "BM_FindPeriodic": 0.5,
}

# Timed benchmarks: benchmark -> (its baseline, the baseline's document or None
# for the same document, highest acceptable time ratio).
TIME_TARGETS = {
    "BM_Load": ("BM_CopyBaseline", None, 1.25),
    "BM_Save": ("BM_CopySyncBaseline", None, 1.25),
    "BM_SaveWithBackup": ("BM_CopySyncBaseline", None, 1.25),
    "BM_PaintScreen": ("BM_PaintScreen", "1KiB", 1.2),
    # edit_benchmark: one byte inserted or deleted at the start, and the insert undone.
    "BM_InsertAtStart": ("BM_CopyBaseline", None, 1.5),
    "BM_DeleteAtStart": ("BM_CopyBaseline", None, 1.5),
    "BM_UndoInsert": ("BM_CopyBaseline", None, 1.5),
    # edit_benchmark: the first 512 MiB deleted, and that deletion undone.
    "BM_DeleteHalf": ("BM_CopyBaseline", None, 2.0),
    "BM_UndoDeleteHalf": ("BM_CopyBaseline", None, 2.0),
    # find_direction_benchmark: Find Previous through a document without a match, against Find Next.
    "BM_FindBackward": ("BM_FindForward", None, 1.25),
}
# Highest acceptable growth of the peak resident memory of a 1 GiB load, save or edit.
PEAK_GROWTH_MIB = 8
PEAK_GROWTH_DOCUMENT = "1GiB"
# Benchmarks allowed more: a deletion of half the document moves its bytes
# through bounded buffers, but never through one of their size.
PEAK_GROWTH_OVERRIDES = {
    "BM_DeleteHalf": 64,
    "BM_UndoDeleteHalf": 64,
}

# Benchmarks against the sum of baselines on the same document: benchmark ->
# (baselines, highest acceptable ratio time / sum, highest peak growth in MiB).
SUM_TARGETS = {
    # replace_benchmark: one pass over what Replace All rewrites.
    "BM_ReplaceAll": (("BM_FindForward", "BM_CopyBaseline"), 2.0, 64),
}


def runs_by_name(reports):
    """(benchmark, document) -> run; medians when repeated."""
    result = {}
    for report in reports:
        runs = report["benchmarks"]
        repeated = any(run.get("run_type") == "aggregate" for run in runs)
        for run in runs:
            if repeated and run.get("aggregate_name") != "median":
                continue
            if run.get("error_occurred"):
                continue
            parts = run.get("run_name", run["name"]).split("/")
            if len(parts) >= 2:
                result[(parts[0], parts[1])] = run
    return result


def verdict(ok):
    return " ok" if ok else " MISSED"


def print_search(runs):
    missed = False
    print(f"{'benchmark':<22}{'document':<17}{'search MB/s':>12}{'memmem MB/s':>13}{'ratio':>8}{'target':>8}")
    for (name, document), run in sorted(runs.items()):
        if name not in SEARCH_TARGETS or "bytes_per_second" not in run:
            continue
        speed = run["bytes_per_second"]
        baseline = runs.get((SEARCH_BASELINE, document), {}).get("bytes_per_second")
        if baseline is None:
            print(f"{name:<22}{document:<17}{speed / 1e6:>12.0f}{'-':>13}")
            continue
        ratio = speed / baseline
        target = SEARCH_TARGETS[name]
        result = "" if target is None else verdict(ratio >= target)
        missed = missed or result == " MISSED"
        target_text = "-" if target is None else f">={target}"
        print(f"{name:<22}{document:<17}{speed / 1e6:>12.0f}{baseline / 1e6:>13.0f}"
              f"{ratio:>8.2f}{target_text:>8}{result}")
    return missed


def seconds(run):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run.get("time_unit", "ns")]
    return run["real_time"] * scale


def print_times(runs):
    missed = False
    print(f"{'benchmark':<18}{'document':<10}{'time ms':>10}{'baseline ms':>13}{'ratio':>8}{'target':>8}"
          f"{'peak +MiB':>11}")
    for (name, document), run in sorted(runs.items()):
        if name not in TIME_TARGETS:
            continue
        baseline_name, baseline_document, target = TIME_TARGETS[name]
        baseline_key = (baseline_name, baseline_document or document)
        if baseline_key == (name, document):
            continue
        baseline = runs.get(baseline_key)
        growth = run.get("PeakGrowthMiB")
        growth_text = "-" if growth is None else f"{growth:.1f}"
        line = f"{name:<18}{document:<10}{seconds(run) * 1e3:>10.3g}"
        if baseline is None:
            print(line + f"{'-':>13}")
            continue
        ratio = seconds(run) / seconds(baseline)
        ok = ratio <= target
        if document == PEAK_GROWTH_DOCUMENT and growth is not None:
            limit = PEAK_GROWTH_OVERRIDES.get(name, PEAK_GROWTH_MIB)
            ok = ok and growth <= limit
            growth_text += f" (<={limit})"
        missed = missed or not ok
        print(line + f"{seconds(baseline) * 1e3:>13.3g}{ratio:>8.2f}{'<=' + str(target):>8}{growth_text:>11}"
              f"{verdict(ok)}")
    return missed


def print_sums(runs):
    missed = False
    print(f"{'benchmark':<18}{'document':<10}{'time ms':>10}{'baselines ms':>14}{'ratio':>8}{'target':>8}"
          f"{'peak +MiB':>16}")
    for (name, document), run in sorted(runs.items()):
        if name not in SUM_TARGETS:
            continue
        baseline_names, target, growth_limit = SUM_TARGETS[name]
        baselines = [runs.get((baseline, document)) for baseline in baseline_names]
        line = f"{name:<18}{document:<10}{seconds(run) * 1e3:>10.4g}"
        if any(baseline is None for baseline in baselines):
            print(line + f"{'-':>14}  (needs {' + '.join(baseline_names)} on {document})")
            missed = True
            continue
        total = sum(seconds(baseline) for baseline in baselines)
        ratio = seconds(run) / total
        growth = run.get("PeakGrowthMiB")
        ok = ratio <= target and (growth is None or growth <= growth_limit)
        growth_text = "-" if growth is None else f"{growth:.1f} (<={growth_limit})"
        missed = missed or not ok
        print(line + f"{total * 1e3:>14.4g}{ratio:>8.2f}{'<=' + str(target):>8}{growth_text:>16}{verdict(ok)}"
              f"   [{' + '.join(baseline_names)}]")
    return missed


def main():
    sources = [open(name) for name in sys.argv[1:]] or [sys.stdin]
    runs = runs_by_name(json.load(source) for source in sources)
    missed = False
    if any(name in SEARCH_TARGETS for name, _ in runs):
        missed = print_search(runs) or missed
    if any(name in TIME_TARGETS for name, _ in runs):
        if any(name in SEARCH_TARGETS for name, _ in runs):
            print()
        missed = print_times(runs) or missed
    if any(name in SUM_TARGETS for name, _ in runs):
        print()
        missed = print_sums(runs) or missed
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
