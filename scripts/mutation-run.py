#!/usr/bin/env python3
"""Plants faults one at a time and counts which the suite and the fuzz targets catch.

Each fault of scripts/mutants.txt is a search and replace in one source file.
The run copies the tree into a scratch folder (never the tree itself),
builds it there once (a dev build for the suite and a fuzz build), and then,
fault by fault: replaces the text (it must occur exactly once), builds both
incrementally, runs the whole suite and every fuzz target from its seeds for a
short budget, and puts the file back. A fault whose build fails is reported
and left out of the counts. The table at the end gives, per class, how many
faults the suite caught, how many the fuzz targets caught, and both together.

Usage: scripts/mutation-run.py [--seconds 10] [--jobs 5] [--only TEXT] [--from N] [--scratch DIR]
                               [--no-fuzz] [--list]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from collections import OrderedDict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_mutants(path):
    """Blocks of '@@ class | file | what', '<<<', the text, '===', its replacement, '>>>'."""
    mutants = []
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("@@ "):
            i += 1
            continue
        kind, path_, what = [part.strip() for part in line[3:].split("|", 2)]
        assert lines[i + 1] == "<<<", f"line {i + 2}: <<< expected"
        j = i + 2
        old = []
        while lines[j] != "===":
            old.append(lines[j])
            j += 1
        j += 1
        new = []
        while lines[j] != ">>>":
            new.append(lines[j])
            j += 1
        mutants.append({"n": len(mutants) + 1, "class": kind, "file": path_, "what": what, "old": "\n".join(old),
                        "new": "\n".join(new)})
        i = j + 1
    return mutants


def run(command, cwd, timeout=None, log=None):
    """The exit status of a shell command (None when it ran out of time)."""
    try:
        done = subprocess.run(command, cwd=cwd, shell=True, timeout=timeout, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace")
    except subprocess.TimeoutExpired:
        return None
    if log is not None:
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"$ {command}\n{done.stdout}\n")
    return done.returncode


def fuzz_targets(build):
    folder = os.path.join(build, "fuzz")
    return sorted(name for name in os.listdir(folder) if name.endswith("_fuzz"))


def failing_seeds(build, tree, log):
    """Seeds that some target fails on in the unchanged tree: removed from the
    scratch copy's corpus (never from the tree itself), and named, so that the
    faults are measured against targets that pass."""
    dropped = []
    for name in fuzz_targets(build):
        seeds = os.path.join(tree, "fuzz", "corpus", name)
        if not os.path.isdir(seeds):
            continue
        for seed in sorted(os.listdir(seeds)):
            path = os.path.join(seeds, seed)
            if run(f"'{os.path.join(build, 'fuzz', name)}' -runs=1 '{path}'", build, timeout=120, log=log) != 0:
                os.remove(path)
                dropped.append(f"{name}/{seed}")
    return dropped


def run_fuzzers(build, tree, seconds, jobs, log):
    """Names of the targets of the fuzz build that found something, each run from a copy of its seeds."""
    found = []
    targets = fuzz_targets(build)
    work = tempfile.mkdtemp(prefix="mutant-fuzz-", dir=build)
    try:
        running = []
        pending = list(targets)
        while pending or running:
            while pending and len(running) < jobs:
                name = pending.pop(0)
                corpus = os.path.join(work, name)
                seeds = os.path.join(tree, "fuzz", "corpus", name)
                if os.path.isdir(seeds):
                    shutil.copytree(seeds, corpus)
                else:
                    os.makedirs(corpus)
                # An input that runs for seconds is a hang: a finding too.
                command = [os.path.join(build, "fuzz", name), f"-max_total_time={seconds}",
                           "-timeout=20", "-max_len=65536", "-rss_limit_mb=2048",
                           f"-artifact_prefix={work}/{name}-", corpus]
                out = open(os.path.join(work, name + ".log"), "w")
                process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)
                running.append((name, process, out, time.time()))
            for entry in list(running):
                name, process, out, started = entry
                try:
                    status = process.wait(timeout=0.2)
                except subprocess.TimeoutExpired:
                    # Its seeds alone may take a while under a fault; past
                    # this it counts as a hang.
                    if time.time() - started > 3 * seconds + 60:
                        process.kill()
                    continue
                out.close()
                running.remove(entry)
                if status != 0:
                    found.append(name)
                    with open(out.name, encoding="utf-8", errors="replace") as text, open(log, "a") as all_:
                        all_.write(f"== {name} found it\n" + "".join(text.readlines()[-40:]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=10, help="budget of each fuzz target per fault")
    parser.add_argument("--jobs", type=int, default=5, help="compilers and fuzz targets at once")
    parser.add_argument("--only", default="", help="only the faults whose class, file or text holds this")
    parser.add_argument("--from", dest="first", type=int, default=1, help="start at this fault of the list")
    parser.add_argument("--scratch", default=os.path.join(tempfile.gettempdir(), f"ponderon-mutants-{os.getuid()}"))
    parser.add_argument("--no-fuzz", action="store_true", help="the suite alone")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    args = parser.parse_args()

    mutants = [m for m in read_mutants(os.path.join(ROOT, "scripts", "mutants.txt"))
               if m["n"] >= args.first and (args.only in m["class"] or args.only in m["file"] or args.only in m["what"])]
    if args.list:
        for m in mutants:
            print(f"{m['n']:3} {m['class']:<22} {m['file']}: {m['what']}")
        return 0

    tree = os.path.join(args.scratch, "tree")
    dev = os.path.join(args.scratch, "dev")
    fuzz = os.path.join(args.scratch, "fuzz")
    log = os.path.join(args.scratch, "mutants.log")
    os.makedirs(args.scratch, exist_ok=True)
    open(log, "w").close()
    # The scratch copy of the tree; its build folders stay, so that each
    # fault rebuilds only what it touches.
    def outside_tree(folder, names):
        return {"build", ".git"} & set(names) if folder == ROOT else set()
    shutil.copytree(ROOT, tree, ignore=outside_tree, dirs_exist_ok=True, symlinks=True)
    env = f"CMAKE_BUILD_PARALLEL_LEVEL={args.jobs}"
    # Warnings are no errors here: a fault may leave a variable unused.
    if run(f"cmake -S '{tree}' -B '{dev}' -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONDERON_WERROR=OFF", ROOT,
           log=log) != 0:
        sys.exit("the scratch dev build cannot be configured; see " + log)
    if not args.no_fuzz and run(
            f"cmake -S '{tree}' -B '{fuzz}' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ "
            "-DPONDERON_WERROR=OFF -DPONDERON_BUILD_FUZZ=ON -DPONDERON_BUILD_GUI=OFF -DPONDERON_BUILD_TESTS=OFF",
            ROOT, log=log) != 0:
        sys.exit("the scratch fuzz build cannot be configured; see " + log)

    excluded = []  # tests that fail on the unchanged tree

    def suite_fails():
        # A test that fails under the load of a run is tried once more.
        skip = " -E '^(" + "|".join(re.escape(t) for t in excluded) + ")$'" if excluded else ""
        return run(f"ctest --test-dir '{dev}' -j 8 --timeout 120 --repeat until-pass:2{skip}", ROOT,
                   timeout=900, log=log) != 0

    def build_and_check():
        if run(f"{env} cmake --build '{dev}'", ROOT, log=log) != 0:
            return None
        if not args.no_fuzz and run(f"{env} cmake --build '{fuzz}' --target fuzz_targets", ROOT, log=log) != 0:
            return None
        suite = suite_fails()
        found = [] if args.no_fuzz else run_fuzzers(fuzz, tree, args.seconds, args.jobs, log)
        return suite, found

    print("== the tree as it is: it must build and pass", flush=True)
    if not args.no_fuzz:
        if run(f"{env} cmake --build '{fuzz}' --target fuzz_targets", ROOT, log=log) != 0:
            sys.exit("the scratch fuzz build fails; see " + log)
        for seed in failing_seeds(fuzz, tree, log):
            print(f"!! a seed the unchanged tree fails on, left out of the runs: {seed}", flush=True)
    if run(f"{env} cmake --build '{dev}'", ROOT, log=log) != 0:
        sys.exit("the scratch dev build fails; see " + log)
    if suite_fails():
        failed = os.path.join(dev, "Testing", "Temporary", "LastTestsFailed.log")
        excluded.extend(line.strip().split(":", 1)[1] for line in open(failed) if ":" in line)
        for test in excluded:
            print(f"!! a test the unchanged tree fails, left out of the runs: {test}", flush=True)
    clean = build_and_check()
    if clean is None or clean[0] or clean[1]:
        sys.exit(f"the unchanged tree does not pass (suite failed: {clean and clean[0]}, targets: "
                 f"{clean and clean[1]}); see {log}")

    results = []
    for m in mutants:
        n = m["n"]
        path = os.path.join(tree, m["file"])
        original = open(path, encoding="utf-8").read()
        count = original.count(m["old"])
        if count != 1:
            print(f"!! {n}: {m['file']}: the text occurs {count} times, not once: {m['what']}", flush=True)
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(original.replace(m["old"], m["new"]))
        with open(log, "a") as out:
            out.write(f"\n######## {n} {m['class']} {m['file']}: {m['what']}\n")
        start = time.time()
        try:
            outcome = build_and_check()
        finally:
            with open(path, "w", encoding="utf-8") as out:
                out.write(original)
        if outcome is None:
            print(f"-- {n}: does not build, left out: {m['what']}", flush=True)
            continue
        suite, found = outcome
        results.append((m, suite, bool(found)))
        print(f"{n:3} {m['class']:<22} suite {'caught' if suite else 'MISSED'}, targets "
              f"{','.join(found) if found else 'MISSED'} ({time.time() - start:.0f} s): {m['file']}: {m['what']}",
              flush=True)

    by_class = OrderedDict()
    for m, suite, fuzzed in results:
        tally = by_class.setdefault(m["class"], [0, 0, 0, 0])
        tally[0] += 1
        tally[1] += suite
        tally[2] += fuzzed
        tally[3] += suite or fuzzed
    print(f"\n{'class':<24}{'faults':>7}{'suite':>7}{'targets':>9}{'together':>10}")
    totals = [0, 0, 0, 0]
    for kind, tally in by_class.items():
        print(f"{kind:<24}{tally[0]:>7}{tally[1]:>7}{tally[2]:>9}{tally[3]:>10}")
        totals = [a + b for a, b in zip(totals, tally)]
    if totals[0]:
        print(f"{'all':<24}{totals[0]:>7}{totals[1]:>7}{totals[2]:>9}{totals[3]:>10}")
        print(f"caught: suite {100 * totals[1] / totals[0]:.0f} %, targets {100 * totals[2] / totals[0]:.0f} %, "
              f"together {100 * totals[3] / totals[0]:.0f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
