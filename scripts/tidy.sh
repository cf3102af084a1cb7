#!/usr/bin/env bash
# clang-tidy over every Qt-free source file of src/ (the checks are in
# .clang-tidy); exits non-zero on any finding. The files are taken from the
# build's compile_commands.json: each one under src/ whose compile command
# reaches no Qt header, so that a new file of the core is never skipped.
# Needs a configured build/dev (./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-tidy python3
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
mapfile -t files < <(python3 - <<'PY'
import json, os
root = os.getcwd()
seen = set()
for entry in json.load(open("build/dev/compile_commands.json")):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    if path.startswith("src/") and "qt6" not in command and path not in seen:
        seen.add(path)
        print(path)
PY
)
[ ${#files[@]} -gt 0 ] || { echo "clang-tidy: no Qt-free files found in build/dev/compile_commands.json" >&2; exit 1; }
output="$(clang-tidy -p build/dev --quiet "${files[@]}" 2>/dev/null || true)"
if grep -qE "(warning|error):" <<<"$output"; then
  echo "$output"
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
