#include "cli/data_folder.h"

#include <unistd.h>

namespace ponderon {
namespace {

std::string InFolder(const std::string& folder, const char* name) {
  return folder.empty() || folder == "." ? std::string(name) : folder + "/" + name;
}

}  // namespace

std::string ChooseDataFolder(const std::optional<std::string>& requested, const std::string& installed) {
  if (requested) return *requested;
  for (const char* name : DataFileNames)
    if (::access(name, R_OK) != 0) return installed;
  return ".";
}

TReferenceTables ReadDataFolder(const std::string& folder) {
  TReferenceTables tables;
  TPonderons* targets[] = {&tables.ElementTable, &tables.DnaTable, &tables.RnaTable, &tables.AminoAcidTable};
  for (std::size_t k = 0; k < DataFileNames.size(); ++k)
    *targets[k] = ReadPonderonFile(InFolder(folder, DataFileNames[k]));
  return tables;
}

std::string DataFolderMessage(const std::string& folder, const FileError& error) {
  const std::string shown = folder == "." ? "the working directory" : "\"" + folder + "\"";
  return "Cannot read the data files in " + shown + ": " + error.fileName() + ": " + error.reason();
}

}  // namespace ponderon
