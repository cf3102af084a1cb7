// The caption and text of the About box.
#pragma once

#include <string>

namespace ponderon {

std::string AboutCaption();
// The About text; its version line is "Version " and `version` (kVersion,
// the project's one version, which begins "1.0").
std::string AboutText(const std::string& version);

}  // namespace ponderon
