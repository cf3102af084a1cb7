#include "ui/table_text.h"

#include <string_view>

namespace ponderon {
namespace {

std::string_view Trimmed(std::string_view cell) {
  const std::size_t start = cell.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return cell.substr(start, cell.find_last_not_of(' ') - start + 1);
}

}  // namespace

void AppendTabSeparatedLine(const std::vector<std::string>& cells, std::string& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out += '\t';
    const std::size_t at = out.size();
    out += Trimmed(cells[c]);
    for (std::size_t i = at; i < out.size(); ++i)
      if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
  out += '\n';
}

std::string CompositionCopyText(const std::vector<std::array<std::string, 3>>& cells) {
  std::string text;
  for (const auto& row : cells) AppendTabSeparatedLine({row.begin(), row.end()}, text);
  return text;
}

}  // namespace ponderon
