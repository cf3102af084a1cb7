#include "app/frame_rules.h"

namespace ponderon {

std::string EmptyBoxMessage(MoleculeKind) { return {}; }
std::string InvalidCharacterMessage(std::string_view, int) { return {}; }
std::string AppendedLineBreaks(std::string_view) { return "\n"; }
std::string JoinSequenceLines(std::string_view) { return {}; }
std::string FormatWeight(double, const TSeparators&) { return {}; }

}  // namespace ponderon
