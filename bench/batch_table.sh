#!/usr/bin/env bash
# The table of every record of a file, timed through the real window
# (offscreen, bench/batch_table_driver.cpp): from Extras, "Weigh every record
# of a file…" (without its dialog) until the last row is in the table and
# painted, and the peak resident memory of the whole program, on the command
# line's benchmark files. Prints a Markdown table: medians of `runs` runs.
#
# usage: bench/batch_table.sh [runs]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"

scripts/install-deps.sh libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench --target batch_table_driver >/dev/null
driver="$PWD/build/bench/bench/batch_table_driver"
inputs=build/bench-inputs
[ -f "$inputs/proteome.fasta.gz" ] && [ -f "$inputs/dna-25-records.fasta.gz" ] && [ -f "$inputs/dna-1-record.fasta.gz" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --batch >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| input | records | table filled | peak MB | main window alone MB |"
echo "|---|---|---|---|---|"
for case in "proteome.fasta 1-letter" "proteome.fasta.gz 1-letter" "dna-25-records.fasta ssDNA" \
            "dna-25-records.fasta.gz ssDNA" "dna-1-record.fasta ssDNA"; do
  set -- $case
  file="$PWD/$inputs/$1"
  size=$(du -m --apparent-size "$file" | cut -f1)
  times=() peaks=() rows=0 window=0
  for _ in $(seq "$runs"); do
    line=$(cd share && "$driver" "$file" "$2" 2>/dev/null | grep '^summary')
    rows=$(sed -E 's/.* rows=([0-9]+).*/\1/' <<<"$line")
    times+=("$(sed -E 's/.* painted=([0-9.]+).*/\1/' <<<"$line")")
    peaks+=("$(sed -E 's/.* peak_mb=([0-9]+).*/\1/' <<<"$line")")
    window=$(sed -E 's/.* window_mb=([0-9]+).*/\1/' <<<"$line")
  done
  t=$(printf "%s\n" "${times[@]}" | median)
  m=$(printf "%s\n" "${peaks[@]}" | median)
  echo "| $1 ($size MB), $2 | $rows | $t s | $m | $window |"
done
echo
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs)"
