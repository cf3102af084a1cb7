#include "app/sequence_file_loader.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/utf8_text.h"

namespace {

// A piece of about this many bytes goes into the document at a time.
constexpr std::size_t kPieceBytes = ponderon::kLargeBoxChars;

}  // namespace

TSequenceFileLoader::TSequenceFileLoader(const QString& path, QTextDocument* document)
    : input_(QFile::encodeName(path).toStdString()),
      document_(document),
      writer_(QTextCursor(document), FileSize() > ponderon::kLargeBoxChars) {
  joiner_.Reserve(static_cast<std::size_t>(FileSize()));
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

void TSequenceFileLoader::Step() {
  if (done_) return;
  const std::size_t kept = pending_.size();
  const std::size_t got = input_.Fill(pending_, kPieceBytes);
  pending_.resize(kept + lineEnds_.Normalise(pending_.data() + kept, got));
  const bool atEnd = got + 3 < kPieceBytes;
  if (atStart_ && !PassLeadingBlankLines(atEnd)) return;
  const std::size_t length = atEnd ? pending_.size() : ponderon::PieceLength(pending_);
  if (length > 0) {
    Add(std::string_view(pending_).substr(0, length));
    pending_.erase(0, length);
  }
  if (atEnd) done_ = true;
}

void TSequenceFileLoader::Add(std::string_view piece) {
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
  // One change of the document a piece: its layout notes it once.
  QTextCursor edit(document_);
  edit.beginEditBlock();
  writer_.Add(text);
  edit.endEditBlock();
}
