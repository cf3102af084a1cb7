#include "ui/table_text.h"

#include "batch/output_format.h"

namespace ponderon {

void AppendTabSeparatedLine(const std::vector<std::string>& cells, std::string& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out += '\t';
    out += TsvField(cells[c]);
  }
  out += '\n';
}

}  // namespace ponderon
