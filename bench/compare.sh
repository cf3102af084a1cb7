#!/usr/bin/env bash
# Side by side, in one run on the same generated files: our program end to end
# (load into the box, Calculate, composition) against a Python script that
# reads the FASTA file and weighs it with the common biology library.
#
# With --cli it compares ponderon-cli instead, on a proteome and two genomes
# (plain and gzipped), with a Biopython loop, EMBOSS pepstats and seqkit
# fx2tab, and prints the table of bench/README.md.
#
# With --shapes it runs the window on every shape of a sequence file instead
# (bench/compare_shapes.sh).
#
# usage: bench/compare.sh [runs]         (default 3; the medians are printed)
#        bench/compare.sh --cli [runs]
#        bench/compare.sh --shapes [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--cli" ]; then
  shift
  exec bench/compare_cli.sh "$@"
fi
if [ "${1:-}" = "--shapes" ]; then
  shift
  exec bench/compare_shapes.sh "$@"
fi
runs="${1:-3}"

scripts/install-deps.sh libbenchmark-dev python3-biopython
cmake --preset bench >/dev/null
cmake --build --preset bench --target e2e_driver >/dev/null
inputs=build/bench-inputs
[ -f "$inputs/dna-100000000.fasta" ] && [ -f "$inputs/protein-10000000.fasta" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --dna 10000000 100000000 --protein 10000000 >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours() {  # file kind -> seconds from the start of the load to the weight shown, and peak MB
  (cd share && ../build/bench/bench/e2e_driver "../$1" "$2" 2>/dev/null) |
    sed -nE 's/^summary load=([0-9.]+) paint=([0-9.]+) calculate=([0-9.]+) .* peak_mb=([0-9]+).*/\1 \2 \3 \4/p' |
    awk '{ printf "%.3f %s\n", $1 + $2 + $3, $4 }'
}

theirs() {  # file kind -> seconds and peak MB
  /usr/bin/python3 bench/reference_weigh.py "$1" "$2" |
    sed -E 's/seconds=([0-9.]+) weight=[^ ]+ peak_kb=([0-9]+)/\1 \2/' | awk '{ printf "%s %d\n", $1, $2 / 1024 }'
}

printf "%-30s %10s %8s %10s %8s %7s\n" "input" "ours (s)" "MB" "python (s)" "MB" "ratio"
for case in "dna-10000000.fasta ssDNA dna" "dna-100000000.fasta ssDNA dna" "dna-100000000.fasta dsDNA dsdna" \
            "protein-10000000.fasta 1-letter protein"; do
  set -- $case
  file="$inputs/$1"
  our_times=() our_mb=0 their_times=() their_mb=0
  for _ in $(seq "$runs"); do
    read -r t mb < <(ours "$file" "$2"); our_times+=("$t"); our_mb="$mb"
    read -r t mb < <(theirs "$file" "$3"); their_times+=("$t"); their_mb="$mb"
  done
  o=$(printf "%s\n" "${our_times[@]}" | median)
  p=$(printf "%s\n" "${their_times[@]}" | median)
  printf "%-30s %10s %8s %10s %8s %6.2fx\n" "$1 $2" "$o" "$our_mb" "$p" "$their_mb" "$(awk -v p="$p" -v o="$o" 'BEGIN { print p / o }')"
done
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs; ratio = python time / our time)"
