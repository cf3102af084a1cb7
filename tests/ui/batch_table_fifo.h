// A named pipe that a test feeds records into, so that a run can be caught
// while it waits for more: what the test wrote before Cancel is all the run
// can ever see, and closing the pipe lets the run end.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace ponderon::test {

class RecordPipe {
public:
  RecordPipe()
      : path_((std::filesystem::temp_directory_path() /
               ("ponderon-pipe-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)))
                  .string()) {
    std::filesystem::remove(path_);
    if (::mkfifo(path_.c_str(), 0600) == 0) fd_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
  }
  ~RecordPipe() {
    Close();
    std::filesystem::remove(path_);
  }
  RecordPipe(const RecordPipe&) = delete;
  RecordPipe& operator=(const RecordPipe&) = delete;

  bool isValid() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Writes what the pipe takes now of the next records ">p<n> made up" of 400
  // residues each, up to record `last`, without waiting; returns the records
  // written whole so far.
  int Feed(int last = 1 << 30) {
    for (;;) {
      if (pending_.empty() && started_ == last) return started_;
      if (pending_.empty())
        pending_ = ">p" + std::to_string(++started_) + " made up\n" + std::string(400, 'A') + "\n";
      const ssize_t n = ::write(fd_, pending_.data(), pending_.size());
      if (n <= 0) return started_ - 1;
      pending_.erase(0, static_cast<std::size_t>(n));
    }
  }
  // The end of the input, for the run that reads it.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  static inline int counter_ = 0;
  std::string path_;
  int fd_ = -1;
  int started_ = 0;
  std::string pending_;
};

}  // namespace ponderon::test
