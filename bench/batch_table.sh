#!/usr/bin/env bash
# The table of every record of a file, timed through the real window
# (offscreen, bench/batch_table_driver.cpp): from Extras, "Weigh every record
# of a file…" (without its dialog) until the last row is in the table and
# painted, and the peak resident memory of the whole program, on the command
# line's benchmark files. Prints a Markdown table: medians of `runs` runs.
# With --memory it measures the table's memory instead, once per input, on
# the large and awkward files of bench/make_table_inputs (about 3.5 GB, made
# once into build/bench-inputs/table): resident memory at rest, at the peak,
# with the table full and after it closed, and the bytes a row costs.
#
# usage: bench/batch_table.sh [runs]   (default 3)
#        bench/batch_table.sh --memory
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
field() { sed -E "s/.* $1=([0-9.]+).*/\1/" <<<"$2"; }

if [ "$runs" = "--memory" ]; then
  /usr/bin/python3 bench/make_table_inputs >/dev/null
  echo "| input | records | filled | rest MB | peak MB | full MB | closed MB | bytes a row | of which id |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for case in "proteins-2g.fasta 1-letter" "proteins-2g.fasta 3-letters" "reads-1e7.fasta ssDNA" \
              "long-ids.fasta 1-letter" "many-codes.fasta 3-letters" "long-messages.fasta 1-letter"; do
    set -- $case
    file="$PWD/$inputs/table/$1"
    size=$(du -m --apparent-size "$file" | cut -f1)
    line=$(cd share && "$driver" "$file" "$2" 2>/dev/null | grep '^summary')
    echo "| $1 ($size MB), $2 | $(field rows "$line") | $(field painted "$line") s | $(field rest_mb "$line") |" \
         "$(field peak_mb "$line") | $(field full_mb "$line") | $(field closed_mb "$line") |" \
         "$(field per_row "$line") | $(field id_bytes "$line") |"
  done
  echo
  echo "($(nproc) cores, $(date -u +%Y-%m-%d), one run each)"
  exit 0
fi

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
    window=$(sed -E 's/.* rest_mb=([0-9]+).*/\1/' <<<"$line")
  done
  t=$(printf "%s\n" "${times[@]}" | median)
  m=$(printf "%s\n" "${peaks[@]}" | median)
  echo "| $1 ($size MB), $2 | $rows | $t s | $m | $window |"
done
echo
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs)"
