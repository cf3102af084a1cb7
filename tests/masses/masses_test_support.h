// The shipped tables and a short way to write a formula, shared by the masses
// tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/reference_tables.h"
#include "masses/elemental_formula.h"
#include "masses/formula_files.h"

namespace ponderon::test {

struct TShippedTables {
  TPonderons elements, dna, rna, aminoAcids;
  TFormulaTables formulas;
};

// Read once per test program from share/.
inline const TShippedTables& Shipped() {
  static const TShippedTables tables{
      ReadPonderonFile(PONDERON_SHARE_DIR "/elements.txt"), ReadPonderonFile(PONDERON_SHARE_DIR "/dna.txt"),
      ReadPonderonFile(PONDERON_SHARE_DIR "/rna.txt"), ReadPonderonFile(PONDERON_SHARE_DIR "/aa.txt"),
      ReadFormulaTables(PONDERON_SHARE_DIR)};
  return tables;
}

// The Hill formula of a text in the formula files' notation ("C8H10N4O2").
inline TFormula Formula(const std::string& text) {
  TFormulaSum sum;
  const auto atoms = ParseFileFormula(text);
  EXPECT_TRUE(atoms) << text;
  if (atoms) sum.Add(*atoms);
  const TOutcome<TFormula> formula = sum.Result();
  EXPECT_TRUE(formula) << formula.message;
  return formula ? *formula : TFormula{};
}

}  // namespace ponderon::test
