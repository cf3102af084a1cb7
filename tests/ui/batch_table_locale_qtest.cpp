// The table on a French desktop: cells and the status line in the user's
// separators like the result box, a copy with the decimal comma and no
// grouping, an export with "." whatever the locale.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "support/main_window_under_test.h"
#include "ui/batch_table.h"

namespace {

constexpr int kLength = static_cast<int>(ponderon::TBatchColumn::Length);
constexpr int kWeight = static_cast<int>(ponderon::TBatchColumn::Weight);

}  // namespace

class BatchTableLocaleTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void numbersShowInTheUsersFormatAndExportWithAPoint() {
    // A decimal comma and a narrow no-break space between groups.
    QCOMPARE(window->Separators().decimal, std::string(","));
    QCOMPARE(window->Separators().thousands, std::string("\xE2\x80\xAF"));
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString path = scratch.filePath("w.fa");
    QFile file(path);
    // 1000 W of 186.214 and M K V M.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">big\n" + QByteArray(1000, 'W') + "\n>small\nMKVM\n");
    file.close();

    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = window->OpenBatchTable(path);
    QSignalSpy finished(table, &TfBatchTable::Finished);
    QVERIFY(finished.wait(20000));
    const QAbstractItemModel* rows = table->findChild<QTableView*>("grBatch")->model();
    QCOMPARE(rows->index(0, kLength).data().toString(), QString::fromUtf8("1\u202f000"));
    QCOMPARE(rows->index(0, kWeight).data().toString(), QString::fromUtf8("186\u202f214,000"));
    QCOMPARE(rows->index(1, kWeight).data().toString(), QString("489,694"));
    QCOMPARE(table->findChild<QLabel*>("stStatus")->text(),
             QString::fromUtf8("2 records, total weight 186\u202f703,694, 0 failed"));

    auto* grid = table->findChild<QTableView*>("grBatch");
    grid->selectAll();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString("Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n"
                     "big\t1000\t186214,000\t0\t186214,000\t186214,000\t\n"
                     "small\t4\t489,694\t0\t489,694\t489,694\t\n"));

    const QString csv = scratch.filePath("w.csv");
    QVERIFY(table->ExportTo(csv, ponderon::TOutputFormat::Csv));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()),
             QString("id,kind,length,weight,uncertain,min_weight,max_weight,message\n"
                     "big,protein,1000,186214.000,0,186214.000,186214.000,\n"
                     "small,protein,4,489.694,0,489.694,489.694,\n"));

    // Beside the plain CSV, one that a spreadsheet in this language reads.
    const QString sheet = scratch.filePath("w-sheet.csv");
    QStringList filters;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&, poll] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll->stop();
      filters = dialog->nameFilters();
      dialog->selectNameFilter("CSV for spreadsheets (;) (*.csv)");
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(sheet);
      static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(10);
    QTest::mouseClick(table->findChild<QPushButton*>("btExport"), Qt::LeftButton);
    delete poll;
    QCOMPARE(filters, (QStringList{"CSV (*.csv)", "CSV for spreadsheets (;) (*.csv)", "TSV (*.tsv)"}));
    QFile spreadsheet(sheet);
    QVERIFY(spreadsheet.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(spreadsheet.readAll()),
             QString("id;kind;length;weight;uncertain;min_weight;max_weight;message\n"
                     "big;protein;1000;186214,000;0;186214,000;186214,000;\n"
                     "small;protein;4;489,694;0;489,694;489,694;\n"));
  }
};

int main(int argc, char** argv) {
  // Qt reads the locale from the environment with its own locale data.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  setenv("LANG", "fr_FR.UTF-8", 1);
  QApplication app(argc, argv);
  BatchTableLocaleTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "batch_table_locale_qtest.moc"
