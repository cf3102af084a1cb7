// A file that cannot be opened or read. what() names the file and the
// system's reason, e.g. "aa.txt: No such file or directory".
#pragma once

#include <stdexcept>
#include <string>

namespace ponderon {

class FileError;

// "Cannot read \"x.fa\": No such file or directory": how every door reports a
// file it cannot read. Standard input ("-") is named as such.
std::string CannotReadMessage(const std::string& name, const std::string& reason);
std::string CannotReadMessage(const FileError& error);

class FileError : public std::runtime_error {
public:
  FileError(std::string fileName, std::string reason)
      : std::runtime_error(fileName + ": " + reason),
        fileName_(std::move(fileName)),
        reason_(std::move(reason)) {}
  const std::string& fileName() const { return fileName_; }
  const std::string& reason() const { return reason_; }

private:
  std::string fileName_;
  std::string reason_;
};

inline std::string CannotReadMessage(const std::string& name, const std::string& reason) {
  return "Cannot read \"" + (name == "-" ? std::string("standard input") : name) + "\": " + reason;
}
inline std::string CannotReadMessage(const FileError& error) {
  return CannotReadMessage(error.fileName(), error.reason());
}

}  // namespace ponderon
