// Data files that an editor began with a UTF-8 byte-order mark read as the
// same files without it: the first row keeps its columns.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/main_window.h"
#include "support/widget_test_support.h"

class DataFileBomTest : public QObject {
  Q_OBJECT

private slots:
  void init() { widget_test::WatchDialogs(); }
  void cleanup() {
    QVERIFY2(widget_test::SeenDialogs().isEmpty(), qPrintable(widget_test::DescribeSeenDialogs()));
  }

  // The shipped files begin with hydrogen and adenine, the rows a mark would
  // shift.
  void markedFileWeighsAsTheShippedOne_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("weight");
    QTest::newRow("elements.txt") << "elements.txt"
                                  << "edFormula"
                                  << "H2O"
                                  << "18.015";
    QTest::newRow("dna.txt") << "dna.txt"
                             << "edNucleotide"
                             << "acgt"
                             << "1,173.840";
  }

  void markedFileWeighsAsTheShippedOne() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, weight);
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    QFile shipped(QStringLiteral(PONDERON_SHARE_DIR) + "/" + file);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(share.Write(file, "\xEF\xBB\xBF" + shipped.readAll()));
    widget_test::ScopedWorkingDirectory here(share.path());

    TfPonderon window;
    ponderon::RecordingSink sink;
    window.SetMessageSink(&sink);
    if (kind == "edFormula")
      window.findChild<QLineEdit*>(kind)->setText(input);
    else
      window.findChild<QPlainTextEdit*>(kind)->setPlainText(input);
    window.findChild<QPushButton*>("btCalc")->click();
    QVERIFY(sink.messages.empty());
    QCOMPARE(window.findChild<QLineEdit*>("edPonderon")->text(), weight);
  }
};

QTEST_MAIN(DataFileBomTest)
#include "data_file_bom_qtest.moc"
