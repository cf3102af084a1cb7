#include "app/sequence_box_text.h"

#include "common/line_breaks.h"

namespace ponderon {

std::string AppendedLineBreaks(std::string_view boxText) {
  if (!boxText.empty() && boxText.back() == '\n') return "\n";
  return "\n\n";
}

void SequenceJoiner::AddText(std::string_view text) {
  if (text.empty()) return;
  if (state_ == State::Start) state_ = text.front() == '>' ? State::Header : State::Body;
  if (state_ == State::Header) {
    const std::size_t end = FindLineBreak(text, 0);
    if (end == text.size()) return;
    state_ = State::Body;
    // A CR LF split between two pieces leaves an LF, which the body drops.
    AppendBody(text.substr(end + LineBreakAt(text, end)));
    return;
  }
  AppendBody(text);
}

void SequenceJoiner::AppendBody(std::string_view text) {
  // The runs between line breaks go over whole.
  std::size_t start = 0;
  for (std::size_t i = FindLineBreak(text, 0); i < text.size(); i = FindLineBreak(text, start)) {
    joined_.append(text.substr(start, i - start));
    start = i + LineBreakAt(text, i);
  }
  joined_.append(text.substr(start));
}

void SequenceJoiner::EndLine() {
  // A text that begins with a line break has no header.
  state_ = State::Body;
}

void SequenceJoiner::AddLine(std::string_view line) {
  AddText(line);
  EndLine();
}

void SequenceJoiner::StartIn(std::string buffer) {
  joined_ = std::move(buffer);
  joined_.clear();
  state_ = State::Start;
}

std::string SequenceJoiner::Take() {
  std::string joined = std::move(joined_);
  joined_.clear();
  state_ = State::Start;
  return joined;
}

}  // namespace ponderon
