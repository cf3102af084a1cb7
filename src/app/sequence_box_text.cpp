#include "app/sequence_box_text.h"

namespace ponderon {

namespace {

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

}  // namespace

std::string AppendedLineBreaks(std::string_view boxText) {
  if (!boxText.empty() && boxText.back() == '\n') return "\n";
  return "\n\n";
}

void SequenceJoiner::AddLine(std::string_view line) {
  const bool header = firstLine_ && !line.empty() && line.front() == '>';
  firstLine_ = false;
  if (!header) joined_.append(line);
}

std::string SequenceJoiner::Take() {
  std::string joined = std::move(joined_);
  joined_.clear();
  firstLine_ = true;
  return joined;
}

void AddBoxText(SequenceJoiner& joiner, std::string_view text) {
  // Most sequence text holds none of the special characters: whole lines go
  // over, and only lines with a lead byte of one are looked at closer.
  // Kinds of byte: 1 a line end; 2 the lead byte of a character that may need
  // that closer look (no-break space, line and paragraph separators, frame
  // marks).
  static constexpr auto kByteKind = [] {
    std::array<unsigned char, 256> kind{};
    kind[0xC2] = 2;
    for (const char32_t c : kBoxLineBreaks) {
      if (c < 0x80)
        kind[c] = 1;
      else
        kind[0xE0 | (c >> 12)] = 2;  // every other break takes three bytes
    }
    return kind;
  }();
  std::string line;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    unsigned char seen = 0;
    while (end < text.size()) {
      const unsigned char kind = kByteKind[static_cast<unsigned char>(text[end])];
      if (kind == 1) break;
      seen |= kind;
      ++end;
    }
    const bool special = seen != 0;
    std::string_view piece = text.substr(start, end - start);
    if (special) {
      line.clear();
      std::size_t i = 0;
      while (i < piece.size()) {
        // The run up to the next lead byte goes over whole.
        std::size_t j = i;
        while (j < piece.size() && kByteKind[static_cast<unsigned char>(piece[j])] != 2) ++j;
        line.append(piece.substr(i, j - i));
        if (j == piece.size()) break;
        if (piece.compare(j, 2, "\xC2\xA0") == 0) {
          line += ' ';
          i = j + 2;
        } else if (IsBoxLineBreak(ThreeByteCharacter(piece.substr(j)))) {
          joiner.AddLine(line);
          line.clear();
          i = j + 3;
        } else {
          line += piece[j];
          i = j + 1;
        }
      }
      joiner.AddLine(line);
    } else {
      joiner.AddLine(piece);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
}

}  // namespace ponderon
