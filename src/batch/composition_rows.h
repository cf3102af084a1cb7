// The rows of a composition table (labels, counts, shares, the uncertain and
// total rows) and its title, for the record of the selected kind: what the
// composition window and the command line both show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/kind.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace ponderon {

// What the table is built from; every pointer is set.
struct TCompositionInput {
  MoleculeKind kind = MoleculeKind::Formula;  // the main window's selection now
  const TMolecule* molecule = nullptr;
  const TNucleotide* nucleotide = nullptr;
  const TProtein* protein = nullptr;
  const TPonderons* elementTable = nullptr;
  const TPonderons* dnaTable = nullptr;
  const TPonderons* rnaTable = nullptr;
  const TPonderons* aminoAcidTable = nullptr;
  std::string strandType;  // text of cobNucleotide now
  std::string codeKind;    // text of cobProtein now
  std::string inputText;   // InputText as the last Calculate left it
  std::string decimalSeparator = ".";
};

struct TCompositionRows {
  std::string title;
  // Rows of three cells (label, count, percentage); row 0 is the header row.
  std::vector<std::array<std::string, 3>> cells;
  int shown = 0;  // labelled rows and the uncertain row
};

TCompositionRows BuildCompositionRows(const TCompositionInput& input);

}  // namespace ponderon
