#include "app/sequence_file_loader.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A piece of about this many bytes goes into the document at a time.
constexpr std::size_t kPieceBytes = ponderon::kLargeBoxChars;

}  // namespace

TSequenceFileLoader::TSequenceFileLoader(const QString& path, QTextDocument* document)
    : reader_(QFile::encodeName(path).toStdString()),
      document_(document),
      writer_(QTextCursor(document), reader_.Size() > ponderon::kLargeBoxChars) {
  joiner_.Reserve(static_cast<std::size_t>(reader_.Size()));
}

void TSequenceFileLoader::Step() {
  if (done_) return;
  const std::size_t kept = pending_.size();
  pending_.resize(kept + kPieceBytes);
  const std::size_t got = reader_.Read(pending_.data() + kept, kPieceBytes);
  bytesRead_ += got;
  pending_.resize(kept + lineEnds_.Normalise(pending_.data() + kept, got));
  const bool atEnd = got < kPieceBytes;
  const std::size_t length = atEnd ? pending_.size() : ponderon::PieceLength(pending_);
  if (length > 0) {
    Add(std::string_view(pending_).substr(0, length));
    pending_.erase(0, length);
  }
  if (atEnd) {
    reader_.Close();
    done_ = true;
  }
}

void TSequenceFileLoader::Add(std::string_view piece) {
  QString text = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
  // The sequence is joined from the text as the box holds it: a byte that is
  // not UTF-8 is a replacement character there, and a byte-order mark is gone.
  if (ponderon::IsAscii(piece)) {
    joiner_.AddText(piece);
  } else {
    const QByteArray utf8 = text.toUtf8();
    joiner_.AddText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  }
  // One change of the document a piece: its layout notes it once.
  QTextCursor edit(document_);
  edit.beginEditBlock();
  writer_.Add(text);
  edit.endEditBlock();
}
