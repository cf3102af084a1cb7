#include "ui/composition_rules.h"

namespace ponderon {

TCompositionTable BuildComposition(const TCompositionInput& input) {
  TCompositionRows rows = BuildCompositionRows(input);
  return {std::move(rows.title), std::move(rows.cells), GridHeight(rows.shown), TableLabels(input)};
}

std::vector<std::string> TableLabels(const TCompositionInput& input) {
  std::vector<std::string> labels = {"Uncertain", "Total"};
  auto add = [&labels](const std::string& name, const std::string& code) {
    labels.push_back(name + " (" + code + ")");
  };
  // A table the caller has no use for may be left out.
  for (const TPonderons* table : {input.elementTable, input.dnaTable, input.rnaTable}) {
    if (table == nullptr) continue;
    for (const TPonderon& row : *table) add(row.Name, row.Symbol);
  }
  if (input.aminoAcidTable != nullptr) {
    for (const TPonderon& row : *input.aminoAcidTable) {
      add(row.Name, row.Symbol);
      add(row.Name, row.Code3);
    }
  }
  return labels;
}

}  // namespace ponderon
