// Reading a sequence file for a sequence box, without any widget.
#pragma once

#include <string>

#include "common/file_error.h"

namespace ponderon {

// Turns CR LF and lone CR line ends into LF, in place and in one pass.
void NormaliseLineEnds(std::string& text);

// The whole file's bytes with line ends normalised. Throws FileError naming
// `path` and the system's reason when the file cannot be opened or read.
std::string ReadTextFile(const std::string& path);

}  // namespace ponderon
