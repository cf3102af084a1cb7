#!/usr/bin/env python3
"""The loop a user writes instead of the command line: every record of a
FASTA file (plain or gzip) weighed with the common Python biology library.

usage: bench/biopython_loop.py FILE dna|protein
Writes one line per record: id, length, weight.
"""
import gzip
import sys

from Bio import SeqIO
from Bio.SeqUtils import molecular_weight


def main():
    path, kind = sys.argv[1], sys.argv[2]
    opener = gzip.open if path.endswith(".gz") else open
    out = sys.stdout
    with opener(path, "rt") as handle:
        for record in SeqIO.parse(handle, "fasta"):
            if kind == "protein":
                weight = molecular_weight(record.seq, seq_type="protein")
            else:
                weight = molecular_weight(record.seq.upper(), seq_type="DNA")
            out.write(f"{record.id}\t{len(record.seq)}\t{weight:.3f}\n")


if __name__ == "__main__":
    main()
