#include "common/text_file.h"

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

std::string ReadFileBytes(const std::string& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(path, errno);

  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }

  constexpr std::size_t ChunkSize = std::size_t{64} * 1024;
  char chunk[ChunkSize];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, ChunkSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowFileError(path, error);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }

  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(path, errno);
  return bytes;
}

void NormaliseLineEnds(std::string& text) {
  std::size_t out = 0;
  for (std::size_t in = 0; in < text.size(); ++in) {
    if (text[in] == '\r') {
      text[out++] = '\n';
      if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
    } else {
      text[out++] = text[in];
    }
  }
  text.resize(out);
}

std::string ReadTextFile(const std::string& path) {
  std::string text = ReadFileBytes(path);
  NormaliseLineEnds(text);
  return text;
}

}  // namespace ponderon
