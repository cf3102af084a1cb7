// Byte-wise ASCII helpers: only A-Z and a-z change case, every other byte
// (UTF-8 included) stays as it is, whatever the user's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The input layer reaches the UTF-8 helpers through this header.
#include "common/utf8.h"  // IWYU pragma: export

namespace ponderon {

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool IsBlank(char c) { return c == ' '; }
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// `text` without the bytes that `cut` accepts at either end.
std::string_view Trimmed(std::string_view text, bool (*cut)(char) = IsBlank);

// Removes every occurrence of `c` from `text`, in one pass.
void RemoveAll(std::string& text, char c);

}  // namespace ponderon
