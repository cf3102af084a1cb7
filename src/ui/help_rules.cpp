#include "ui/help_rules.h"

namespace ponderon {

std::string AboutCaption() { return "About \"Ponderon\""; }
std::string AboutText(const std::string& version) { return "Version " + version; }

}  // namespace ponderon
