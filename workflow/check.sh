#!/usr/bin/env bash
# Runs the Snakemake workflow on a few generated FASTA files (plain and
# compressed) and checks that its merged table holds the same rows as one
# ponderon-cli run over all of the files.
# usage: workflow/check.sh [path of ponderon-cli]   (default: the dev build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cli=$(realpath "${1:-build/dev/src/cli/ponderon-cli}")
scripts/install-deps.sh snakemake gzip xz-utils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
PY
gzip "$work/in/set3.fasta"
xz "$work/in/set4.fasta"
: > "$work/in/empty.fasta"   # a search without hits

(snakemake -s "$root/workflow/Snakefile" --cores 4 --quiet --directory "$work" \
  --config input="$work/in" output="$work/weights" kind=protein cli="$cli" data="$root/share" \
  >"$work/snakemake.log" 2>&1) ||
  { cat "$work/snakemake.log"; exit 1; }

(cd share && "$cli" protein --uncertain --keep-failed --no-progress --quiet \
  $(ls "$work/in"/* | sort | sed 's/^/-f /') > "$work/single.tsv" 2>/dev/null) || true

# The same rows: headers first, then the rows sorted.
diff <(head -1 "$work/weights/all.tsv") <(head -1 "$work/single.tsv")
diff <(tail -n +2 "$work/weights/all.tsv" | sort) <(tail -n +2 "$work/single.tsv" | sort)
rows=$(($(wc -l < "$work/single.tsv") - 1))
[ "$rows" -gt 1000 ] || { echo "workflow check: only $rows rows"; exit 1; }
echo "workflow check: the Snakemake workflow and one ponderon-cli run agree on $rows rows"
echo "1 passed, 0 failed"
