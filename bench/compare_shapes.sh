#!/usr/bin/env bash
# The window end to end on every shape a sequence file of 10^8 bases comes in:
# FASTA of 60 and 80 columns, with LF, CR LF or CR line ends, and the whole
# sequence on one line with or without a header and a final line break. Each
# file runs `runs` times through bench/e2e_driver (load into the box,
# Calculate, composition, a key typed, Calculate again); the medians are
# printed as the table of bench/README.md.
#
# usage: bench/compare_shapes.sh [runs]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"

scripts/install-deps.sh libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench --target e2e_driver >/dev/null
inputs=build/bench-inputs
n=100000000
[ -f "$inputs/dna-$n-line.fasta" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --dna "$n" --protein --shapes >/dev/null

cases=(
  "dna-$n.fasta ssDNA FASTA, 60 columns, LF"
  "dna-$n-80.fasta ssDNA FASTA, 80 columns, LF"
  "dna-$n-crlf.fasta ssDNA FASTA, 60 columns, CR LF"
  "dna-$n-cr.fasta ssDNA FASTA, 60 columns, CR"
  "dna-$n-line.fasta ssDNA one line, header, final break"
  "dna-$n.txt ssDNA one line, no header, no final break"
  "dna-$n.fasta dsDNA FASTA, 60 columns, LF"
  "dna-$n.txt dsDNA one line, no header, no final break"
)

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -nE "s/.* $1=([0-9.]+).*/\1/p"; }

printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n" "file" "kind" "load" "Calculate" \
  "load + Calculate" "composition" "a key" "Calculate after it" "peak above rest" "longest pause"
printf "|---|---|---|---|---|---|---|---|---|---|\n"
for case in "${cases[@]}"; do
  read -r file kind shape <<<"$case"
  summaries=()
  for _ in $(seq "$runs"); do
    summaries+=("$(cd share && ../build/bench/bench/e2e_driver "../$inputs/$file" "$kind" 2>/dev/null | grep '^summary')")
  done
  med() { printf "%s\n" "${summaries[@]}" | field "$1" | median; }
  load=$(med load) calc=$(med calculate) comp=$(med composition) key=$(med key) edited=$(med edited)
  pause=$(med pause) rest=$(med rest_mb) peak=$(med peak_mb) size=$(med file_mb)
  checks=$(printf "%s\n" "${summaries[@]}" | grep -c 'check=FAILED' || true)
  [ "$checks" = 0 ] || echo "warning: $file $kind: Calculate did not read the file's sequence" >&2
  above=$(awk -v p="$peak" -v r="$rest" 'BEGIN { printf "%d", p - r }')
  printf "| %s (%s MB) | %s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %.3f s | %d MB (%.1fx) | %.3f s |\n" \
    "$shape" "$size" "$kind" "$load" "$calc" "$(awk -v a="$load" -v b="$calc" 'BEGIN { print a + b }')" \
    "$comp" "$key" "$edited" "$above" "$(awk -v a="$above" -v s="$size" 'BEGIN { print a / s }')" "$pause"
done
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs; rest $(printf "%s\n" "${summaries[@]}" | field rest_mb | median) MB)"
