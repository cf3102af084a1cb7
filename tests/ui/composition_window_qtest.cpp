// The composition composition shown on its own: what Present puts where, the
// composition's shape, showing, bringing to the front and closing.
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "support/composition_grid.h"
#include "support/main_window_under_test.h"
#include "ui/comp.h"

using ponderon::TCompositionTable;

namespace {

TCompositionTable Water() {
  return {"Chemical composition of H2O",
          {{"", "Count", "Percentage"},
           {"Hydrogen (H)", "2", "66.67 %"},
           {"Oxygen (O)", "1", "33.33 %"},
           {"", "", ""},
           {"Total", "3", ""}},
          128};
}

TCompositionTable Bases() {
  return {"Base composition of DNA sequence",
          {{"", "Count", "Percentage"},
           {"Adenine (a)", "1", "12.50 %"},
           {"Cytosine (c)", "2", "25.00 %"},
           {"Guanine (g)", "2", "25.00 %"},
           {"Thymine (t)", "1", "12.50 %"},
           {"Uncertain", "2", "25.00 %"},
           {"", "", ""},
           {"Total", "8", ""}},
          203};
}

TCompositionTable LongTable(int labelled) {
  TCompositionTable table{
      "Amino acid composition of protein sequence", {{"", "Count", "Percentage"}}, 78 + 25 * labelled};
  for (int i = 1; i <= labelled; ++i)
    table.cells.push_back({"Residue " + std::to_string(i), " 1", " 3.33 %"});
  table.cells.push_back({"", "", ""});
  table.cells.push_back({"Total", std::to_string(labelled), ""});
  return table;
}

}  // namespace

class CompositionWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  TfComposition* composition = nullptr;

  template <typename T>
  T* part(const char* name) {
    auto* found = composition->findChild<T*>(name);
    if (found == nullptr) qFatal("no child %s", name);
    return found;
  }

  // The grid holds every row of the table, the empty one before the total
  // too, each one row high.
  void verifyCells(const TCompositionTable& table) {
    auto* grid = part<QTableWidget>("grComposition");
    QCOMPARE(table.cells[table.cells.size() - 2], (std::array<std::string, 3>{"", "", ""}));
    QCOMPARE(widget_test::GridRows(grid), static_cast<int>(table.cells.size()));
    QCOMPARE(grid->columnCount(), 2);
    for (int row = 0; row < widget_test::GridRows(grid); ++row) {
      for (int column = 0; column < 3; ++column)
        QCOMPARE(widget_test::GridCell(grid, row, column).toStdString(),
                 table.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
    for (int row = 0; row < grid->rowCount(); ++row) QCOMPARE(grid->rowHeight(row), 25);
    QCOMPARE(grid->height(), table.gridHeight);
  }

private slots:
  void init() {
    QVERIFY(StartWindow());
    composition = window->Composition();
  }
  void cleanup() {
    composition = nullptr;
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void designLayout() {
    QVERIFY(!composition->isVisible());
    QCOMPARE(composition->objectName(), QString("fComposition"));
    QCOMPARE(composition->windowTitle(), QString("Molecular weight calculator"));
    QCOMPARE(composition->size(), QSize(530, 766));
    QCOMPARE(composition->minimumSize(), composition->maximumSize());
    const Qt::WindowFlags flags = composition->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    auto* title = part<QLabel>("stTitle");
    QCOMPARE(title->geometry(), QRect(-65, 10, 615, 29));
    QVERIFY(title->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 15);

    auto* close = part<QPushButton>("btClose");
    QCOMPARE(close->geometry(), QRect(421, 720, 94, 31));
    QCOMPARE(close->text(), QString("Close"));

    auto* grid = part<QTableWidget>("grComposition");
    QCOMPARE(grid->accessibleName(), QString("Composition table"));
    QCOMPARE(grid->width(), 500);
    // The header row and the label column are the grid's own headers.
    QVERIFY(!grid->horizontalHeader()->isHidden());
    QVERIFY(!grid->verticalHeader()->isHidden());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->focusPolicy(), Qt::NoFocus);
    QVERIFY(QFontInfo(grid->font()).fixedPitch());
    QCOMPARE(grid->font().pixelSize(), 15);
    for (int column = 0; column < 2; ++column) QCOMPARE(grid->columnWidth(column), 165);
  }

  void presentFillsCellsAndShows() {
    composition->Present(Water());
    QVERIFY(composition->isVisible());
    QCOMPARE(part<QLabel>("stTitle")->text(), QString("Chemical composition of H2O"));
    QVERIFY(part<QLabel>("stTitle")->toolTip().isEmpty());
    verifyCells(Water());

    auto* grid = part<QTableWidget>("grComposition");
    QCOMPARE(grid->mapTo(composition, QPoint(0, 0)), QPoint(15, 56));
    QCOMPARE(grid->horizontalHeader()->height(), 25);
    QCOMPARE(grid->verticalHeader()->width(), 165);
    // The cells can be selected, not edited.
    QVERIFY(grid->item(1, 0)->flags().testFlag(Qt::ItemIsSelectable));
    QVERIFY(!grid->item(1, 0)->flags().testFlag(Qt::ItemIsEditable));

    // A label too long even for the widest label column keeps its text in a
    // tooltip.
    QVERIFY(widget_test::GridItem(grid, 1, 0)->toolTip().isEmpty());
    TCompositionTable longName = Water();
    longName.cells[1][0] = "Hydrogen, the lightest and the most abundant element (H)";
    composition->Present(longName);
    QCOMPARE(widget_test::GridItem(grid, 1, 0)->toolTip(),
             QString("Hydrogen, the lightest and the most abundant element (H)"));
    QVERIFY(widget_test::GridItem(grid, 2, 0)->toolTip().isEmpty());

    // The rows fit: no scroll bar anywhere.
    QCOMPARE(part<QScrollArea>("gridArea")->verticalScrollBar()->maximum(), 0);
  }

  void secondPresentReplacesContentAndComesToFront() {
    composition->Present(Bases());
    QVERIFY(QTest::qWaitForWindowExposed(composition));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!composition->isActiveWindow());

    composition->Present(Water());
    verifyCells(Water());
    QTRY_VERIFY(composition->isActiveWindow());

    composition->Present(Water());
    verifyCells(Water());
    QVERIFY(composition->isVisible());
  }

  void closeOnlyHides() {
    composition->Present(Bases());
    QTest::mouseClick(part<QPushButton>("btClose"), Qt::LeftButton);
    QVERIFY(!composition->isVisible());
    verifyCells(Bases());

    QPointer<TfComposition> alive(composition);
    composition->Present(Water());
    QVERIFY(composition->close());  // the title-bar close box
    QCoreApplication::processEvents();
    QVERIFY(!alive.isNull());
    QVERIFY(!composition->isVisible());
    verifyCells(Water());
  }

  void longTableScrollsAndCloseStays() {
    composition->Present(LongTable(30));
    QVERIFY(QTest::qWaitForWindowExposed(composition));
    verifyCells(LongTable(30));
    QCOMPARE(part<QTableWidget>("grComposition")->height(), 78 + 25 * 30);

    auto* area = part<QScrollArea>("gridArea");
    QCOMPARE(area->pos(), QPoint(15, 56));
    // Whole rows: the 26 that end above the Close button.
    QCOMPARE(area->height(), 25 * 26 + 3);
    QCOMPARE(area->viewport()->width(), 500);  // the bar does not cover the grid
    QVERIFY(area->geometry().right() < composition->width());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(area->verticalScrollBar()->maximum(), 78 + 25 * 30 - (25 * 26 + 3));
    QCOMPARE(part<QPushButton>("btClose")->geometry(), QRect(421, 720, 94, 31));
    QVERIFY(area->geometry().bottom() < 720);

    // Scrolled down, a new short table starts at the top again without a bar.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    composition->Present(Water());
    QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
    QCOMPARE(part<QTableWidget>("grComposition")->mapTo(composition, QPoint(0, 0)), QPoint(15, 56));
    QCOMPARE(area->width(), 500);
  }

  void longTitleIsElidedWithFullTooltip() {
    TCompositionTable table = Water();
    table.title = "Chemical composition of " + std::string(400, 'C') + "H";
    composition->Present(table);
    auto* title = part<QLabel>("stTitle");
    QVERIFY(title->text().startsWith("Chemical composition of CCC"));
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QCOMPARE(title->toolTip().toStdString(), table.title);
    // Centred in the label, the elided text stays inside the composition.
    const int textWidth = QFontMetrics(title->font()).horizontalAdvance(title->text());
    const int left = title->geometry().center().x() - textWidth / 2;
    QVERIFY(left >= 0);
    QVERIFY(left + textWidth <= composition->width());

    // A title of a few megabytes: shown and hinted by its start only.
    table.title = "Chemical composition of " + std::string(4 << 20, 'O');
    composition->Present(table);
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QVERIFY(title->toolTip().size() < 2000);
    QVERIFY(title->toolTip().startsWith("Chemical composition of OOO"));

    composition->Present(Water());
    QCOMPARE(title->text(), QString("Chemical composition of H2O"));
    QVERIFY(title->toolTip().isEmpty());
  }
};

QTEST_MAIN(CompositionWindowTest)
#include "composition_window_qtest.moc"
