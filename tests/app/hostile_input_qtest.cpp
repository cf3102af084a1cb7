// Input from the wild through the real main window: a megabyte of random
// text pasted into each box, characters beyond ASCII and NUL, a formula line
// of a million brackets, counts past the 32-bit range, and data-file names
// that are no valid UTF-8 shown in the composition grid. Each Calculate must
// give its message, keep the state that a failing Calculate keeps, leave the
// result box empty and change no box but by the lines that reading a
// sequence box appends.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "support/composition_grid.h"
#include "support/main_window_under_test.h"
#include "support/widget_test_support.h"
#include "ui/comp.h"

using ponderon::Message;
using ponderon::MessageKind;

namespace {

using widget_test::InvalidData;

// What a failing Calculate must leave as it was.
struct Records {
  std::vector<std::pair<std::string, int>> molecule, nucleotide, protein;
  int moleculeCount = 0, nucleotideCount = 0, proteinCount = 0;
  double resultWeight = 0;
  friend bool operator==(const Records&, const Records&) = default;
};

Records RecordsOf(const TfPonderon& window) {
  Records records;
  for (const auto& e : window.Molecule.Elements) records.molecule.emplace_back(e.Symbol, e.Count);
  for (const auto& e : window.Nucleotide.Bases)
    records.nucleotide.emplace_back(std::string(1, e.Base), e.Count);
  for (const auto& e : window.Protein.AminoAcids) records.protein.emplace_back(e.Code, e.Count);
  records.moleculeCount = window.Molecule.Count;
  records.nucleotideCount = window.Nucleotide.Count;
  records.proteinCount = window.Protein.Count;
  records.resultWeight = window.ResultWeight;
  return records;
}

// A megabyte of random bytes taken as UTF-8, as a paste of a binary file
// gives it: replacement characters, controls, NUL, line breaks of all kinds.
QString RandomText(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  QByteArray bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return QString::fromUtf8(bytes);
}

bool FormulaCharacter(char c) {
  return c == '(' || c == ')' || c == '[' || c == ']' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

QByteArray NulMessage(int position) {
  return QByteArray("Invalid character \"") + '\0' + "\" at position " + QByteArray::number(position) + "!";
}

// A data-file line: name in columns 1-15, symbol from 17, weight in 24-31.
QByteArray DataLine(const QByteArray& name15, const QByteArray& symbol, const QByteArray& weight8) {
  return name15 + " " + symbol.leftJustified(2) + "     " + weight8.rightJustified(8) + "\n";
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The message for the first byte of `normalised` that `allowed` rejects,
// naming the whole UTF-8 character that starts there; empty when none is.
std::string FirstInvalidCharacterMessage(const std::string& normalised, bool (*allowed)(char)) {
  for (std::size_t i = 0; i < normalised.size(); ++i) {
    if (allowed(normalised[i])) continue;
    std::size_t end = i + 1;
    while (end < normalised.size() && (static_cast<unsigned char>(normalised[end]) & 0xC0) == 0x80) ++end;
    return "Invalid character \"" + normalised.substr(i, end - i) + "\" at position " +
           std::to_string(i + 1) + "!";
  }
  return {};
}

// A sequence box's text (as toPlainText gives it) joined and without blanks.
// `boxText` as the box holds it: plain text but for its no-break spaces,
// which toPlainText() turns into blanks.
std::string JoinedWithoutBlanks(const QString& boxText) {
  QStringList lines = boxText.split(u'\n');
  if (!lines.isEmpty() && lines.front().startsWith(u'>')) lines.removeFirst();
  return lines.join(QString()).remove(u' ').toStdString();
}

std::string Without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

}  // namespace

class HostileInputTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  // A weight of each kind, so that every record holds something to keep.
  void calculateEachKindOnce() {
    edFormula()->setText("H2O");
    calculate();
    edNucleotide()->setPlainText("acgt");
    calculate();
    edProtein()->setPlainText("MKVM");
    calculate();
    takeMessages();
  }

  // Pastes `text` into the box of `kind` (emptied first), which selects it.
  void paste(const QString& kind, const QString& text) {
    if (kind == "formula") {
      edFormula()->clear();
      edFormula()->insert(text);
    } else {
      QPlainTextEdit* box = kind == "nucleotide" ? edNucleotide() : edProtein();
      box->clear();
      box->insertPlainText(text);
    }
  }

  // Nothing of a paste into a single-line box may be lost.
  void expectWholePasteKept(const QLineEdit* box, const QString& pasted) {
    // A single-line box keeps a long paste whole (a line edit's own limit
    // would cut it at 32,767 characters).
    QCOMPARE(box->text().size(), pasted.size());
  }
  void expectWholePasteKept(const QString& pasted) { expectWholePasteKept(edFormula(), pasted); }

  // Calculates with the box of `kind` holding `text` and checks the frame's
  // message and everything a failing Calculate must leave alone.
  void calculateAndExpectInvalidCharacter(const QString& kind, const QString& text,
                                          const std::string& message) {
    calculateEachKindOnce();
    paste(kind, text);
    window->Calculated = true;
    const bool formula = kind == "formula";
    const QString formulaBefore = edFormula()->text();
    const QString nucleotideBefore = edNucleotide()->toPlainText();
    const QString proteinBefore = edProtein()->toPlainText();
    if (formula) expectWholePasteKept(text);
    const Records records = RecordsOf(*window);
    const std::string expectedInput =
        formula ? Without(formulaBefore.toStdString(), '-')
                : JoinedWithoutBlanks((kind == "nucleotide" ? edNucleotide() : edProtein())
                                          ->document()
                                          ->toRawText()
                                          .replace(QChar::ParagraphSeparator, u'\n')
                                          .replace(QChar::LineSeparator, u'\n'));

    calculate();

    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData(message)});
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(RecordsOf(*window) == records);
    QVERIFY(window->InputText == expectedInput);
    QCOMPARE(window->Calculated, formula);  // reading a sequence box changes it
    const auto appended = [](const QString& before) {
      return before + (before.endsWith(u'\n') ? "\n" : "\n\n");
    };
    QCOMPARE(edFormula()->text(), formulaBefore);
    QCOMPARE(edNucleotide()->toPlainText(),
             kind == "nucleotide" ? appended(nucleotideBefore) : nucleotideBefore);
    QCOMPARE(edProtein()->toPlainText(), kind == "protein" ? appended(proteinBefore) : proteinBefore);
  }

private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void megabyteOfRandomBytesInEachBox_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("formula") << "formula";
    QTest::newRow("nucleotide") << "nucleotide";
    QTest::newRow("protein") << "protein";
  }

  void megabyteOfRandomBytesInEachBox() {
    QFETCH(QString, kind);
    // Letters in front, so that the check gets some way into the text.
    const QString text = QString(1000, u'C') + RandomText(20240601);
    QString joined = text;
    if (kind != "formula") {
      // What the box will hold: its own line structure decides the joined text.
      QPlainTextEdit scratch;
      scratch.setPlainText(text);
      joined = scratch.toPlainText();
    }
    const std::string message =
        kind == "formula" ? FirstInvalidCharacterMessage(Without(text.toStdString(), '-'), FormulaCharacter)
                          : FirstInvalidCharacterMessage(JoinedWithoutBlanks(joined), Letter);
    QVERIFY(!message.empty());
    calculateAndExpectInvalidCharacter(kind, text, message);
  }

  // The strand type and code kind boxes take typed text too: a text that is
  // neither item is taken by the rules for such a text.
  void megabyteOfRandomTextAsTheTypeText_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("inputText");
    // Double-stranded, but neither DNA nor RNA: the complement keeps its t,
    // which the RNA table lacks.
    QTest::newRow("strand type") << "cobNucleotide"
                                 << "edNucleotide"
                                 << "acg"
                                 << "Nucleotide contains invalid base t!"
                                 << "acgtgc";
    // Three-letter folding, one character per code, looked up as Code3.
    QTest::newRow("code kind") << "cobProtein"
                               << "edProtein"
                               << "MKV"
                               << "Protein contains invalid amino acid M!"
                               << "Mkv";
  }

  void megabyteOfRandomTextAsTheTypeText() {
    QFETCH(QString, combo);
    QFETCH(QString, box);
    QFETCH(QString, sequence);
    QFETCH(QString, message);
    QFETCH(QString, inputText);
    calculateEachKindOnce();
    auto* typeBox = child<QComboBox>(qPrintable(combo));
    const QString typed = "ds" + RandomText(7);
    typeBox->lineEdit()->selectAll();
    typeBox->lineEdit()->insert(typed);
    expectWholePasteKept(typeBox->lineEdit(), typed);
    const QString typeBefore = typeBox->currentText();
    child<QPlainTextEdit>(qPrintable(box))->setPlainText(sequence);

    calculate();

    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData(message.toStdString())});
    QVERIFY(edPonderon()->text().isEmpty());
    QCOMPARE(window->ResultWeight, 0.0);
    QVERIFY(window->InputText == inputText.toStdString());
    QVERIFY(!window->Calculated);
    QCOMPARE(typeBox->currentText(), typeBefore);
  }

  void characterBeyondAsciiOrNulIsNamedWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");
    const QString nul(QChar(0));
    QTest::newRow("formula, é") << "formula" << QString::fromUtf8("H2Oé")
                                << QByteArray("Invalid character \"é\" at position 4!");
    QTest::newRow("formula, € after a hyphen")
        << "formula" << QString::fromUtf8("C-H€4") << QByteArray("Invalid character \"€\" at position 3!");
    QTest::newRow("formula, emoji") << "formula" << QString::fromUtf8("H😀O")
                                    << QByteArray("Invalid character \"😀\" at position 2!");
    QTest::newRow("formula, NUL") << "formula"
                                  << "H2" + nul + "O" << NulMessage(3);
    QTest::newRow("nucleotide, emoji after a blank") << "nucleotide" << QString::fromUtf8("ac gt😀a")
                                                     << QByteArray("Invalid character \"😀\" at position 5!");
    QTest::newRow("nucleotide, é under a header") << "nucleotide" << QString::fromUtf8(">séquence\nac\nué")
                                                  << QByteArray("Invalid character \"é\" at position 4!");
    QTest::newRow("nucleotide, no-break space is no blank")
        << "nucleotide" << QString::fromUtf8("ac\u00A0gt€")
        << QByteArray("Invalid character \"\u00A0\" at position 3!");
    QTest::newRow("nucleotide, NUL") << "nucleotide"
                                     << "ac" + nul + "gt" << NulMessage(3);
    QTest::newRow("protein, €") << "protein" << QString::fromUtf8("MK€VM")
                                << QByteArray("Invalid character \"€\" at position 3!");
    QTest::newRow("protein, NUL") << "protein" << nul + "MK" << NulMessage(1);
  }

  void characterBeyondAsciiOrNulIsNamedWhole() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QByteArray, message);
    calculateAndExpectInvalidCharacter(kind, text, message.toStdString());
  }

  // A formula that holds no element, or that the parser rejects,
  // or whose counts leave the 32-bit range: no weight, the molecule empty,
  // the last weight and Calculated kept.
  void formulaWithoutAWeight_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("10^6 brackets") << QString(500'000, u'(') + QString(500'000, u')') << false;
    QTest::newRow("10^6 closing brackets") << QString(1'000'000, u']') << true;
    // Every way past the 32-bit range is in the formula parser's own tests;
    // here the window's handling of one.
    QTest::newRow("2^31 atoms") << "(H" + QString(")2").repeated(31) << true;
  }

  void formulaWithoutAWeight() {
    QFETCH(QString, formula);
    QFETCH(bool, invalid);
    calculateEachKindOnce();
    paste("formula", formula);
    expectWholePasteKept(formula);
    const QString formulaBefore = edFormula()->text();
    window->Calculated = true;
    const QString nucleotideBefore = edNucleotide()->toPlainText();
    const QString proteinBefore = edProtein()->toPlainText();
    Records expected = RecordsOf(*window);
    expected.molecule.clear();
    expected.moleculeCount = 0;

    calculate();

    if (invalid) {
      QCOMPARE(takeMessages(), std::vector<Message>{InvalidData("Invalid molecule formula!")});
    } else {
      QCOMPARE(takeMessages(), std::vector<Message>{});
    }
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(RecordsOf(*window) == expected);
    QVERIFY(window->InputText == formulaBefore.toStdString());
    QVERIFY(window->Calculated);
    QCOMPARE(edFormula()->text(), formulaBefore);
    QCOMPARE(edNucleotide()->toPlainText(), nucleotideBefore);
    QCOMPARE(edProtein()->toPlainText(), proteinBefore);
  }

  // Just inside the range is a weight like any other.
  void formulaWithTheMostAtomsThatFit_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("count");
    QTest::newRow("2^30 atoms") << "(H" + QString(")2").repeated(30) << (1 << 30);
    QTest::newRow("22 x 99^4 atoms merged") << QString("(H)99)99)99)99").repeated(22) << 22 * 96'059'601;
  }

  void formulaWithTheMostAtomsThatFit() {
    QFETCH(QString, formula);
    QFETCH(int, count);
    paste("formula", formula);
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{});
    QCOMPARE(window->Molecule.Count, 1);
    QCOMPARE(window->Molecule.Elements[1].Count, count);
    QVERIFY(!edPonderon()->text().isEmpty());
    QVERIFY(window->Calculated);
  }

  // Names that are no valid UTF-8 (cut inside a character at column 15, or
  // bytes that never start one) are shown as the replacement character.
  void brokenNamesFromTheDataFileInTheCompositionGrid() {
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    const QByteArray cutName = QByteArray("\xC3\xA9").repeated(7) + "\xC3";  // column 15 holds a lead byte
    const QByteArray junkName =
        "\xFF\xFE\x80"
        "bad";
    QVERIFY(share.Write("elements.txt", DataLine(cutName, "H", "1.008") +
                                            DataLine(junkName.leftJustified(15), "O", "15.999")));
    widget_test::ScopedWorkingDirectory here(share.path());
    window = std::make_unique<TfPonderon>();
    window->SetMessageSink(&sink);
    QCOMPARE(window->ElementTable.size(), std::size_t{2});
    QVERIFY(window->ElementTable[0].Name == cutName.toStdString());

    edFormula()->setText("H2O");
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{});
    window->findChild<QAction*>("mExtrasComposition")->trigger();
    auto* grid = window->Composition()->findChild<QTableWidget*>("grComposition");
    QVERIFY(grid != nullptr);
    QVERIFY(window->Composition()->isVisible());
    QCOMPARE(widget_test::GridCell(grid, 1, 0), QString::fromUtf8(cutName + " (H)"));
    QCOMPARE(widget_test::GridCell(grid, 2, 0), QString::fromUtf8(junkName + " (O)"));
    QVERIFY(widget_test::GridCell(grid, 1, 0).contains(QChar::ReplacementCharacter));
    QCOMPARE(widget_test::GridCell(grid, 4, 1), QString("3"));
  }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_qtest.moc"
