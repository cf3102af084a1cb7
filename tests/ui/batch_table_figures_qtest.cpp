// The lab-figure columns of the table of records through the real windows:
// hidden at first, shown by keyboard from the table's menu after the rows
// came, the figures in their cells and why one is left out as its tip,
// sorted as numbers with the empty cells below, in the copy and the export,
// the charge at the pH chosen, a file changed since said once, and none
// offered for formulas.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "ui/batch_table.h"
#include "ui/batch_table_under_test.h"

namespace {

using ponderon::TBatchColumn;

constexpr int Column(TBatchColumn column) { return static_cast<int>(column); }

// GG: pI 5.525, charge at pH 7 -0.240, at pH 4 0.262 (the termini's pK 7.5
// and 3.55); WYCC: e280 5500 + 1490 = 6990; MWB: B leaves the charge out,
// not the W's 5500; X leaves e280 out; "1" fails the record.
const QByteArray kProteins = ">gg\nGG\n>wycc\nWYCC\n>mwb\nMWB\n>x\nMKX\n>bad\nMK1\n";

}  // namespace

class BatchTableFiguresTest : public QObject, public widget_test::BatchTableUnderTest {
  Q_OBJECT

private:
  static QStringList column(TfBatchTable* table, TBatchColumn c, int role = Qt::DisplayRole) {
    QStringList cells;
    const QAbstractItemModel* model = grid(table)->model();
    for (int r = 0; r < model->rowCount(); ++r) cells << model->index(r, Column(c)).data(role).toString();
    return cells;
  }
  static QString header(TfBatchTable* table, TBatchColumn c) {
    return grid(table)->model()->headerData(Column(c), Qt::Horizontal).toString();
  }
  TfBatchTable* proteins() {
    radio("rbProtein")->setChecked(true);
    action("mOptionsUncertain")->setChecked(true);
    return weighed(writeFile("proteins.fa", kProteins));
  }

private slots:
  void initTestCase() { QVERIFY(scratch.isValid()); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = CloseTablesAndStopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void aColumnShownByKeyboardAfterTheRowsCameHasTheirFigures() {
    TfBatchTable* table = proteins();
    QTableView* view = grid(table);
    for (const TBatchColumn c : ponderon::FigureColumns(ponderon::MoleculeKind::Protein))
      QVERIFY(view->isColumnHidden(Column(c)));
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Shift+F10, "Lab figures" by its letter, then "Isoelectric point" by
    // its own.
    QStringList items;
    QTimer::singleShot(50, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      QTest::keyClick(menu, Qt::Key_G);
      QTimer::singleShot(50, this, [&] {
        auto* figures = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (figures == nullptr) return;
        for (const QAction* a : figures->actions())
          if (!a->isSeparator()) items << a->text();
        QTest::keyClick(figures, Qt::Key_I);
      });
    });
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(!view->isColumnHidden(Column(TBatchColumn::IsoelectricPoint)));
    QCOMPARE(items, (QStringList{"&Isoelectric point", "&Charge at pH 7", "&Extinction at 280 nm",
                                 "Extinction at 280 nm (c&ystines)", "&Absorbance of 1 g/L",
                                 "Absorbance of 1 g/L (cy&stines)", "&GRAVY", "pH of the c&harge column"}));
    QTRY_VERIFY(!status(table).contains("lab figures of"));
    const QStringList pI = column(table, TBatchColumn::IsoelectricPoint);
    QCOMPARE(pI.size(), 5);
    QCOMPARE(pI[0], QString("5.525"));
    QVERIFY(!pI[1].isEmpty());
    QCOMPARE(pI.mid(2), (QStringList{"", "", ""}));
    // Why a figure is left out is its cell's tip, and in the message.
    QCOMPARE(
        column(table, TBatchColumn::IsoelectricPoint, Qt::ToolTipRole)[2],
        QString("isoelectric_point, charge_at_ph, absorbance_1g_per_l, absorbance_1g_per_l_cystines, gravy "
                "not given: uncertain code B"));
    QCOMPARE(column(table, TBatchColumn::IsoelectricPoint, Qt::ToolTipRole)[0], QString());
    QVERIFY(column(table, TBatchColumn::Message)[2].endsWith("gravy not given: uncertain code B"));
    QCOMPARE(column(table, TBatchColumn::Message)[4], QString("Invalid character \"1\" at position 3!"));
    // The header shows whole.
    QVERIFY(view->horizontalHeader()->fontMetrics().horizontalAdvance(
                header(table, TBatchColumn::IsoelectricPoint)) <
            view->columnWidth(Column(TBatchColumn::IsoelectricPoint)));
    // Hidden again, the message says no more about figures.
    item(table, "acColumnIsoelectricPoint")->setChecked(false);
    QVERIFY(view->isColumnHidden(Column(TBatchColumn::IsoelectricPoint)));
    QVERIFY(!column(table, TBatchColumn::Message)[2].contains("not given"));
  }

  void aFigureColumnSortsAsNumbersWithItsEmptyCellsBelow() {
    TfBatchTable* table = proteins();
    item(table, "acColumnExtinction280")->setChecked(true);
    QTRY_VERIFY(!status(table).contains("lab figures of"));
    QCOMPARE(column(table, TBatchColumn::Extinction280), (QStringList{"0", "6,990", "5,500", "", ""}));
    QHeaderView* header = grid(table)->horizontalHeader();
    header->setSortIndicator(Column(TBatchColumn::Extinction280), Qt::AscendingOrder);
    QCOMPARE(column(table, TBatchColumn::Id), (QStringList{"gg", "mwb", "wycc", "x", "bad"}));
    header->setSortIndicator(Column(TBatchColumn::Extinction280), Qt::DescendingOrder);
    QCOMPARE(column(table, TBatchColumn::Id), (QStringList{"wycc", "mwb", "gg", "x", "bad"}));
  }

  void theCopyAndTheExportHoldAShownFigureColumn() {
    TfBatchTable* table = proteins();
    item(table, "acColumnExtinction280")->setChecked(true);
    item(table, "acColumnChargeAtPh")->setChecked(true);
    // At once, while the figures may still come: the copy waits for them.
    QTableView* view = grid(table);
    view->selectAll();
    item(table, "acCopy")->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    QCOMPARE(lines[0], QString("Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tCharge at pH 7\t"
                               "Extinction at 280 nm\tMessage"));
    QVERIFY2(lines[1].startsWith("gg\t2\t"), qPrintable(lines[1]));
    QVERIFY2(lines[1].endsWith("\t-0.240\t0\t"), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith("\t6990\t"), qPrintable(lines[2]));

    const QString path = scratch.filePath("figures.csv");
    QVERIFY(table->ExportTo(path, ponderon::TOutputFormat::Csv));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList exported = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(
        exported[0],
        QString("id,kind,length,weight,uncertain,min_weight,max_weight,charge_at_ph,extinction_280,message"));
    QVERIFY2(exported[1].startsWith("gg,protein,2,"), qPrintable(exported[1]));
    QVERIFY2(exported[1].endsWith(",-0.240,0,"), qPrintable(exported[1]));
    QVERIFY2(exported[3].contains(",,5500,\""), qPrintable(exported[3]));
    QVERIFY2(exported[3].endsWith("gravy not given: uncertain code B\""), qPrintable(exported[3]));
  }

  void theChargeColumnShowsThePhChosen() {
    TfBatchTable* table = proteins();
    item(table, "acColumnChargeAtPh")->setChecked(true);
    QCOMPARE(header(table, TBatchColumn::ChargeAtPh), QString("Charge at pH 7"));
    QTRY_COMPARE(column(table, TBatchColumn::ChargeAtPh)[0], QString("-0.240"));
    auto* pH = table->findChild<QMenu*>("mChargePh");
    QVERIFY(pH != nullptr);
    QAction* four = nullptr;
    for (QAction* a : pH->actions())
      if (a->text() == "4") four = a;
    QVERIFY(four != nullptr);
    four->trigger();
    QVERIFY(four->isChecked());
    QCOMPARE(header(table, TBatchColumn::ChargeAtPh), QString("Charge at pH 4"));
    QCOMPARE(item(table, "acColumnChargeAtPh")->text(), QString("&Charge at pH 4"));
    QTRY_COMPARE(column(table, TBatchColumn::ChargeAtPh)[0], QString("0.262"));

    // Any other pH is typed: GG at 8.5 carries 1/(1+10^1) - 1/(1+10^-4.95)
    // = 0.090909 - 0.999989.
    bool asked = false;
    QTimer::singleShot(50, this, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      asked = true;
      dialog->setDoubleValue(8.5);
      dialog->accept();
    });
    item(table, "acOtherChargePh")->trigger();
    QVERIFY(asked);
    QCOMPARE(header(table, TBatchColumn::ChargeAtPh), QString("Charge at pH 8.5"));
    QVERIFY(!four->isChecked());
    QTRY_COMPARE(column(table, TBatchColumn::ChargeAtPh)[0], QString("-0.909"));
  }

  void aFileChangedSinceTheTableWasMadeIsSaidOnce() {
    radio("rbProtein")->setChecked(true);
    const QString path = writeFile("changing.fa", ">a\nMKV\n>b\nWW\n");
    TfBatchTable* table = weighed(path);
    writeFile("changing.fa", ">a\nMKV\n>b\nWWW\n");
    item(table, "acColumnExtinction280")->setChecked(true);
    item(table, "acColumnGravy")->setChecked(true);
    const QString said =
        "Lab figures of the rows from 2 on not given: the file changed since the table was made";
    QTRY_VERIFY(status(table).contains(said));
    QCOMPARE(column(table, TBatchColumn::Extinction280), (QStringList{"0", ""}));
    const std::vector<ponderon::Message> messages = takeMessages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(messages[0].text), said);
  }

  void aFormulaTableOffersNoFigures() {
    radio("rbFormula")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("formulas.txt", "H2O\n"));
    auto* figures = table->findChild<QMenu*>("mFigures");
    QVERIFY(figures != nullptr);
    QVERIFY(!figures->menuAction()->isVisible());
    QVERIFY(figures->actions().isEmpty());
  }
};

QTEST_MAIN(BatchTableFiguresTest)
#include "batch_table_figures_qtest.moc"
