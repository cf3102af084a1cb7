// The reference tables of the fuzz targets that weigh whole runs, as weight
// texts for the slow twins and as the rows the program's reader makes of the
// same texts. Besides the plain codes: uncertain codes (weight 0) with
// meanings and without, uncertain codes whose partner is weighed, a first
// row of 0 or -1 before a weighed one, an upper-case code, weights that are
// not finite (which make a molecule weigh in doubles), and weights with a
// fourth decimal, whose sums fall on halves of the third.
#pragma once

#include "data/reference_tables.h"
#include "oracle_batch.h"

namespace fuzz_tables {

inline const oracle::ReferenceTables& Twin() {
  static const oracle::ReferenceTables tables = {
      oracle::MakeTable({
          {"Hydrogen", "H", "", "1.008"},
          {"Carbon", "C", "", "12.011"},
          {"Nitrogen", "N", "", "-1"},
          {"Nitrogen", "N", "", "14.007"},
          {"Oxygen", "O", "", "15.999"},
          {"Oxygen", "O", "", "16.5"},
          {"Cobalt", "Co", "", "58.933"},
          {"Chlorine", "Cl", "", "35.45"},
          {"Sulfur", "S", "", "32.0605"},
          {"Nothing", "Zz", "", "0"},
          {"Odd", "Q", "", "nan"},
      }),
      oracle::MakeTable({
          {"Adenine", "a", "", "313.21"},
          {"Cytosine", "c", "", "289.18"},
          {"Guanine", "g", "", "329.21"},
          {"Thymine", "t", "", "304.2005"},
          {"Any", "n", "", "0"},
          {"Purine", "r", "", "0"},
          {"Pyrimidine", "y", "", "301.5"},
          {"Strong", "s", "", "0"},
          {"Strong", "s", "", "618.39"},
          {"Weak", "w", "", "-1"},
          {"Weak", "w", "", "617.41"},
          {"Amino", "m", "", "0"},
          {"Keto", "k", "", "0"},
          {"Unknown", "x", "", "0"},
          {"Upper", "A", "", "313.5"},
          {"Endless", "z", "", "inf"},
      }),
      oracle::MakeTable({
          {"Adenine", "a", "", "329.21"},
          {"Cytosine", "c", "", "305.18"},
          {"Guanine", "g", "", "345.21"},
          {"Uracil", "u", "", "306.1705"},
          {"Thymine", "t", "", "320.2"},
          {"Any", "n", "", "0"},
          {"Purine", "r", "", "0"},
          {"Pyrimidine", "y", "", "0"},
          {"Keto", "k", "", "-1"},
          {"Unknown", "x", "", "0"},
      }),
      oracle::MakeTable({
          {"Alanine", "A", "Ala", "71.079"},
          {"Lysine", "K", "Lys", "128.175"},
          {"Methionine", "M", "Met", "131.193"},
          {"Glycine", "G", "Gly", "57.0525"},
          {"Aspartate", "D", "Asp", "115.089"},
          {"Glutamate", "E", "Glu", "129.116"},
          {"Isoleucine", "I", "Ile", "113.16"},
          {"Any", "X", "Xaa", "0"},
          {"Asx", "B", "Asx", "0"},
          {"Asx", "B", "Asx", "114.6"},
          {"Glx", "Z", "Glx", "0"},
          {"Xle", "J", "Xle", "0"},
          {"Other", "O", "Pyl", "0"},
          {"Wrong", "W", "Trp", "-1"},
          {"Tryptophan", "W", "Trp", "186.214"},
          {"Odd", "U", "Sec", "nan"},
          {"Small e", "", "e", "2.5"},
      }),
  };
  return tables;
}

inline const ponderon::TReferenceTables& Tables() {
  static const ponderon::TReferenceTables tables = {Twin().elements.rows, Twin().dna.rows, Twin().rna.rows,
                                                    Twin().aminoAcids.rows};
  return tables;
}

}  // namespace fuzz_tables
