// Writing a file so that what was there is never lost: the new content goes
// into a file of its own beside the target and takes the target's name only
// once all of it is written and on the disk. A failure on the way (a full
// disk, a lost device) leaves the target as it was. A target that is not a
// regular file (a named pipe, a device, a folder) is refused: renaming over
// it would replace the pipe or the device node with a file.
#pragma once

#include <string>
#include <string_view>

namespace ponderon {

class TFileReplacement {
public:
  // Makes the new file beside `target`. Throws FileError naming the target
  // and the reason ("No space left on device", "a named pipe, not a file").
  explicit TFileReplacement(const std::string& target);
  // Removes the new file unless it was committed.
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Throws FileError.
  void Write(std::string_view bytes);
  // Puts the new file on the disk and gives it the target's name, with the
  // permissions the target had. Throws FileError; the target is then as it
  // was.
  void Commit();

private:
  void Fail(int error);
  std::string target_;  // the file that a link named leads to
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// Why `path` cannot be written over: empty when it does not exist or is a
// regular file (or a link to one).
std::string NotAFileReason(const std::string& path);

}  // namespace ponderon
