#!/usr/bin/env python3
"""Turns the benchmark outputs in one folder into docs/PERFORMANCE.md (on stdout)."""
import json
import platform
import subprocess
import sys
from pathlib import Path


def load(folder, name):
    return json.loads((folder / name).read_text())


def runs(data):
    """(name, real time, unit) per plain run, or per median when repeated."""
    out = []
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"]).split("/iterations")[0].split("/min_time")[0].split("/repeats")[0]
        out.append((name, b["real_time"], b["time_unit"], b))
    return out


def cpu_model():
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown"


def main():
    folder = Path(sys.argv[1])
    extraction = load(folder, "extraction.json")
    scaling = load(folder, "scaling.json")
    history = load(folder, "history.json")
    context = extraction["context"]
    memory_kib = int(Path("/proc/meminfo").read_text().split()[1])
    commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()

    print("# Performance\n")
    print(f"Measured {context['date'][:10]} at commit {commit} on {cpu_model()}, "
          f"{context['num_cpus']} cores, {memory_kib // 1024} MiB memory, {platform.platform()}.")
    print("Release build; the fixture servers of the end-to-end run share the same cores.\n")
    print("Reproduce: `scripts/bench` (builds the release tree, runs everything in `bench/`, rewrites this file).\n")

    print("## Extraction (150 KB GBK article page, full rule)\n")
    print("| measure | median | target |\n|---|---|---|")
    for name, time, unit, _ in runs(extraction):
        print(f"| {name} per page | {time:.2f} {unit} | ≤ 2 ms |")

    print("\n## Scaling (1, 2, 4, 8, 16 MB inputs)\n")
    print("| function | 1 MB | 2 MB | 4 MB | 8 MB | 16 MB | ratios (target ≤ 2.3) |\n|---|---|---|---|---|---|---|")
    series = {}
    for name, time, unit, _ in runs(scaling):
        function, size = name.split("/")[:2]
        series.setdefault(function, []).append((int(size), time, unit))
    for function, points in series.items():
        points.sort()
        cells = " | ".join(f"{t:.2f} {u}" for _, t, u in points)
        ratios = ", ".join(f"{b[1] / a[1]:.2f}" for a, b in zip(points, points[1:]))
        print(f"| {function} | {cells} | {ratios} |")

    print("\n## History (SQLite file; PostgreSQL on the bench cluster over 127.0.0.1)\n")
    print("| measure | backend | median | note |\n|---|---|---|---|")
    for name, time, unit, b in runs(history):
        parts = name.split("/")
        backend = "postgresql" if parts[-1] == "1" else "sqlite"
        label = "/".join(parts[:-1]) + (" rows" if len(parts) > 2 else "")
        note = ""
        if "items_per_second" in b:
            note = f"{b['items_per_second']:.0f} rows/s"
        elif label.endswith("/1000000 rows"):
            note = "target ≤ 20 µs"
        print(f"| {label} | {backend} | {time:.2f} {unit} | {note} |")

    script = folder / "script.json"
    if script.exists():
        print("\n## Script extensions (150 KB body: global regex replace, split, trim each line, join)\n")
        print("Through the script host process, as the engine calls them. Target: VBScript within 3× of JScript.\n")
        print("| language | median | note |\n|---|---|---|")
        times = {}
        for name, time, unit, b in runs(load(folder, "script.json")):
            base = name.split("_median")[0]
            times[base] = time
            print(f"| {base} | {time:.1f} {unit} | |")
        jscript = times.get("jScriptTextExtension")
        vbscript = times.get("vbScriptTextExtension")
        if jscript and vbscript:
            print(f"\nVBScript / JScript: {vbscript / jscript:.2f}×")

    print("\n## Attachment monitor\n")
    print("| measure | median | note |\n|---|---|---|")
    notes = {"watermarkJpeg2Mp": "1600 × 1250 JPEG, text with shadow, re-encoded at quality 75",
             "watermarkGif30Frames": "30 frames of 320 × 240, every frame stamped",
             "downloadQueue100": "100 files of 100 KB over loopback, one pass"}
    for name, time, unit, b in runs(load(folder, "monitor.json")):
        base = name.split("_median")[0].split("/")[0]
        note = notes.get(base, "")
        if "bytes_per_second" in b:
            note += f"; {b['bytes_per_second'] / 1048576:.1f} MiB/s, {b['items_per_second']:.0f} files/s"
        print(f"| {base} | {time:.1f} {unit} | {note} |")

    # The programs that print tables: heading, what the table shows, its output file.
    text_sections = [
        ("Collector window (a 1 000-article run in a tab, 10 workers)",
         "The longest piece of work on the user-interface thread (every report of the run reaches the "
         "window as one) and the longest the event loop went without turning. Target: under 50 ms.",
         "window.txt"),
        ("End to end (50 list pages × 20 articles of ~30 KB, 3 pictures each)",
         "`gw collect` in its own process against the grown demo site and the demo forum on 127.0.0.1, "
         "then the Python peer (`bench/peer/collect.py`) on the same site and forum. "
         "Targets: ≥ 1 000 articles/s with 10 threads, peak resident memory ≤ 64 MB, ≥ 10× the peer.",
         "endtoend.txt"),
        ("Small articles (10 list pages × 20 articles of about half a kilobyte, no pictures)",
         "The fixed cost per article: client CPU (user + system of the `gw` process, its start "
         "included) per article. Target: ≤ 0.5 ms.",
         "small.txt"),
        ("System calls per article (the small-article run under `strace -f -c`)",
         "Every system call of the `gw collect` process, its start included, divided by its 200 "
         "articles: the store's reads, writes and locks, the threads' wake-ups, the connections.",
         "syscalls.txt"),
        ("Start-up of `gw`",
         "Median of 200 runs; peak resident memory from `/usr/bin/time`; shared objects as the "
         "dynamic loader maps them (`LD_DEBUG=files`). Target: `gw --version` and `gw cut` ≤ 10 ms "
         "and ≤ 8 MB.",
         "startup.txt"),
        ("End to end with the data on PostgreSQL (the bench cluster, 127.0.0.1)",
         "The same run as above with `GW_DATABASE_URL` naming a fresh database on a local cluster "
         "(fsync off, as in the tests), beside the SQLite file.",
         "server.txt"),
        ("Long run (100 000 small articles, 10 threads; the history grows to 100 000 rows)",
         "Rate and resident memory of `gw collect` at each tenth of the articles. Target: the last "
         "tenth within 10 % of the first, peak memory flat.",
         "long.txt"),
    ]
    for heading, intro, name in text_sections:
        output = folder / name
        if not output.exists():
            continue
        print(f"\n## {heading}\n")
        print(intro + "\n")
        print("```")
        print(output.read_text().rstrip())
        print("```")

    score_file = folder / "auto-extraction-score.json"
    if score_file.exists():
        score = json.loads(score_file.read_text())
        timing = (folder / "auto-extraction.txt").read_text().strip()
        print("\n## Automatic extraction (the article-body benchmark: 181 pages, 126 sites)\n")
        print("`gw extract --auto --text` on every page, scored by `bench/extraction_score.py` (4-token "
              "shingles, per-page normalised, F1 of mean precision and recall). Targets: F1 ≥ 0.97, "
              "≤ 5 ms median per page. Published: rs_trafilatura 0.970, trafilatura 0.958, "
              "Readability.js 0.947.\n")
        print("| F1 | precision | recall | exact | time |\n|---|---|---|---|---|")
        print(f"| {score['f1']:.3f} | {score['precision']:.3f} | {score['recall']:.3f} | "
              f"{score['accuracy']:.3f} | {timing} |")

    notes = Path(__file__).resolve().parent.parent / "bench" / "where-the-time-goes.md"
    if notes.exists():
        print()
        print(notes.read_text().rstrip())


if __name__ == "__main__":
    main()
