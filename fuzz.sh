#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them all at once, each for
# the given number of seconds (default 60) from its seed corpus in
# fuzz/corpus/, each with its own log build/fuzz/<target>.log. Exit code 0 only
# when every target ran its time without a finding.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"

scripts/install-deps.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=(build/fuzz/fuzz/*_fuzz)
[ -x "${targets[0]}" ] || { echo "!! no fuzz targets in build/fuzz/fuzz" >&2; exit 1; }
mkdir -p build/fuzz/corpus

run_target() {
  local name="$1"
  local work="build/fuzz/corpus/$name" seeds="fuzz/corpus/$name"
  local corpora=("$work")
  [ -d "$seeds" ] && corpora+=("$seeds")
  mkdir -p "$work"
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/$name-" "${corpora[@]}" >"build/fuzz/$name.log" 2>&1
}

echo "== ${#targets[@]} fuzz targets side by side for ${seconds}s each"
pids=()
for target in "${targets[@]}"; do
  run_target "$(basename "$target")" &
  pids+=($!)
done

# Every target is waited for and reported, in name order, whatever the others
# did.
status=0
for i in "${!targets[@]}"; do
  name="$(basename "${targets[$i]}")"
  echo "== $name"
  if ! wait "${pids[$i]}"; then
    echo "!! $name failed; see build/fuzz/$name.log"
    tail -n 30 "build/fuzz/$name.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "build/fuzz/$name.log" || true
done
exit $status
