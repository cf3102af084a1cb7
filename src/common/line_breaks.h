// Where a line ends, for every text the program reads. A text file ends its
// lines with CR LF, LF or a lone CR; a text of molecules (a sequence box, a
// FASTA record, a file of formulas) also takes Unicode's line separator
// U+2028 and paragraph separator U+2029 as line ends, as a text box shows
// them. The data files end their lines with the first three only.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ponderon {

// Every character that ends a line of a text of molecules (CR LF is a CR
// followed by an LF).
inline constexpr std::array<char32_t, 4> kLineBreakCharacters = {U'\n', U'\r', U'\u2028', U'\u2029'};

constexpr bool IsLineBreakCharacter(char32_t c) {
  for (const char32_t b : kLineBreakCharacters)
    if (b == c) return true;
  return false;
}

// The byte that begins both separators in UTF-8 (E2 80 A8, E2 80 A9).
inline constexpr unsigned char kSeparatorLead = 0xE2;

// Whether the byte may begin a line break: CR, LF or the separators' lead.
constexpr bool MayBeginLineBreak(unsigned char c) { return c == '\n' || c == '\r' || c == kSeparatorLead; }

// The length in bytes of the line break that begins at text[i] (2 for CR LF,
// 3 for a separator), or 0 when none begins there. With `separators` false,
// only CR LF, LF and CR count.
std::size_t LineBreakAt(std::string_view text, std::size_t i, bool separators = true);

// The index of the first byte from `from` on that begins a line break, or
// text.size(). Runs at memory speed over text without any.
std::size_t FindLineBreak(std::string_view text, std::size_t from, bool separators = true);

// Removes every line break from data[0..size) in place, joining the lines;
// returns the size left. The text may be a piece of a longer one: a CR at
// its end and an LF at the start of the next piece are both removed.
std::size_t RemoveLineBreaks(char* data, std::size_t size);

// Turns CR LF and lone CR into LF, in a text given in pieces: a CR at the end
// of one piece and an LF at the start of the next are one line end. The
// separators stay as they are.
class TLineEndNormaliser {
public:
  // Normalises data[0..size); returns the size left.
  std::size_t Normalise(char* data, std::size_t size);

private:
  bool afterCarriageReturn_ = false;
};

// The whole text with CR LF and lone CR turned into LF.
void NormaliseLineEnds(std::string& text);

}  // namespace ponderon
