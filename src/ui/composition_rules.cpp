#include "ui/composition_rules.h"

#include "ui/table_text.h"

namespace ponderon {
namespace {

std::string CountCell(const TComposition& composition, const TCompositionRow& row) {
  std::string cell = std::to_string(row.count);
  // A protein's counts line up under each other; the uncertain row's not.
  if (composition.kind == MoleculeKind::Protein && !row.uncertain && row.count < 10) return " " + cell;
  return cell;
}

std::string ShareCell(const TComposition& composition, const TCompositionRow& row,
                      const std::string& decimalSeparator) {
  if (composition.total <= 0) return {};
  const bool pad = ShareBelowTen(row.count, composition.total);
  std::string cell = pad ? " " : "";
  cell += ShareText(row.count, composition.total, decimalSeparator);
  cell += " %";
  return cell;
}

}  // namespace

TCompositionTable CompositionGrid(const TComposition& composition, const std::string& decimalSeparator) {
  TCompositionTable table;
  table.title = composition.title;
  table.cells.reserve(composition.rows.size() + 3);
  table.cells.push_back({"", "Count", "Percentage"});
  for (const TCompositionRow& row : composition.rows)
    table.cells.push_back(
        {row.label, CountCell(composition, row), ShareCell(composition, row, decimalSeparator)});
  table.cells.push_back({"", "", ""});
  table.cells.push_back({"Total", std::to_string(composition.total), ""});
  table.gridHeight = GridHeight(static_cast<int>(composition.rows.size()));
  table.copyText = CompositionCopyText(composition, decimalSeparator);
  return table;
}

TCompositionTable BuildComposition(const TCompositionInput& input, const std::string& decimalSeparator) {
  TCompositionTable table = CompositionGrid(BuildCompositionRows(input), decimalSeparator);
  table.tableLabels = TableLabels(input);
  return table;
}

std::string CompositionCopyText(const TComposition& composition, const std::string& decimalSeparator) {
  std::string text;
  AppendTabSeparatedLine({"", "Count", "Percentage"}, text);
  for (const TCompositionRow& row : composition.rows) {
    const std::string share = composition.total > 0
                                  ? ShareText(row.count, composition.total, decimalSeparator) + " %"
                                  : std::string();
    AppendTabSeparatedLine({row.label, std::to_string(row.count), share}, text);
  }
  AppendTabSeparatedLine({"Total", std::to_string(composition.total), ""}, text);
  return text;
}

}  // namespace ponderon
