// What the Calculate frame and the shared steps write, without any widget:
// the empty-box messages, the invalid-character message, joining the lines of
// a sequence box and the result format.
#pragma once

#include <string>
#include <string_view>

#include "common/kind.h"

namespace ponderon {

// "Please, enter a molecule" and its two siblings (without "!").
std::string EmptyBoxMessage(MoleculeKind kind);

// "Invalid character \"x\" at position 4" (without "!").
std::string InvalidCharacterMessage(std::string_view character, int position);

// What ReadSequenceBox appends to a box's text: one line break, preceded by a
// second one when the text does not already end with a line break.
std::string AppendedLineBreaks(std::string_view boxText);

// The lines of a box's text ("\n"-separated, as the text box gives them)
// joined without separators; a first line that begins with ">" is skipped,
// empty lines add nothing.
std::string JoinSequenceLines(std::string_view boxText);

struct TSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
};

// Three decimals, half away from zero, grouping by three.
std::string FormatWeight(double weight, const TSeparators& separators);

}  // namespace ponderon
