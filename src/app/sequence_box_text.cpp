#include "app/sequence_box_text.h"

namespace ponderon {

namespace {

// Kinds of byte: 1 a line end of one byte; 2 the lead byte of a character
// that may be a line break of three bytes (line and paragraph separators,
// frame marks).
constexpr std::array<unsigned char, 256> kByteKind = [] {
  std::array<unsigned char, 256> kind{};
  for (const char32_t c : kBoxLineBreaks) {
    if (c < 0x80)
      kind[c] = 1;
    else
      kind[0xE0 | (c >> 12)] = 2;  // every other break takes three bytes
  }
  return kind;
}();

// The code point of a well-formed three-byte UTF-8 character at the start of
// `text`, or 0.
char32_t ThreeByteCharacter(std::string_view text) {
  if (text.size() < 3) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  const auto b1 = static_cast<unsigned char>(text[1]);
  const auto b2 = static_cast<unsigned char>(text[2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  return static_cast<char32_t>((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
}

// The index of the first byte from `from` on that may start a line break
// (every one is below 0x0E or from 0xE0 on), or the size of `text`. Blocks
// are tested without branches so that plain sequence text runs at memory
// speed.
std::size_t FindBreakCandidate(std::string_view text, std::size_t from) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  constexpr std::size_t kBlock = 32;
  std::size_t i = from;
  for (; i + kBlock <= n; i += kBlock) {
    unsigned found = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
      found |= static_cast<unsigned char>(p[i + k] - 0x0E) >= 0xE0 - 0x0E ? 1u : 0u;
    if (found != 0) break;
  }
  for (; i < n; ++i)
    if (kByteKind[p[i]] != 0) return i;
  return n;
}

// The length of the line break at text[i], or 0 when there is none.
std::size_t BreakAt(std::string_view text, std::size_t i) {
  const unsigned char kind = kByteKind[static_cast<unsigned char>(text[i])];
  if (kind == 1) return 1;
  if (kind == 2 && IsBoxLineBreak(ThreeByteCharacter(text.substr(i)))) return 3;
  return 0;
}

}  // namespace

std::string AppendedLineBreaks(std::string_view boxText) {
  if (!boxText.empty() && boxText.back() == '\n') return "\n";
  return "\n\n";
}

void SequenceJoiner::AddText(std::string_view text) {
  if (text.empty()) return;
  if (state_ == State::Start) state_ = text.front() == '>' ? State::Header : State::Body;
  if (state_ == State::Header) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (const std::size_t length = BreakAt(text, i); length != 0) {
        state_ = State::Body;
        AppendBody(text.substr(i + length));
        return;
      }
    }
    return;
  }
  AppendBody(text);
}

void SequenceJoiner::AppendBody(std::string_view text) {
  // The runs between line breaks go over whole.
  std::size_t start = 0;
  std::size_t i = 0;
  while ((i = FindBreakCandidate(text, i)) < text.size()) {
    const std::size_t length = BreakAt(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    joined_.append(text.substr(start, i - start));
    i += length;
    start = i;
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

void AddBoxText(SequenceJoiner& joiner, std::string_view text) { joiner.AddLine(text); }

}  // namespace ponderon
