// The text of a sequence box as Calculate reads it, without any widget: where
// its lines break, the empty line that reading appends, and joining its lines
// into one sequence.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ponderon {

// The characters at which a sequence box breaks its lines: line feed and
// carriage return, the paragraph and line separators (Enter and Shift+Enter),
// and the two frame marks that the box turns into paragraph ends when it takes
// them in.
inline constexpr std::array<char32_t, 6> kBoxLineBreaks = {U'\n',     U'\r',     U'\u2028',
                                                           U'\u2029', U'\uFDD0', U'\uFDD1'};

constexpr bool IsBoxLineBreak(char32_t c) {
  return std::find(kBoxLineBreaks.begin(), kBoxLineBreaks.end(), c) != kBoxLineBreaks.end();
}

// A box holding more characters than this goes in and is read back in pieces,
// with the wait cursor and, after half a second, a progress dialog.
inline constexpr std::size_t kLargeBoxChars = std::size_t{1} << 21;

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

// Feeds `joiner` with the lines of UTF-8 text as a sequence box holds them: a
// line ends at each of kBoxLineBreaks, and a no-break space reads as a blank.
// A text fed in pieces split at line ends (the line end itself left out)
// gives the same lines as the whole text.
void AddBoxText(SequenceJoiner& joiner, std::string_view text);

}  // namespace ponderon
