// The composition window's copy: Ctrl+C and the grid's context menu put the
// table shown on the clipboard as tab-separated text, without changing the
// window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ui/comp.h"

using ponderon::TCompositionTable;

class CompositionCopyTest : public QObject {
  Q_OBJECT

private slots:
  void ctrlCCopiesTheTableShown() {
    TfComposition composition;
    composition.Present({"Chemical composition of H2O",
                         {{"", "Count", "Percentage"},
                          {"Hydrogen (H)", "2", "66.67 %"},
                          {"Oxygen (O)", "1", "33.33 %"},
                          {"", "", ""},
                          {"Total", "3", ""}},
                         128});
    QVERIFY(QTest::qWaitForWindowActive(&composition));
    QApplication::clipboard()->clear();
    QTest::keyClick(composition.findChild<QPushButton*>("btClose"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("\tCount\tPercentage\n"
                                                        "Hydrogen (H)\t2\t66.67 %\n"
                                                        "Oxygen (O)\t1\t33.33 %\n"
                                                        "\t\t\n"
                                                        "Total\t3\t\n"));
    QCOMPARE(composition.size(), QSize(530, 766));
  }

  void theContextMenuCopiesTheLatestTable() {
    TfComposition composition;
    const TCompositionTable first{"Amino acid composition of protein sequence",
                                  {{"", "Count", "Percentage"},
                                   {"Alanine (A)", "10", "90.91 %"},
                                   {"Cysteine (C)", " 1", " 9.09 %"},
                                   {"", "", ""},
                                   {"Total", "11", ""}},
                                  128};
    composition.Present(first);
    composition.Present(
        {"Amino acid composition of protein sequence",
         {{"", "Count", "Percentage"}, {"Glycine (G)", " 4", "100.00 %"}, {"", "", ""}, {"Total", "4", ""}},
         103});
    auto* grid = composition.findChild<QTableWidget*>("grComposition");
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(grid->actions().size(), 1);
    QApplication::clipboard()->clear();
    grid->actions().first()->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QString("\tCount\tPercentage\nGlycine (G)\t4\t100.00 %\n\t\t\nTotal\t4\t\n"));
  }
};

QTEST_MAIN(CompositionCopyTest)
#include "composition_copy_qtest.moc"
