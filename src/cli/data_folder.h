// Where ponderon-cli reads its four data files: the folder given with
// --data; else the working directory when it holds all four (as the window
// reads them); else the installed data folder.
#pragma once

#include <optional>
#include <string>

#include "common/file_error.h"

namespace ponderon {

// The folder to read, by the rule above; `installed` is the package's folder.
std::string ChooseDataFolder(const std::optional<std::string>& requested, const std::string& installed);

// "Cannot read the data files in \"/x\": aa.txt: No such file or directory"
std::string DataFolderMessage(const std::string& folder, const FileError& error);

}  // namespace ponderon
