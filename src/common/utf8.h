// UTF-8 text as the program handles it: the length of a character, whole
// characters taken from the start of a text by count or by bytes,
// validation, the replacement of what is not UTF-8, and the encoding of a
// code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ponderon {

// How many bytes the UTF-8 character that `lead` starts takes: 2 to 4 for a
// lead byte of a well-formed character, 1 for any other byte.
constexpr std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[i], or 0 when the
// bytes there are none (a stray continuation byte, a cut or overlong
// sequence, a surrogate, a code point past U+10FFFF). `i` is inside `text`.
std::size_t ValidUtf8At(std::string_view text, std::size_t i);

// Whether all of `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// `text` with each byte that begins no well-formed character replaced by
// U+FFFD, as a decoder that replaces errors reads it.
std::string ReplaceInvalidUtf8(std::string_view text);

// The first `count` characters of `text` (all of it when it has fewer); a
// character is a lead byte and the continuation bytes after it.
std::string_view Utf8PrefixChars(std::string_view text, std::size_t count);

// The longest start of `text` of at most `bytes` bytes that does not cut a
// character in two.
std::string_view Utf8PrefixBytes(std::string_view text, std::size_t bytes);

// The whole UTF-8 character that starts at byte `index`; a byte that does not
// start a well-formed character is returned on its own.
std::string CharacterAt(std::string_view text, std::size_t index);

// Appends the UTF-8 encoding of the code point `c` (at most U+10FFFF) to
// `out`.
void EncodeUtf8(char32_t c, std::string& out);

}  // namespace ponderon
