#include "app/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ponderon {

namespace {

[[noreturn]] void ThrowFileError(const std::string& path, int error) {
  throw FileError(path, std::strerror(error));
}

}  // namespace

TFileReader::TFileReader(std::string path) : path_(std::move(path)) {
  do {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) ThrowFileError(path_, errno);
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    size_ = static_cast<std::uint64_t>(info.st_size);
}

TFileReader::~TFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TFileReader::Read(char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd_, data + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(path_, errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void TFileReader::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowFileError(path_, errno);
}

}  // namespace ponderon
