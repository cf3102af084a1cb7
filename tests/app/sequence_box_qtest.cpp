// The sequence boxes hand out exactly the text they were given, whatever
// shape it came in: a long line is shown cut into paragraphs, but the box's
// text, a copy and what Calculate reads hold no such cut, before and after
// the user edits around it. A no-break space is an invalid character like any
// other that is not a letter.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/sequence_box.h"
#include "app/sequence_box_layout.h"
#include "support/main_window_under_test.h"

namespace {

// 10^6 bases: acgt 250,000 times, which weighs 250,000 x 1,235.80 - 61.96 as
// ssDNA.
const QByteArray kBases = QByteArray("acgt").repeated(250'000);
const QString kBasesWeight = "308,949,938.040";

QByteArray Lines(const QByteArray& bases, int width, const QByteArray& end) {
  QByteArray text;
  for (qsizetype start = 0; start < bases.size(); start += width) text += bases.mid(start, width) + end;
  return text;
}

}  // namespace

class SequenceBoxTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QTemporaryDir files;

  TSequenceBox* box() { return static_cast<TSequenceBox*>(edNucleotide()); }
  QString write(const QByteArray& bytes) {
    static int count = 0;
    QFile file(files.filePath(QString("file%1.txt").arg(++count)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a file");
    return file.fileName();
  }
  QString copied() {
    QApplication::clipboard()->clear();
    QTextCursor all(box()->document());
    all.select(QTextCursor::Document);
    box()->setTextCursor(all);
    box()->copy();
    return QApplication::clipboard()->text();
  }
  int longestParagraph() {
    int longest = 0;
    for (QTextBlock block = box()->document()->begin(); block.isValid(); block = block.next())
      longest = std::max(longest, static_cast<int>(block.text().size()));
    return longest;
  }
  // Puts the box's own cursor at `position` of its text, soft breaks not
  // counted.
  void placeCursor(int position) {
    QTextCursor cursor(box()->document());
    for (QTextBlock block = box()->document()->begin(); block.isValid(); block = block.next()) {
      const int before = block.previous().isValid() && !TSequenceBox::StartsWithSoftBreak(block) ? 1 : 0;
      position -= before;
      if (position <= block.length() - 1) {
        cursor.setPosition(block.position() + position);
        break;
      }
      position -= block.length() - 1;
    }
    box()->setTextCursor(cursor);
  }

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void everyShapeReadsAsTheFileHeldIt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    const QString bases = QString::fromLatin1(kBases);
    QTest::newRow("one line") << kBases << bases;
    QTest::newRow("one line, final break") << kBases + "\n" << bases + "\n";
    QTest::newRow("one line, header, final break") << ">random\n" + kBases + "\n"
                                                   << ">random\n" + bases + "\n";
    QTest::newRow("one line, byte-order mark, header")
        << "\xEF\xBB\xBF>random\n" + kBases << ">random\n" + bases;
    QTest::newRow("60 columns") << ">random\n" + Lines(kBases, 60, "\n")
                                << ">random\n" + QString::fromLatin1(Lines(kBases, 60, "\n"));
    QTest::newRow("80 columns") << ">random\n" + Lines(kBases, 80, "\n")
                                << ">random\n" + QString::fromLatin1(Lines(kBases, 80, "\n"));
    QTest::newRow("60 columns, CR LF") << ">random\r\n" + Lines(kBases, 60, "\r\n")
                                       << ">random\n" + QString::fromLatin1(Lines(kBases, 60, "\n"));
    QTest::newRow("60 columns, CR") << ">random\r" + Lines(kBases, 60, "\r")
                                    << ">random\n" + QString::fromLatin1(Lines(kBases, 60, "\n"));
  }

  void everyShapeReadsAsTheFileHeldIt() {
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    window->LoadFileIntoBox(box(), write(file));
    QCOMPARE(box()->Text(), text);
    QCOMPARE(copied(), text);
    // No paragraph holds a whole long line.
    QVERIFY(longestParagraph() <= int{ponderon::kSoftBreakChars});
    calculate();
    QVERIFY(takeMessages().empty());
    QCOMPARE(edPonderon()->text(), kBasesWeight);
    QVERIFY(window->InputText == kBases.toStdString());
    // Read back after an edit that leaves the text as it was.
    QTextCursor cursor(box()->document());
    cursor.insertText("x");
    cursor.deletePreviousChar();
    calculate();
    QCOMPARE(edPonderon()->text(), kBasesWeight);
    QVERIFY(window->InputText == kBases.toStdString());
  }

  // A line of 10,000 bases, shown as paragraphs of 4,096, 4,096 and 1,808:
  // each key acts on the text as if the line were not cut.
  void keysActOnTheTextAsIfTheLineWereWhole_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    const QString line = QString::fromLatin1(kBases.left(10'000));
    QTest::newRow("Backspace after a soft break")
        << 4096 << int{Qt::Key_Backspace} << QString(line).remove(4095, 1);
    QTest::newRow("Delete before a soft break")
        << 4096 << int{Qt::Key_Delete} << QString(line).remove(4096, 1);
    QTest::newRow("Enter after a soft break")
        << 4096 << int{Qt::Key_Return} << QString(line).insert(4096, '\n');
    QTest::newRow("Enter inside a paragraph")
        << 5000 << int{Qt::Key_Return} << QString(line).insert(5000, '\n');
    QTest::newRow("a letter after a soft break") << 8192 << int{Qt::Key_T} << QString(line).insert(8192, 't');
  }

  void keysActOnTheTextAsIfTheLineWereWhole() {
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(QString, expected);
    const QString line = QString::fromLatin1(kBases.left(10'000));
    window->LoadFileIntoBox(box(), write(kBases.left(10'000)));
    QCOMPARE(box()->blockCount(), 3);
    box()->setFocus();
    placeCursor(position);
    QTest::keyClick(box(), static_cast<Qt::Key>(key), Qt::NoModifier);
    QCOMPARE(box()->Text(), expected);
    QCOMPARE(copied(), expected);
    calculate();
    QVERIFY(window->InputText == QString(expected).remove('\n').toStdString());
    // Undo (of Calculate's empty lines, then of the key) gives back the
    // file's text, soft breaks and all.
    takeMessages();
    box()->undo();
    box()->undo();
    QCOMPARE(box()->Text(), line);
    QCOMPARE(box()->blockCount(), 3);
  }

  // A selection across two soft breaks, deleted and brought back.
  void deletingAcrossSoftBreaksAndUndoing() {
    const QString line = QString::fromLatin1(kBases.left(10'000));
    window->LoadFileIntoBox(box(), write(kBases.left(10'000)));
    QTextCursor cursor(box()->document());
    cursor.setPosition(100);
    cursor.setPosition(9000, QTextCursor::KeepAnchor);  // two soft breaks within
    box()->setTextCursor(cursor);
    QTest::keyClick(box(), Qt::Key_Delete);
    QCOMPARE(box()->Text(), QString(line).remove(100, 8898));
    box()->undo();
    QCOMPARE(box()->Text(), line);
    box()->redo();
    QCOMPARE(box()->Text(), QString(line).remove(100, 8898));
  }

  void pasteOfALongLineIsShownCutAndCopiedWhole() {
    edNucleotide()->setPlainText("gg\ncc");
    QTextCursor cursor(box()->document());
    cursor.setPosition(1);
    box()->setTextCursor(cursor);
    auto* mime = new QMimeData;
    mime->setText(QString::fromLatin1(kBases.left(9000)) + "\r\naa");
    QApplication::clipboard()->setMimeData(mime);
    box()->paste();
    const QString expected = "g" + QString::fromLatin1(kBases.left(9000)) + "\naag\ncc";
    QCOMPARE(box()->Text(), expected);
    QVERIFY(longestParagraph() <= int{ponderon::kSoftBreakChars});
    QCOMPARE(copied(), expected);
    box()->undo();
    QCOMPARE(box()->Text(), QString("gg\ncc"));
  }

  // The header is the whole first line, however long.
  void aHeaderLongerThanAParagraphIsSkippedWhole() {
    const QByteArray header = ">" + QByteArray(5000, 'x') + "\n";
    window->LoadFileIntoBox(box(), write(header + QByteArray("acgt").repeated(1000)));
    calculate();
    QVERIFY(takeMessages().empty());
    QCOMPARE(edPonderon()->text(), QString("1,235,738.040"));
    // Typed at the end: the box is read back.
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), "acgt");
    calculate();
    QCOMPARE(edPonderon()->text(), QString("1,236,973.840"));
  }

  // A no-break space is reported where it stands, typed or loaded, in both
  // sequence boxes; blanks are removed before the position is counted.
  void noBreakSpaceIsAnInvalidCharacter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    const QString nbsp(QChar(0x00A0));
    for (const bool loaded : {false, true}) {
      const char* how = loaded ? "loaded" : "typed";
      QTest::addRow("nucleotide, %s", how) << "edNucleotide" << loaded << "ac" + nbsp + "gt" << 3;
      QTest::addRow("nucleotide after a blank, %s", how)
          << "edNucleotide" << loaded << "a c" + nbsp + "g" << 3;
      QTest::addRow("nucleotide under a header, %s", how)
          << "edNucleotide" << loaded << ">h" + nbsp + "\nacg\n" + nbsp << 4;
      QTest::addRow("protein, %s", how) << "edProtein" << loaded << "MK" + nbsp + "VM" << 3;
    }
  }

  void noBreakSpaceIsAnInvalidCharacter() {
    QFETCH(QString, kind);
    QFETCH(bool, loaded);
    QFETCH(QString, text);
    QFETCH(int, position);
    auto* target = child<QPlainTextEdit>(kind.toLatin1().constData());
    if (loaded) {
      window->LoadFileIntoBox(target, write(text.toUtf8()));
    } else {
      target->setFocus();
      for (const QString& line : text.split('\n')) {
        if (line != text.split('\n').first()) QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClicks(target, line);
      }
    }
    QCOMPARE(static_cast<TSequenceBox*>(target)->Text(), text);
    calculate();
    QCOMPARE(takeMessages(),
             std::vector<ponderon::Message>{widget_test::InvalidData(
                 "Invalid character \"\xC2\xA0\" at position " + std::to_string(position) + "!")});
    QVERIFY(edPonderon()->text().isEmpty());
  }

  void copyKeepsANoBreakSpace() {
    window->LoadFileIntoBox(box(), write("ac\xC2\xA0gt\n"));
    QCOMPARE(copied(), QString::fromUtf8("ac\u00A0gt\n"));
  }
};

QTEST_MAIN(SequenceBoxTest)
#include "sequence_box_qtest.moc"
