#include "app/dialog_text.h"

namespace ponderon {

std::string SpokenMessageText(std::string_view text) {
  std::string spoken;
  spoken.reserve(text.size());
  for (const char c : text) {
    if (c == '\0')
      spoken += "\xE2\x90\x80";
    else
      spoken += c;
  }
  return spoken;
}

}  // namespace ponderon
