// Texts of the About box and the help pages' file names.
#pragma once

#include <string>

namespace ponderon {

inline constexpr const char* kNucleotideHelpFile = "oligo.txt";
inline constexpr const char* kProgramHelpFile = "help.txt";

std::string AboutCaption();
// The About text; its version line begins "Version 1.0" and names `version`.
std::string AboutText(const std::string& version);

}  // namespace ponderon
