#include <gtest/gtest.h>

#include "weighing/composition_rows.h"

namespace {

using ponderon::TableLabels;
using ponderon::TCompositionInput;
using ponderon::TPonderons;

TEST(TableLabels, EveryRowOfTheFourTablesAsTheGridShowsIt) {
  const TPonderons elements = {{"Hydrogen", "H", "", 1.008}, {"Oxygen", "O", "", 15.999}};
  const TPonderons dna = {{"Adenine", "a", "", 313.2}};
  const TPonderons rna = {{"Uracil", "u", "", 306.2}};
  const TPonderons aminoAcids = {{"Selenocysteine", "U", "Sec", 150.0}, {"Any", "X", "Xaa", 0.0}};
  TCompositionInput input;
  input.elementTable = &elements;
  input.dnaTable = &dna;
  input.rnaTable = &rna;
  input.aminoAcidTable = &aminoAcids;
  EXPECT_EQ(TableLabels(input), (std::vector<std::string>{"Uncertain", "Total", "Hydrogen (H)", "Oxygen (O)",
                                                          "Adenine (a)", "Uracil (u)", "Selenocysteine (U)",
                                                          "Selenocysteine (Sec)", "Any (X)", "Any (Xaa)"}));
}

}  // namespace
