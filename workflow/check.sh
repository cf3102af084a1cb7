#!/usr/bin/env bash
# Runs the Snakemake workflow on a few generated sequence files (FASTA and
# FASTQ, plain and compressed, a.fa beside a.fa.gz) and checks that its
# merged table holds the same rows as one ponderon-cli run over all of the
# files, each after its file's name; then that a file cut short fails its
# job and leaves no merged table, that another kind or other flags weigh
# the files again, that an empty folder gives the header alone, and that a
# missing folder is said.
# usage: workflow/check.sh [path of ponderon-cli]   (default: the dev build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cli=$(realpath "${1:-build/dev/src/cli/ponderon-cli}")
scripts/install-deps.sh snakemake gzip xz-utils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
pass() {
  echo "workflow check: $1"
  passed=$((passed + 1))
}
fail() {
  echo "workflow check FAILED: $1"
  exit 1
}
# run FOLDER OUTPUT [CONFIG...]: the workflow, its log in OUTPUT.log.
run() {
  local input=$1 output=$2
  shift 2
  snakemake -s "$root/workflow/Snakefile" --cores 4 --quiet --directory "$work" \
    --config input="$input" output="$output" cli="$cli" data="$root/share" "$@" >"$output.log" 2>&1
}

mkdir -p "$work/in"
/usr/bin/python3 - "$work/in" <<'PY'
import random, sys, os
rng = random.Random(7)
letters = "ACDEFGHIKLMNPQRSTVWY"
for f in range(5):
    with open(os.path.join(sys.argv[1], f"set{f}.fasta"), "w") as out:
        for r in range(200 + 50 * f):
            length = rng.randint(20, 400)
            seq = "".join(rng.choice(letters) for _ in range(length))
            if r % 17 == 0:
                seq += "*"
            if r % 29 == 0:
                seq = seq[:10] + "1" + seq[10:]   # a record that fails, kept with its message
            if r % 31 == 0:
                seq = seq[:5] + "X" + seq[5:]     # an uncertain code
            out.write(f">s{f}_{r} random protein\n")
            for i in range(0, len(seq), 60):
                out.write(seq[i:i + 60] + "\n")
# Reads, as a sequencer writes them (amino-acid letters all the same here).
with open(os.path.join(sys.argv[1], "reads.fq"), "w") as out:
    for r in range(100):
        seq = "".join(rng.choice(letters) for _ in range(rng.randint(30, 80)))
        out.write(f"@q{r}\n{seq}\n+\n{'I' * len(seq)}\n")
PY
cp "$work/in/reads.fq" "$work/in/reads2.fastq"
gzip "$work/in/reads2.fastq"
gzip "$work/in/set3.fasta"
xz "$work/in/set4.fasta"
# The same name with and without compression: both are weighed.
cp "$work/in/set1.fasta" "$work/in/a.fa"
gzip -c "$work/in/set2.fasta" >"$work/in/a.fa.gz"
: >"$work/in/empty.fasta" # a search without hits
echo "not a sequence file" >"$work/in/notes.txt"

run "$work/in" "$work/weights" kind=protein || { cat "$work/weights.log"; fail "the workflow failed"; }
(cd share && "$cli" protein --uncertain --keep-failed --no-progress --quiet \
  $(ls "$work/in"/* | grep -v notes.txt | sort | sed 's/^/-f /') >"$work/single.tsv" 2>/dev/null) || true

# The same rows: the header after "file", then the rows without their file
# name, sorted.
diff <(head -1 "$work/weights/all.tsv") <(head -1 "$work/single.tsv" | sed 's/^/file\t/') ||
  fail "the merged header is not the header of one run after \"file\""
diff <(tail -n +2 "$work/weights/all.tsv" | cut -f 2- | sort) <(tail -n +2 "$work/single.tsv" | sort) ||
  fail "the merged rows are not the rows of one run"
header=$(head -1 "$work/weights/all.tsv")
rows=$(($(wc -l <"$work/single.tsv") - 1))
[ "$rows" -gt 1000 ] || fail "only $rows rows"
pass "the workflow and one ponderon-cli run agree on $rows rows"

[ -f "$work/weights/a.fa.tsv" ] && [ -f "$work/weights/a.fa.gz.tsv" ] || fail "a.fa and a.fa.gz not both weighed"
for name in a.fa a.fa.gz reads.fq reads2.fastq.gz set0.fasta; do
  grep -q "^$name	" "$work/weights/all.tsv" || fail "no row of $name in all.tsv"
done
[ "$(cut -f 1 "$work/weights/all.tsv" | grep -c '^reads.fq$')" -eq 100 ] || fail "not 100 rows of reads.fq"
pass "a.fa and a.fa.gz, .fq and .fastq.gz weighed, each row after its file's name"

# Another kind, then other flags: every table is made again.
run "$work/in" "$work/weights" kind=ssDNA || true
grep -q "	ssDNA	" "$work/weights/set0.fasta.tsv" || fail "another kind did not weigh the files again"
run "$work/in" "$work/weights" kind=protein flags="--uncertain" || { cat "$work/weights.log"; fail "the rerun failed"; }
if head -1 "$work/weights/all.tsv" | grep -q message; then fail "other flags did not weigh the files again"; fi
pass "another kind or other flags weigh every file again"

# A compressed file cut short: its job fails, no merged table.
mkdir -p "$work/cut"
cp "$work/in/set0.fasta" "$work/cut/whole.fasta"
head -c 3000 "$work/in/set3.fasta.gz" >"$work/cut/cut.fasta.gz"
if run "$work/cut" "$work/cut-weights" kind=protein; then fail "a truncated file did not fail its job"; fi
[ ! -f "$work/cut-weights/all.tsv" ] || fail "a truncated file's rows were merged"
grep -q "the compressed data ends too early" "$work/cut-weights.log" || fail "the job's message is not in the log"
pass "a file cut short fails its job and leaves no merged table"

# Malformed FASTQ fails too.
mkdir -p "$work/badfq"
printf '@r1\nACGT\n+\nII\n@r2\nAC\n+\nII\n' >"$work/badfq/bad.fq"
if run "$work/badfq" "$work/badfq-weights" kind=protein; then fail "malformed FASTQ did not fail its job"; fi
pass "malformed FASTQ fails its job"

# An empty folder: the header alone.
mkdir -p "$work/none"
run "$work/none" "$work/none-weights" kind=protein || { cat "$work/none-weights.log"; fail "an empty folder failed"; }
[ "$(cat "$work/none-weights/all.tsv")" = "$header" ] ||
  fail "an empty folder's all.tsv is not the header alone"
pass "an empty folder gives the header alone"

# A missing folder is said.
if run "$work/missing" "$work/missing-weights" kind=protein; then fail "a missing folder did not fail"; fi
grep -q "the input folder \"$work/missing\" does not exist" "$work/missing-weights.log" ||
  { cat "$work/missing-weights.log"; fail "a missing folder is not said"; }
pass "a missing folder is said"

echo "$passed passed, 0 failed"
