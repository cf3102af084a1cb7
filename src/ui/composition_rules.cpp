#include "ui/composition_rules.h"

namespace ponderon {

TCompositionTable BuildComposition(const TCompositionInput&) { return {}; }

}  // namespace ponderon
