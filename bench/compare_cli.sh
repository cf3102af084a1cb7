#!/usr/bin/env bash
# ponderon-cli side by side with what users run instead, in one run on the
# same generated files: seqkit fx2tab -n -l (names and lengths, the streaming
# reference) on every file, and on the first files a Biopython loop over the
# records and EMBOSS pepstats (proteins only). Each ponderon-cli run also
# has its peak memory measured at 1, 4, 16, 64 and 256 threads. Prints a Markdown
# table: medians of `runs` runs, seconds and peak MB. Measures and reports;
# never fails on a time.
#
# With --masses it times the masses columns instead: the proteome plain and
# with --formula, --monoisotopic, --isotopes 5, --mass-fractions, --ions all
# and SILAC labels, the runs taken in turns, at the default threads and at
# one. With --figures it times
# the lab figures the same way: the proteome plain, with each protein figure
# and with all of them, and the 25 DNA records plain and with all theirs.
#
# It first prints the record-dense shapes per core (ours at one thread
# against seqkit -j 1, and both at their defaults; PONDERON_PER_CORE=0 leaves
# that table out). bench/peak_memory.sh gives the peak memory of every shape
# at 1 to 256 threads.
#
# usage: bench/compare_cli.sh [runs]   (default 3), or bench/compare.sh --cli [runs]
#        bench/compare_cli.sh --masses [runs]   (default 15)
#        bench/compare_cli.sh --figures [runs]  (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
masses=false
figures=false
if [ "${1:-}" = "--masses" ]; then
  masses=true
  shift
elif [ "${1:-}" = "--figures" ]; then
  figures=true
  masses=true  # the same runs in turns, other flags
  shift
fi
runs="${1:-3}"

scripts/install-deps.sh libbenchmark-dev python3-biopython emboss seqkit
cmake --preset bench >/dev/null
cmake --build --preset bench --target ponderon-cli >/dev/null
cli="$PWD/build/bench/src/cli/ponderon-cli"
inputs=build/bench-inputs
[ -f "$inputs/proteome.fasta.gz" ] && [ -f "$inputs/dna-25-records.fasta.gz" ] && [ -f "$inputs/dna-1-record.fasta.gz" ] ||
  /usr/bin/python3 bench/make_inputs --out "$inputs" --batch >/dev/null
if ! $masses; then
  [ -f "$inputs/tiny-10M.fasta.gz" ] && [ -f "$inputs/reads-1M.fastq" ] && [ -f "$inputs/dna-1-line.fasta" ] ||
    /usr/bin/python3 bench/make_inputs --out "$inputs" --pipelines >/dev/null
fi

# One line per run: seconds and peak MB.
once() { /usr/bin/python3 "$root/bench/measure.py" "$@" | sed -E 's/seconds=([0-9.]+) peak_kb=([0-9]+)/\1 \2/'; }
# Median seconds and the peak MB of the median run, over `runs` runs.
median() { sort -g | awk '{ t[NR] = $1; m[NR] = $2 } END { i = int((NR + 1) / 2); printf "%.3f %d\n", t[i], m[i] / 1024 }'; }
measure() { for _ in $(seq "$runs"); do once "$@"; done | median; }

# One table of a kind on a file: the plain run and each of `flags`, in
# turns, at the default threads and at one; "/ plain" over the plain run.
in_turns() {  # kind, file, flags...
  local kind=$1 file=$2
  shift 2
  local flags=("" "$@")
  echo "| ponderon-cli $kind --uncertain -f $(basename "$file") | threads | median s | / plain | peak MB |"
  echo "|---|---|---|---|---|"
  for threads in 0 1; do
    declare -A seconds=() peaks=()
    # In turns, so that a busy moment of the machine falls on every flag alike.
    for _ in $(seq "$runs"); do
      for i in "${!flags[@]}"; do
        read -r t mb < <(cd share && once "$cli" "$kind" --uncertain --no-progress --threads "$threads" \
          ${flags[$i]} -f "../$file")
        seconds[$i]="${seconds[$i]:-} $t"
        peaks[$i]=$mb
      done
    done
    plain=""
    for i in "${!flags[@]}"; do
      t=$(echo ${seconds[$i]} | tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
      [ -n "$plain" ] || plain=$t
      ratio=$(awk -v a="$t" -v b="$plain" 'BEGIN { printf "%.2f", a / b }')
      shown=$([ "$threads" = 0 ] && echo "one per core" || echo 1)
      echo "| ${flags[$i]:-(plain)} | $shown | $t | $ratio | $((${peaks[$i]} / 1024)) |"
    done
    unset seconds peaks
  done
  echo
}

if $masses; then
  runs="${1:-15}"  # the runs are short
  if $figures; then
    in_turns protein "$inputs/proteome.fasta" "--pi" "--charge-at 7" "--extinction" "--gravy" \
      "--pi --charge-at 7 --extinction --gravy"
    in_turns ssDNA "$inputs/dna-25-records.fasta" "--gc --tm --extinction"
  else
    in_turns protein "$inputs/proteome.fasta" "--formula" "--monoisotopic" "--isotopes 5" "--mass-fractions" \
      "--ions all" "--label Lys8,Arg10 --monoisotopic"
  fi
  echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs in turns)"
  exit 0
fi

# The record-dense shapes per core: ours at one thread against seqkit at
# one (-j 1), and both at their defaults, each pair in turns, so that a busy
# moment of the machine falls on both alike.
if [ "${PONDERON_PER_CORE:-1}" = 1 ]; then
  shapes="$inputs/shapes"
  mkdir -p "$shapes"
  [ -f "$shapes/one-base-10M.fa" ] ||
    awk 'BEGIN { for (i = 1; i <= 10000000; i++) printf ">r%d\nA\n", i }' >"$shapes/one-base-10M.fa"
  [ -f "$shapes/reads-1M-multiline.fastq" ] ||
    awk 'NR % 4 == 2 || NR % 4 == 0 { print substr($0, 1, 75); print substr($0, 76); next } { print }' \
      "$inputs/reads-1M.fastq" >"$shapes/reads-1M-multiline.fastq"
  echo "| input | ours, 1 thread | seqkit -j 1 | seqkit / ours | ours, default | seqkit, default | seqkit / ours |"
  echo "|---|---|---|---|---|---|---|"
  for case in "tiny-10M.fasta ssDNA" "tiny-10M-n.fasta ssDNA" "reads-1M.fastq ssDNA" \
              "shapes/reads-1M-multiline.fastq ssDNA" "shapes/one-base-10M.fa ssDNA"; do
    set -- $case
    file="$inputs/$1"
    one="" theirs_one="" all="" theirs_all=""
    for _ in $(seq "$runs"); do
      one+="$(cd share && once --any-status "$cli" "$2" --uncertain --no-progress --threads 1 -f "../$file")"$'\n'
      theirs_one+="$(once seqkit fx2tab -n -l -j 1 "$file")"$'\n'
      all+="$(cd share && once --any-status "$cli" "$2" --uncertain --no-progress -f "../$file")"$'\n'
      theirs_all+="$(once seqkit fx2tab -n -l "$file")"$'\n'
    done
    read -r o _ < <(printf "%s" "$one" | median)
    read -r t _ < <(printf "%s" "$theirs_one" | median)
    read -r oa _ < <(printf "%s" "$all" | median)
    read -r ta _ < <(printf "%s" "$theirs_all" | median)
    echo "| $1 | $o s | $t s | $(awk -v a="$t" -v b="$o" 'BEGIN { printf "%.2fx", a / b }') | $oa s | $ta s |" \
      "$(awk -v a="$ta" -v b="$oa" 'BEGIN { printf "%.2fx", a / b }') |"
  done
  echo
fi

echo "| input | ponderon-cli | seqkit fx2tab -n -l | seqkit / ours | peak MB at 1, 4, 16, 64, 256 threads | Biopython loop | EMBOSS pepstats |"
echo "|---|---|---|---|---|---|---|"
for case in "proteome.fasta protein protein" "proteome.fasta.gz protein protein" \
            "dna-25-records.fasta ssDNA dna" "dna-25-records.fasta.gz ssDNA dna" \
            "dna-1-record.fasta ssDNA dna" "dna-1-record.fasta.gz ssDNA -" \
            "dna-1-line.fasta ssDNA -" "tiny-10M.fasta ssDNA -" "tiny-10M.fasta.gz ssDNA -" \
            "tiny-10M-n.fasta ssDNA -" "proteome-200k.fasta protein -" "reads-1M.fastq ssDNA -"; do
  set -- $case
  file="$inputs/$1"
  size=$(du -m --apparent-size "$file" | cut -f1)
  # Ours and seqkit in turns, so that a busy moment of the machine falls on both alike.
  ours_runs="" theirs_runs=""
  for _ in $(seq "$runs"); do
    ours_runs+="$(cd share && once "$cli" "$2" --uncertain --no-progress -f "../$file")"$'\n'
    theirs_runs+="$(once seqkit fx2tab -n -l "$file")"$'\n'
  done
  read -r ours ours_mb < <(printf "%s" "$ours_runs" | median)
  read -r theirs theirs_mb < <(printf "%s" "$theirs_runs" | median)
  threads=""
  for t in 1 4 16 64 256; do
    read -r _ mb < <(cd share && once "$cli" "$2" --uncertain --no-progress --threads "$t" -f "../$file" |
      awk '{ printf "%s %d\n", $1, $2 / 1024 }')
    threads="$threads${threads:+, }$mb"
  done
  python="-" pepstats="-"
  if [ "$3" != - ]; then
    read -r t mb < <(measure /usr/bin/python3 bench/biopython_loop.py "$file" "$3")
    python="$t s, $mb MB"
  fi
  if [ "$3" = protein ] && [ "${1%.gz}" = "$1" ]; then
    read -r t mb < <(measure pepstats -sequence "$file" -outfile /dev/null -auto)
    pepstats="$t s, $mb MB"
  fi
  ratio=$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.1fx", a / b }')
  echo "| $1 ($size MB) | $ours s, $ours_mb MB | $theirs s, $theirs_mb MB | $ratio | $threads | $python | $pepstats |"
done
echo
echo "($(nproc) cores, $(date -u +%Y-%m-%d), medians of $runs runs; ponderon-cli KIND --uncertain -f FILE with its"
echo "default threads, one per core up to 16)"
