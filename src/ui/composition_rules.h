// The composition window's grid for the record of the selected kind, without
// any widget: its cells as the window shows them, the height of the grid,
// and the text a copy of it puts on the clipboard.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "weighing/composition_rows.h"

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
  // header row, the row before the total row is empty.
  std::vector<std::array<std::string, 3>> cells;
  int gridHeight = 0;
  // Every label that the four reference tables can give a row, so that the
  // window sizes its label column once for all tables.
  std::vector<std::string> tableLabels = {};
  // What a copy of the table puts on the clipboard.
  std::string copyText = {};
};

// The grid of a composition: a protein's counts below 10 and every share
// below 10 get a blank in front, shares end in " %".
TCompositionTable CompositionGrid(const TComposition& composition, const std::string& decimalSeparator);

TCompositionTable BuildComposition(const TCompositionInput& input, const std::string& decimalSeparator);

// The table as tab-separated text, a line each row of the grid (the header
// and the total row included, not the empty row that parts them on screen),
// numbers without the blanks that align them on screen.
std::string CompositionCopyText(const TComposition& composition, const std::string& decimalSeparator);

}  // namespace ponderon
