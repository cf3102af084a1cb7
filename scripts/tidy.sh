#!/usr/bin/env bash
# clang-tidy over the Qt-free core (the checks are in .clang-tidy); exits
# non-zero on any finding. Needs a configured build/dev (./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-tidy
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
files=(src/common/*.cpp src/data/*.cpp src/formula/*.cpp src/nucleotide/*.cpp src/protein/*.cpp
       src/app/frame_rules.cpp src/ui/composition_rules.cpp src/ui/help_rules.cpp)
output="$(clang-tidy -p build/dev --quiet "${files[@]}" 2>/dev/null || true)"
if grep -qE "(warning|error):" <<<"$output"; then
  echo "$output"
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
