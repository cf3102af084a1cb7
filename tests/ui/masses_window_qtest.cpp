// Extras, "Masses and isotope pattern…" driven through the real main window
// on a 1366 x 768 screen: the command's gate, every number of the window
// against the masses core and against public values, the copies on the
// clipboard, the plot and its export, the fine structure, greying when an
// input box changes, a missing formula file, Escape, and every text whole
// in the C, German and French locales.
#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "support/main_window_under_test.h"
#include "ui/masses_ions.h"
#include "ui/masses_plot.h"
#include "ui/masses_rules.h"
#include "ui/masses_window.h"
#include "weighing/molecule_masses.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item == nullptr ? QString() : item->text();
}

QString Header(const QTableWidget* grid, int column) {
  const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
  return item == nullptr ? QString() : item->text();
}

// The text a button draws: its caption without the mnemonic mark.
QString Drawn(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

int ButtonRoom(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

// The 270 residues of a protein of some 30 kDa.
QString ThirtyKilodaltons() {
  QString protein;
  while (protein.size() < 270)
    protein += "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEV";
  protein.truncate(270);
  return protein;
}

}  // namespace

class MassesWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  TfMasses* masses() { return window->Masses(); }
  template <typename T>
  T* part(const char* name) {
    auto* found = masses()->findChild<T*>(name);
    if (found == nullptr) qFatal("no masses part %s", name);
    return found;
  }
  QTableWidget* grid(const char* name) { return part<QTableWidget>(name); }

  // Calculates what is in the boxes and opens the window.
  [[nodiscard]] bool openMasses() {
    calculate();
    if (!window->Calculated) return false;
    action("mExtrasMasses")->trigger();
    return masses() != nullptr && QTest::qWaitForWindowExposed(masses());
  }

  // The masses core for the request the window shows, with the rules of
  // the last Calculate.
  ponderon::TMoleculeMasses core(ponderon::MoleculeKind kind, const std::string& text,
                                 const std::string& strandType = "ssDNA") {
    const ponderon::TMoleculeRules rules = ponderon::ReadRequest({kind, strandType, "1-letter code", {}});
    const ponderon::TTableView tables{window->ElementTable, window->DnaTable, window->RnaTable,
                                      window->AminoAcidTable};
    ponderon::RecordingSink quiet;
    const ponderon::TWeighing weighing = ponderon::Weigh(rules, text, tables, quiet);
    const ponderon::TLazyFormulaTables formulas(".");
    ponderon::TOutcome<ponderon::TMoleculeMasses> m =
        ponderon::MoleculeMasses(rules, weighing, tables, formulas, {.mostAbundant = true, .pattern = true});
    if (!m) qFatal("no masses: %s", m.message.c_str());
    return *m.value;
  }

  static std::vector<ponderon::TOutcome<ponderon::TIon>> ionsOf(const ponderon::TMoleculeMasses& masses) {
    std::vector<ponderon::TOutcome<ponderon::TIon>> ions;
    for (const ponderon::TAdduct& adduct : ponderon::AllAdducts())
      ions.push_back(ponderon::IonOf(ponderon::MeasuredMolecule(masses), adduct, true));
    return ions;
  }

  // Every cell of the masses, fractions and ions tables as the core's
  // numbers give them in the window's separators.
  void verifyTables(const ponderon::TMoleculeMasses& expected) {
    const ponderon::TSeparators& separators = window->Separators();
    const std::pair<const char*, ponderon::TMassesTable> tables[] = {
        {"grMasses", ponderon::MassesGrid(expected, separators)},
        {"grFractions", ponderon::FractionsGrid(expected.Measured(), separators)},
        {"grCharges", ponderon::IonsGrid(ponderon::AllAdducts(), ionsOf(expected), separators)}};
    for (const auto& [name, table] : tables) {
      QTableWidget* shown = grid(name);
      QCOMPARE(shown->columnCount(), static_cast<int>(table.header.size()));
      QCOMPARE(shown->rowCount(), static_cast<int>(table.rows.size()));
      for (int c = 0; c < shown->columnCount(); ++c) QCOMPARE(Header(shown, c), Q(table.header[c]));
      for (int r = 0; r < shown->rowCount(); ++r)
        for (int c = 0; c < shown->columnCount(); ++c) QCOMPARE(Cell(shown, r, c), Q(table.rows[r][c]));
    }
  }

  // Ctrl+C on the window with the tab of `grid` in view.
  QString copyTab(QTableWidget* shown) {
    part<QTabWidget>("tabTables")->setCurrentWidget(shown);
    shown->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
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

  void nothingBeforeAWeightIsShown() {
    QVERIFY(StartWindow());
    action("mExtrasMasses")->trigger();
    QVERIFY(masses() == nullptr);
    // A formula that fails gives no weight, and the command stays quiet.
    edFormula()->setText("H2O?");
    calculate();
    takeMessages();
    action("mExtrasMasses")->trigger();
    QVERIFY(masses() == nullptr);
    QCOMPARE(action("mExtrasMasses")->text(), QString("Masses and &isotope pattern\u2026"));
  }

  void caffeine() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    QCOMPARE(masses()->windowTitle(), QString("Masses of C8H10N4O2"));
    QCOMPARE(part<QLabel>("stTitle")->text(), QString("Masses of C8H10N4O2"));
    QCOMPARE(part<QLabel>("stFormula")->text(),
             QString("C<sub>8</sub>H<sub>10</sub>N<sub>4</sub>O<sub>2</sub>"));
    verifyTables(core(ponderon::MoleculeKind::Formula, "C8H10N4O2"));

    // Against public values: the main window's weight, the monoisotopic
    // mass 194.080376, [M+H]+ 195.087652, carbon's 49.48 % of the mass.
    QTableWidget* table = grid("grMasses");
    QCOMPARE(Header(table, 1), QString("Molecule"));
    QCOMPARE(Cell(table, 0, 1), QString("C8H10N4O2"));
    QCOMPARE(Cell(table, 1, 1), edPonderon()->text());
    QCOMPARE(Cell(table, 3, 1), QString("194.080376"));
    QCOMPARE(Cell(table, 4, 1), QString("194"));
    QCOMPARE(Cell(table, 5, 1), QString("194.080376"));
    QCOMPARE(Cell(grid("grCharges"), 0, 0), QString("[M+H]+"));
    QCOMPARE(Cell(grid("grCharges"), 0, 2), QString("195.087652"));
    QCOMPARE(Cell(grid("grFractions"), 0, 2), QString("49.48"));

    // Ctrl+C copies the table in view; "Copy formula" the plain formula.
    QCOMPARE(
        copyTab(grid("grCharges")).section('\n', 0, 1),
        QString("Ion\tCharge\tm/z (monoisotopic)\tm/z (most abundant)\n[M+H]+\t1+\t195.087652\t195.087652"));
    QCOMPARE(copyTab(grid("grFractions")).section('\n', 0, 1),
             QString("Element\tAtoms\tMass fraction (%)\nC\t8\t49.48"));
    part<QPushButton>("btCopyFormula")->click();
    QCOMPARE(QApplication::clipboard()->text(), QString("C8H10N4O2"));

    // The plot at [M+H]+: the tallest peak at 195.0877, labelled; the peaks
    // table and "Copy pattern" give the same peaks.
    auto* plot = part<TMassesPlot>("plIsotopes");
    QCOMPARE(part<QComboBox>("cobIon")->currentText(), QString("[M+H]+"));
    QVERIFY(plot->Peaks().size() >= 3);
    QCOMPARE(plot->Chosen(), 0);
    QVERIFY(std::abs(plot->Peaks()[0].x - 195.087652) < 1e-5);
    QVERIFY(std::find(plot->LabelTexts().begin(), plot->LabelTexts().end(), QString("195.0877")) !=
            plot->LabelTexts().end());
    QCOMPARE(part<QLabel>("stPeak")->text(), QString("Peak at m/z 195.0877: 100.00 %"));
    QCOMPARE(Cell(grid("grPeaks"), 0, 0), QString("195.0877"));
    part<QPushButton>("btCopyPattern")->click();
    const QString pattern = QApplication::clipboard()->text();
    // The nominal mass is the ion's own.
    QVERIFY2(
        pattern.startsWith("m/z\tNominal mass of [M+H]+ (z = 1)\tAbundance (%)\n195.0877\t195\t100.00\n"),
        qPrintable(pattern));
    // M+1 is mostly 13C (+1.00336) with some 15N (+0.99703): about 196.0901.
    QVERIFY(plot->accessibleDescription().startsWith("Peak at m/z 195.0877: 100.00 %; Peak at m/z 196.090"));

    // The neutral molecule moves the peaks by a proton.
    part<QComboBox>("cobIon")->setCurrentIndex(0);
    QVERIFY(std::abs(plot->Peaks()[0].x - 194.080376) < 1e-5);
    QCOMPARE(Header(grid("grPeaks"), 0), QString("Mass (u)"));
    QCOMPARE(Header(grid("grPeaks"), 1), QString("Nominal mass of M"));
    QCOMPARE(Cell(grid("grPeaks"), 0, 1), QString("194"));
  }

  // C8H10N4O2 by hand: 194.080376; H+ 1.007276, Na+ 22.989221.
  void ionsChosenTypedAndMeasured() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    auto* plot = part<TMassesPlot>("plIsotopes");
    auto* ions = part<QComboBox>("cobIon");
    ions->setCurrentIndex(ions->findText("[M+Na]+"));
    QVERIFY(std::abs(plot->Peaks()[0].x - 217.069597) < 1e-5);
    QCOMPARE(Header(grid("grPeaks"), 1), QString("Nominal mass of [M+Na]+ (z = 1)"));
    QCOMPARE(Cell(grid("grPeaks"), 0, 1), QString("217"));

    // An ion of the user's own joins the list and is shown; a second time
    // it is only chosen again.
    auto* own = part<QLineEdit>("edOwnIon");
    const int offered = ions->count();
    // Its example is drawn whole inside the frame.
    QVERIFY(own->fontMetrics().horizontalAdvance(own->placeholderText()) + 12 <= own->width());
    own->setFocus();
    // [2M+K]+: 2 x 194.080376 + 38.963158.
    own->setText("2M+K");
    QTest::keyClick(own, Qt::Key_Return);
    QCOMPARE(ions->currentText(), QString("[2M+K]+"));
    QCOMPARE(ions->count(), offered + 1);
    QVERIFY(std::abs(plot->Peaks()[0].x - 427.123909) < 1e-5);
    QCOMPARE(Cell(grid("grCharges"), offered - 1, 2), QString("427.123909"));
    ions->setCurrentIndex(0);
    QTest::keyClick(own, Qt::Key_Return);
    QCOMPARE(ions->currentText(), QString("[2M+K]+"));
    QCOMPARE(ions->count(), offered + 1);
    // Text that is no ion says so and changes nothing.
    own->setText("M+Qq");
    QTest::keyClick(own, Qt::Key_Return);
    QCOMPARE(ions->count(), offered + 1);
    QVERIFY(!part<QLabel>("stPeak")->text().isEmpty());
    QVERIFY(!part<QLabel>("stPeak")->text().startsWith("Peak at"));

    // A measured m/z: the nearest ion first, +0.348 mDa and +1.78 ppm from
    // [M+H]+ 195.087652.
    auto* measured = part<QLineEdit>("edMeasured");
    measured->setFocus();
    QTest::keyClicks(measured, "195.0880");
    QCOMPARE(part<QTabWidget>("tabTables")->currentWidget(), grid("grErrors"));
    QCOMPARE(Cell(grid("grErrors"), 0, 0), QString("[M+H]+"));
    QCOMPARE(Cell(grid("grErrors"), 0, 2), QString("+1.78"));
    QCOMPARE(Cell(grid("grErrors"), 0, 3), QString("+0.348"));
    QCOMPARE(grid("grErrors")->rowCount(), offered);  // every ion but the molecule, with the user's
    measured->clear();
    QTest::keyClicks(measured, "abc");
    QCOMPARE(grid("grErrors")->rowCount(), 1);
    QVERIFY(Cell(grid("grErrors"), 0, 0).contains("not a number"));
  }

  // The profile is drawn over the sticks at R 60,000; at a high resolving
  // power each apex lies on its stick; a resolving power out of range says
  // so and draws none.
  void profileAtAResolvingPower() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    auto* plot = part<TMassesPlot>("plIsotopes");
    auto* power = part<QLineEdit>("edResolution");
    QCOMPARE(power->text(), QString("60,000"));
    QVERIFY(!plot->Profile().empty());
    QCOMPARE(plot->XAxisTitle(), QString("m/z of [M+H]+, profile at R 60,000 at m/z 400 (Orbitrap)"));
    // [M+H]+ 195.087652 is the tallest peak and the first apex.
    QTableWidget* apexes = grid("grApexes");
    QVERIFY(apexes->rowCount() >= 2);
    QCOMPARE(Cell(apexes, 0, 0), QString("195.0877"));
    QCOMPARE(Cell(apexes, 0, 1), QString("100.00"));

    power->setFocus();
    power->selectAll();
    QTest::keyClicks(power, "50");
    QTest::keyClick(power, Qt::Key_Return);
    QVERIFY(plot->Profile().empty());
    QCOMPARE(apexes->rowCount(), 0);
    QVERIFY2(part<QLabel>("stPeak")->text().contains("from 100 to 100,000,000"),
             qPrintable(part<QLabel>("stPeak")->text()));
    // Saved with the plot: the SVG names the resolution in its axis title.
    power->selectAll();
    QTest::keyClicks(power, "20000");
    QTest::keyClick(power, Qt::Key_Return);
    part<QComboBox>("cobScaling")->setCurrentIndex(1);
    QCOMPARE(plot->XAxisTitle(), QString("m/z of [M+H]+, profile at R 20,000 (TOF)"));
    QTemporaryDir folder;
    const QString svg = folder.filePath("p.svg");
    QVERIFY(masses()->SavePlot(svg));
    QFile saved(svg);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("profile at R 20,000 (TOF)"));
    QVERIFY(bytes.contains("polyline"));
    part<QCheckBox>("chProfile")->setChecked(false);
    QVERIFY(plot->Profile().empty());
    QCOMPARE(plot->XAxisTitle(), QString("m/z of [M+H]+"));
  }

  // Lys8 by hand: 6 x (13.003355 - 12) + 2 x (15.000109 - 14.003074) =
  // 8.014199 on the one lysine; a label asking for more carbon than the
  // molecule has is refused in the window, the masses kept.
  void labelledAtomsBesideTheFormula() {
    QVERIFY(StartWindow());
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText("LVNELTEFAK");
    QVERIFY(openMasses());
    const auto monoisotopic = [this] { return Cell(grid("grMasses"), 3, 2).remove(',').toDouble(); };
    const double light = monoisotopic();
    auto* labels = part<QLineEdit>("edLabels");
    labels->setFocus();
    QTest::keyClicks(labels, "Lys8");
    QTest::keyClick(labels, Qt::Key_Return);
    QVERIFY(std::abs(monoisotopic() - light - 8.014199) < 2e-6);
    QVERIFY(!part<QLabel>("stMessage")->isVisible());
    // The ion follows the label.
    QVERIFY(std::abs(part<TMassesPlot>("plIsotopes")->Peaks()[0].x - (light + 8.014199 + 1.007276)) < 1e-5);

    labels->selectAll();
    QTest::keyClicks(labels, "13C60");
    QTest::keyClick(labels, Qt::Key_Return);
    QVERIFY(part<QLabel>("stMessage")->isVisible());
    QVERIFY2(part<QLabel>("stMessage")->text().contains("13C60"),
             qPrintable(part<QLabel>("stMessage")->text()));
    QVERIFY(std::abs(monoisotopic() - light - 8.014199) < 2e-6);
    labels->selectAll();
    QTest::keyClicks(labels, "Xx7");
    QTest::keyClick(labels, Qt::Key_Return);
    QVERIFY(part<QLabel>("stMessage")->text().contains("Xx7"));

    // A preset fills the field; none of the ends is offered for a protein.
    auto* silac = part<QComboBox>("cobSilac");
    silac->setCurrentIndex(silac->findText("Lys6"));
    emit silac->activated(silac->currentIndex());
    QCOMPARE(labels->text(), QString("Lys6"));
    QVERIFY(!part<QLabel>("stMessage")->isVisible());
    QVERIFY(!part<QComboBox>("cobFivePrime")->isVisible());
  }

  // Adenosine, the RNA "a" with a 5'-OH and a 3'-OH: C10H13N5O4, 267.096754.
  void strandEndsOfAnOligonucleotide() {
    QVERIFY(StartWindow());
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentIndex(1);  // ssRNA
    edNucleotide()->setPlainText("a");
    QVERIFY(openMasses());
    auto* five = part<QComboBox>("cobFivePrime");
    QVERIFY(five->isVisible());
    QCOMPARE(five->currentText(), QString("5'-triphosphate"));  // as transcribed
    QCOMPARE(part<QComboBox>("cobThreePrime")->currentText(), QString("3'-OH"));
    five->setCurrentIndex(five->findText("5'-OH"));
    emit five->activated(five->currentIndex());
    QCOMPARE(Cell(grid("grMasses"), 0, 1), QString("C10H13N5O4"));
    QCOMPARE(Cell(grid("grMasses"), 3, 1), QString("267.096754"));
  }

  // An ion the molecule cannot form leaves nothing to copy or save.
  void anIonThatCannotFormDisablesThePlotCommands() {
    QVERIFY(StartWindow());
    edFormula()->setText("NaCl");
    QVERIFY(openMasses());
    auto* ions = part<QComboBox>("cobIon");
    QVERIFY(part<QPushButton>("btCopyPattern")->isEnabled());
    ions->setCurrentIndex(ions->findText("[M-H]-"));
    QVERIFY(!part<QPushButton>("btCopyPattern")->isEnabled());
    QVERIFY(!part<QPushButton>("btSavePlot")->isEnabled());
    QVERIFY(!part<QPushButton>("btFine")->isEnabled());
    QCOMPARE(grid("grPeaks")->rowCount(), 0);
    ions->setCurrentIndex(ions->findText("[M+Na]+"));
    QVERIFY(part<QPushButton>("btCopyPattern")->isEnabled());
    QVERIFY(part<QPushButton>("btSavePlot")->isEnabled());
  }

  void plotSavesAsPngAndSvg() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString png = folder.filePath("caffeine.png");
    QVERIFY(masses()->SavePlot(png));
    QImage image(png);
    const QSize plotSize = part<TMassesPlot>("plIsotopes")->size();
    QCOMPARE(image.size(), plotSize);
    // Drawn: the bars and the text leave far more than one colour.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 2);
    const QString svg = folder.filePath("caffeine.svg");
    QVERIFY(masses()->SavePlot(svg));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("195.0877"));
    QVERIFY(bytes.contains("<title>Masses of C8H10N4O2</title>"));
    // The PNG names its molecule too.
    QCOMPARE(QImage(png).text("Title"), QString("Masses of C8H10N4O2"));

    // A failure says why, and a named pipe stays a pipe.
    QVERIFY(!masses()->SavePlot(folder.filePath("no/such/folder/plot.png")));
    QVERIFY(part<QLabel>("stPeak")->text().endsWith(": No such file or directory"));
    const QString pipe = folder.filePath("pipe.png");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!masses()->SavePlot(pipe));
    QVERIFY(part<QLabel>("stPeak")->text().endsWith(": a named pipe, not a file"));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());

    // The save dialog starts at home with the molecule's name, then where the
    // last plot went.
    QString directory, offered;
    const auto answer = [&](const QString& path) {
      auto* poll = new QTimer(this);
      connect(poll, &QTimer::timeout, this, [=, &directory, &offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        directory = dialog->directory().absolutePath();
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
      });
      poll->start(10);
    };
    answer(folder.filePath("first.png"));
    part<QPushButton>("btSavePlot")->click();
    QCOMPARE(directory, QDir::homePath());
    QCOMPARE(offered, QString("C8H10N4O2-isotope-pattern.png"));
    QVERIFY(QFileInfo(folder.filePath("first.png")).isFile());
    answer(folder.filePath("second.png"));
    part<QPushButton>("btSavePlot")->click();
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
  }

  void proteinWithItsFreeChain() {
    QVERIFY(StartWindow());
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText("LVNELTEFAK");
    QVERIFY(openMasses());
    QCOMPARE(masses()->windowTitle(), QString("Masses of protein LVNELTEFAK (10 residues)"));
    verifyTables(core(ponderon::MoleculeKind::Protein, "LVNELTEFAK"));
    QTableWidget* table = grid("grMasses");
    QCOMPARE(Header(table, 1), QString("Residues as weighed"));
    QCOMPARE(Header(table, 2), QString("Free chain (+H2O)"));
    QCOMPARE(Cell(table, 1, 1), edPonderon()->text());
    QCOMPARE(Cell(table, 1, 2), QString());
    QCOMPARE(Cell(table, 0, 2), QString("C53H86N12O17"));
    // [M+H]+ of BSA's tryptic peptide: 1163.6306.
    QCOMPARE(Cell(grid("grCharges"), 0, 2).left(9), QString("1,163.630"));
    QCOMPARE(part<QLabel>("stFormulaCaption")->text(), QString("Formula of the free chain:"));
    part<QPushButton>("btCopyFormula")->click();
    QCOMPARE(QApplication::clipboard()->text(), QString("C53H86N12O17"));
    QCOMPARE(copyTab(table).section('\n', 0, 1),
             QString("\tResidues as weighed\tFree chain (+H2O)\nFormula\tC53H84N12O16\tC53H86N12O17"));
  }

  void thirtyKilodaltonsInGerman() {
    QLocale::setDefault(QLocale("de_DE"));
    QVERIFY(StartWindow());
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText(ThirtyKilodaltons());
    QVERIFY(openMasses());
    QVERIFY(masses()->windowTitle().startsWith(
        "Masses of protein MKTAYIAKQRQISFVKSHFSRQLE\u2026 (270 residues)"));
    verifyTables(core(ponderon::MoleculeKind::Protein, ThirtyKilodaltons().toStdString()));
    // A narrow window elides its title and keeps it whole in a tooltip.
    auto* title = part<QLabel>("stTitle");
    QCOMPARE(title->text(), masses()->windowTitle());
    // (The plot's controls keep the window some 600 pixels wide; a title
    // twice its size does not fit there.)
    QFont large = title->font();
    large.setPixelSize(large.pixelSize() * 2);
    title->setFont(large);
    masses()->setMinimumWidth(0);
    masses()->resize(400, masses()->height());
    QTRY_VERIFY2(
        title->text().endsWith(QChar(0x2026)) && title->text().size() < masses()->windowTitle().size(),
        qPrintable(QString("%1 px wide: %2").arg(masses()->width()).arg(title->text())));
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    QCOMPARE(title->toolTip(), masses()->windowTitle());
    // Grouped in the window, not in a copy.
    const QString monoisotopic = Cell(grid("grMasses"), 3, 2);
    QVERIFY2(QRegularExpression("^\\d\\d\\.\\d{3},\\d{6}$").match(monoisotopic).hasMatch(),
             qPrintable(monoisotopic));
    QVERIFY(copyTab(grid("grMasses")).contains(QString(monoisotopic).remove('.')));
    // Some 30 peaks, the tallest well above the monoisotopic mass.
    auto* plot = part<TMassesPlot>("plIsotopes");
    QVERIFY(plot->Peaks().size() > 15);
    QVERIFY(plot->LabelTexts().size() >= 3);
    for (std::size_t i = 1; i < plot->LabelBoxes().size(); ++i)
      QVERIFY(plot->LabelBoxes()[i - 1].right() < plot->LabelBoxes()[i].left());
    // No bar reaches up into a label, nor to the row just below it (a label
    // drawn over a bar leaves the bar showing there).
    const QImage drawn = plot->grab().toImage();
    const QRgb bar = plot->palette().color(QPalette::Highlight).rgb();
    for (const QRect& box : plot->LabelBoxes())
      for (int y = box.top(); y <= box.bottom() + 1; ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          QVERIFY2(drawn.pixel(x, y) != bar,
                   qPrintable(QString("a bar under a label at %1,%2").arg(x).arg(y)));
  }

  void oligonucleotideStrandsAndAnions() {
    QVERIFY(StartWindow());
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentIndex(2);  // dsDNA
    edNucleotide()->setPlainText("acgt");
    QVERIFY(openMasses());
    QCOMPARE(masses()->windowTitle(), QString("Masses of dsDNA acgt (4 bases)"));
    verifyTables(core(ponderon::MoleculeKind::Nucleotide, "acgt", "dsDNA"));
    QTableWidget* table = grid("grMasses");
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(Header(table, 3), QString("Duplex"));
    QCOMPARE(Cell(table, 1, 3), edPonderon()->text());
    // d(ACGT) by hand from AME2020: 1173.24677; the duplex twice that.
    QCOMPARE(Cell(table, 3, 1), QString("1,173.246769"));
    QCOMPARE(Cell(table, 3, 3), QString("2,346.493539"));
    // Anions come first in the plot; the ions table has both signs.
    QCOMPARE(part<QComboBox>("cobIon")->currentText(), QString("[M-H]-"));
    // 15 common ions, then the ladders to z = 10 without the 5 already
    // among them; [M-H]- is the tenth common one.
    QCOMPARE(part<QComboBox>("cobIon")->count(), 31);
    QCOMPARE(grid("grCharges")->rowCount(), 30);
    QCOMPARE(Cell(grid("grCharges"), 9, 0), QString("[M-H]-"));
    QCOMPARE(part<QLabel>("stFormulaCaption")->text(), QString("Formula of the duplex:"));
  }

  void fineStructureOnDemand() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    auto* plot = part<TMassesPlot>("plIsotopes");
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(plot->Chosen(), 1);
    QTest::keyClick(plot, Qt::Key_Return);
    // At [M+H]+'s nominal mass 196 (the molecule's 195): 13C, 15N, 2H, 17O.
    QCOMPARE(plot->Peaks().size(), std::size_t{4});
    QTableWidget* peaks = grid("grPeaks");
    QCOMPARE(peaks->rowCount(), 4);
    for (int r = 0; r < 4; ++r) QCOMPARE(Cell(peaks, r, 1), QString("196"));
    QVERIFY(!part<QPushButton>("btFine")->isEnabled());
    part<QPushButton>("btWhole")->click();
    QVERIFY(plot->Peaks().size() >= 3);
    QVERIFY(part<QPushButton>("btFine")->isEnabled());
  }

  void greysWhenAnInputBoxChanges() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    QVERIFY(part<QTabWidget>("tabTables")->isEnabled());
    edFormula()->setText("H2O");
    QVERIFY(masses()->OutOfDate());
    QVERIFY(masses()->isVisible());
    QVERIFY(!part<QTabWidget>("tabTables")->isEnabled());
    QVERIFY(!part<TMassesPlot>("plIsotopes")->isEnabled());
    QVERIFY(part<QPushButton>("btClose")->isEnabled());
    QVERIFY(part<QLabel>("stMessage")->isVisible());
    // Stale numbers are not copied, and the command waits for a Calculate.
    QApplication::clipboard()->setText("kept");
    QTest::keyClick(masses(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    action("mExtrasMasses")->trigger();
    QVERIFY(masses()->OutOfDate());
    QVERIFY(openMasses());
    QVERIFY(!masses()->OutOfDate());
    QVERIFY(part<QTabWidget>("tabTables")->isEnabled());
    QCOMPARE(Cell(grid("grMasses"), 0, 1), QString("H2O"));
    QVERIFY(!part<QLabel>("stMessage")->isVisible());
  }

  void uncertainCodeGivesTheMessage() {
    QVERIFY(StartWindow());
    action("mOptionsUncertain")->trigger();
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText("AXA");
    QVERIFY(openMasses());
    takeMessages();
    QCOMPARE(part<QLabel>("stMessage")->text(),
             QString("No elemental formula for amino acid X: it is an uncertain code"));
    QCOMPARE(grid("grMasses")->rowCount(), 0);
    QVERIFY(part<TMassesPlot>("plIsotopes")->Peaks().empty());
    // Nothing to copy, save or zoom into.
    for (const char* name : {"btCopyPattern", "btSavePlot", "btFine", "btWhole"})
      QVERIFY2(!part<QPushButton>(name)->isEnabled(), name);
    // A molecule with a pattern gives them back.
    radio("rbFormula")->setChecked(true);
    edFormula()->setText("H2O");
    QVERIFY(openMasses());
    QVERIFY(part<QPushButton>("btCopyPattern")->isEnabled());
    QVERIFY(part<QPushButton>("btSavePlot")->isEnabled());
  }

  void missingFormulaFileNamesIt() {
    widget_test::TempShare share({"aa_formulas.txt"});
    QVERIFY(share.isValid());
    QVERIFY(StartWindow(share.path()));
    radio("rbProtein")->setChecked(true);
    edProtein()->setPlainText("LVNELTEFAK");
    QVERIFY(openMasses());
    const QString message = part<QLabel>("stMessage")->text();
    QVERIFY2(message.startsWith("Elemental formulas and exact masses are off: cannot read ") &&
                 message.contains("aa_formulas.txt"),
             qPrintable(message));
    // The weight is there, and a formula still has its masses.
    QVERIFY(!edPonderon()->text().isEmpty());
    radio("rbFormula")->setChecked(true);
    edFormula()->setText("H2O");
    QVERIFY(openMasses());
    QCOMPARE(Cell(grid("grMasses"), 3, 1), QString("18.010565"));
  }

  void escapeClosesAndEveryControlIsNamed() {
    QVERIFY(StartWindow());
    edFormula()->setText("C8H10N4O2");
    QVERIFY(openMasses());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(masses());
    QCOMPARE(accessible->role(), QAccessible::Window);
    for (QWidget* control : masses()->findChildren<QWidget*>()) {
      const bool input = qobject_cast<QPushButton*>(control) || qobject_cast<QComboBox*>(control) ||
                         qobject_cast<QTableWidget*>(control) || qobject_cast<TMassesPlot*>(control);
      if (!input) continue;
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    // Tab reaches the plot, the charge states and every button from the tables.
    std::set<QString> reached;
    masses()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(masses()));
    part<QTabWidget>("tabTables")->setFocus();
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* name : {"plIsotopes", "cobIon", "edOwnIon", "edMeasured", "btFine", "btCopyPattern",
                             "btSavePlot", "btCopyFormula", "btClose", "grMasses"})
      QVERIFY2(reached.count(name) == 1, name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!masses()->isVisible());
  }

  void everyTextWhole_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "de_DE", "fr_FR"}) QTest::newRow(locale) << QString(locale);
  }

  void everyTextWhole() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QVERIFY(StartWindow());
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentIndex(2);  // dsDNA: the widest masses table
    edNucleotide()->setPlainText(QString("acgt").repeated(60));
    QVERIFY(openMasses());
    QVERIFY(masses()->screen()->availableGeometry().contains(masses()->frameGeometry()));
    QStringList cut;
    auto fits = [&cut](const QString& where, const QString& text, int needed, int room) {
      if (needed > room)
        cut << QString("%1: \"%2\" (needs %3, has %4)").arg(where, text).arg(needed).arg(room);
    };
    for (QPushButton* button : masses()->findChildren<QPushButton*>())
      fits(button->objectName(), button->text(),
           button->fontMetrics().horizontalAdvance(Drawn(button->text())), ButtonRoom(button));
    for (QLabel* label : masses()->findChildren<QLabel*>()) {
      if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->isVisible()) continue;
      fits(label->objectName(), label->text(), label->fontMetrics().horizontalAdvance(Drawn(label->text())),
           label->contentsRect().width());
    }
    auto* tabs = part<QTabWidget>("tabTables");
    for (int t = 0; t < tabs->count(); ++t) {
      auto* table = qobject_cast<QTableWidget*>(tabs->widget(t));
      tabs->setCurrentIndex(t);
      QTest::qWait(0);
      for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
          const QModelIndex index = table->model()->index(r, c);
          const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
          fits(table->objectName(), index.data().toString(),
               table->fontMetrics().horizontalAdvance(index.data().toString()),
               table->columnWidth(c) - 2 * margin);
        }
      // The tables of a short molecule show whole, without scrolling sideways.
      if (table != grid("grPeaks"))
        QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                 qPrintable(table->objectName()));
      if (table == grid("grMasses"))
        QVERIFY(table->verticalHeader()->length() <= table->viewport()->height());
    }
    // The plot's labels lie within the plot.
    auto* plot = part<TMassesPlot>("plIsotopes");
    for (const QRect& box : plot->LabelBoxes()) QVERIFY(plot->rect().contains(box));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }
};

int main(int argc, char** argv) {
  // A laptop screen, whatever the suite's screen is.
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/support/offscreen_1366x768.json");
  QApplication app(argc, argv);
  MassesWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "masses_window_qtest.moc"
