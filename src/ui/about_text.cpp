#include "ui/about_text.h"

namespace ponderon {

std::string AboutCaption() { return "About \"Ponderon\""; }

std::string AboutText(const std::string& version) {
  return "Calculation of molecular weight and chemical composition "
         "of standard molecules, DNA/RNA sequences and proteins."
         "\r\n\r\n"
         "Version " +
         version;
}

}  // namespace ponderon
