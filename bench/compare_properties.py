#!/usr/bin/python3
"""Draws random proteins and oligonucleotides, works out their lab figures with
ponderon's driver and with Biopython (ProteinAnalysis, MeltingTemp.Tm_NN) and
EMBOSS iep, and reports the largest difference of each figure.

Usage: compare_properties.py DRIVER [COUNT] [SEED]
"""
import math
import random
import subprocess
import sys
import tempfile

from Bio.SeqUtils import MeltingTemp as mt
from Bio.SeqUtils.ProtParam import ProteinAnalysis

AMINO = "ACDEFGHIKLMNPQRSTVWY"
COMPLEMENT = str.maketrans("ACGT", "TGCA")


def random_protein(rng):
    length = rng.choice([rng.randint(1, 20), rng.randint(20, 600), rng.randint(600, 3000)])
    return "".join(rng.choice(AMINO) for _ in range(length))


def random_oligo(rng):
    length = rng.randint(8, 60)
    seq = "".join(rng.choice("ACGT") for _ in range(length))
    if rng.random() < 0.15:  # a self-complementary strand
        half = seq[: length // 2]
        seq = half + half[::-1].translate(COMPLEMENT)
    acid = rng.choice(["dna", "rna"])
    strands = rng.choice(["ss", "ds"])
    na = round(rng.uniform(10, 500), 2)
    mg = 0.0 if rng.random() < 0.5 else round(rng.uniform(0.2, 20), 2)
    dntp = 0.0 if mg == 0 or rng.random() < 0.4 else round(rng.uniform(0.1, 4), 2)
    if mg > 0 and rng.random() < 0.15:
        na = 0.0  # Mg2+ alone
    strand_nm = round(rng.uniform(20, 2000), 1)
    return seq, acid, strands, na, mg, dntp, strand_nm


def biopython_tm(seq, acid, strands, na, mg, dntp, strand_nm):
    selfcomp = seq == seq[::-1].translate(COMPLEMENT)
    table = mt.DNA_NN3 if acid == "dna" else mt.RNA_NN2  # RNA_NN2 is Xia et al. (1998)
    return mt.Tm_NN(seq, nn_table=table, Na=na, Mg=mg, dNTPs=dntp, dnac1=strand_nm,
                    dnac2=strand_nm if strands == "ds" and not selfcomp else 0.0,
                    selfcomp=selfcomp, saltcorr=5 if mg == 0 else 7), selfcomp


def emboss_pi(proteins):
    with tempfile.NamedTemporaryFile("w", suffix=".fa") as fasta:
        for i, p in enumerate(proteins):
            fasta.write(f">p{i}\n{p}\n")
        fasta.flush()
        out = subprocess.run(["iep", "-sequence", fasta.name, "-outfile", "stdout", "-auto", "-step", "7"],
                             capture_output=True, text=True, check=True).stdout
    return [float(line.split("=")[1]) for line in out.splitlines() if line.startswith("Isoelectric Point")]


def main():
    driver = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 36)
    proteins = [random_protein(rng) for _ in range(count)]
    oligos = [random_oligo(rng) for _ in range(count)]
    lines = [f"P\t{p}" for p in proteins]
    for seq, acid, strands, na, mg, dntp, nm in oligos:
        strand = seq if acid == "dna" else seq.replace("T", "U")
        lines.append(f"N\t{strand}\t{acid}\t{strands}\t{na}\t{mg}\t{dntp}\t{nm}")
    out = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    ours_p, ours_n = out[:count], out[count:]

    worst = {"pI": (0.0, ""), "e280": (0.0, ""), "e280 cystines": (0.0, ""), "GRAVY": (0.0, ""),
             "charge at 7": (0.0, ""), "pI EMBOSS (iep)": (0.0, ""), "Tm": (0.0, "")}

    def note(name, diff, case):
        if diff > worst[name][0] or math.isnan(diff):
            worst[name] = (diff, case)

    clipped = []
    embossed = emboss_pi(proteins)
    for p, line, iep in zip(proteins, ours_p, embossed):
        pi, charge, e, ec, gravy, pi_emboss = map(float, line.split("\t"))
        a = ProteinAnalysis(p)
        ref_e, ref_ec = a.molar_extinction_coefficient()
        ref_pi = a.isoelectric_point()
        # Biopython looks for the pI between 4.05 and 12 only.
        if 4.06 < pi < 11.99:
            note("pI", abs(pi - ref_pi), p[:40])
        else:
            clipped.append((pi, ref_pi))
        note("charge at 7", abs(charge - a.charge_at_pH(7.0)), p[:40])
        note("e280", abs(e - ref_e), p[:40])
        note("e280 cystines", abs(ec - ref_ec), p[:40])
        note("GRAVY", abs(gravy - a.gravy()), p[:40])
        note("pI EMBOSS (iep)", abs(pi_emboss - iep), p[:40])
    selfcomp = 0
    for o, line in zip(oligos, ours_n):
        tm, sc, _, _ = line.split("\t")
        ref, ref_sc = biopython_tm(*o)
        selfcomp += ref_sc
        if int(sc) != ref_sc:
            print("self-complementarity differs:", o)
        note("Tm", abs(float(tm) - ref), str(o))
    print(f"{count} proteins (1 to 3000 residues), {count} oligonucleotides (8 to 60 bases, "
          f"{selfcomp} self-complementary, DNA and RNA, single and double, Na+ 0-500 mM, Mg2+ 0-20 mM, "
          f"dNTPs 0-4 mM, strand 20-2000 nM)")
    print(f"{len(clipped)} pI outside Biopython's search range 4.05-12 (ours, Biopython's): "
          + ", ".join(f"{x:.3f} {y:.3f}" for x, y in clipped[:5]))
    for name, (diff, case) in worst.items():
        print(f"largest difference {name:16s} {diff:.6g}   ({case})")


if __name__ == "__main__":
    main()
