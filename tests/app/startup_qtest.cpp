// Creating the main window from a working folder: a data file that cannot
// be read ends the creation, an empty one starts with an empty table, and a
// table weight that is not finite is never shown as a result.
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/startup_error.h"
#include "support/as_nobody.h"
#include "support/main_window_under_test.h"
#include "support/widget_test_support.h"

// Names the folder a child run of this program works in.
constexpr const char* kPreparedFolder = "PONDERON_TEST_PREPARED_FOLDER";

class StartupTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  // Runs one data row of this program again as the user nobody, in
  // `folder`, which root has prepared.
  static void RunAsNobody(const QString& testFunction, const QString& folder) {
    const test_support::NobodyRun run = test_support::RunThisProgramAsNobody(
        {testFunction.toStdString()},
        {{"QT_QPA_PLATFORM", "offscreen"}, {kPreparedFolder, folder.toStdString()}});
    if (!run.switched)
      QSKIP("running as root and setpriv cannot switch to the user nobody, so a mode-000 file would be read");
    QVERIFY2(run.passed, run.output.c_str());
  }

private slots:
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  // Each data file missing, a folder of that name, or unreadable. An
  // unreadable file is read by root all the same, so as root that case runs
  // again in a child process of this test as the unprivileged user nobody.
  void dataFileThatCannotBeReadEndsCreation_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    for (const char* name : ponderon::DataFileNames) {
      const QByteArray file(name);
      QTest::newRow(file + " missing") << QString(file) << "missing"
                                       << "No such file or directory";
      QTest::newRow(file + " folder") << QString(file) << "folder"
                                      << "Is a directory";
      QTest::newRow(file + " unreadable") << QString(file) << "unreadable"
                                          << "Permission denied";
    }
  }

  void dataFileThatCannotBeReadEndsCreation() {
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(QString, reason);
    // In a child run as nobody, the folder that root prepared.
    const QString prepared = qEnvironmentVariable(kPreparedFolder);
    std::optional<widget_test::TempShare> share;
    QString folder = prepared;
    if (prepared.isEmpty()) {
      share.emplace(QStringList{file});
      QVERIFY(share->isValid());
      folder = share->path();
      const QString path = QDir(folder).filePath(file);
      if (how == "folder") QVERIFY(QDir().mkdir(path));
      if (how == "unreadable") {
        QVERIFY(share->Write(file, "Hydrogen        H         1.008\n"));
        QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
      }
      if (how == "unreadable" && ::geteuid() == 0) {
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(folder, open));
        RunAsNobody(QString("dataFileThatCannotBeReadEndsCreation:") + QTest::currentDataTag(), folder);
        return;
      }
    }
    try {
      (void)StartWindow(folder);
      QFAIL("the window was created without its data file");
    } catch (const ponderon::FileError& error) {
      QCOMPARE(QString::fromStdString(error.fileName()), file);
      QCOMPARE(QString::fromStdString(ponderon::StartupErrorText(error)),
               "Cannot read the data file \"" + file + "\": " + reason + ".");
    }
  }

  // An empty data file is an empty table: the program starts, and every
  // lookup in that table fails with its analyser's own message.
  void emptyDataFileStartsAndEveryLookupFails_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("elements.txt") << "elements.txt"
                                  << "rbFormula"
                                  << ""
                                  << "H2O"
                                  << "Molecule's chemical formula contains invalid atom H!";
    QTest::newRow("dna.txt") << "dna.txt"
                             << "rbNucleotide"
                             << "ssDNA"
                             << "acgt"
                             << "Nucleotide contains invalid base a!";
    QTest::newRow("rna.txt") << "rna.txt"
                             << "rbNucleotide"
                             << "dsRNA"
                             << "gacu"
                             << "Nucleotide contains invalid base g!";
    QTest::newRow("aa.txt") << "aa.txt"
                            << "rbProtein"
                            << "1-letter code"
                            << "MKVM"
                            << "Protein contains invalid amino acid M!";
  }

  void emptyDataFileStartsAndEveryLookupFails() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, typeText);
    QFETCH(QString, input);
    QFETCH(QString, message);
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    QVERIFY(share.Write(file, QByteArray()));
    QVERIFY(StartWindow(share.path()));
    if (kind == "rbFormula") {
      edFormula()->setText(input);
    } else {
      const bool nucleotide = kind == "rbNucleotide";
      window->findChild<QComboBox*>(nucleotide ? "cobNucleotide" : "cobProtein")->setCurrentText(typeText);
      window->findChild<QPlainTextEdit*>(nucleotide ? "edNucleotide" : "edProtein")->setPlainText(input);
    }
    QVERIFY(window->findChild<QRadioButton*>(kind)->isChecked());
    calculate();
    QCOMPARE(takeMessages(), (std::vector<ponderon::Message>{
                                 {ponderon::MessageKind::Error, "Invalid data", message.toStdString()}}));
    QVERIFY(edPonderon()->text().isEmpty());
    QCOMPARE(window->ResultWeight, 0.0);
    QVERIFY(!window->Calculated);
  }

  void weightThatIsNotFiniteIsReportedInsteadOfShown_data() {
    QTest::addColumn<QByteArray>("weightText");
    QTest::addColumn<bool>("calculatedBefore");
    QTest::newRow("infinity") << QByteArray("     Inf") << false;
    QTest::newRow("not a number") << QByteArray("     nan") << true;
  }

  void weightThatIsNotFiniteIsReportedInsteadOfShown() {
    QFETCH(QByteArray, weightText);
    QFETCH(bool, calculatedBefore);
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    // Columns: name 1-15, symbol 17-18, weight 24-31.
    QVERIFY(share.Write("elements.txt",
                        "Hydrogen        H       1.008\nBroken          Xx     " + weightText + "\n"));
    QVERIFY(StartWindow(share.path()));

    auto* formula = edFormula();
    auto* result = edPonderon();
    formula->setText("H2");
    calculate();
    QCOMPARE(result->text(), QString("2.016"));

    formula->setText("H2Xx");
    window->Calculated = calculatedBefore;
    calculate();
    const ponderon::Message expected{
        ponderon::MessageKind::Error, "Invalid data",
        "The molecular weight cannot be computed: a weight in the data files is not a finite number!"};
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{expected});
    QVERIFY(result->text().isEmpty());
    QCOMPARE(window->Calculated, calculatedBefore);
  }

  // The same for the two sequence kinds, with the row appended to the
  // shipped table of that kind.
  void weightThatIsNotFiniteIsReportedForSequences_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("sequence");
    QTest::newRow("dna.txt, Inf") << "dna.txt" << QByteArray("Broken          x           Inf")
                                  << "edNucleotide"
                                  << "acgx";
    QTest::newRow("aa.txt, -inf") << "aa.txt" << QByteArray("Broken          B  Bbb     -inf") << "edProtein"
                                  << "MBK";
  }

  void weightThatIsNotFiniteIsReportedForSequences() {
    QFETCH(QString, file);
    QFETCH(QByteArray, row);
    QFETCH(QString, box);
    QFETCH(QString, sequence);
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    QFile shipped(QStringLiteral(PONDERON_SHARE_DIR "/") + file);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(share.Write(file, shipped.readAll() + "\n" + row + "\n"));
    QVERIFY(StartWindow(share.path()));

    window->findChild<QPlainTextEdit*>(box)->setPlainText(sequence);
    calculate();
    const ponderon::Message expected{
        ponderon::MessageKind::Error, "Invalid data",
        "The molecular weight cannot be computed: a weight in the data files is not a finite number!"};
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{expected});
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(!window->Calculated);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_qtest.moc"
