#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 60), starting from its seed corpus in fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"

scripts/install-deps.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/corpus
status=0
for target in build/fuzz/fuzz/*_fuzz; do
  name="$(basename "$target")"
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  seeds="fuzz/corpus/$name"
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/$name-" "$work" $( [ -d "$seeds" ] && echo "$seeds" ) 2>"build/fuzz/$name.log"; then
    echo "!! $name failed; see build/fuzz/$name.log"
    tail -n 30 "build/fuzz/$name.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "build/fuzz/$name.log" || true
done
exit $status
