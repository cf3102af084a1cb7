// Tables as text for the clipboard: tab-separated, one line a row, as
// spreadsheets and text editors take them.
#pragma once

#include <string>
#include <vector>

namespace ponderon {

// Appends one line: the cells, each as a tab-separated field (TsvField),
// joined by tabs.
void AppendTabSeparatedLine(const std::vector<std::string>& cells, std::string& out);

}  // namespace ponderon
