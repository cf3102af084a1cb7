#include "app/dialog_text.h"

namespace ponderon {

std::string ShownMessageText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\n') {
      // The line feed that follows ends the line.
    } else {
      shown += "\xE2\x90\x8D";
    }
  }
  return shown;
}

std::string SpokenMessageText(std::string_view text) {
  const std::string shown = ShownMessageText(text);
  std::string spoken;
  spoken.reserve(shown.size());
  for (const char c : shown) {
    if (c == '\0')
      spoken += "\xE2\x90\x80";
    else
      spoken += c;
  }
  return spoken;
}

}  // namespace ponderon
