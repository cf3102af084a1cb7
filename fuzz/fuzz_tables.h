// The reference tables of the fuzz targets that weigh whole runs: besides
// the plain codes, uncertain codes (weight 0) with meanings and without,
// uncertain codes whose partner is weighed, a first row of 0 or -1 before a
// weighed one, an upper-case code and weights that are not finite. Every
// weight has at most three decimals (see oracle::kExactDecimalWeights).
#pragma once

#include <limits>

#include "data/reference_tables.h"

namespace fuzz_tables {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

inline const ponderon::TReferenceTables& Tables() {
  static const ponderon::TReferenceTables tables = {
      {{"Hydrogen", "H", "", 1.008},
       {"Carbon", "C", "", 12.011},
       {"Nitrogen", "N", "", -1.0},
       {"Nitrogen", "N", "", 14.007},
       {"Oxygen", "O", "", 15.999},
       {"Oxygen", "O", "", 16.5},
       {"Cobalt", "Co", "", 58.933},
       {"Chlorine", "Cl", "", 35.45},
       {"Sulfur", "S", "", 32.06},
       {"Nothing", "Zz", "", 0.0},
       {"Odd", "Q", "", kNan}},
      {{"Adenine", "a", "", 313.21},
       {"Cytosine", "c", "", 289.18},
       {"Guanine", "g", "", 329.21},
       {"Thymine", "t", "", 304.2},
       {"Any", "n", "", 0.0},
       {"Purine", "r", "", 0.0},
       {"Pyrimidine", "y", "", 301.5},
       {"Strong", "s", "", 0.0},
       {"Strong", "s", "", 618.39},
       {"Weak", "w", "", -1.0},
       {"Weak", "w", "", 617.41},
       {"Amino", "m", "", 0.0},
       {"Keto", "k", "", 0.0},
       {"Unknown", "x", "", 0.0},
       {"Upper", "A", "", 313.5},
       {"Endless", "z", "", kInf}},
      {{"Adenine", "a", "", 329.21},
       {"Cytosine", "c", "", 305.18},
       {"Guanine", "g", "", 345.21},
       {"Uracil", "u", "", 306.17},
       {"Thymine", "t", "", 320.2},
       {"Any", "n", "", 0.0},
       {"Purine", "r", "", 0.0},
       {"Pyrimidine", "y", "", 0.0},
       {"Keto", "k", "", -1.0},
       {"Unknown", "x", "", 0.0}},
      {{"Alanine", "A", "Ala", 71.079},
       {"Lysine", "K", "Lys", 128.175},
       {"Methionine", "M", "Met", 131.193},
       {"Glycine", "G", "Gly", 57.052},
       {"Aspartate", "D", "Asp", 115.089},
       {"Glutamate", "E", "Glu", 129.116},
       {"Isoleucine", "I", "Ile", 113.16},
       {"Any", "X", "Xaa", 0.0},
       {"Asx", "B", "Asx", 0.0},
       {"Asx", "B", "Asx", 114.6},
       {"Glx", "Z", "Glx", 0.0},
       {"Xle", "J", "Xle", 0.0},
       {"Other", "O", "Pyl", 0.0},
       {"Wrong", "W", "Trp", -1.0},
       {"Tryptophan", "W", "Trp", 186.214},
       {"Odd", "U", "Sec", kNan},
       {"Small e", "", "e", 2.5}},
  };
  return tables;
}

}  // namespace fuzz_tables
