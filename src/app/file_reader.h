// Reading a file in chunks. Every open, read and close is checked; a failure
// throws FileError naming the file and the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/file_error.h"

namespace ponderon {

class TFileReader {
public:
  explicit TFileReader(std::string path);
  ~TFileReader();
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  // The size of a regular file; 0 for anything else.
  std::uint64_t Size() const { return size_; }
  // Reads up to `size` bytes into `data`, fewer only at the end of the file;
  // 0 once it is reached.
  std::size_t Read(char* data, std::size_t size);
  // Closes the file and checks that this went well.
  void Close();

private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace ponderon
