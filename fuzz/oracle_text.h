// Small pieces the slow twins share: ASCII letter tests and case changes
// written out, the character that the invalid-character report names, and
// the message records the analysers hand on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"

namespace oracle {

inline bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char Lower(char c) { return IsUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c; }
inline char Upper(char c) { return IsLower(c) ? static_cast<char>(c - ('a' - 'A')) : c; }

// The text without every occurrence of `c`.
inline std::string Without(std::string_view text, char c) {
  std::string kept;
  for (char k : text)
    if (k != c) kept += k;
  return kept;
}

// The last three characters of a text, all of it when it is shorter.
inline std::string LastThree(std::string_view text) {
  return std::string(text.size() <= 3 ? text : text.substr(text.size() - 3));
}

// What the invalid-character report shows for the byte at `index`: the
// program shows the whole UTF-8 character that the byte leads (C2-DF two
// bytes, E0-EF three, F0-F4 four, each further byte 80-BF), and the byte on
// its own when no such character starts there.
inline std::string ReportedCharacter(std::string_view text, std::size_t index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (index + length > text.size()) return std::string(1, text[index]);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[index + k]);
    if (next < 0x80 || next > 0xBF) return std::string(1, text[index]);
  }
  return std::string(text.substr(index, length));
}

using Messages = std::vector<ponderon::Message>;

inline ponderon::Message ErrorMessage(std::string text) {
  return {ponderon::MessageKind::Error, "Invalid data", std::move(text)};
}

inline ponderon::Message WarningMessage(std::string text) {
  return {ponderon::MessageKind::Warning, "Incomplete data", std::move(text)};
}

}  // namespace oracle
