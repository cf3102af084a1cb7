#include "cli/data_folder.h"

#include <unistd.h>

#include "data/reference_tables.h"

namespace ponderon {

std::string ChooseDataFolder(const std::optional<std::string>& requested, const std::string& installed) {
  if (requested) return *requested;
  for (const char* name : DataFileNames)
    if (::access(name, R_OK) != 0) return installed;
  return ".";
}

std::string DataFolderMessage(const std::string& folder, const FileError& error) {
  const std::string shown = folder == "." ? "the working directory" : "\"" + folder + "\"";
  return "Cannot read the data files in " + shown + ": " + error.fileName() + ": " + error.reason();
}

}  // namespace ponderon
