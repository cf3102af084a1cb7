// The text of the dialog that ends start-up when a data file cannot be read,
// and where the program looked for its data files.
#pragma once

#include <string>
#include <string_view>

#include "common/file_error.h"

namespace ponderon {

// "Cannot read the data file \"aa.txt\": No such file or directory."
std::string StartupErrorText(const FileError& error);

// The folders a start-up failure speaks of.
struct TStartupPlace {
  std::string workingFolder;  // absolute: where the data files were looked for
  std::string dataFolder;     // an installation's data folder, or empty when not installed
};

// Where an installed program keeps its data files, relative to the folder of
// the program itself: "../share/ponderon" for the usual layout.
std::string_view DataFolderFromProgram();

// The current working folder, and the installation's data folder found from
// `programFolder` (the folder that holds the program) when it exists.
TStartupPlace FindStartupPlace(const std::string& programFolder);

// The whole message: StartupErrorText, the folder that was searched, and what
// to do: for an installed program, where its data files are and that its menu
// entry starts it there.
std::string StartupErrorText(const FileError& error, const TStartupPlace& place);

}  // namespace ponderon
