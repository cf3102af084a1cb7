// The text of the dialog that ends start-up when a data file cannot be read.
#pragma once

#include <string>

#include "common/file_error.h"

namespace ponderon {

// "Cannot read the data file \"aa.txt\": No such file or directory."
std::string StartupErrorText(const FileError& error);

}  // namespace ponderon
