#include "app/frame_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ponderon {

std::string EmptyBoxMessage(MoleculeKind kind) {
  switch (kind) {
    case MoleculeKind::Formula:
      return "Please, enter a molecule";
    case MoleculeKind::Nucleotide:
      return "Please, enter a nucleotide or select a DNA/RNA file";
    case MoleculeKind::Protein:
      return "Please, enter a protein or select a protein file";
  }
  return {};
}

std::string InvalidCharacterMessage(std::string_view character, int position) {
  std::string text = "Invalid character \"";
  text += character;
  text += "\" at position ";
  text += std::to_string(position);
  return text;
}

std::string NonFiniteWeightMessage() {
  return "The molecular weight cannot be computed: a weight in the data files is not a finite number";
}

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
    kind['\n'] = kind['\r'] = 1;
    kind[0xC2] = kind[0xE2] = kind[0xEF] = 2;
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
        } else if (piece.compare(j, 3, "\xE2\x80\xA8") == 0 || piece.compare(j, 3, "\xE2\x80\xA9") == 0 ||
                   piece.compare(j, 3, "\xEF\xB7\x90") == 0 || piece.compare(j, 3, "\xEF\xB7\x91") == 0) {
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

std::string JoinSequenceLines(std::string_view boxText) {
  SequenceJoiner joiner;
  joiner.Reserve(boxText.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t end = boxText.find('\n', start);
    if (end == std::string_view::npos) {
      joiner.AddLine(boxText.substr(start));
      break;
    }
    joiner.AddLine(boxText.substr(start, end - start));
    start = end + 1;
  }
  return joiner.Take();
}

namespace {

// Adds one unit in the last place of a string of decimal digits; returns
// false when it carried out of the first digit (all nines).
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

std::string Grouped(const std::string& integer, const std::string& thousands) {
  std::string text;
  text.reserve(integer.size() + (integer.size() / 3) * thousands.size());
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) text += thousands;
    text += integer[i];
  }
  return text;
}

}  // namespace

std::string FormatWeight(double weight, const TSeparators& separators) {
  if (std::isnan(weight)) return "NAN";
  if (std::isinf(weight)) return weight < 0 ? "-INF" : "INF";

  // Shortest fixed notation that reads back as the same value: at most 309
  // integer digits, or 0. and up to 324 fraction digits.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(weight), std::chars_format::fixed);
  if (error != std::errc()) return {};
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

  const std::size_t point = text.find('.');
  std::string integer(text.substr(0, point));
  std::string fraction =
      point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
  fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');

  // Exact decimal digits, so a 5 in the fourth place is at least a half.
  const bool roundUp = fraction[3] >= '5';
  std::string digits = integer + fraction.substr(0, 3);
  if (roundUp && !IncrementDigits(digits)) digits.insert(digits.begin(), '1');

  integer = digits.substr(0, digits.size() - 3);
  fraction = digits.substr(digits.size() - 3);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;

  std::string result;
  if (std::signbit(weight) && !zero) result += '-';
  result += Grouped(integer, separators.thousands);
  result += separators.decimal;
  result += fraction;
  return result;
}

TSeparators SeparatorsOrDefaults(std::string decimal, std::string thousands) {
  TSeparators separators;
  if (!decimal.empty()) separators.decimal = std::move(decimal);
  if (!thousands.empty()) separators.thousands = std::move(thousands);
  return separators;
}

std::string StartupErrorText(const FileError& error) {
  return "Cannot read the data file \"" + error.fileName() + "\": " + error.reason() + ".";
}

}  // namespace ponderon
