// The masses columns of the table of records through the real windows:
// hidden at first, shown from the header's context menu and from the
// table's by keyboard, the reference masses in their cells, sorted as
// numbers, in the copy and the export, a duplex's masses, a large table made
// in pieces, and a missing formula file said once.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/batch_table.h"
#include "ui/batch_table_under_test.h"

namespace {

using ponderon::TBatchColumn;

constexpr int Column(TBatchColumn column) { return static_cast<int>(column); }

// LVNELTEFAK (free chain C53H86N12O17) and insulin's chains; an uncertain X
// and a bad character. Monoisotopic masses by hand from AME2020.
const QByteArray kProteins =
    ">peptide\nLVNELTEFAK\n"                       // 1162.623389
    ">insulinB\nFVNQHLCGSHLVEALYLVCGERGFFYTPKT\n"  // 3427.684574
    ">x\nMKX\n"
    ">insulinA\nGIVEQCCTSICSLYQLENYCN\n"  // 2382.000026
    ">bad\nMK1\n";

// A number as the table writes it in the C locale, grouped by commas.
double Number(const QString& text) {
  bool ok = false;
  const double value = QString(text).remove(',').toDouble(&ok);
  return ok ? value : std::nan("");
}

}  // namespace

class BatchTableMassesTest : public QObject, public widget_test::BatchTableUnderTest {
  Q_OBJECT

private:
  static QStringList column(TfBatchTable* table, TBatchColumn c) {
    QStringList cells;
    const QAbstractItemModel* model = grid(table)->model();
    for (int r = 0; r < model->rowCount(); ++r) cells << model->index(r, Column(c)).data().toString();
    return cells;
  }

  // Opens a context menu on `target` as the mouse or the keyboard does, and
  // presses `key` in it; the menu's items, seen before.
  QStringList pressInMenu(QWidget* target, const QPoint& at, QContextMenuEvent::Reason reason, Qt::Key key) {
    QStringList items;
    bool shown = false;
    QTimer::singleShot(50, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      shown = true;
      for (const QAction* action : menu->actions())
        if (action->isCheckable()) items << action->text() + (action->isChecked() ? " [x]" : " [ ]");
      QTest::keyClick(menu, key);
    });
    QContextMenuEvent event(reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    if (!shown) qWarning("no menu");
    return items;
  }

private slots:
  void initTestCase() { QVERIFY(scratch.isValid()); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = CloseTablesAndStopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void theHeadersMenuShowsTheHiddenColumnsWithTheReferenceMasses() {
    radio("rbProtein")->setChecked(true);
    action("mOptionsUncertain")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("proteins.fa", kProteins));
    QTableView* view = grid(table);
    QHeaderView* header = view->horizontalHeader();
    for (const TBatchColumn c : ponderon::MenuColumns()) QVERIFY(view->isColumnHidden(Column(c)));

    const QStringList items = pressInMenu(header->viewport(), QPoint(20, header->height() / 2),
                                          QContextMenuEvent::Mouse, Qt::Key_N);
    QCOMPARE(items, (QStringList{"Fo&rmula [ ]", "Mo&noisotopic mass [ ]", "A&verage mass (formula) [ ]",
                                 "Most a&bundant mass [ ]", "&Ion m/z (monoisotopic) [ ]",
                                 "Ion m/z (mos&t abundant) [ ]"}));
    QTRY_VERIFY(!view->isColumnHidden(Column(TBatchColumn::Monoisotopic)));
    QVERIFY(view->isColumnHidden(Column(TBatchColumn::Formula)));
    QVERIFY(item(table, "acColumnMonoisotopic")->isChecked());

    const QStringList masses = column(table, TBatchColumn::Monoisotopic);
    QCOMPARE(masses.size(), 5);
    QVERIFY2(std::abs(Number(masses[0]) - 1162.623389) < 5e-6, qPrintable(masses[0]));
    QVERIFY2(std::abs(Number(masses[1]) - 3427.684574) < 5e-6, qPrintable(masses[1]));
    QVERIFY2(std::abs(Number(masses[3]) - 2382.000026) < 5e-6, qPrintable(masses[3]));
    QCOMPARE(masses[0].size() - masses[0].indexOf('.') - 1, 6);
    // No masses for an uncertain code, the message says why; none for a
    // record that failed, whose message is its own.
    QCOMPARE(masses[2], QString());
    QVERIFY(column(table, TBatchColumn::Message)[2].endsWith(
        "No elemental formula for amino acid X: it is an uncertain code"));
    QCOMPARE(column(table, TBatchColumn::Message)[4], QString("Invalid character \"1\" at position 3!"));
    QVERIFY(!column(table, TBatchColumn::Weight)[2].isEmpty());
    // The header and the numbers show whole.
    const int width = view->columnWidth(Column(TBatchColumn::Monoisotopic));
    QVERIFY(header->fontMetrics().horizontalAdvance("Monoisotopic mass") < width);
    QVERIFY(view->fontMetrics().horizontalAdvance(masses[1]) < width);
    QVERIFY(!status(table).contains("masses of"));
    QVERIFY(takeMessages().empty());
  }

  void theKeyboardReachesThemThroughTheTablesMenu() {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("peptide.fa", ">peptide\nLVNELTEFAK\n"));
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    QTableView* view = grid(table);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    bool shown = false;
    QTimer::singleShot(50, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      shown = true;
      QTest::keyClick(menu, Qt::Key_R);
    });
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(shown);
    QTRY_VERIFY(!view->isColumnHidden(Column(TBatchColumn::Formula)));
    QCOMPARE(column(table, TBatchColumn::Formula), QStringList{"C53H86N12O17"});
    // And hidden again the same way.
    item(table, "acColumnFormula")->setChecked(false);
    QVERIFY(view->isColumnHidden(Column(TBatchColumn::Formula)));
  }

  void shownColumnsSortAsNumbersAndGoIntoTheCopyAndTheExport() {
    radio("rbProtein")->setChecked(true);
    action("mOptionsUncertain")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("sorted.fa", kProteins));
    item(table, "acColumnFormula")->setChecked(true);
    item(table, "acColumnMostAbundant")->setChecked(true);
    QTRY_VERIFY(!status(table).contains("masses of"));
    QTableView* view = grid(table);
    view->horizontalHeader()->setSortIndicator(Column(TBatchColumn::MostAbundant), Qt::AscendingOrder);
    QCOMPARE(column(table, TBatchColumn::Id), (QStringList{"peptide", "insulinA", "insulinB", "x", "bad"}));
    view->horizontalHeader()->setSortIndicator(Column(TBatchColumn::MostAbundant), Qt::DescendingOrder);
    QCOMPARE(column(table, TBatchColumn::Id), (QStringList{"insulinB", "insulinA", "peptide", "x", "bad"}));

    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->selectRow(0);
    item(table, "acCopy")->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    QCOMPARE(
        lines[0],
        QString(
            "Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tFormula\tMost abundant mass\tMessage"));
    QVERIFY2(lines[1].startsWith("peptide\t10\t1145.323\t0\t1145.323\t1145.323\tC53H86N12O17\t1162.62"),
             qPrintable(lines[1]));

    const QString path = scratch.filePath("masses.csv");
    QVERIFY(table->ExportTo(path, ponderon::TOutputFormat::Csv));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList exported = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(exported[0],
             QString("id,kind,length,weight,uncertain,min_weight,max_weight,formula,most_abundant_mass,"
                     "message"));
    QVERIFY2(exported[1].startsWith("peptide,protein,10,1145.323,0,1145.323,1145.323,C53H86N12O17,1162.62"),
             qPrintable(exported[1]));
    QVERIFY2(exported[3].endsWith(",,,Calculation doesn't include molecular weight of 1 uncertain amino "
                                  "acid(s)!; No elemental formula for amino acid X: it is an uncertain code"),
             qPrintable(exported[3]));
  }

  // [M+H]+ of LVNELTEFAK: 1162.623389 + a proton, 1.007276452 (1H less an
  // electron); [M+2H]2+: (1162.623389 + 2 x 1.007276452) / 2. [M-H]- of
  // d(ACGT), 5'-OH and 3'-OH: 1173.246769 - 1.007276452.
  void theIonColumnsShowTheIonChosenInTheHeadersMenu() {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("ion.fa", ">peptide\nLVNELTEFAK\n"));
    QTableView* view = grid(table);
    QAbstractItemModel* model = view->model();
    const auto header = [model](TBatchColumn c) {
      return model->headerData(Column(c), Qt::Horizontal).toString();
    };
    item(table, "acColumnIonMz")->setChecked(true);
    item(table, "acColumnIonMostAbundantMz")->setChecked(true);
    QCOMPARE(header(TBatchColumn::IonMz), QString("[M+H]+ m/z (monoisotopic)"));
    QCOMPARE(header(TBatchColumn::IonMostAbundantMz), QString("[M+H]+ m/z (most abundant)"));
    QTRY_VERIFY(!status(table).contains("masses of"));
    const QString mh = column(table, TBatchColumn::IonMz)[0];
    QVERIFY2(std::abs(Number(mh) - 1163.630665) < 5e-6, qPrintable(mh));
    // The ion's tallest peak is its monoisotopic one (C53: 0.56 of the
    // molecules have no 13C, 0.33 one).
    const QString tallest = column(table, TBatchColumn::IonMostAbundantMz)[0];
    QVERIFY2(std::abs(Number(tallest) - 1163.630665) < 2e-6, qPrintable(tallest));
    // The header and the numbers show whole.
    const int width = view->columnWidth(Column(TBatchColumn::IonMz));
    QVERIFY(view->horizontalHeader()->fontMetrics().horizontalAdvance(header(TBatchColumn::IonMz)) < width);
    QVERIFY(view->fontMetrics().horizontalAdvance(mh) < width);

    // Another ion from the header's menu.
    auto* ions = table->findChild<QMenu*>("mIons");
    QVERIFY(ions != nullptr);
    QAction* doubly = nullptr;
    for (QAction* a : ions->actions())
      if (a->text() == "[M+2H]2+") doubly = a;
    QVERIFY(doubly != nullptr);
    doubly->trigger();
    QVERIFY(doubly->isChecked());
    QCOMPARE(header(TBatchColumn::IonMz), QString("[M+2H]2+ m/z (monoisotopic)"));
    QTRY_VERIFY(!column(table, TBatchColumn::IonMz)[0].isEmpty());
    QVERIFY2(std::abs(Number(column(table, TBatchColumn::IonMz)[0]) - 582.318971) < 5e-6,
             qPrintable(column(table, TBatchColumn::IonMz)[0]));
    // The other masses stay as they were.
    item(table, "acColumnMonoisotopic")->setChecked(true);
    QVERIFY(std::abs(Number(column(table, TBatchColumn::Monoisotopic)[0]) - 1162.623389) < 5e-6);
    view->selectRow(0);
    item(table, "acCopy")->trigger();
    const QString copied = QApplication::clipboard()->text().split('\n')[0];
    QVERIFY2(
        copied.endsWith("\tMonoisotopic mass\t[M+2H]2+ m/z (monoisotopic)\t[M+2H]2+ m/z (most abundant)\t"
                        "Message"),
        qPrintable(copied));

    const QString path = scratch.filePath("ions.csv");
    QVERIFY(table->ExportTo(path, ponderon::TOutputFormat::Csv));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList exported = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY2(exported[0].contains("monoisotopic_mass,ion_mz_monoisotopic,ion_mz_most_abundant,"),
             qPrintable(exported[0]));
    QVERIFY2(exported[1].contains(",1162.623389,582.318971,"), qPrintable(exported[1]));

    // An oligonucleotide's table starts with its deprotonated ion.
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentText("ssDNA");
    TfBatchTable* oligo = weighed(writeFile("oligo.fa", ">o\nacgt\n"));
    item(oligo, "acColumnIonMz")->setChecked(true);
    QCOMPARE(grid(oligo)->model()->headerData(Column(TBatchColumn::IonMz), Qt::Horizontal).toString(),
             QString("[M-H]- m/z (monoisotopic)"));
    QTRY_VERIFY(!column(oligo, TBatchColumn::IonMz)[0].isEmpty());
    QVERIFY2(std::abs(Number(column(oligo, TBatchColumn::IonMz)[0]) - 1172.239493) < 5e-6,
             qPrintable(column(oligo, TBatchColumn::IonMz)[0]));
  }

  void aDoubleStrandShowsItsDuplex() {
    radio("rbNucleotide")->setChecked(true);
    cobNucleotide()->setCurrentText("dsDNA");
    TfBatchTable* table = weighed(writeFile("duplex.fa", ">o\nacgt\n>q\naaaa\n"));
    item(table, "acColumnFormula")->setChecked(true);
    item(table, "acColumnMonoisotopic")->setChecked(true);
    // d(ACGT) with d(ACGT); d(AAAA) with d(TTTT).
    QCOMPARE(column(table, TBatchColumn::Formula), (QStringList{"C78H100N30O44P6", "C80H102N28O44P6"}));
    QVERIFY(std::abs(Number(column(table, TBatchColumn::Monoisotopic)[0]) - 2346.493539) < 5e-6);
  }

  void aLargeTableMakesItsMassesInPiecesAndSortsOnceTheyAreMade() {
    radio("rbProtein")->setChecked(true);
    QByteArray many;
    constexpr int kRecords = 20000;
    for (int i = 0; i < kRecords; ++i)
      many += ">p" + QByteArray::number(i) + "\n" + QByteArray(1 + (i * 7919) % 97, 'G') + "\n";
    TfBatchTable* table = weighed(writeFile("many.fa", many));
    QTableView* view = grid(table);
    view->horizontalHeader()->setSortIndicator(Column(TBatchColumn::Monoisotopic), Qt::DescendingOrder);
    item(table, "acColumnMonoisotopic")->setChecked(true);
    // The rows in view have their masses at once; the others come in pieces.
    QVERIFY(!column(table, TBatchColumn::Monoisotopic).isEmpty());
    QVERIFY2(status(table).contains("; masses of "), qPrintable(status(table)));
    QTRY_VERIFY_WITH_TIMEOUT(!status(table).contains("masses of"), 60000);
    // Sorted again once made: 97 glycines (C2H3NO, 57.021464) and a water
    // come first.
    QVERIFY2(std::abs(Number(view->model()->index(0, Column(TBatchColumn::Monoisotopic)).data().toString()) -
                      (97 * 57.021464 + 18.010565)) < 1e-4,
             qPrintable(view->model()->index(0, Column(TBatchColumn::Monoisotopic)).data().toString()));
  }

  void aMissingFormulaFileIsSaidOnceAndTheWeightsStay() {
    cleanup();
    widget_test::TempShare share({"dna_formulas.txt"});
    QVERIFY(share.isValid());
    QVERIFY(StartWindow(share.path()));
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("few.fa", ">peptide\nLVNELTEFAK\n"));
    item(table, "acColumnMonoisotopic")->setChecked(true);
    item(table, "acColumnFormula")->setChecked(true);
    const std::vector<ponderon::Message> messages = takeMessages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].caption, std::string("Error"));
    QVERIFY2(QString::fromStdString(messages[0].text)
                 .startsWith("Elemental formulas and exact masses are off: cannot read "),
             messages[0].text.c_str());
    QVERIFY(QString::fromStdString(messages[0].text).endsWith("dna_formulas.txt: No such file or directory"));
    QCOMPARE(column(table, TBatchColumn::Monoisotopic), QStringList{QString()});
    QCOMPARE(column(table, TBatchColumn::Weight), QStringList{"1,145.323"});
  }
};

QTEST_MAIN(BatchTableMassesTest)
#include "batch_table_masses_qtest.moc"
