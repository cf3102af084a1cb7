// What a screen reader is given for the "Invalid data" dialog of a NUL byte:
// the whole message, with the NUL written as the symbol for null; the dialog
// itself still shows the message as it is. No dialog shows or reads out a
// carriage return, the About box's CR LF CR LF included.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"

class DialogAccessibleTextTest : public QObject {
  Q_OBJECT

  struct Seen {
    QString shown;
    QString spoken;
    QString boxValue;  // what the dialog itself gives a screen reader
  };

  // Presses Calculate and reads the dialog that comes up, then closes it.
  Seen calculateAndReadTheDialog(TfPonderon& window) {
    return readTheDialog([&window] { window.findChild<QPushButton*>("btCalc")->click(); });
  }

  template <typename Open>
  Seen readTheDialog(Open open) {
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      seen.shown = box->text();
      if (label != nullptr)
        seen.spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
      seen.boxValue = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value);
      box->done(QMessageBox::Ok);
    });
    poll.start();
    open();
    return seen;
  }

private slots:
  void nulInTheMessageIsSpokenWhole_data() {
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    const QString nul(QChar(0));
    QTest::newRow("NUL") << "ac" + nul + "gt"
                         << "Invalid character \"" + nul + "\" at position 3!"
                         << QString::fromUtf8("Invalid character \"\u2400\" at position 3!");
    QTest::newRow("no NUL") << "ac1gt"
                            << "Invalid character \"1\" at position 3!"
                            << "Invalid character \"1\" at position 3!";
  }

  void nulInTheMessageIsSpokenWhole() {
    QFETCH(QString, sequence);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QAccessible::setActive(true);
    TfPonderon window;  // with its own sink: real message boxes
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPlainTextEdit*>("edNucleotide")->setPlainText(sequence);
    const Seen seen = calculateAndReadTheDialog(window);
    QCOMPARE(seen.shown, shown);
    QCOMPARE(seen.spoken, spoken);
    QVERIFY(!seen.spoken.contains(QChar(0)));
  }

  void aboutShowsItsEmptyLineWithoutCarriageReturns() {
    QAccessible::setActive(true);
    TfPonderon window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Seen seen = readTheDialog([&window] { window.findChild<QAction*>("mHelpAbout")->trigger(); });
    const QString text =
        "Calculation of molecular weight and chemical composition of standard molecules, DNA/RNA sequences "
        "and proteins.\n\nVersion ";
    QVERIFY2(seen.shown.startsWith(text), qPrintable(seen.shown));
    QVERIFY(seen.spoken.startsWith(text));
    for (const QString& read : {seen.shown, seen.spoken, seen.boxValue})
      QVERIFY2(!read.contains(u'\r'), qPrintable(read));
  }
};

QTEST_MAIN(DialogAccessibleTextTest)
#include "dialog_accessible_text_qtest.moc"
