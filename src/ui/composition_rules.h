// The content of the composition window for the record of the selected kind,
// without any widget: the rows shared with the command line, and the height
// of the grid that shows them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "batch/composition_rows.h"

namespace ponderon {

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
  // Every label that the four reference tables can give a row, so that the
  // window sizes its label column once for all tables.
  std::vector<std::string> tableLabels = {};
};

// The labels of every row of the four tables, as a row of the grid shows
// them ("Hydrogen (H)"; amino acids with their one- and three-letter codes),
// and the labels of the uncertain and total rows.
std::vector<std::string> TableLabels(const TCompositionInput& input);

TCompositionTable BuildComposition(const TCompositionInput& input);

}  // namespace ponderon
