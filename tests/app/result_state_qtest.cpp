// What the result box says beside its number: a weight whose molecule has
// changed since Calculate is greyed, with a word to calculate again, until
// the next Calculate; a weight that leaves uncertain codes out says how many
// and what the whole molecule can weigh. Dropping a file onto a sequence box
// loads it.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

#include "support/main_window_under_test.h"

namespace {

const QString kStale = "The molecule has changed since this weight was calculated: press Calculate again.";

// The lightest of the darkest pixels that `widget` draws inside its
// contents, its frame left out: text drawn black is near 0, greyed text far
// above it.
int DarkestInk(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  const QRect inside = widget->contentsRect().adjusted(4, 4, -4, -4);
  int darkest = 255;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
  return darkest;
}

}  // namespace

class ResultStateTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QLabel* stLeftOut() { return child<QLabel>("stLeftOut"); }

  // The weight shown is current: drawn black, no word to calculate again.
  void expectCurrent(const QString& weight) {
    QCOMPARE(edPonderon()->text(), weight);
    QVERIFY(edPonderon()->toolTip().isEmpty());
    QVERIFY(edPonderon()->accessibleDescription().isEmpty());
    QVERIFY2(DarkestInk(edPonderon()) < 60, "the weight is not drawn black");
  }
  // The weight shown is kept, greyed, with the word to calculate again for
  // the eye and for a screen reader.
  void expectStale(const QString& weight) {
    QCOMPARE(edPonderon()->text(), weight);
    QCOMPARE(edPonderon()->toolTip(), kStale);
    QCOMPARE(QAccessible::queryAccessibleInterface(edPonderon())->text(QAccessible::Description), kStale);
    QVERIFY2(DarkestInk(edPonderon()) > 100, "the weight is not greyed");
  }

  void dropOn(QPlainTextEdit* box, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    mime.setText(urls.isEmpty() ? QString() : urls.front().toString());
    const QPoint at = box->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &drop);
    // A file dropped is never taken for a move, which would let its program
    // remove it.
    if (drop.isAccepted()) QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCoreApplication::processEvents();
  }

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void aChangedMoleculeGreysItsWeightUntilCalculate_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("stillCalculated");
    QTest::newRow("strand type") << "strand type" << true;
    QTest::newRow("strand type typed") << "strand type typed" << true;
    QTest::newRow("another kind") << "another kind" << true;
    QTest::newRow("an option it reads") << "an option it reads" << true;
    QTest::newRow("the sequence edited") << "the sequence edited" << false;
    QTest::newRow("a file loaded") << "a file loaded" << false;
  }

  // ssDNA acgt, then one change: the weight stays, greyed; Calculated and
  // the record follow the rules they always did.
  void aChangedMoleculeGreysItsWeightUntilCalculate() {
    QFETCH(QString, what);
    QFETCH(bool, stillCalculated);
    QAccessible::setActive(true);
    edNucleotide()->setPlainText("acgt");
    calculate();
    QVERIFY(takeMessages().empty());
    const QString weight = edPonderon()->text();
    QVERIFY(!weight.isEmpty());
    expectCurrent(weight);
    const double resultWeight = window->ResultWeight;

    QTemporaryDir files;
    if (what == "strand type") {
      cobNucleotide()->setCurrentIndex(2);  // dsDNA
    } else if (what == "strand type typed") {
      cobNucleotide()->lineEdit()->setText("dsDNA");
    } else if (what == "another kind") {
      radio("rbProtein")->click();
    } else if (what == "an option it reads") {
      action("mOptionsUncertain")->trigger();
    } else if (what == "the sequence edited") {
      QTest::keyClicks(edNucleotide(), "a");
    } else if (what == "a file loaded") {
      QFile file(files.filePath("seq.txt"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("ggcc\n");
      file.close();
      window->LoadFileIntoBox(edNucleotide(), file.fileName());
    }
    expectStale(weight);
    QCOMPARE(window->Calculated, stillCalculated);
    QCOMPARE(window->ResultWeight, resultWeight);

    radio("rbNucleotide")->click();
    calculate();
    takeMessages();
    expectCurrent(edPonderon()->text());
  }

  void aChoiceThatWeighsTheSameKeepsTheWeightCurrent() {
    edFormula()->setText("H2O");
    calculate();
    expectCurrent("18.015");
    // A formula reads neither options nor types.
    action("mOptionsUncertain")->trigger();
    cobNucleotide()->setCurrentIndex(3);
    expectCurrent("18.015");
    // Away and back: the weight is again what Calculate gives.
    radio("rbProtein")->click();
    expectStale("18.015");
    radio("rbFormula")->click();
    expectCurrent("18.015");
    // Emptying another box touches nothing weighed; Calculated goes, as
    // always.
    edProtein()->setPlainText("MK");
    expectStale("18.015");
    edProtein()->clear();
    radio("rbFormula")->click();
    expectCurrent("18.015");
    QVERIFY(!window->Calculated);
    // But an edit of the formula stays an edit, even once undone.
    QTest::keyClick(edFormula(), Qt::Key_Backspace);
    QTest::keyClicks(edFormula(), "O");
    expectStale("18.015");
    QVERIFY(takeMessages().empty());
  }

  void clearTakesTheWeightAndItsNoteAway() {
    action("mOptionsUncertain")->trigger();
    edProtein()->setPlainText("GGB");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});  // the uncertain code
    QVERIFY(stLeftOut()->isVisible());
    child<QPushButton>("btClear")->click();
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(edPonderon()->toolTip().isEmpty());
    QVERIFY(!stLeftOut()->isVisible());
  }

  // GGB: two glycines (57.052) and B, asparagine (114.104) or aspartic acid
  // (115.088).
  void theWeightSaysWhatItLeavesOut() {
    QAccessible::setActive(true);
    QVERIFY(!stLeftOut()->isVisible());
    action("mOptionsUncertain")->trigger();
    edProtein()->setPlainText("GGB");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});
    QCOMPARE(edPonderon()->text(), QString("114.104"));
    const QString note = "1 uncertain code left out of this weight\nThe molecule weighs 228.208 to 229.192";
    QVERIFY(stLeftOut()->isVisible());
    QCOMPARE(stLeftOut()->text(), note);
    // A screen reader reads the note as it is shown.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stLeftOut());
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), note);
    QVERIFY2(DarkestInk(stLeftOut()) < 60, "the note is not drawn black");

    // It goes stale with the weight.
    child<QComboBox>("cobProtein")->setCurrentIndex(1);
    QCOMPARE(stLeftOut()->text(), note);
    QCOMPARE(stLeftOut()->toolTip(), kStale);
    QCOMPARE(accessible->text(QAccessible::Description), kStale);
    QVERIFY2(DarkestInk(stLeftOut()) > 100, "the note is not greyed");

    // A Calculate that meets no uncertain code takes it away, as does one
    // that shows no weight.
    child<QComboBox>("cobProtein")->setCurrentIndex(0);
    edProtein()->setPlainText("GGB");
    calculate();
    takeMessages();
    QVERIFY(stLeftOut()->isVisible());
    edProtein()->setPlainText("GG");
    calculate();
    QVERIFY(takeMessages().empty());
    QCOMPARE(edPonderon()->text(), QString("114.104"));
    QVERIFY(!stLeftOut()->isVisible());
    edProtein()->setPlainText("GGB");
    calculate();
    takeMessages();
    edProtein()->setPlainText("GG1");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});  // the invalid character
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(!stLeftOut()->isVisible());
  }

  // Both strands count: acgn and its complement tgcn hold two n.
  void aDoubleStrandCountsTheCodesOfBothStrands() {
    action("mOptionsUncertain")->trigger();
    cobNucleotide()->setCurrentIndex(2);
    edNucleotide()->setPlainText("acgn");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});
    const QStringList lines = stLeftOut()->text().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString("2 uncertain codes left out of this weight"));
    QVERIFY(lines[1].startsWith("The molecule weighs "));
  }

  void aFileDroppedOntoASequenceBoxIsLoaded() {
    QTemporaryDir files;
    const QString path = files.filePath("protein.fa");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">p1\r\nMKV\r\n");
    file.close();
    edFormula()->setText("H2O");

    dropOn(edProtein(), {QUrl::fromLocalFile(path)});
    QCOMPARE(edProtein()->toPlainText(), QString(">p1\nMKV\n"));
    QVERIFY(radio("rbProtein")->isChecked());
    QVERIFY(!window->Calculated);

    // Several files, or a link to elsewhere, are no file to load.
    dropOn(edNucleotide(), {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QVERIFY(!edNucleotide()->toPlainText().contains("protein.fa"));
    QCOMPARE(edProtein()->toPlainText(), QString(">p1\nMKV\n"));

    // A file that cannot be read is reported, and the box keeps its text.
    dropOn(edProtein(), {QUrl::fromLocalFile(files.filePath("missing.fa"))});
    const std::vector<ponderon::Message> messages = takeMessages();
    QCOMPARE(messages.size(), std::size_t{1});
    QVERIFY2(messages[0].text.find("missing.fa") != std::string::npos, messages[0].text.c_str());
    QCOMPARE(edProtein()->toPlainText(), QString(">p1\nMKV\n"));
  }
};

QTEST_MAIN(ResultStateTest)
#include "result_state_qtest.moc"
