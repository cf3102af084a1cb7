#include "common/ascii.h"

#include <algorithm>

namespace ponderon {

std::string_view Trimmed(std::string_view text, bool (*cut)(char)) {
  std::size_t first = 0, last = text.size();
  while (first < last && cut(text[first])) ++first;
  while (last > first && cut(text[last - 1])) --last;
  return text.substr(first, last - first);
}

void RemoveAll(std::string& text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

std::string CharacterAt(std::string_view text, std::size_t index) {
  if (index >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[index]);
  const std::size_t length = Utf8Length(lead);
  if (index + length > text.size()) return std::string(1, text[index]);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[index + k]);
    if ((next & 0xC0) != 0x80) return std::string(1, text[index]);
  }
  return std::string(text.substr(index, length));
}

}  // namespace ponderon
