// What a user does with the keyboard alone: scrolling the help text from its
// Close button, Escape on the secondary windows, Return and Enter on the
// focused button, the kind lists and the file dialog from a sequence box, the
// menus by their mnemonics, and texts typed into the combo boxes, which stay
// exactly as typed.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/main_window_under_test.h"
#include "ui/comp.h"
#include "ui/help.h"

using widget_test::InvalidData;

namespace {

// Answers the next file dialog with `path`, or cancels it when `path` is
// empty; `seen` tells whether one came.
void AnswerFileDialog(const QString& path, bool* seen) {
  QTimer::singleShot(20, [path, seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      AnswerFileDialog(path, seen);
      return;
    }
    *seen = true;
    if (path.isEmpty()) {
      dialog->reject();
    } else {
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
}

QWidget* Focused() { return QApplication::focusWidget(); }

}  // namespace

class KeyboardTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  QPushButton* button(QWidget* parent, const char* name) { return parent->findChild<QPushButton*>(name); }

  // Types `text` into the combo box as a user does: a click into its edit
  // field, Ctrl+A, the keys.
  void typeInto(QComboBox* box, const QString& text) {
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    // The box takes the focus for its edit field.
    QTRY_VERIFY(box->lineEdit()->hasFocus());
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), text);
  }

  void leave(QComboBox* box) {
    edFormula()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!box->lineEdit()->hasFocus());
  }

private slots:
  void init() {
    QVERIFY(StartWindow());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  // The text box is no tab stop; with Close focused the scroll keys scroll it.
  void helpTextScrollsWhileCloseHasFocus() {
    TfHelp* help = window->Help();
    help->TogglePage(ponderon::kProgramHelpFile);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QPushButton* close = button(help, "btClose");
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(close));
    QScrollBar* bar = help->findChild<QPlainTextEdit*>("memoHelp")->verticalScrollBar();
    QVERIFY(bar->maximum() > 2 * bar->pageStep());
    QCOMPARE(bar->value(), 0);

    // A page is what the scroll bar's trough scrolls, within a line.
    QTest::keyClick(close, Qt::Key_PageDown);
    const int page = bar->value();
    QVERIFY2(qAbs(page - bar->pageStep()) <= 1, qPrintable(QString::number(page)));
    QTest::keyClick(close, Qt::Key_Down);
    QCOMPARE(bar->value(), page + bar->singleStep());
    QTest::keyClick(close, Qt::Key_Up);
    QTest::keyClick(close, Qt::Key_Up);
    QCOMPARE(bar->value(), page - bar->singleStep());
    QTest::keyClick(close, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(close, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(close, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // The keypad's page key is the same key.
    QTest::keyClick(close, Qt::Key_PageDown, Qt::KeypadModifier);
    QCOMPARE(bar->value(), page);
    // None of them moved the focus or closed the window.
    QCOMPARE(Focused(), static_cast<QWidget*>(close));
    QVERIFY(help->isVisible());
  }

  void escapeClosesTheHelpAndTheCompositionWindow() {
    TfHelp* help = window->Help();
    help->TogglePage(ponderon::kProgramHelpFile);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(Focused(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());

    // Also when the text box has the focus.
    help->TogglePage(ponderon::kProgramHelpFile);
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto* memo = help->findChild<QPlainTextEdit*>("memoHelp");
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!help->isVisible());

    edFormula()->setText("H2O");
    calculate();
    action("mExtrasComposition")->trigger();
    TfComposition* composition = window->Composition();
    QVERIFY(QTest::qWaitForWindowActive(composition));
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(button(composition, "btClose")));
    QTest::keyClick(Focused(), Qt::Key_Escape);
    QVERIFY(!composition->isVisible());
    QVERIFY(window->isVisible());
  }

  void returnAndEnterPressTheFocusedButton() {
    edFormula()->setText("H2O");
    QPushButton* calc = child<QPushButton>("btCalc");
    calc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calc, Qt::Key_Return);
    QCOMPARE(edPonderon()->text(), QString("18.015"));

    QPushButton* clear = child<QPushButton>("btClear");
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(edFormula()->text().isEmpty());
    QVERIFY(edPonderon()->text().isEmpty());

    // Still neither is a default button: Return in a box presses nothing.
    edFormula()->setText("H2O");
    edFormula()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edFormula(), Qt::Key_Return);
    QVERIFY(edPonderon()->text().isEmpty());

    calculate();
    action("mExtrasComposition")->trigger();
    TfComposition* composition = window->Composition();
    QVERIFY(QTest::qWaitForWindowActive(composition));
    QTest::keyClick(button(composition, "btClose"), Qt::Key_Return);
    QVERIFY(!composition->isVisible());

    TfHelp* help = window->Help();
    help->TogglePage(ponderon::kNucleotideHelpFile);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(button(help, "btClose"), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!help->isVisible());
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{});
  }

  // Alt+Down in a sequence box opens the list of its kind; the arrows and
  // Return choose, and the focus stays in the box.
  void altDownInASequenceBoxOpensItsKindList() {
    edNucleotide()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edNucleotide(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(cobNucleotide()->view()->isVisible());
    QTest::keyClick(cobNucleotide()->view(), Qt::Key_Down);
    QTest::keyClick(cobNucleotide()->view(), Qt::Key_Down);
    QTest::keyClick(cobNucleotide()->view(), Qt::Key_Return);
    QTRY_VERIFY(!cobNucleotide()->view()->isVisible());
    QCOMPARE(cobNucleotide()->currentText(), QString("dsDNA"));
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(edNucleotide()));
    QVERIFY(edNucleotide()->toPlainText().isEmpty());

    edProtein()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edProtein(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(cobProtein()->view()->isVisible());
    QTest::keyClick(cobProtein()->view(), Qt::Key_Down);
    QTest::keyClick(cobProtein()->view(), Qt::Key_Return);
    QTRY_VERIFY(!cobProtein()->view()->isVisible());
    QCOMPARE(cobProtein()->currentText(), QString("3-letters code"));
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(edProtein()));
    QCOMPARE(cobNucleotide()->currentText(), QString("dsDNA"));
  }

  // Ctrl+O in a sequence box opens its file dialog; the file goes into that
  // box.
  void ctrlOInASequenceBoxOpensItsFileDialog() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("protein.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">sp|P1\nMKV\n");
    file.close();

    bool seen = false;
    AnswerFileDialog(path, &seen);
    edProtein()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edProtein(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(edProtein()->toPlainText(), QString(">sp|P1\nMKV\n"));
    QVERIFY(radio("rbProtein")->isChecked());
    QVERIFY(edNucleotide()->toPlainText().isEmpty());

    seen = false;
    AnswerFileDialog(QString(), &seen);
    edNucleotide()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edNucleotide(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(seen);
    QVERIFY(edNucleotide()->toPlainText().isEmpty());
  }

  // Alt and the underlined letter open a menu; the letter of an item
  // chooses it.
  void menusOpenByTheirMnemonics() {
    QAction* uncertain = action("mOptionsUncertain");
    QVERIFY(!uncertain->isChecked());
    edFormula()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edFormula(), Qt::Key_O, Qt::AltModifier);
    auto* options = window->findChild<QMenu*>("mOptions");
    QTRY_VERIFY(options->isVisible());
    QTest::keyClick(options, Qt::Key_C);
    QTRY_VERIFY(!options->isVisible());
    QVERIFY(uncertain->isChecked());
    QVERIFY(edFormula()->text().isEmpty());

    edFormula()->setText("H2O");
    calculate();
    QTest::keyClick(edFormula(), Qt::Key_E, Qt::AltModifier);
    auto* extras = window->findChild<QMenu*>("mExtras");
    QTRY_VERIFY(extras->isVisible());
    QTest::keyClick(extras, Qt::Key_M);
    QVERIFY(QTest::qWaitForWindowExposed(window->Composition()));
  }

  // Typed text in a combo box is the user's: no completion, no change of
  // case on Enter or when the box loses the focus, and Calculate reads it
  // as typed.
  void typedKindsStayExactlyAsTyped() {
    typeInto(cobProtein(), "3-Letters code");
    leave(cobProtein());
    QCOMPARE(cobProtein()->currentText(), QString("3-Letters code"));
    QTest::mouseClick(cobProtein()->lineEdit(), Qt::LeftButton);
    QTest::keyClick(cobProtein()->lineEdit(), Qt::Key_Return);
    QCOMPARE(cobProtein()->currentText(), QString("3-Letters code"));
    QCOMPARE(cobProtein()->currentIndex(), 0);

    // Neither item: the codes are cut one letter at a time and looked up
    // among the three-letter codes, where M is none.
    edProtein()->setPlainText("METLYS");
    calculate();
    QCOMPARE(takeMessages(),
             std::vector<ponderon::Message>{InvalidData("Protein contains invalid amino acid M!")});
    QVERIFY(edPonderon()->text().isEmpty());
    QCOMPARE(cobProtein()->currentText(), QString("3-Letters code"));

    // "ds" is not completed to dsDNA, and "dsdna" stays in small letters.
    typeInto(cobNucleotide(), "ds");
    QCOMPARE(cobNucleotide()->lineEdit()->text(), QString("ds"));
    QVERIFY(!cobNucleotide()->lineEdit()->hasSelectedText());
    QTest::keyClick(cobNucleotide()->lineEdit(), Qt::Key_Return);
    QCOMPARE(cobNucleotide()->currentText(), QString("ds"));
    typeInto(cobNucleotide(), "dsdna");
    QTest::keyClick(cobNucleotide()->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    leave(cobNucleotide());
    QCOMPARE(cobNucleotide()->currentText(), QString("dsdna"));
    QCOMPARE(cobNucleotide()->currentIndex(), 0);

    // An item typed whole is that item.
    typeInto(cobNucleotide(), "dsRNA");
    QTest::keyClick(cobNucleotide()->lineEdit(), Qt::Key_Return);
    QCOMPARE(cobNucleotide()->currentText(), QString("dsRNA"));
    QCOMPARE(cobNucleotide()->currentIndex(), 3);
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_qtest.moc"
