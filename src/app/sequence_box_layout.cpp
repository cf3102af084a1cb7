#include "app/sequence_box_layout.h"

#include "common/line_breaks.h"

namespace ponderon {

namespace {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The index of the first line end from `from` on, or `size`. Every line end
// is below 0x0E or from U+2028 on; blocks are tested without branches so that
// plain sequence text runs at memory speed.
std::size_t FindLineEnd(const char16_t* text, std::size_t size, std::size_t from) {
  constexpr std::size_t kBlock = 32;
  std::size_t i = from;
  for (; i + kBlock <= size; i += kBlock) {
    unsigned found = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
      found |= static_cast<char16_t>(text[i + k] - 0x0E) >= 0x2028 - 0x0E ? 1u : 0u;
    if (found != 0) break;
  }
  for (; i < size; ++i)
    if (IsLineBreakCharacter(text[i])) return i;
  return size;
}

}  // namespace

void BoxLayoutPlanner::StartBlock(BlockBreak before, std::size_t at, std::vector<TBlockSpan>& spans) {
  spans.push_back({before, at, 0});
  blockChars_ = 0;
  blockLines_ = 0;
}

bool BoxLayoutPlanner::KeepsLineEnd(char16_t lineEnd) const {
  // A box keeps a line separator inside its paragraph when it is typed in.
  if (lineEnd == u'\u2028' && !groupLines_) return true;
  return groupLines_ && blockLines_ + 1 < kLinesPerBlock && blockChars_ < kSoftBreakChars;
}

void BoxLayoutPlanner::PlanLine(std::size_t begin, std::size_t end, const char16_t* text,
                                std::vector<TBlockSpan>& spans) {
  while (begin < end) {
    if (lineChars_ >= kSoftBreakChars) {
      // The second half of a surrogate pair stays with the first.
      if (IsLowSurrogate(text[begin])) {
        ++spans.back().length;
        ++begin;
        ++lineChars_;
        ++blockChars_;
        continue;
      }
      StartBlock(BlockBreak::Soft, begin, spans);
      lineChars_ = 0;
    }
    const std::size_t take = std::min(end - begin, kSoftBreakChars - lineChars_);
    spans.back().length += take;
    begin += take;
    lineChars_ += take;
    blockChars_ += take;
  }
}

void BoxLayoutPlanner::Plan(char16_t* text, std::size_t size, std::vector<TBlockSpan>& spans) {
  spans.push_back({BlockBreak::None, 0, 0});
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = FindLineEnd(text, size, begin);
    PlanLine(begin, end, text, spans);
    textLength_ += end - begin;
    if (end == size) break;
    ++textLength_;
    lineChars_ = 0;
    if (KeepsLineEnd(text[end])) {
      text[end] = u'\u2028';
      ++spans.back().length;
      ++blockChars_;
      ++blockLines_;
    } else {
      StartBlock(BlockBreak::Hard, end + 1, spans);
    }
    begin = end + 1;
  }
}

}  // namespace ponderon
