#include "app/sequence_box.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "app/sequence_box_text.h"

namespace {

// The block property that carries a soft paragraph's mark.
constexpr int kSoftMarkProperty = QTextFormat::UserProperty + 1;

int MarkOf(const QTextBlock& block) { return block.blockFormat().intProperty(kSoftMarkProperty); }

// Every soft paragraph of the program gets a mark no other paragraph has.
QTextBlockFormat SoftBlockFormat() {
  static int lastMark = 0;
  QTextBlockFormat format;
  format.setProperty(kSoftMarkProperty, ++lastMark);
  return format;
}

// The one local file that `mime` carries, or nothing.
QString OneLocalFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

// Links (several files, a page elsewhere) are no sequence: the box takes no
// drop of them.
bool IsLinksOnly(const QMimeData* mime) { return mime->hasUrls() && OneLocalFile(mime).isEmpty(); }

// Gives back the frame marks whose stand-ins `text` holds.
void ShowFrameMarks(QString& text) {
  for (QChar& c : text) c = QChar(ponderon::ShowFrameMark(c.unicode()));
}

// A block's text with its line separators as line feeds.
QString PlainBlockText(const QTextBlock& block) {
  QString text = TSequenceBox::BlockText(block);
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

// Goes over the text of a document as a box holds it, a block at a time.
class TTextPieces {
public:
  explicit TTextPieces(const QTextDocument* document) : block_(document->begin()) {
    Load();
    SkipEmpty();
  }
  // What is left of the current piece; empty at the end.
  QStringView Current() const { return QStringView(piece_).mid(offset_); }
  void Advance(qsizetype count) {
    offset_ += count;
    SkipEmpty();
  }

private:
  void Load() {
    piece_.clear();
    offset_ = 0;
    if (!block_.isValid()) return;
    if (block_.previous().isValid() && !TSequenceBox::StartsWithSoftBreak(block_)) piece_ += u'\n';
    piece_ += PlainBlockText(block_);
  }
  void SkipEmpty() {
    while (offset_ >= piece_.size() && block_.isValid()) {
      block_ = block_.next();
      Load();
    }
  }
  QTextBlock block_;
  QString piece_;
  qsizetype offset_ = 0;
};

}  // namespace

TSequenceBox::TSequenceBox(QWidget* parent) : QPlainTextEdit(parent) {}

QString TSequenceBox::BlockText(const QTextBlock& block) {
  QString text = block.text();
  ShowFrameMarks(text);
  return text;
}

bool TSequenceBox::StartsWithSoftBreak(const QTextBlock& block) {
  const QTextBlock previous = block.previous();
  return previous.isValid() && ponderon::IsSoftBreak(MarkOf(previous), MarkOf(block));
}

std::uint64_t TSequenceBox::TextLength(const QTextDocument* document) {
  std::uint64_t length = static_cast<std::uint64_t>(document->characterCount()) - 1;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    if (StartsWithSoftBreak(block)) --length;
  return length;
}

bool TSequenceBox::SameText(const QTextDocument* a, const QTextDocument* b) {
  if (TextLength(a) != TextLength(b)) return false;
  TTextPieces left(a), right(b);
  while (true) {
    const QStringView l = left.Current(), r = right.Current();
    if (l.isEmpty() || r.isEmpty()) return l.isEmpty() && r.isEmpty();
    const qsizetype n = std::min(l.size(), r.size());
    if (l.first(n) != r.first(n)) return false;
    left.Advance(n);
    right.Advance(n);
  }
}

QString TSequenceBox::Text() const {
  QString text;
  text.reserve(static_cast<qsizetype>(TextLength(document())));
  for (TTextPieces pieces(document()); !pieces.Current().isEmpty();) {
    const QStringView piece = pieces.Current();
    text += piece;
    pieces.Advance(piece.size());
  }
  return text;
}

QString TSequenceBox::TextBetween(const QTextDocument* document, int start, int end) {
  QString text;
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    // The break before a block lies just before its first position.
    if (block.position() > start && !StartsWithSoftBreak(block)) text += u'\n';
    const int from = std::max(start, block.position()) - block.position();
    const int to = std::min(end, block.position() + block.length() - 1) - block.position();
    if (to > from) text += QStringView(block.text()).mid(from, to - from);
  }
  text.replace(QChar::LineSeparator, u'\n');
  ShowFrameMarks(text);
  return text;
}

bool TSequenceBox::EndsWithLineBreak() const {
  for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous()) {
    const QString text = block.text();
    if (!text.isEmpty()) return text.back() == QChar::LineSeparator;
    // An empty block after a line break ends the text with it.
    if (!StartsWithSoftBreak(block)) return block.previous().isValid();
  }
  return false;
}

QMimeData* TSequenceBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* mime = new QMimeData;
  mime->setText(TextBetween(document(), cursor.selectionStart(), cursor.selectionEnd()));
  return mime;
}

bool TSequenceBox::canInsertFromMimeData(const QMimeData* source) const {
  return !OneLocalFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

// A file is only ever copied from where it was dragged: the program that it
// comes from must not take the drop for a move and remove it.
void TSequenceBox::dragEnterEvent(QDragEnterEvent* event) {
  if (IsLinksOnly(event->mimeData())) {
    event->ignore();
    return;
  }
  if (OneLocalFile(event->mimeData()).isEmpty()) {
    QPlainTextEdit::dragEnterEvent(event);
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TSequenceBox::dragMoveEvent(QDragMoveEvent* event) {
  if (IsLinksOnly(event->mimeData())) {
    event->ignore();
    return;
  }
  if (OneLocalFile(event->mimeData()).isEmpty()) {
    QPlainTextEdit::dragMoveEvent(event);
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TSequenceBox::dropEvent(QDropEvent* event) {
  if (IsLinksOnly(event->mimeData())) {
    event->ignore();
    return;
  }
  const QString file = OneLocalFile(event->mimeData());
  if (file.isEmpty()) {
    QPlainTextEdit::dropEvent(event);
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit fileDropped(file);
}

void TSequenceBox::insertFromMimeData(const QMimeData* source) {
  const QString file = OneLocalFile(source);
  if (!file.isEmpty()) {
    emit fileDropped(file);
    return;
  }
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = source->text();
  // Past what the box holds, nothing is taken.
  const QTextCursor selected = textCursor();
  const std::uint64_t after =
      TextLength(document()) -
      static_cast<std::uint64_t>(selected.selectionEnd() - selected.selectionStart()) +
      static_cast<std::uint64_t>(text.size());
  if (after > textLimit_) {
    emit textRefused(after);
    return;
  }
  // Line ends as a loaded file's: CR LF and lone CR become LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  HideFrameMarks(text);
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  TBoxWriter writer(cursor, static_cast<std::size_t>(text.size()) > ponderon::kLargeBoxChars);
  writer.Add(text);
  cursor.endEditBlock();
  setTextCursor(writer.Cursor());
  ensureCursorVisible();
}

void TSequenceBox::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly()) {
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
      // A line break of its own, never the soft mark of the paragraph it
      // splits.
      QTextCursor cursor = textCursor();
      cursor.insertBlock(QTextBlockFormat());
      setTextCursor(cursor);
      ensureCursorVisible();
      event->accept();
      return;
    }
    const bool plain = (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Backspace && DeleteOverSoftBreak(true)) {
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Delete) && DeleteOverSoftBreak(false)) {
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

bool TSequenceBox::DeleteOverSoftBreak(bool backwards) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) return false;
  bool crossed = false;
  if (backwards) {
    while (cursor.atBlockStart() && StartsWithSoftBreak(cursor.block())) {
      cursor.setPosition(cursor.block().position() - 1);
      crossed = true;
    }
    if (!crossed) return false;
    cursor.deletePreviousChar();
  } else {
    while (cursor.atBlockEnd() && cursor.block().next().isValid() &&
           StartsWithSoftBreak(cursor.block().next())) {
      cursor.setPosition(cursor.block().next().position());
      crossed = true;
    }
    if (!crossed) return false;
    cursor.deleteChar();
  }
  // The box's own cursor stays where it was, next to the soft break.
  ensureCursorVisible();
  return true;
}

TBoxWriter::TBoxWriter(const QTextCursor& cursor, bool large) : cursor_(cursor), planner_(large) {
  const QString before = cursor_.block().text().left(cursor_.positionInBlock());
  planner_.ContinueLine(
      static_cast<std::size_t>(before.size() - before.lastIndexOf(QChar::LineSeparator) - 1));
}

void HideFrameMarks(QString& text) {
  for (QChar& c : text) c = QChar(ponderon::HideFrameMark(c.unicode()));
}

void TBoxWriter::Add(QString& piece) {
  spans_.clear();
  planner_.Plan(reinterpret_cast<char16_t*>(piece.data()), static_cast<std::size_t>(piece.size()), spans_);
  for (const ponderon::TBlockSpan& span : spans_) {
    if (span.before == ponderon::BlockBreak::Hard) cursor_.insertBlock(QTextBlockFormat());
    if (span.before == ponderon::BlockBreak::Soft) cursor_.insertBlock(SoftBlockFormat());
    if (span.length > 0)
      cursor_.insertText(
          QString::fromRawData(piece.constData() + span.begin, static_cast<qsizetype>(span.length)));
  }
}
