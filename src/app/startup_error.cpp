#include "app/startup_error.h"

#include <filesystem>
#include <system_error>

#include "data/reference_tables.h"

namespace ponderon {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string_view DataFolderFromProgram() { return PONDERON_DATA_FOLDER_FROM_PROGRAM; }

std::string StartupErrorText(const FileError& error) {
  return "Cannot read the data file \"" + error.fileName() + "\": " + error.reason() + ".";
}

TStartupPlace FindStartupPlace(const std::string& programFolder) {
  namespace fs = std::filesystem;
  TStartupPlace place;
  std::error_code failed;
  place.workingFolder = fs::current_path(failed).string();
  if (programFolder.empty()) return place;
  const fs::path data = (fs::path(programFolder) / DataFolderFromProgram()).lexically_normal();
  if (fs::is_directory(data, failed)) {
    // Shown without a trailing separator, as a user types a folder.
    place.dataFolder = data.string();
    while (place.dataFolder.size() > 1 && place.dataFolder.back() == '/') place.dataFolder.pop_back();
  }
  return place;
}

std::string StartupErrorText(const FileError& error, const TStartupPlace& place) {
  std::string text = StartupErrorText(error);
  text += "\n\nPonderon reads its data files " + DataFileList() + " from the folder it is started in";
  text += place.workingFolder.empty() ? std::string(".") : ", here " + Quoted(place.workingFolder) + ".";
  if (place.dataFolder.empty()) {
    text += " Start it in the folder that holds these files.";
  } else if (place.dataFolder == place.workingFolder) {
    text +=
        " That is the data folder of this installation, so the installation is damaged: restore the "
        "file or install Ponderon again.";
  } else {
    text += " The data files of this installation are in " + Quoted(place.dataFolder) +
            ": start Ponderon from its menu entry, which starts it there, or from a terminal in that folder.";
  }
  return text;
}

}  // namespace ponderon
