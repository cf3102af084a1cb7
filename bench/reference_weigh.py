#!/usr/bin/env python3
"""Reads a FASTA file and weighs it with the common Python biology library,
timing the whole run: what a user would script instead of our program.

usage: bench/reference_weigh.py FILE dna|dsdna|protein
Prints: seconds=<wall time of read + weigh> weight=<value> peak_kb=<max RSS>
"""
import resource
import sys
import time

from Bio import SeqIO
from Bio.SeqUtils import molecular_weight


def main():
    path, kind = sys.argv[1], sys.argv[2]
    start = time.perf_counter()
    record = SeqIO.read(path, "fasta")
    if kind == "protein":
        weight = molecular_weight(record.seq, seq_type="protein")
    else:
        weight = molecular_weight(record.seq.upper(), seq_type="DNA", double_stranded=(kind == "dsdna"))
    seconds = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(f"seconds={seconds:.3f} weight={weight:.3f} peak_kb={peak}")


if __name__ == "__main__":
    main()
