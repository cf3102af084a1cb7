// Slow twin of the composition table: the entries of the record of the
// selected kind walked in order, each matched against its table by a scan,
// uncertain entries gathered into one row, every count cell read back for
// its share, and the shares worked out by long division in
// oracle::ShareText.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "weighing/composition_rows.h"

namespace oracle {

struct Composition {
  std::string title;
  std::vector<std::array<std::string, 3>> cells;
  int gridHeight = 0;
};

// The title, the cells and the grid height for the record of the selected
// kind. The program labels an entry that matches no row of its table
// "Unknown (code)", and where a key stands in several rows it takes the
// first, as the weighing does.
Composition CompositionOf(const ponderon::TCompositionInput& input, const std::string& decimalSeparator);

}  // namespace oracle
