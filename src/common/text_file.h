// Reading whole files: the data files, sequence files and help pages.
#pragma once

#include <string>

#include "common/file_error.h"

namespace ponderon {

// The whole file's bytes. Every open, read and close is checked; a failure
// throws FileError naming `path` and the system's reason.
std::string ReadFileBytes(const std::string& path);

// Turns CR LF and lone CR line ends into LF, in place and in one pass.
void NormaliseLineEnds(std::string& text);

// The whole file's bytes with line ends normalised. Throws as ReadFileBytes.
std::string ReadTextFile(const std::string& path);

}  // namespace ponderon
