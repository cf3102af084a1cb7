#include "app/sequence_file_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <new>

#include "app/sequence_file_text.h"
#include "common/text_input.h"
#include "ui/utf8_text.h"

namespace {

// A piece of about this many bytes goes into the document at a time.
constexpr std::size_t kPieceBytes = ponderon::kLargeBoxChars;
// Pieces read ahead of the document, at most.
constexpr std::size_t kPiecesAhead = 4;
// A pipe that brings its text slowly is shown as it comes.
constexpr int kHandOverMs = 200;

bool IsNamedPipe(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Opening a named pipe for reading waits until a program opens it for
// writing. Opening it for writing here, for a moment, ends that wait.
void EndOpenWait(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

}  // namespace

TSequenceFileLoader::TSequenceFileLoader(const QString& path, QTextDocument* document, std::uint64_t limit)
    : path_(QFile::encodeName(path).toStdString()),
      limit_(limit),
      fileSize_(ponderon::FileSize(path_)),
      isPipe_(IsNamedPipe(path_)),
      document_(document),
      writer_(QTextCursor(document), !fileSize_ || *fileSize_ > ponderon::kLargeBoxChars) {
  if (fileSize_ && *fileSize_ <= limit_) joiner_.Reserve(static_cast<std::size_t>(*fileSize_));
  thread_ = std::thread([this] { Read(); });
}

TSequenceFileLoader::~TSequenceFileLoader() {
  Cancel();
  if (!thread_.joinable()) return;
  if (isPipe_) {
    // The thread may not have begun to open the pipe when it was cancelled.
    std::unique_lock lock(mutex_);
    while (!readEnd_) {
      lock.unlock();
      EndOpenWait(path_);
      lock.lock();
      room_.wait_for(lock, std::chrono::milliseconds(10), [this] { return readEnd_.has_value(); });
    }
  }
  thread_.join();
}

void TSequenceFileLoader::Cancel() {
  {
    const std::lock_guard lock(mutex_);
    if (cancel_) return;
    cancel_ = true;
  }
  room_.notify_all();
  if (isPipe_) EndOpenWait(path_);
}

void TSequenceFileLoader::Read() {
  try {
    ponderon::TTextInput input(path_, {.cancel = &cancel_, .handOverMilliseconds = kHandOverMs});
    while (true) {
      const std::size_t kept = pending_.size();
      const std::size_t got = input.Fill(pending_, kPieceBytes);
      pending_.resize(kept + lineEnds_.Normalise(pending_.data() + kept, got));
      bytesRead_.store(input.BytesConsumed(), std::memory_order_relaxed);
      if (TextBytes() + pending_.size() > limit_) return Finish(TEnd::TooLarge);
      const bool atEnd = input.Ended();
      if (atStart_ && !PassLeadingBlankLines(atEnd)) continue;
      const std::size_t length = atEnd ? pending_.size() : ponderon::PieceLength(pending_);
      if (length > 0) {
        if (!Hand(std::string_view(pending_).substr(0, length))) return Finish(TEnd::Cancelled);
        pending_.erase(0, length);
      }
      if (atEnd) return Finish(TEnd::Whole);
    }
  } catch (const ponderon::FileError& error) {
    readError_ = error;
    Finish(TEnd::Failed);
  } catch (const ponderon::TReadCancelled&) {
    Finish(TEnd::Cancelled);
  } catch (const std::bad_alloc&) {
    readError_ = ponderon::FileError(path_, "not enough memory to hold its text");
    Finish(TEnd::Failed);
  }
}

bool TSequenceFileLoader::PassLeadingBlankLines(bool atEnd) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    if (pending_[at] == ' ')
      ++at;
    else if (const std::size_t length = ponderon::LineBreakAt(pending_, at); length != 0)
      at += length;
    else
      break;
  }
  if (at == pending_.size() && !atEnd) return false;
  atStart_ = false;
  const bool header = at < pending_.size() && pending_[at] == '>';
  const bool lineStart = at == 0 || pending_[at - 1] != ' ';
  if (header && lineStart) pending_.erase(0, at);
  return true;
}

bool TSequenceFileLoader::Hand(std::string_view piece) {
  QString text = FromUtf8(piece);
  // The sequence is joined from the text as the box holds it: a byte that is
  // not UTF-8 is a replacement character there.
  if (ponderon::IsAscii(piece)) {
    joiner_.AddText(piece);
  } else {
    const QByteArray utf8 = text.toUtf8();
    joiner_.AddText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    HideFrameMarks(text);
  }
  textBytes_.fetch_add(piece.size(), std::memory_order_relaxed);
  {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return pieces_.size() < kPiecesAhead || cancel_; });
    if (cancel_) return false;
    pieces_.push_back(std::move(text));
  }
  return true;
}

void TSequenceFileLoader::Finish(TEnd end) {
  {
    const std::lock_guard lock(mutex_);
    readEnd_ = end;
  }
  room_.notify_all();
}

TSequenceFileLoader::TInserted TSequenceFileLoader::InsertReady(std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  while (true) {
    QString piece;
    bool got = false;
    {
      const std::lock_guard lock(mutex_);
      if (readEnd_ && *readEnd_ != TEnd::Whole) {
        // What was read is of no use: the box keeps its text.
        end_ = *readEnd_;
        error_ = readError_;
        pieces_.clear();
        return TInserted::Ended;
      }
      if (!pieces_.empty()) {
        piece = std::move(pieces_.front());
        pieces_.pop_front();
        got = true;
      } else if (readEnd_) {
        end_ = TEnd::Whole;
        return TInserted::Ended;
      }
    }
    if (!got) return TInserted::Waiting;
    room_.notify_all();
    // One change of the document a piece: its layout notes it once.
    QTextCursor edit(document_);
    edit.beginEditBlock();
    writer_.Add(piece);
    edit.endEditBlock();
    if (std::chrono::steady_clock::now() >= deadline) return TInserted::More;
  }
}
