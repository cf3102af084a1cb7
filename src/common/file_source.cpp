#include "common/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/bounce_copy.h"
#include "common/file_error.h"
#include "common/read_wait.h"

namespace ponderon {
namespace {

std::string Reason(int error) { return std::strerror(error); }

class TFileSource final : public TByteSource {
public:
  TFileSource(std::string path, int fd, bool owned, const std::atomic<bool>* cancel, std::size_t readSize)
      : path_(std::move(path)), fd_(fd), owned_(owned), cancel_(cancel), readSize_(readSize) {
    struct stat info {};
    // A regular file never keeps a read waiting; a pipe, a socket or a
    // terminal may.
    waits_ = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
  }
  ~TFileSource() override {
    if (owned_) ::close(fd_);
  }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    if (waits_ && cancel_ != nullptr) WaitReadable(fd_, -1, cancel_);
    size = std::min(size, readSize_);
    char* into = data;
    // The file is read from where its bytes so far end (a file opened here
    // starts at 0; any other start only makes the guess wrong).
    if (!waits_ && size >= TBounceBlock::kPageSize && TBounceBlock::Slow(data, consumed_)) {
      into = bounce_.For(consumed_);
      size = std::min(size, TBounceBlock::kSize);
    }
    for (;;) {
      const ssize_t n = ::read(fd_, into, size);
      if (n >= 0) {
        if (into != data) std::memcpy(data, into, static_cast<std::size_t>(n));
        consumed_ += static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) throw FileError(path_, Reason(errno));
    }
  }
  bool Ready(int timeoutMs) override { return !waits_ || WaitReadable(fd_, timeoutMs, cancel_); }
  std::uint64_t BytesConsumed() const override { return consumed_; }

private:
  std::string path_;
  int fd_;
  bool owned_;
  const std::atomic<bool>* cancel_;
  std::size_t readSize_;
  bool waits_ = false;
  std::uint64_t consumed_ = 0;
  TBounceBlock bounce_;
};

}  // namespace

std::unique_ptr<TByteSource> OpenFile(const std::string& path, const std::atomic<bool>* cancel,
                                      std::size_t readSize) {
  readSize = std::max<std::size_t>(readSize, 1);
  if (path == kStandardInput)
    return std::make_unique<TFileSource>("standard input", STDIN_FILENO, false, cancel, readSize);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(path, Reason(errno));
  auto file = std::make_unique<TFileSource>(path, fd, true, cancel, readSize);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) throw FileError(path, Reason(EISDIR));
  return file;
}

}  // namespace ponderon
