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

// Joins the text of a box as it comes, piece by piece, so that a large box
// never has to be copied whole: when its very first character is ">", the
// first line is a header and is skipped; every other character but the line
// breaks is kept, in order. No other character is removed or changed: a
// no-break space stays what it is.
class SequenceJoiner {
public:
  void Reserve(std::size_t bytes) { joined_.reserve(bytes); }
  // Joins into the memory of `buffer`, whatever it held: a large sequence
  // then needs no second allocation.
  void StartIn(std::string buffer);
  // The next piece of UTF-8 text; it may hold line breaks (kBoxLineBreaks)
  // and end anywhere but inside a character.
  void AddText(std::string_view text);
  // A line break between two pieces.
  void EndLine();
  // One line, without its line break: AddText, then EndLine.
  void AddLine(std::string_view line);
  // The joined text; the joiner is empty afterwards.
  std::string Take();

private:
  enum class State { Start, Header, Body };
  // Appends `text` but its line breaks.
  void AppendBody(std::string_view text);
  std::string joined_;
  State state_ = State::Start;
};

// Feeds `joiner` with UTF-8 text that ends a line: AddText, then EndLine. A
// text fed in pieces split at line ends (the line end itself left out) gives
// the same sequence as the whole text.
void AddBoxText(SequenceJoiner& joiner, std::string_view text);

}  // namespace ponderon
