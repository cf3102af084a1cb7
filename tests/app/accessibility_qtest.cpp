// What a screen reader finds in the windows: the combo boxes named by what
// they choose with their text as value, the folder pictures as buttons that
// it can press, and the composition grid with its real header row and label
// column as the headers of each cell.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "support/main_window_under_test.h"
#include "ui/comp.h"
#include "ui/help.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  if (accessible == nullptr) qFatal("no accessible interface");
  return accessible;
}

QStringList Names(const QList<QAccessibleInterface*>& cells) {
  QStringList names;
  for (QAccessibleInterface* cell : cells) names << cell->text(QAccessible::Name);
  return names;
}

// Cancels the next file dialog and counts it.
void CancelFileDialog(int* seen) {
  QTimer::singleShot(20, [seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return CancelFileDialog(seen);
    ++*seen;
    dialog->reject();
  });
}

}  // namespace

class AccessibilityTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void comboBoxesAreNamedByWhatTheyChoose() {
    const struct {
      QComboBox* box;
      const char* name;
      const char* value;
    } boxes[] = {{cobNucleotide(), "Strand type", "ssDNA"}, {cobProtein(), "Code kind", "1-letter code"}};
    for (const auto& b : boxes) {
      QAccessibleInterface* accessible = Accessible(b.box);
      QCOMPARE(accessible->role(), QAccessible::ComboBox);
      QCOMPARE(accessible->text(QAccessible::Name), QString(b.name));
      QCOMPARE(accessible->text(QAccessible::Value), QString(b.value));
      QVERIFY(accessible->state().editable);
      // The edit field, where the focus is, says the same.
      QCOMPARE(Accessible(b.box->lineEdit())->text(QAccessible::Name), QString(b.name));
    }

    cobNucleotide()->setCurrentIndex(2);
    QCOMPARE(Accessible(cobNucleotide())->text(QAccessible::Value), QString("dsDNA"));
    QCOMPARE(Accessible(cobNucleotide())->text(QAccessible::Name), QString("Strand type"));

    // Its list opens on request.
    QAccessibleActionInterface* actions = Accessible(cobProtein())->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QVERIFY(Accessible(cobProtein())->state().collapsed);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(cobProtein()->view()->isVisible());
    QVERIFY(Accessible(cobProtein())->state().expanded);
    cobProtein()->hidePopup();
  }

  void folderPicturesArePressableButtons() {
    const struct {
      const char* name;
      const char* accessibleName;
    } pictures[] = {{"imOpenNucleotide", "Open a DNA/RNA sequence file"},
                    {"imOpenProtein", "Open a protein sequence file"}};
    for (const auto& p : pictures) {
      QAccessibleInterface* accessible = Accessible(child<QLabel>(p.name));
      QCOMPARE(accessible->role(), QAccessible::Button);
      QCOMPARE(accessible->text(QAccessible::Name), QString(p.accessibleName));
      QAccessibleActionInterface* actions = accessible->actionInterface();
      QVERIFY(actions != nullptr);
      QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

      // Pressing it does what a click does: the file dialog opens.
      int seen = 0;
      CancelFileDialog(&seen);
      actions->doAction(QAccessibleActionInterface::pressAction());
      QTRY_COMPARE(seen, 1);
    }
    QVERIFY(edNucleotide()->toPlainText().isEmpty());
    QVERIFY(edProtein()->toPlainText().isEmpty());
  }

  // dsDNA acgn with uncertain codes allowed: a 1, c 2, g 2, t 1, n 2.
  void compositionGridHasItsHeaderRowAndLabelColumnAsHeaders() {
    action("mOptionsUncertain")->trigger();
    cobNucleotide()->setCurrentIndex(2);
    edNucleotide()->setPlainText("acgn");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});  // the uncertain bases
    action("mExtrasComposition")->trigger();
    auto* grid = window->Composition()->findChild<QTableWidget*>("grComposition");

    QAccessibleInterface* accessible = Accessible(grid);
    QCOMPARE(accessible->role(), QAccessible::Table);
    QCOMPARE(accessible->text(QAccessible::Name), QString("Composition table"));
    QAccessibleTableInterface* table = accessible->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->columnCount(), 2);
    // Five rows, the empty row before the total, and the total.
    QCOMPARE(table->rowCount(), 7);

    // Every header the table offers is a real one.
    QStringList columnHeaders, rowHeaders;
    for (int i = 0; i < accessible->childCount(); ++i) {
      QAccessibleInterface* cell = accessible->child(i);
      if (cell->role() == QAccessible::ColumnHeader) columnHeaders << cell->text(QAccessible::Name);
      if (cell->role() == QAccessible::RowHeader) rowHeaders << cell->text(QAccessible::Name);
    }
    QCOMPARE(columnHeaders, QStringList({"Count", "Percentage"}));
    const QString adenine = QString::fromStdString(window->DnaTable[0].Name) + " (a)";
    QCOMPARE(rowHeaders.first(), adenine);
    QCOMPARE(rowHeaders.mid(4), QStringList({"Uncertain", "", "Total"}));
    for (int row = 0; row < table->rowCount(); ++row) {
      if (row == 5) continue;  // the empty row
      QStringList texts;
      for (int column = 0; column < table->columnCount(); ++column)
        texts << table->cellAt(row, column)->text(QAccessible::Name);
      QVERIFY2(texts.join(QString()).size() > 0, qPrintable(QString("row %1 is empty").arg(row)));
    }

    // Each cell is read with its label and its column.
    QAccessibleInterface* count = table->cellAt(1, 0);
    QCOMPARE(count->text(QAccessible::Name), QString("2"));
    QCOMPARE(Names(count->tableCellInterface()->columnHeaderCells()), QStringList{"Count"});
    QCOMPARE(Names(count->tableCellInterface()->rowHeaderCells()),
             QStringList{QString::fromStdString(window->DnaTable[1].Name) + " (c)"});
    QAccessibleInterface* share = table->cellAt(4, 1);
    QCOMPARE(share->text(QAccessible::Name), QString("25.00 %"));
    QCOMPARE(Names(share->tableCellInterface()->columnHeaderCells()), QStringList{"Percentage"});
    QCOMPARE(Names(share->tableCellInterface()->rowHeaderCells()), QStringList{"Uncertain"});
  }

  // The two secondary windows are windows to a screen reader, named by their
  // captions, as the main window is.
  void secondaryWindowsAreWindows() {
    QCOMPARE(Accessible(window.get())->role(), QAccessible::Window);
    for (QWidget* secondary :
         {static_cast<QWidget*>(window->Composition()), static_cast<QWidget*>(window->Help())}) {
      QAccessibleInterface* accessible = Accessible(secondary);
      QCOMPARE(accessible->role(), QAccessible::Window);
      QCOMPARE(accessible->text(QAccessible::Name), QString("Molecular weight calculator"));
    }
  }

  void helpWindowHasANamedTextAndButton() {
    TfHelp* help = window->Help();
    help->TogglePage(ponderon::kProgramHelpFile);
    QCOMPARE(Accessible(help->findChild<QPlainTextEdit*>("memoHelp"))->text(QAccessible::Name),
             QString("Help text"));
    QAccessibleInterface* close = Accessible(help->findChild<QPushButton*>("btClose"));
    QCOMPARE(close->role(), QAccessible::Button);
    QCOMPARE(close->text(QAccessible::Name), QString("Close"));
    QVERIFY(close->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_qtest.moc"
