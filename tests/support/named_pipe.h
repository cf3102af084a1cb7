// A named pipe whose writing end the test holds, so that a reader can be
// made to wait for input as it would on a slow source.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ponderon::test {

class NamedPipe {
public:
  NamedPipe()
      : path_(std::filesystem::temp_directory_path() /
              ("ponderon-fifo-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
    std::filesystem::remove(path_);
    ::mkfifo(path_.c_str(), 0600);
    writer_ = ::open(path_.c_str(), O_RDWR);
  }
  ~NamedPipe() {
    Close();
    std::filesystem::remove(path_);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  std::string path() const { return path_.string(); }
  void Write(const std::string& bytes) {
    EXPECT_EQ(::write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The end of the input, for the reader.
  void Close() {
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
  }

private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
  int writer_ = -1;
};

}  // namespace ponderon::test
