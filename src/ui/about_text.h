// The caption and text of the About box.
#pragma once

#include <string>

namespace ponderon {

std::string AboutCaption();
// The About text; its version line begins "Version 1.0" and names `version`.
std::string AboutText(const std::string& version);

}  // namespace ponderon
