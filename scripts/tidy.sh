#!/usr/bin/env bash
# clang-tidy over every Qt-free source file of src/ (the checks are in
# .clang-tidy), several files at a time; exits non-zero on any finding, on any
# error (a file that does not compile, a .clang-tidy that cannot be read) and
# whenever clang-tidy itself fails. The files are taken from the build's
# compile_commands.json: each one under src/ whose compile command reaches no
# Qt header, so that a new file of the core is never skipped.
# Needs a configured build/dev (./test.sh makes one).
# Usage: scripts/tidy.sh [jobs]   (default: one per processor)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
scripts/install-deps.sh clang-tidy python3
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null

# run-clang-tidy takes every file of the database it is given, so it gets one
# that holds only the Qt-free files.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
count="$(python3 - "$work/compile_commands.json" <<'PY'
import json, os, sys
root = os.getcwd()
seen = set()
kept = []
for entry in json.load(open("build/dev/compile_commands.json")):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    if path.startswith("src/") and "qt6" not in command and path not in seen:
        seen.add(path)
        kept.append(entry)
json.dump(kept, open(sys.argv[1], "w"), indent=1)
print(len(kept))
PY
)"
[ "$count" -gt 0 ] || { echo "clang-tidy: no Qt-free files found in build/dev/compile_commands.json" >&2; exit 1; }

# The check list alone, so that a .clang-tidy that cannot be read fails here
# with clang-tidy's own words (it would go on with its default checks).
first="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[0]["file"])' "$work/compile_commands.json")"
if ! checks="$(clang-tidy -p "$work" --list-checks "$first" 2>"$work/config.log")" || [ -s "$work/config.log" ]; then
  cat "$work/config.log" >&2
  echo "clang-tidy: the configuration in .clang-tidy is not usable" >&2
  exit 1
fi
grep -qE '^ +[a-z]' <<<"$checks" || { echo "$checks" >&2; echo "clang-tidy: .clang-tidy enables no check" >&2; exit 1; }

status=0
run-clang-tidy -quiet -j "$jobs" -p "$work" >"$work/output.log" 2>&1 || status=$?
# Each file's command line is echoed before its findings, and the findings
# come in colour; the rest is clang-tidy's own output, of which only
# "N warnings generated." is no news.
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$work/output.log" |
  grep -vE "^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$" || true)"
if [ "$status" -ne 0 ] || grep -qE "(warning|error):" <<<"$findings"; then
  echo "$findings"
  echo "clang-tidy: failed (run-clang-tidy exit code $status) in $count files" >&2
  exit 1
fi
if [ -n "$findings" ]; then
  # Anything else clang-tidy says (a check it does not know, a broken
  # configuration) is a failure too: the run is clean only when it is silent.
  echo "$findings"
  echo "clang-tidy: unexpected output in $count files" >&2
  exit 1
fi
echo "clang-tidy: no findings in $count files"
