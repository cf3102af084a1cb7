#!/usr/bin/env bash
# ponderon-cli side by side with what users run instead, in one run on the
# same generated files: a Biopython loop over the records, EMBOSS pepstats
# (proteins only) and seqkit fx2tab (lengths and GC, the streaming reference).
# Prints a Markdown table: medians of `runs` runs, seconds and peak MB.
#
# usage: bench/compare_cli.sh [runs]   (default 3), or bench/compare.sh --cli [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs="${1:-3}"

scripts/install-deps.sh libbenchmark-dev python3-biopython emboss seqkit
cmake --preset bench >/dev/null
cmake --build --preset bench --target ponderon-cli >/dev/null
cli="$PWD/build/bench/src/cli/ponderon-cli"
inputs=build/bench-inputs
[ -f "$inputs/proteome.fasta.gz" ] && [ -f "$inputs/dna-25-records.fasta.gz" ] && [ -f "$inputs/dna-1-record.fasta.gz" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --batch >/dev/null

# Median seconds and the peak MB of the median run, over `runs` runs.
measure() {
  local lines=()
  for _ in $(seq "$runs"); do
    lines+=("$(/usr/bin/python3 "$root/bench/measure.py" "$@")")
  done
  printf "%s\n" "${lines[@]}" | sed -E 's/seconds=([0-9.]+) peak_kb=([0-9]+)/\1 \2/' | sort -g |
    awk '{ t[NR] = $1; m[NR] = $2 } END { i = int((NR + 1) / 2); printf "%.3f s, %d MB", t[i], m[i] / 1024 }'
}

echo "| input | ponderon-cli | Biopython loop | EMBOSS pepstats | seqkit fx2tab |"
echo "|---|---|---|---|---|"
for case in "proteome.fasta protein protein" "proteome.fasta.gz protein protein" \
            "dna-25-records.fasta ssDNA dna" "dna-25-records.fasta.gz ssDNA dna" \
            "dna-1-record.fasta ssDNA dna" "dna-1-record.fasta.gz ssDNA dna"; do
  set -- $case
  file="$inputs/$1"
  size=$(du -m --apparent-size "$file" | cut -f1)
  ours=$(cd share && measure "$cli" "$2" --uncertain -f "../$file")
  python=$(measure /usr/bin/python3 bench/biopython_loop.py "$file" "$3")
  pepstats="-"
  if [ "$3" = protein ] && [ "${1%.gz}" = "$1" ]; then
    pepstats=$(measure pepstats -sequence "$file" -outfile /dev/null -auto)
  fi
  seqkit=$(measure seqkit fx2tab -n -l -g "$file")
  echo "| $1 ($size MB) | $ours | $python | $pepstats | $seqkit |"
done
echo
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs; ponderon-cli KIND --uncertain -f FILE with its default threads)"
