// Loading files into the sequence boxes: the joined sequence kept from the
// file stays in step with the box, large files load piece by piece, and
// Cancel gives the box back its text.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <memory>
#include <random>

#include "app/frame_rules.h"
#include "app/main_window.h"
#include "support/main_window_under_test.h"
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(name));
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
    const QByteArray file = ">header line\r\nacgt\racg t\n\nAC\xC2\xA0GT\n";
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

  void cancelLeavesTheBoxAsItWas() {
    QPlainTextEdit* edNucleotide = box("edNucleotide");
    edNucleotide->setPlainText("kept\n\nline\xC2\xA0three");
    const QString before = edNucleotide->document()->toRawText();
    window->Calculated = true;
    window->findChild<QRadioButton*>("rbFormula")->setChecked(true);

    // Cancel as soon as the first piece of the file is in the box.
    const QMetaObject::Connection cancelAfterFirstPiece =
        connect(edNucleotide->document(), &QTextDocument::contentsChange, this, [this](int, int, int added) {
          auto* progress = window->findChild<QProgressDialog*>();
          if (progress != nullptr && added > 0) progress->cancel();
        });
    window->LoadFileIntoBox(edNucleotide, write("huge.fasta", Fasta(RandomBases(10'000'000, 3))));
    disconnect(cancelAfterFirstPiece);

    QCOMPARE(edNucleotide->document()->toRawText(), before);
    // Nothing changed for the user: no change handling ran.
    QVERIFY(window->findChild<QRadioButton*>("rbFormula")->isChecked());
    QVERIFY(window->Calculated);
  }
};

QTEST_MAIN(SequenceLoadingTest)
#include "sequence_loading_qtest.moc"
