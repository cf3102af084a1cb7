#include "ui/composition_rules.h"

namespace ponderon {

TCompositionTable BuildComposition(const TCompositionInput& input) {
  TCompositionRows rows = BuildCompositionRows(input);
  return {std::move(rows.title), std::move(rows.cells), GridHeight(rows.shown)};
}

}  // namespace ponderon
