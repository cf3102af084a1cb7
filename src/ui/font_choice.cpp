#include "ui/font_choice.h"

namespace ponderon {

const std::vector<std::string>& MonospaceFamilies() {
  // DejaVu comes with every Debian desktop (fontconfig depends on it); the
  // others are what a desktop without it has instead.
  static const std::vector<std::string> families = {
      "Consolas",  "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
      "Noto Mono", "FreeMono",         "Nimbus Mono PS",
  };
  return families;
}

std::string FirstInstalled(const std::vector<std::string>& preferred,
                           const std::function<bool(const std::string&)>& installed) {
  for (const std::string& family : preferred) {
    if (installed(family)) return family;
  }
  return {};
}

}  // namespace ponderon
