// How a sequence box lays its text out in paragraphs, without any widget.
//
// A text box keeps a record per paragraph and lays each paragraph out whole:
// millions of short lines make it slow to take in, and one line of millions
// of characters slow to show and to edit. So short lines share a paragraph,
// broken by line separators (which the box shows, copies and reads back as
// line breaks), and a long line is cut into paragraphs of kSoftBreakChars
// characters. Those cuts are soft breaks: they are for display only, and the
// box's text holds none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ponderon {

// Lines of a paragraph at most; more than this many characters in a paragraph
// also end it at the next line end.
inline constexpr std::size_t kLinesPerBlock = 32;
// A line is cut after every this many characters.
inline constexpr std::size_t kSoftBreakChars = 4096;

// What comes before a paragraph: nothing (it goes on the paragraph the text
// has reached), a line break, or a soft break.
enum class BlockBreak { None, Hard, Soft };

struct TBlockSpan {
  BlockBreak before = BlockBreak::None;
  std::size_t begin = 0;  // in the planned text
  std::size_t length = 0;
};

// Plans a text given piece by piece, as it is read.
class BoxLayoutPlanner {
public:
  // Short lines share a paragraph only in a large text; a small one gets a
  // paragraph per line, as the box makes when it is typed into.
  explicit BoxLayoutPlanner(bool groupLines = true) : groupLines_(groupLines) {}

  // Plans text[0..size), the next piece of UTF-16 text. Its line ends are the
  // characters of kLineBreakCharacters (common/line_breaks.h); a piece never
  // ends inside a surrogate pair.
  // Line ends inside a paragraph become line separators in place; those that
  // end one are left out of every span. The spans of the paragraphs are
  // appended to `spans`; the first goes on the paragraph where the last piece
  // stopped.
  void Plan(char16_t* text, std::size_t size, std::vector<TBlockSpan>& spans);

  // Text goes in where a paragraph already holds `lineChars` characters of
  // the line it continues.
  void ContinueLine(std::size_t lineChars) {
    lineChars_ = lineChars;
    blockChars_ = lineChars;
  }

  // The length of the box's text so far: every character, a line end counted
  // as one, a soft break not at all.
  std::uint64_t TextLength() const { return textLength_; }

private:
  void PlanLine(std::size_t begin, std::size_t end, const char16_t* text, std::vector<TBlockSpan>& spans);
  void StartBlock(BlockBreak before, std::size_t at, std::vector<TBlockSpan>& spans);
  // Whether a line end stays inside the paragraph, as a line separator.
  bool KeepsLineEnd(char16_t lineEnd) const;

  std::size_t lineChars_ = 0;   // of the current line, since its start or its last cut
  std::size_t blockChars_ = 0;  // of the current paragraph
  std::size_t blockLines_ = 0;  // line separators in the current paragraph
  std::uint64_t textLength_ = 0;
  bool groupLines_;
};

// Whether a paragraph that carries `mark` starts with a soft break, after a
// paragraph that carries `previousMark`. Every soft paragraph carries a mark
// of its own (never 0); a paragraph split off it, as Enter or a paste does,
// takes over its mark and so starts with a real line break.
constexpr bool IsSoftBreak(int previousMark, int mark) { return mark != 0 && mark != previousMark; }

}  // namespace ponderon
