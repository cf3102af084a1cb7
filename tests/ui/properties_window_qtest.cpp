// Extras, "Properties…" driven through the real main window on a 1366 x 768
// screen: the command's gate, the figures of each kind against the core, the
// charge curve and its pI, the Tm following its conditions, the calculator
// and the concentration from an absorbance typed by keyboard, the copy,
// greying when an input box changes, Escape, and every text whole in the C
// and German locales.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "properties/melting.h"
#include "support/main_window_under_test.h"
#include "ui/properties_plot.h"
#include "ui/properties_window.h"

namespace {

QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item == nullptr ? QString() : item->text();
}

// The value of the row whose label starts with `label`.
QString Value(const QTableWidget* grid, const QString& label) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (Cell(grid, r, 0).startsWith(label)) return Cell(grid, r, 1);
  return "(no row " + label + ")";
}

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

}  // namespace

class PropertiesWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  TfProperties* properties() { return window->Properties(); }
  template <typename T>
  T* part(const char* name) {
    auto* found = properties()->findChild<T*>(name);
    if (found == nullptr) qFatal("no properties part %s", name);
    return found;
  }
  QTableWidget* figures() { return part<QTableWidget>("grFigures"); }

  [[nodiscard]] bool openProperties() {
    calculate();
    if (!window->Calculated) return false;
    action("mExtrasProperties")->trigger();
    return properties() != nullptr && QTest::qWaitForWindowExposed(properties());
  }

  void typeProtein(const QString& chain) {
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText(chain);
  }
  void typeOligo(const QString& strand, int strandType = 0) {
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentIndex(strandType);
    edNucleotide()->setPlainText(strand);
  }

private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
  }

  void cleanup() {
    QLocale::setDefault(QLocale::c());
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void onlyAfterAWeightIsShown() {
    QVERIFY(StartWindow());
    QCOMPARE(action("mExtrasProperties")->text(), QString("&Properties\u2026"));
    action("mExtrasProperties")->trigger();
    QVERIFY(properties() == nullptr);
    edFormula()->setText("H2O?");
    calculate();
    takeMessages();
    action("mExtrasProperties")->trigger();
    QVERIFY(properties() == nullptr);
    // A formula has its weight and the calculator, nothing of a sequence.
    edFormula()->setText("NaCl");
    QVERIFY(openProperties());
    QCOMPARE(properties()->windowTitle(), QString("Properties of NaCl"));
    QCOMPARE(figures()->rowCount(), 1);
    QCOMPARE(Cell(figures(), 0, 1), edPonderon()->text() + " g/mol");
    QVERIFY(!part<QGroupBox>("gbCharge")->isVisible());
    QVERIFY(!part<QGroupBox>("gbMelting")->isVisible());
    QVERIFY(!part<QGroupBox>("gbAbsorbance")->isVisible());
    QVERIFY(part<QGroupBox>("gbSolution")->isVisible());
  }

  void aProteinWithItsChargeCurve() {
    QVERIFY(StartWindow());
    // G first: N-terminus 7.5; W and Y: 6990 and, with the two C, 7115.
    typeProtein("GWYCCKD");
    QVERIFY(openProperties());
    QCOMPARE(properties()->windowTitle(), QString("Properties of protein GWYCCKD (7 residues)"));
    QCOMPARE(Value(figures(), "Extinction at 280 nm, cysteines"),
             QString("6,990 M\u207b\u00b9 cm\u207b\u00b9"));
    QCOMPARE(Value(figures(), "Extinction at 280 nm, all"), QString("7,115 M\u207b\u00b9 cm\u207b\u00b9"));
    const ponderon::TProteinProfile profile = ponderon::ProfileProteinText("GWYCCKD");
    const double pI =
        *ponderon::IsoelectricPoint(profile, ponderon::PkSet(ponderon::PkSetKind::Bjellqvist)).value;
    const QString shownPi = Value(figures(), "Isoelectric point");
    QCOMPARE(shownPi, QString::number(pI, 'f', 2));
    auto* plot = part<TChargePlot>("plCharge");
    QVERIFY(plot->isVisible());
    QCOMPARE(plot->Curve().size(), std::size_t{281});
    QTest::qWait(0);
    plot->repaint();
    QCOMPARE(plot->MarkText(), "pI " + shownPi);
    QVERIFY(plot->rect().contains(plot->MarkBox()));

    // The pH of the net charge and the pK set change the rows as they are set.
    auto* pH = part<QDoubleSpinBox>("edPh");
    pH->setValue(pI);
    QVERIFY2(Value(figures(), "Net charge at pH").endsWith("0.00"),
             qPrintable(Value(figures(), "Net charge")));
    part<QComboBox>("cobPkSet")->setCurrentIndex(1);
    const QString embossPi = Value(figures(), "Isoelectric point (EMBOSS)");
    QCOMPARE(embossPi,
             QString::number(
                 *ponderon::IsoelectricPoint(profile, ponderon::PkSet(ponderon::PkSetKind::Emboss)).value,
                 'f', 2));
    plot->repaint();
    QCOMPARE(plot->MarkText(), "pI " + embossPi);

    // Copy gives the title and the rows as shown.
    QApplication::clipboard()->clear();
    part<QPushButton>("btCopy")->click();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.startsWith("Properties of protein GWYCCKD (7 residues)\nWeight\t" + edPonderon()->text() +
                               " g/mol\nIsoelectric point (EMBOSS)\t"),
             qPrintable(copied));
    QCOMPARE(copied.count('\n'), 1 + figures()->rowCount());
  }

  void uncertainCodesLeaveOutWhatTheyTouch() {
    QVERIFY(StartWindow());
    action("mOptionsUncertain")->trigger();
    typeProtein("GWXK");
    QVERIFY(openProperties());
    QCOMPARE(Value(figures(), "Isoelectric point"), QString("Not given: uncertain code X"));
    QCOMPARE(Value(figures(), "Extinction at 280 nm, cysteines"), QString("Not given: uncertain code X"));
    // No curve to draw for a charge that is not known.
    QVERIFY(part<TChargePlot>("plCharge")->Curve().empty());
  }

  void anOligonucleotidesTmFollowsItsConditions() {
    QVERIFY(StartWindow());
    typeOligo("AGCTTGCATGCCTGCAGGTC");
    QVERIFY(openProperties());
    QCOMPARE(Value(figures(), "GC content"), QString("60.0 %"));
    QVERIFY(part<QGroupBox>("gbMelting")->isVisible());
    QVERIFY(!part<TChargePlot>("plCharge")->isVisible());
    const ponderon::TOligoProfile p = ponderon::ProfileOligo("agcttgcatgcctgcaggtc");
    auto tmOf = [&](ponderon::TMeltingConditions c) {
      return QString::number(*ponderon::MeltingTemperature(p, ponderon::NucleicAcid::Dna,
                                                           ponderon::Pairing::SingleInExcess, c)
                                  .value,
                             'f', 1) +
             " \u00b0C";
    };
    QCOMPARE(Value(figures(), "Tm"), tmOf({}));
    // Typed by keyboard into the boxes: the Tm follows each key.
    auto* mg = part<QDoubleSpinBox>("edMagnesium");
    mg->setFocus();
    mg->selectAll();
    QTest::keyClicks(mg, "2");
    QCOMPARE(Value(figures(), "Tm"), tmOf({50, 2, 0, 250}));
    auto* strand = part<QDoubleSpinBox>("edStrand");
    strand->selectAll();
    strand->setFocus();
    strand->selectAll();
    QTest::keyClicks(strand, "1000");
    QCOMPARE(Value(figures(), "Tm"), tmOf({50, 2, 0, 1000}));
    QVERIFY2(part<QLabel>("stMethod")->text().contains("Owczarzy"),
             qPrintable(part<QLabel>("stMethod")->text()));

    // A260: 10^6 / e nmol, and the absorbance gives the concentration.
    auto* absorbance = part<QLineEdit>("edAbsorbance");
    TypeInto(absorbance, "0.5");
    QVERIFY2(part<QLabel>("stFromAbsorbance")->text().startsWith("Concentration: "),
             qPrintable(part<QLabel>("stFromAbsorbance")->text()));
    TypeInto(part<QLineEdit>("edPath"), "0");
    QCOMPARE(part<QLabel>("stFromAbsorbance")->text(),
             QString("The path length must be a number greater than 0"));
    QVERIFY(!part<QComboBox>("cobExtinction")->isVisible());
  }

  void aDoubleStrandIsNamedByItsGivenStrand() {
    QVERIFY(StartWindow());
    typeOligo(QString("aacgt").repeated(80), 2);  // dsDNA
    QVERIFY(openProperties());
    QCOMPARE(properties()->windowTitle(), "Properties of dsDNA " + QString("aacgt").repeated(5).left(24) +
                                              QString::fromUtf8("\u2026 (400 bases)"));
    QVERIFY(!Value(figures(), "Extinction at 260 nm of the duplex").startsWith("(no row"));
    // A duplex of 400 base pairs: two strands of equal concentration.
    QVERIFY2(part<QLabel>("stMethod")->text().contains("two strands of equal concentration"),
             qPrintable(part<QLabel>("stMethod")->text()));
  }

  void aChainInThreeLetterCodes() {
    QVERIFY(StartWindow());
    typeProtein("AspTrpAlaLysGly");
    cobProtein()->setCurrentIndex(1);  // 3-letters code
    QVERIFY(openProperties());
    // D first and G last, as the one-letter chain DWAKG.
    const ponderon::TProteinProfile profile = ponderon::ProfileProteinText("DWAKG");
    QCOMPARE(Value(figures(), "Isoelectric point"),
             QString::number(
                 *ponderon::IsoelectricPoint(profile, ponderon::PkSet(ponderon::PkSetKind::Bjellqvist)).value,
                 'f', 2));
    QCOMPARE(Value(figures(), "Extinction at 280 nm, cysteines"),
             QString("5,500 M\u207b\u00b9 cm\u207b\u00b9"));
  }

  void theCalculatorByKeyboard() {
    QVERIFY(StartWindow());
    edFormula()->setText("NaCl");  // 58.44 with elements.txt's weights
    QVERIFY(openProperties());
    auto* mass = part<QLineEdit>("edMass");
    QVERIFY(mass->isReadOnly());
    TypeInto(part<QLineEdit>("edVolume"), "50");
    QCOMPARE(part<QLabel>("stSolution")->text(), QString("Type the other two values"));
    TypeInto(part<QLineEdit>("edConcentration"), "10");
    // 0.010 mol/L x 0.050 L x 58.44 g/mol
    QCOMPARE(mass->text(), QString("29.22"));
    QCOMPARE(part<QLabel>("stSolution")->text(), QString());
    // Find the volume instead: the mass becomes typed, the volume worked out.
    part<QComboBox>("cobFind")->setCurrentIndex(1);
    QVERIFY(!mass->isReadOnly());
    QVERIFY(part<QLineEdit>("edVolume")->isReadOnly());
    TypeInto(mass, "5.844");
    QCOMPARE(part<QLineEdit>("edVolume")->text(), QString("10.00"));
    part<QComboBox>("cobVolumeUnit")->setCurrentIndex(2);  // uL
    QCOMPARE(part<QLineEdit>("edVolume")->text(), QString("10,000"));
  }

  void greysWhenTheMoleculeChanges() {
    QVERIFY(StartWindow());
    typeProtein("MKWVTF");
    QVERIFY(openProperties());
    QVERIFY(figures()->isEnabled());
    QTest::keyClicks(edProtein(), "A");
    QVERIFY(properties()->OutOfDate());
    QVERIFY(!figures()->isEnabled());
    QVERIFY(!part<QGroupBox>("gbSolution")->isEnabled());
    QVERIFY(part<QLabel>("stMessage")->isVisible());
    QApplication::clipboard()->setText("before");
    properties()->findChild<QAction*>("acCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    // The next Calculate and command bring it back.
    QVERIFY(openProperties());
    QVERIFY(!properties()->OutOfDate());
    QVERIFY(figures()->isEnabled());
    QVERIFY(!part<QLabel>("stMessage")->isVisible());
    QCOMPARE(properties()->windowTitle(), QString("Properties of protein AMKWVTF (7 residues)"));
  }

  void keyboardReachesEveryControlAndEscapeCloses() {
    QVERIFY(StartWindow());
    typeProtein("MKWVTF");
    QVERIFY(openProperties());
    properties()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(properties()));
    part<QComboBox>("cobPkSet")->setFocus();
    std::set<QString> reached;
    for (int i = 0; i < 40; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* name :
         {"cobPkSet", "edPh", "cobFind", "edVolume", "cobMassUnit", "edConcentration", "edAbsorbance",
          "edPath", "cobExtinction", "cobAbsorbanceUnit", "btCopy", "btClose"})
      QVERIFY2(reached.count(name) == 1, name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!properties()->isVisible());
  }

  void everyTextWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("protein");
    for (const char* locale : {"C", "de_DE"}) {
      QTest::newRow((std::string(locale) + " protein").c_str()) << QString(locale) << true;
      QTest::newRow((std::string(locale) + " oligo").c_str()) << QString(locale) << false;
    }
  }

  void everyTextWhole() {
    QFETCH(QString, locale);
    QFETCH(bool, protein);
    QLocale::setDefault(QLocale(locale));
    QVERIFY(StartWindow());
    action("mOptionsUncertain")->trigger();
    // The longest texts: a note on every figure, the widest numbers.
    if (protein)
      typeProtein(QString("WYC").repeated(3000) + "BZX");
    else
      typeOligo(QString("acgt").repeated(30) + "mrwsykvhdbn", 2);
    QVERIFY(openProperties());
    QVERIFY(properties()->screen()->availableGeometry().contains(properties()->frameGeometry()));
    QStringList cut;
    auto fits = [&cut](const QString& where, const QString& text, int needed, int room) {
      if (needed > room)
        cut << QString("%1: \"%2\" (needs %3, has %4)").arg(where, text).arg(needed).arg(room);
    };
    for (QLabel* label : properties()->findChildren<QLabel*>()) {
      if (label->wordWrap() || !label->isVisible() || label->objectName() == "stTitle") continue;
      QString drawn = label->text();
      drawn.remove(QRegularExpression("&(?!&)"));
      fits(label->objectName() + " " + drawn, drawn, label->fontMetrics().horizontalAdvance(drawn),
           label->contentsRect().width());
    }
    QTableWidget* grid = figures();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // A label on one line; a value wrapped at words within its row.
    for (int r = 0; r < grid->rowCount(); ++r) {
      fits("grFigures", Cell(grid, r, 0), grid->fontMetrics().horizontalAdvance(Cell(grid, r, 0)),
           grid->columnWidth(0) - 2 * margin);
      const QRect room(0, 0, grid->columnWidth(1) - 2 * margin, 10000);
      const QRect needed = grid->fontMetrics().boundingRect(room, Qt::TextWordWrap, Cell(grid, r, 1));
      fits("grFigures", Cell(grid, r, 1), needed.width(), room.width());
      fits("grFigures (height)", Cell(grid, r, 1), needed.height(), grid->rowHeight(r));
    }
    QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
    QVERIFY(grid->verticalHeader()->length() <= grid->viewport()->height());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/support/offscreen_1366x768.json");
  QApplication app(argc, argv);
  PropertiesWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "properties_window_qtest.moc"
