// Tables as text for the clipboard: tab-separated, one line a row, as
// spreadsheets and text editors take them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ponderon {

// Appends one line: the cells with the blanks around each trimmed, tabs and
// line breaks inside a cell turned into blanks, joined by tabs.
void AppendTabSeparatedLine(const std::vector<std::string>& cells, std::string& out);

// The composition grid, every row of it (the header row, the spacer row and
// the total row included), a line each.
std::string CompositionCopyText(const std::vector<std::array<std::string, 3>>& cells);

}  // namespace ponderon
