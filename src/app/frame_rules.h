// What the Calculate frame and the shared steps write, without any widget:
// the empty-box messages, the invalid-character message, joining the lines of
// a sequence box, the result format and the start-up failure text.
#pragma once

#include <string>
#include <string_view>

#include "common/file_error.h"
#include "common/kind.h"

namespace ponderon {

// "Please, enter a molecule" and its two siblings (without "!").
std::string EmptyBoxMessage(MoleculeKind kind);

// "Invalid character \"x\" at position 4" (without "!").
std::string InvalidCharacterMessage(std::string_view character, int position);

// Shown instead of a weight that is infinite or not a number, which only a
// data file holding "Inf" or "Nan" can produce (without "!").
std::string NonFiniteWeightMessage();

// What ReadSequenceBox appends to a box's text: one line break, preceded by a
// second one when the text does not already end with a line break. Only the
// last character matters, so a tail of the text is enough.
std::string AppendedLineBreaks(std::string_view boxText);

// Joins a box's lines one at a time, so that a large box never has to be
// copied as a whole: the first line is skipped when it begins with ">", every
// other line is appended without separator (empty ones add nothing).
class SequenceJoiner {
public:
  void Reserve(std::size_t bytes) { joined_.reserve(bytes); }
  // One line, without its line break.
  void AddLine(std::string_view line);
  // The joined text; the joiner is empty afterwards.
  std::string Take();

private:
  std::string joined_;
  bool firstLine_ = true;
};

// Feeds `joiner` with the lines of UTF-8 text as a sequence box holds them:
// a line ends at LF, CR, a paragraph separator (U+2029), a line separator
// (U+2028, Shift+Enter) or one of the two frame marks U+FDD0 and U+FDD1
// (which the box turns into paragraph ends when it takes them in), and a
// no-break space reads as a blank. A text fed
// in pieces split at line ends (the line end itself left out) gives the same
// lines as the whole text.
void AddBoxText(SequenceJoiner& joiner, std::string_view text);

// The lines of a box's text ("\n"-separated, as the text box gives them)
// joined as SequenceJoiner does.
std::string JoinSequenceLines(std::string_view boxText);

struct TSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
};

// Three decimals, half away from zero, grouping by three; "-" only when the
// rounded value is not zero. The value is rounded as the shortest decimal
// that reads back as the same double, so 2.0625 gives 2.063 and a typed
// 1.0005 gives 1.001. "INF", "-INF" or "NAN" for a value that is not finite
// (the window never shows those).
std::string FormatWeight(double weight, const TSeparators& separators);

// The separators to use when the user's settings give none.
TSeparators SeparatorsOrDefaults(std::string decimal, std::string thousands);

// The start-up failure: "Cannot read the data file \"aa.txt\": No such file
// or directory."
std::string StartupErrorText(const FileError& error);

}  // namespace ponderon
