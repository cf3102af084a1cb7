// The sequence boxes: plain text boxes that show a long line cut into
// paragraphs of a few thousand characters (see sequence_box_layout.h) and
// hand out their text without those cuts: Text(), a copy or a drag, and what
// Calculate reads hold the lines as they were typed, pasted or loaded. A
// file dropped or pasted onto the box is handed on to be loaded, not inserted
// as its name.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <cstdint>
#include <vector>

#include "app/sequence_box_layout.h"

class QTextBlock;
class QTextDocument;

class TSequenceBox : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TSequenceBox(QWidget* parent = nullptr);

  // The box's text: its line breaks as line feeds, no soft break.
  // (toPlainText() shows each soft break as a line feed.)
  QString Text() const;
  // Whether that text ends with a line break.
  bool EndsWithLineBreak() const;

  // Whether `block` starts with a soft break rather than a line break.
  static bool StartsWithSoftBreak(const QTextBlock& block);
  // The text of a block as the box holds it: its frame marks given back
  // (sequence_box_text.h); its line separators stay.
  static QString BlockText(const QTextBlock& block);
  // The length of the text of `document` as a box holds it.
  static std::uint64_t TextLength(const QTextDocument* document);
  // Whether two documents hold the same text as boxes, soft breaks aside.
  static bool SameText(const QTextDocument* a, const QTextDocument* b);
  // The text of [start, end) of `document` as a box holds it.
  static QString TextBetween(const QTextDocument* document, int start, int end);

  // The most text a paste or a drop may leave in the box, in characters.
  void SetTextLimit(std::uint64_t characters) { textLimit_ = characters; }

signals:
  // One local file was dropped or pasted onto the box; the box is unchanged.
  void fileDropped(const QString& path);
  // A text pasted or dropped would have made the box hold `characters`,
  // past its limit; the box is unchanged.
  void textRefused(std::uint64_t characters);

protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Backspace and Delete next to a soft break remove the character beyond
  // it, as they would without the break; false when there is no soft break.
  bool DeleteOverSoftBreak(bool backwards);

  std::uint64_t textLimit_ = UINT64_MAX;
};

// Replaces the frame marks of `text` by their stand-ins (sequence_box_text.h)
// before it goes into a box.
void HideFrameMarks(QString& text);

// Puts text into a document at a cursor, in paragraphs as the layout planner
// says: line breaks and soft breaks become paragraph ends, short lines share
// a paragraph.
class TBoxWriter {
public:
  // `large`: the text is large enough for short lines to share paragraphs.
  // The text goes on the line the cursor is in.
  TBoxWriter(const QTextCursor& cursor, bool large);
  // The next piece of the text, with LF line ends and its frame marks hidden;
  // it must not end inside a surrogate pair. Its buffer is changed.
  void Add(QString& piece);
  // The length of the box's text written so far.
  std::uint64_t TextLength() const { return planner_.TextLength(); }
  const QTextCursor& Cursor() const { return cursor_; }

private:
  QTextCursor cursor_;
  ponderon::BoxLayoutPlanner planner_;
  std::vector<ponderon::TBlockSpan> spans_;
};
