// Moving sequence text between files, the sequence boxes and Calculate.
// Whole genomes are loaded in pieces under a progress dialog that can cancel,
// and the joined sequence of a loaded file is kept, so that Calculate does
// not read a box of millions of lines back as long as nobody edited it.
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "app/main_window.h"
#include "app/sequence_box_text.h"
#include "app/wait_cursor.h"
#include "common/text_file.h"

namespace {

// Pieces of about this many characters go into a box at a time; a text
// larger than one piece shows the wait cursor and, after half a second, a
// progress dialog.
constexpr auto kPieceChars = static_cast<qsizetype>(ponderon::kLargeBoxChars);

// A text box keeps a record per paragraph, which makes millions of short
// lines slow to take in. A large file therefore goes in with its lines in
// groups: within a group they are broken by line separators, which the box
// shows, copies and reads back as line breaks.
constexpr int kLinesPerGroup = 32;

QString GroupLines(QString piece) {
  int line = 0;
  const qsizetype last = piece.size() - 1;
  for (qsizetype i = 0; i < last; ++i) {
    if (piece[i] == u'\n' && ++line % kLinesPerGroup != 0) piece[i] = QChar::LineSeparator;
  }
  return piece;
}

// Whether two texts hold the same lines with the same characters: every
// character at which a box breaks its lines counts as a line feed. (The box's
// plain text would also turn no-break spaces into blanks, and so hide a real
// change.)
char16_t AsLineFeed(QChar c) { return ponderon::IsBoxLineBreak(c.unicode()) ? u'\n' : c.unicode(); }

bool SameLines(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (AsLineFeed(a[i]) != AsLineFeed(b[i])) return false;
  }
  return true;
}

std::unique_ptr<QProgressDialog> MakeProgress(QWidget* parent, const QString& label, int steps) {
  auto progress = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, steps, parent);
  progress->setWindowTitle(QStringLiteral("Molecular Weight Calculator"));
  progress->setWindowModality(Qt::WindowModal);
  progress->setMinimumDuration(500);
  progress->setAutoReset(false);
  progress->setAutoClose(false);
  progress->setValue(0);
  return progress;
}

}  // namespace

TfPonderon::TSequenceCache& TfPonderon::CacheOf(QPlainTextEdit* box) {
  return box == edNucleotide ? nucleotideCache_ : proteinCache_;
}

void TfPonderon::WatchSequenceBox(QPlainTextEdit* box) {
  // Any change but our own (typing, pasting, Clear, undo) makes the kept
  // sequence stale.
  TSequenceCache* cache = &CacheOf(box);
  connect(box->document(), &QTextDocument::contentsChange, this, [this, cache](int, int, int) {
    if (!ownEdit_) cache->valid = false;
  });
}

void TfPonderon::LoadFileIntoBox(QPlainTextEdit* box, const QString& path) {
  QString text;
  {
    // Read and converted in a scope of its own, so that the bytes are gone
    // before the box takes its copy of a large file.
    const std::string bytes = ponderon::ReadTextFile(QFile::encodeName(path).toStdString());
    text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  QTextDocument* document = box->document();
  // The box's own text holds one character more: its final paragraph end.
  const bool sameLength = document->characterCount() - 1 == text.size();
  if (sameLength && SameLines(document->toRawText(), text)) return;

  const bool large = text.size() > kPieceChars;
  TWaitCursor waitCursor(large);
  std::unique_ptr<QProgressDialog> progress;
  if (large) {
    progress = MakeProgress(this, QStringLiteral("Loading %1 …").arg(QFileInfo(path).fileName()),
                            static_cast<int>(text.size() / kPieceChars + 1));
  }

  TSequenceCache& cache = CacheOf(box);
  ponderon::SequenceJoiner joiner;
  joiner.Reserve(static_cast<std::size_t>(text.size()));
  const QString previous = large ? document->toRawText() : QString();
  const bool undo = document->isUndoRedoEnabled();
  bool cancelled = false;
  {
    // The box changes once for the user: its change handling runs after the
    // whole file is in.
    const QSignalBlocker blocker(box);
    ownEdit_ = true;
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    qsizetype start = 0;
    int step = 0;
    while (start < text.size()) {
      qsizetype end = std::min(text.size(), start + kPieceChars);
      while (end < text.size() && text[end - 1] != u'\n') ++end;
      const QStringView piece = QStringView(text).mid(start, end - start);
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(large ? GroupLines(piece.toString()) : piece.toString());
      const qsizetype lineEnd = piece.endsWith(u'\n') ? 1 : 0;
      const QByteArray utf8 = piece.left(piece.size() - lineEnd).toUtf8();
      ponderon::AddBoxText(joiner, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
      start = end;
      if (progress) {
        progress->setValue(++step);
        if (progress->wasCanceled()) {
          cancelled = true;
          break;
        }
      }
    }
    if (cancelled) {
      // The box gets back exactly the text it had.
      cursor.select(QTextCursor::Document);
      cursor.removeSelectedText();
      cursor.insertText(previous);
    }
    document->setUndoRedoEnabled(undo);
    ownEdit_ = false;
  }
  if (cancelled) return;
  cache.joined = joiner.Take();
  cache.valid = true;
  box->moveCursor(QTextCursor::Start);
  emit box->textChanged();
}

std::optional<std::string> TfPonderon::ReadSequenceBox(QPlainTextEdit* box) {
  QTextDocument* document = box->document();
  TSequenceCache& cache = CacheOf(box);

  // Only the last character decides what is appended; it is read without
  // copying what may be one line of millions of characters. The empty lines
  // added change nothing of the joined sequence.
  QString last;
  if (document->characterCount() > 1) last = document->characterAt(document->characterCount() - 2);
  if (last.size() == 1 && ponderon::IsBoxLineBreak(last[0].unicode())) last = u'\n';
  const std::string tail = last.toStdString();
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  ownEdit_ = cache.valid;
  cursor.insertText(QString::fromStdString(ponderon::AppendedLineBreaks(tail)));
  ownEdit_ = false;
  if (cache.valid) {
    // The branch replaces InputText with what this returns: its buffer, as
    // large as the last sequence, takes the copy without a new allocation.
    std::string joined = std::move(InputText);
    joined.assign(cache.joined);
    return joined;
  }

  const int blocks = document->blockCount();
  const bool large = document->characterCount() > kPieceChars;
  TWaitCursor waitCursor(large);
  std::unique_ptr<QProgressDialog> progress;
  constexpr int kBlocksPerStep = 1 << 15;
  if (large)
    progress = MakeProgress(this, QStringLiteral("Reading the sequence …"), blocks / kBlocksPerStep + 1);

  ponderon::SequenceJoiner joiner;
  joiner.Reserve(static_cast<std::size_t>(document->characterCount()));
  int index = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
    ponderon::AddBoxText(joiner, block.text().toStdString());
    if (progress && index % kBlocksPerStep == kBlocksPerStep - 1) {
      progress->setValue(index / kBlocksPerStep + 1);
      if (progress->wasCanceled()) return std::nullopt;
    }
  }
  return joiner.Take();
}
