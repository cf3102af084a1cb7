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

namespace {

TCompositionTable Grid(ponderon::MoleculeKind kind, const std::string& title,
                       std::vector<ponderon::TCompositionRow> rows) {
  ponderon::TComposition composition;
  composition.kind = kind;
  composition.title = title;
  composition.rows = std::move(rows);
  for (const auto& row : composition.rows) composition.total += row.count;
  return ponderon::CompositionGrid(composition, ".");
}

}  // namespace

class CompositionCopyTest : public QObject {
  Q_OBJECT

private slots:
  void ctrlCCopiesTheTableShown() {
    TfComposition composition;
    composition.Present(Grid(ponderon::MoleculeKind::Formula, "Chemical composition of H2O",
                             {{"Hydrogen (H)", 2, false}, {"Oxygen (O)", 1, false}}));
    QVERIFY(QTest::qWaitForWindowActive(&composition));
    QApplication::clipboard()->clear();
    QTest::keyClick(composition.findChild<QPushButton*>("btClose"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("\tCount\tPercentage\n"
                                                        "Hydrogen (H)\t2\t66.67 %\n"
                                                        "Oxygen (O)\t1\t33.33 %\n"
                                                        "Total\t3\t\n"));
    QCOMPARE(composition.size(), QSize(530, 766));
  }

  void theContextMenuCopiesTheLatestTable() {
    TfComposition composition;
    composition.Present(Grid(ponderon::MoleculeKind::Protein, "Amino acid composition of protein sequence",
                             {{"Alanine (A)", 10, false}, {"Cysteine (C)", 1, false}}));
    composition.Present(Grid(ponderon::MoleculeKind::Protein, "Amino acid composition of protein sequence",
                             {{"Glycine (G)", 4, false}}));
    auto* grid = composition.findChild<QTableWidget*>("grComposition");
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(grid->actions().size(), 1);
    QApplication::clipboard()->clear();
    grid->actions().first()->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QString("\tCount\tPercentage\nGlycine (G)\t4\t100.00 %\nTotal\t4\t\n"));
  }
};

QTEST_MAIN(CompositionCopyTest)
#include "composition_copy_qtest.moc"
