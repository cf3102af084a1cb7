#include "app/startup_error.h"

namespace ponderon {

std::string StartupErrorText(const FileError& error) {
  return "Cannot read the data file \"" + error.fileName() + "\": " + error.reason() + ".";
}

}  // namespace ponderon
