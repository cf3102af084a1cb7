// Loading files into the sequence boxes: the joined sequence kept from the
// file stays in step with the box, large files load piece by piece, and
// Cancel gives the box back its text.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <random>

#include "app/main_window.h"
#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "support/main_window_under_test.h"
#include "support/test_files.h"
#include "support/widget_test_support.h"

namespace {

QByteArray RandomBases(qsizetype length, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bases(length, 'a');
  for (char& c : bases) c = "acgt"[random() % 4];
  return bases;
}

// The sequence as a FASTA file of 60-character lines.
QByteArray Fasta(const QByteArray& bases) {
  QByteArray file = ">random\r\n";
  for (qsizetype start = 0; start < bases.size(); start += 60) file += bases.mid(start, 60) + "\r\n";
  return file;
}

}  // namespace

class SequenceLoadingTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QTemporaryDir files;

  QPlainTextEdit* box(const char* name) { return window->findChild<QPlainTextEdit*>(name); }
  QString result() { return window->findChild<QLineEdit*>("edPonderon")->text(); }
  QString write(const QString& name, const QByteArray& bytes) {
    QFile file(files.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
  }
  // What Calculate gives when the box is read line by line.
  QString weightOfTypedText(const QString& text) {
    TfPonderon fresh;
    ponderon::RecordingSink quiet;
    fresh.SetMessageSink(&quiet);
    fresh.findChild<QPlainTextEdit*>("edNucleotide")->setPlainText(text);
    fresh.findChild<QPushButton*>("btCalc")->click();
    return fresh.findChild<QLineEdit*>("edPonderon")->text();
  }

private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void loadedFileWeighsAsTheSameTextTyped() {
    const QByteArray file = ">header line\r\nacgt\racg t\n\nAC GT\n";
    window->LoadFileIntoBox(box("edNucleotide"), write("seq.txt", file));
    QCOMPARE(box("edNucleotide")->toPlainText(), QString(">header line\nacgt\nacg t\n\nAC GT\n"));
    QVERIFY(window->findChild<QRadioButton*>("rbNucleotide")->isChecked());
    calculate();
    QVERIFY(!result().isEmpty());
    QCOMPARE(result(), weightOfTypedText(QString::fromUtf8(file).replace("\r\n", "\n").replace('\r', '\n')));
    QCOMPARE(window->InputText, std::string("acgtacgtacgt"));
    // A second Calculate reads the same sequence, with the box a line longer.
    const QString first = result();
    const int lines = box("edNucleotide")->blockCount();
    calculate();
    QCOMPARE(result(), first);
    QCOMPARE(box("edNucleotide")->blockCount(), lines + 1);
    QVERIFY(sink.messages.empty());
  }

  void editingAfterLoadingIsWhatCalculateReads() {
    window->LoadFileIntoBox(box("edNucleotide"), write("header.txt", ">h\nacgt\n"));
    // Typed in front of the header, the ">" is no longer the first character.
    QPlainTextEdit* edNucleotide = box("edNucleotide");
    edNucleotide->setFocus();
    edNucleotide->moveCursor(QTextCursor::Start);
    QTest::keyClicks(edNucleotide, "c");
    calculate();
    QCOMPARE(sink.messages.size(), std::size_t{1});
    QCOMPARE(sink.messages[0].text, std::string("Invalid character \">\" at position 2!"));
    QVERIFY(result().isEmpty());

    // Clear, then load the same file again: it is read afresh.
    sink.messages.clear();
    window->findChild<QPushButton*>("btClear")->click();
    window->LoadFileIntoBox(edNucleotide, files.filePath("header.txt"));
    calculate();
    QVERIFY(sink.messages.empty());
    QCOMPARE(window->InputText, std::string("acgt"));
  }

  void largeFileLoadsWholeAndWeighsLikeItsLines() {
    const QByteArray bases = RandomBases(3'000'000, 7);
    const QByteArray file = Fasta(bases);
    window->LoadFileIntoBox(box("edNucleotide"), write("large.fasta", file));
    // The box shows the file's lines, whatever records it keeps them in.
    QCOMPARE(box("edNucleotide")->toPlainText(), QString::fromLatin1(QByteArray(file).replace("\r\n", "\n")));
    calculate();
    QVERIFY(sink.messages.empty());
    QCOMPARE(window->InputText, bases.toStdString());
    QVERIFY(window->Calculated);
  }

  // What a file holds is what its box shows, line for line: CR LF and CR
  // read as line ends, a byte-order mark dropped, the blank lines before a
  // FASTA header dropped and no others, compressed or not, read in one piece
  // or in several (a piece holds 2 MiB). What Calculate then reads is the
  // shown text as if typed.
  void loadedFileShowsItsLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("a blank before the >: no header")
        << QByteArray(" >h\nacgt\n") << QByteArray(" >h\nacgt\n");
    QTest::newRow("blank lines before a header") << QByteArray("\n  \r\n>h\nacgt") << QByteArray(">h\nacgt");
    QTest::newRow("blank lines before a sequence") << QByteArray("\n \nacgt\n") << QByteArray("\n \nacgt\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF>h\r\nacgt") << QByteArray(">h\nacgt");
    QTest::newRow("gzip, lone CRs") << QByteArray::fromStdString(ponderon::test::Gzip(">h\rac\rgt\r"))
                                    << QByteArray(">h\nac\ngt\n");
    constexpr qsizetype kPiece = qsizetype{1} << 21;
    // Three-byte characters across the end of the first piece.
    QByteArray euros;
    while (euros.size() < kPiece + 100) euros += "ac\xE2\x82\xAC";
    QTest::newRow("characters across pieces") << euros << euros;
    // A character that the end of the first piece would cut: that piece is
    // a few bytes short, and the file goes on.
    const QByteArray cut = QByteArray(kPiece - 1, 'a') + "\xE2\x82\xAC" + "cg\nt";
    QTest::newRow("a character cut at a piece's end") << cut << cut;
    // A no-break zero-width space where a piece would begin is a character
    // of the text, not a byte-order mark to drop.
    const QByteArray mark = QByteArray(kPiece, 'a') + "\xEF\xBB\xBF" + "cgt\n";
    QTest::newRow("U+FEFF where a piece begins") << mark << mark;
    // A CR LF split between two pieces is one line end.
    const QByteArray split = QByteArray(kPiece - 1, 'a') + "\r\ncg\r\nt";
    QTest::newRow("CR LF across pieces") << split << QByteArray(split).replace("\r\n", "\n");
  }

  void loadedFileShowsItsLines() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, shown);
    QPlainTextEdit* edNucleotide = box("edNucleotide");
    window->LoadFileIntoBox(edNucleotide, write("shown.txt", file));
    // The box's own text, without the soft breaks that cut long lines for
    // display.
    QVERIFY(qobject_cast<TSequenceBox*>(edNucleotide)->Text() == QString::fromUtf8(shown));
    calculate();
    const std::vector<ponderon::Message> loaded = takeMessages();
    const std::string loadedInput = window->InputText;

    TfPonderon typed;
    ponderon::RecordingSink typedSink;
    typed.SetMessageSink(&typedSink);
    typed.findChild<QPlainTextEdit*>("edNucleotide")->setPlainText(QString::fromUtf8(shown));
    typed.findChild<QPushButton*>("btCalc")->click();
    QCOMPARE(loaded, typedSink.messages);
    QVERIFY(loadedInput == typed.InputText);
    QCOMPARE(result(), typed.findChild<QLineEdit*>("edPonderon")->text());
  }

  // Characters the box itself treats specially: what Calculate reads right
  // after loading must be what it reads once the box has been edited.
  void loadedFileReadsAsItsBoxReadAfresh_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("frame marks") << QByteArray(
        "ac\xEF\xB7\x90gt\xEF\xB7\x91"
        "ca\n");
    QTest::newRow("frame mark inside a header") << QByteArray(
        ">h\xEF\xB7\x90"
        "acgt\n");
    QTest::newRow("line and paragraph separators") << QByteArray(
        ">h\xE2\x80\xA8"
        "ac\xE2\x80\xA9gt\n");
    QTest::newRow("no-break space and invalid character") << QByteArray(
        "a\xC2\xA0"
        "c\nc\xEF\xB7\x90"
        "g*t\n");
    QTest::newRow("byte order mark before a header") << QByteArray("\xEF\xBB\xBF>h\nacgt");
    QTest::newRow("blank lines before a header") << QByteArray("\n  \r\n>h\nacgt");
    QTest::newRow("NUL far into the file") << QByteArray(100000, 'a').append(QByteArray("c\0gt", 4));
  }

  void loadedFileReadsAsItsBoxReadAfresh() {
    QFETCH(QByteArray, file);
    QPlainTextEdit* edNucleotide = box("edNucleotide");
    window->LoadFileIntoBox(edNucleotide, write("special.txt", file));
    calculate();
    const std::vector<ponderon::Message> loaded = takeMessages();
    const std::string loadedInput = window->InputText;
    const QString loadedResult = result();

    // An edit that leaves the text as it was.
    QTextCursor cursor(edNucleotide->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("x");
    cursor.deletePreviousChar();
    calculate();
    QCOMPARE(takeMessages(), loaded);
    QCOMPARE(window->InputText, loadedInput);
    QCOMPARE(result(), loadedResult);
  }

  // The box's text counts as changed only when its lines or characters are
  // different; a no-break space is not a blank.
  void loadingChangesTheBoxOnlyWhenItsTextDiffers_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("changed");
    QTest::newRow("same file with a no-break space")
        << QByteArray("ac\xC2\xA0gt\n") << QByteArray("ac\xC2\xA0gt\n") << false;
    QTest::newRow("same file with a line separator")
        << QByteArray("ac\xE2\x80\xA8gt") << QByteArray("ac\xE2\x80\xA8gt") << false;
    QTest::newRow("blank for a no-break space") << QByteArray("ac\xC2\xA0gt") << QByteArray("ac gt") << true;
    QTest::newRow("no-break space for a blank") << QByteArray("ac gt") << QByteArray("ac\xC2\xA0gt") << true;
    QTest::newRow("same lines, other line ends") << QByteArray("ac\r\ngt") << QByteArray("ac\ngt") << false;
  }

  void loadingChangesTheBoxOnlyWhenItsTextDiffers() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, changed);
    QPlainTextEdit* edProtein = box("edProtein");
    window->LoadFileIntoBox(edProtein, write("first.txt", first));
    window->Calculated = true;
    window->findChild<QRadioButton*>("rbFormula")->setChecked(true);

    QSignalSpy changes(edProtein, &QPlainTextEdit::textChanged);
    window->LoadFileIntoBox(edProtein, write("second.txt", second));
    QCOMPARE(changes.count(), changed ? 1 : 0);
    QCOMPARE(window->findChild<QRadioButton*>("rbProtein")->isChecked(), changed);
    QCOMPARE(window->Calculated, !changed);
    const QString expected = QString::fromUtf8(QByteArray(second).replace("\r\n", "\n"));
    QCOMPARE(edProtein->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'), expected);
  }

  void cancelLeavesTheBoxAsItWas() {
    QPlainTextEdit* edNucleotide = box("edNucleotide");
    edNucleotide->setPlainText("kept\n\nline\xC2\xA0three");
    const QString before = edNucleotide->document()->toRawText();
    window->Calculated = true;
    window->findChild<QRadioButton*>("rbFormula")->setChecked(true);

    // Cancel as soon as the progress dialog shows.
    window->SetProgressDelay(0);
    QTimer cancelWhenShown;
    connect(&cancelWhenShown, &QTimer::timeout, this, [this] {
      auto* progress = window->findChild<QProgressDialog*>();
      if (progress != nullptr && progress->isVisible()) progress->cancel();
    });
    cancelWhenShown.start(0);
    window->LoadFileIntoBox(edNucleotide, write("huge.fasta", Fasta(RandomBases(10'000'000, 3))));
    cancelWhenShown.stop();

    QCOMPARE(edNucleotide->document()->toRawText(), before);
    // Nothing changed for the user: no change handling ran.
    QVERIFY(window->findChild<QRadioButton*>("rbFormula")->isChecked());
    QVERIFY(window->Calculated);
  }

  // A program or an image is no sequence: it is refused with a word that
  // says so, and the box keeps its text.
  void aBinaryFileIsRefused() {
    QPlainTextEdit* edProtein = box("edProtein");
    edProtein->setPlainText("MKV");
    const QString path = write("program", QByteArray("\x7F"
                                                     "ELF\x02\x01\x01\0\0\0",
                                                     10) +
                                              QByteArray(5000, 'x'));
    try {
      window->LoadFileIntoBox(edProtein, path);
      QFAIL("a binary file was loaded");
    } catch (const ponderon::FileError& error) {
      QCOMPARE(QString::fromStdString(error.reason()), QString("a binary file, not a text of molecules"));
    }
    QCOMPARE(edProtein->toPlainText(), QString("MKV"));
  }
};

QTEST_MAIN(SequenceLoadingTest)
#include "sequence_loading_qtest.moc"
