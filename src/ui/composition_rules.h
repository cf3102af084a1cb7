// The content of the composition window (title, cells, grid height) for the
// record of the selected kind, without any widget.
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

// What the composition command reads; every pointer is set.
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

// Every row of the composition grid is this high.
inline constexpr int kGridRowHeight = 25;

// The height of a grid that shows `shown` labelled and uncertain rows: one row
// height for each of them and for the header, spacer and total rows, and 3
// pixels besides.
constexpr int GridHeight(int shown) { return kGridRowHeight * (shown + 3) + 3; }

struct TCompositionTable {
  std::string title;
  // Grid rows, each of three cells (label, count, percentage); row 0 is the
  // header row.
  std::vector<std::array<std::string, 3>> cells;
  int gridHeight = 0;
};

TCompositionTable BuildComposition(const TCompositionInput& input);

}  // namespace ponderon
