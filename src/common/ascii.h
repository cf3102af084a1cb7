// Byte-wise ASCII helpers: only A-Z and a-z change case, every other byte
// (UTF-8 included) stays as it is, whatever the user's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ponderon {

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// How many bytes the UTF-8 character that `lead` starts takes: 2 to 4 for a
// lead byte of a well-formed character, 1 for any other byte.
constexpr std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

constexpr bool IsBlank(char c) { return c == ' '; }
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// `text` without the bytes that `cut` accepts at either end.
std::string_view Trimmed(std::string_view text, bool (*cut)(char) = IsBlank);

// Removes every occurrence of `c` from `text`, in one pass.
void RemoveAll(std::string& text, char c);
// The whole UTF-8 character that starts at byte `index`; a byte that does not
// start a well-formed character is returned on its own.
std::string CharacterAt(std::string_view text, std::size_t index);

}  // namespace ponderon
