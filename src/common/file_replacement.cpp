#include "common/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "common/file_error.h"

namespace ponderon {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The file a chain of links leads to; the path itself when it does not exist
// yet or leads nowhere.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string NotAFileReason(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return Reason(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a named pipe, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device, not a file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a file";
  return "not a regular file";
}

TFileReplacement::TFileReplacement(const std::string& target) : target_(Resolved(target)) {
  if (const std::string reason = NotAFileReason(target_); !reason.empty()) throw FileError(target, reason);
  const std::string folder = FolderOf(target_);
  const std::string stem = folder + "/." + NameOf(target_) + ".";
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = stem + std::to_string(random() % 1'000'000'000) + ".part";
    // The permissions of a new file follow the user's umask.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
      const int error = errno;
      temporary_.clear();
      throw FileError(target, Reason(error));
    }
  }
  // A file written over keeps its permissions.
  struct stat info {};
  if (::stat(target_.c_str(), &info) == 0) (void)::fchmod(fd_, info.st_mode & 07777);
}

TFileReplacement::~TFileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void TFileReplacement::Fail(int error) { throw FileError(target_, Reason(error)); }

void TFileReplacement::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TFileReplacement::Commit() {
  // A full disk or a lost device may only show once the data goes to it.
  if (::fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  committed_ = true;
}

}  // namespace ponderon
