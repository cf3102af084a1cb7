// The text of a sequence box as Calculate reads it, without any widget: where
// its lines break, the empty line that reading appends, and joining its lines
// into one sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ponderon {

// A text box turns the two marks U+FDD0 and U+FDD1, which its text engine
// uses for frames, into paragraph ends. In a sequence box they are
// characters like any other, reported as invalid where they stand: the box
// keeps each as a stand-in that no text can hold (a lone low surrogate) and
// gives the mark back wherever its text goes out.
inline constexpr char16_t kFrameMarks[2] = {u'\uFDD0', u'\uFDD1'};
inline constexpr char16_t kFrameMarkStandIns[2] = {0xDFFE, 0xDFFF};

// The stand-in for a frame mark, and the mark for a stand-in; any other
// character stays as it is.
constexpr char16_t HideFrameMark(char16_t c) {
  return c == kFrameMarks[0] ? kFrameMarkStandIns[0] : c == kFrameMarks[1] ? kFrameMarkStandIns[1] : c;
}
constexpr char16_t ShowFrameMark(char16_t c) {
  return c == kFrameMarkStandIns[0] ? kFrameMarks[0] : c == kFrameMarkStandIns[1] ? kFrameMarks[1] : c;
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
  // The next piece of UTF-8 text; it may hold line breaks (the line rule of
  // common/line_breaks.h) and end anywhere but inside a character.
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

}  // namespace ponderon
