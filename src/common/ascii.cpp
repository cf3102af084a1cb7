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

}  // namespace ponderon
