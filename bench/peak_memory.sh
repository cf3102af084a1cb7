#!/usr/bin/env bash
# Peak memory of ponderon-cli on the record-dense shapes and the benchmark
# files, at 1, 4, 16, 64 and 256 threads: the chunks under way must bound a
# run's memory in records as well as in bytes, whatever the shape. Prints a
# Markdown table of peak MB (the maximum resident set of each run). Measures
# and reports; never fails on a figure.
#
# usage: bench/peak_memory.sh [CLI]   (default: the bench preset's ponderon-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cli="${1:-}"
if [ -z "$cli" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target ponderon-cli >/dev/null
  cli="$root/build/bench/src/cli/ponderon-cli"
fi
inputs=build/bench-inputs
shapes="$inputs/shapes"
mkdir -p "$shapes"
[ -f "$inputs/tiny-10M.fasta" ] && [ -f "$inputs/reads-1M.fastq" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --pipelines >/dev/null
[ -f "$inputs/proteome.fasta" ] && [ -f "$inputs/dna-25-records.fasta" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --batch >/dev/null

# The shapes, each written once.
make_shape() {  # name command...
  local file="$shapes/$1"
  shift
  [ -f "$file" ] || "$@" >"$file"
}
make_shape gt-1M.fa sh -c "yes '>' | head -n 1000000"
make_shape gt-10M.fa sh -c "yes '>' | head -n 10000000"
make_shape acde-1M.fa awk 'BEGIN { for (i = 0; i < 1000000; i++) printf ">\nACDE\n" }'
make_shape one-base-10M.fa awk 'BEGIN { for (i = 1; i <= 10000000; i++) printf ">r%d\nA\n", i }'
make_shape e-headers-1M.fa sh -c "yes '>e' | head -n 1000000"
make_shape formulas-3M.txt awk 'BEGIN { split("H2O C6H12O6 NaCl CuSO4(H2O)5 Ca(OH)2", f, " "); for (i = 0; i < 3000000; i++) print f[i % 5 + 1] }'

peak_mb() {  # kind file threads -> peak MB
  (cd share && /usr/bin/python3 "$root/bench/measure.py" --any-status "$cli" "$1" --uncertain --no-progress \
    --threads "$3" -f "../$2" 2>/dev/null) | sed -E 's/.*peak_kb=([0-9]+).*/\1/' | awk '{ printf "%d", $1 / 1024 }'
}

echo "| input | kind | peak MB at 1 | 4 | 16 | 64 | 256 threads |"
echo "|---|---|---|---|---|---|---|"
for case in "shapes/gt-1M.fa protein" "shapes/gt-10M.fa protein" "shapes/acde-1M.fa protein" \
            "shapes/one-base-10M.fa ssDNA" "shapes/e-headers-1M.fa protein" "shapes/formulas-3M.txt formula" \
            "tiny-10M.fasta ssDNA" "tiny-10M-n.fasta ssDNA" "reads-1M.fastq ssDNA" "proteome-200k.fasta protein" \
            "proteome.fasta protein" "dna-25-records.fasta ssDNA" "dna-1-line.fasta ssDNA"; do
  set -- $case
  row="| $1 | $2 |"
  for threads in 1 4 16 64 256; do row="$row $(peak_mb "$2" "$inputs/$1" "$threads") |"; done
  echo "$row"
done
echo
echo "($(nproc) cores, $(date -u +%Y-%m-%d); ponderon-cli KIND --uncertain --threads N -f FILE)"
