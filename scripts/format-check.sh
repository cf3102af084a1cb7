#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format; exits non-zero
# and names the files that do not. `scripts/format-check.sh --fix` formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# clang-format names each file it would change in an error line; a run that
# fails without naming one (a .clang-format it cannot read) fails the check
# with what it said.
status=0
output="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror 2>&1)" || status=$?
mapfile -t bad < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' <<<"$output" | sort -u)
if [ "$status" -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then
  echo "$output" >&2
  echo "clang-format: failed (exit code $status)" >&2
  exit 1
fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "clang-format: these files do not follow .clang-format (scripts/format-check.sh --fix formats them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "clang-format: ${#files[@]} files follow .clang-format"
