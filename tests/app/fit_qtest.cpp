// Every window drawn offscreen on a 1366 x 768 screen, in the C, German,
// French and Indian English locales: the text of every control fits the part
// of the control where it is drawn (font metrics against the rectangle the
// style gives the text), the windows fit the screen, and the composition grid
// ends on a whole row.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTest>

#include "app/note_label.h"
#include "app/result_box_rules.h"
#include "support/composition_grid.h"
#include "support/main_window_under_test.h"
#include "ui/comp.h"
#include "ui/composition_rules.h"
#include "ui/help.h"

namespace {

int Advance(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

// A line edit draws its text inside its frame, two pixels in from either
// side, and scrolls it unless one more pixel is left for the cursor.
int LineEditRoom(const QLineEdit* edit) {
  const int frame =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
  const QMargins margins = edit->textMargins();
  return edit->contentsRect().width() - 2 * frame - 4 - margins.left() - margins.right() - 1;
}

int ButtonRoom(const QAbstractButton* button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(contents, &option, button).width();
}

int HeaderRoom(const QHeaderView* header, const QRect& section) {
  QStyleOptionHeader option;
  option.initFrom(header);
  option.orientation = header->orientation();
  option.rect = section;
  return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
}

// Item delegates draw the text of an item a focus frame margin and a pixel
// in from either side of the item.
int ItemRoom(const QAbstractItemView* view, const QModelIndex& index) {
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return view->visualRect(index).width() - 2 * margin;
}

const char* const kLocales[] = {"C", "de_DE", "fr_FR", "en_IN"};

}  // namespace

class FitTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  // "where: text (needs / has)" of every text that does not fit.
  QStringList cut;

  void expectFits(const QString& where, const QString& text, int needed, int room) {
    if (needed > room) cut << QString("%1: \"%2\" (needs %3, has %4)").arg(where, text).arg(needed).arg(room);
  }
  void expectLineEdit(const QString& where, const QLineEdit* edit) {
    expectFits(where, edit->text(), Advance(edit, edit->text()), LineEditRoom(edit));
  }
  void expectButton(const QAbstractButton* button, QStyle::SubElement contents) {
    expectFits(button->objectName(), button->text(), Advance(button, button->text()),
               ButtonRoom(button, contents));
  }
  void expectLabel(const QLabel* label) {
    expectFits(label->objectName(), label->text(), Advance(label, label->text()),
               label->contentsRect().width() - 2 * label->margin());
  }

  [[nodiscard]] bool startIn(const QString& locale) {
    QLocale::setDefault(QLocale(locale));
    cut.clear();
    return StartWindow();
  }

  // The note on uncertain codes, as Calculate shows it and for the widest
  // weights and counts, each line whole in the label and both lines in its
  // height, beside the result box and clear of every other control.
  void expectLeftOutNoteFits() {
    window->findChild<QAction*>("mOptionsUncertain")->trigger();
    edNucleotide()->setPlainText(QString("acgn").repeated(300));
    child<QComboBox>("cobNucleotide")->setCurrentIndex(2);  // dsDNA
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});  // the uncertain bases
    auto* note = child<TNoteLabel>("stLeftOut");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith("600 uncertain codes"));
    // A note of everyday weights takes no smaller font.
    QCOMPARE(note->font().pixelSize(), 13);

    const QRect room = note->contentsRect();
    auto expectNote = [&](const QString& text) {
      const QStringList lines = text.split('\n');
      for (const QString& line : lines) expectFits("stLeftOut", line, Advance(note, line), room.width());
      expectFits("stLeftOut height", text, lines.size() * note->fontMetrics().lineSpacing(), room.height());
    };
    expectNote(note->text());
    const std::vector<std::string> widest = ponderon::WidestLeftOutLines(window->Separators());
    for (std::size_t i = 0; i + 1 < widest.size(); i += 2) {
      const QString text = QString::fromStdString(widest[i] + "\n" + widest[i + 1]);
      note->ShowNote(text);
      QCOMPARE(note->text(), text);
      QVERIFY(note->font().pixelSize() >= 9);
      expectNote(text);
    }

    const QRect place = note->geometry();
    QVERIFY(window->centralWidget()->rect().contains(place));
    for (const char* other : {"Label2", "edPonderon", "btClear", "btCalc", "edProtein", "imOpenProtein"})
      QVERIFY2(!place.intersects(child<QWidget>(other)->geometry()), other);
  }

  // Every frame lies within the screen's available area.
  void expectOnScreen(const QWidget* shown) {
    const QRect available = shown->screen()->availableGeometry();
    QVERIFY2(available.contains(shown->frameGeometry()), qPrintable(shown->objectName()));
  }

  void expectGridFits(const QTableWidget* grid) {
    const QHeaderView* columns = grid->horizontalHeader();
    for (int column = 0; column < grid->columnCount(); ++column) {
      const QString text = widget_test::GridCell(grid, 0, column + 1);
      const QRect section(0, 0, columns->sectionSize(column), columns->height());
      expectFits("header", text, Advance(columns, text), HeaderRoom(columns, section));
    }
    const QHeaderView* labels = grid->verticalHeader();
    for (int row = 0; row < grid->rowCount(); ++row) {
      const QString text = widget_test::GridCell(grid, row + 1, 0);
      const QRect section(0, 0, labels->width(), labels->sectionSize(row));
      expectFits("label", text, Advance(labels, text), HeaderRoom(labels, section));
      for (int column = 0; column < grid->columnCount(); ++column) {
        const QModelIndex index = grid->model()->index(row, column);
        const QString cell = index.data().toString();
        expectFits("cell", cell, Advance(grid, cell), ItemRoom(grid, index));
      }
    }
  }

private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
  }

  void cleanup() {
    QLocale::setDefault(QLocale::c());
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void mainWindowTextsFit_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : kLocales) QTest::newRow(locale) << QString(locale);
  }

  void mainWindowTextsFit() {
    QFETCH(QString, locale);
    QVERIFY(startIn(locale));
    // The window fits where it was designed to be.
    QCOMPARE(window->pos(), QPoint(109, 60));
    expectOnScreen(window.get());

    for (const char* name : {"Label1", "Label2"}) expectLabel(child<QLabel>(name));
    for (const char* name : {"rbFormula", "rbNucleotide", "rbProtein"})
      expectButton(child<QRadioButton>(name), QStyle::SE_RadioButtonContents);
    for (const char* name : {"btClear", "btCalc"})
      expectButton(child<QPushButton>(name), QStyle::SE_PushButtonContents);

    // Every item of the two combo boxes, in the edit field and in the list.
    for (const char* name : {"cobNucleotide", "cobProtein"}) {
      auto* box = child<QComboBox>(name);
      for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        expectLineEdit(name, box->lineEdit());
      }
      box->showPopup();
      QTRY_VERIFY(box->view()->isVisible());
      for (int i = 0; i < box->count(); ++i) {
        const QModelIndex index = box->model()->index(i, 0);
        expectFits(QString(name) + " list", box->itemText(i), Advance(box->view(), box->itemText(i)),
                   ItemRoom(box->view(), index));
      }
      box->hidePopup();
      box->setCurrentIndex(0);
    }

    // Weights from 0.001 to 10^15 in the window's separators, as the result
    // box shows them.
    for (double weight : {0.001, 18.015, 999.9996, 1e6, 285267906.0, 6.2e10, 123456789012345.678, 1e15}) {
      edPonderon()->setText(QString::fromStdString(ponderon::FormatWeight(weight, window->Separators())));
      expectLineEdit("edPonderon", edPonderon());
    }
    QVERIFY(edPonderon()->font().bold());
    QCOMPARE(edPonderon()->font().pixelSize(), 17);
    QVERIFY(edPonderon()->alignment().testFlag(Qt::AlignRight));

    // Two weights as Calculate shows them: a dsDNA of 5,000 bases and a
    // formula of 2,113,311,222 atoms of oganesson.
    edNucleotide()->setPlainText(QString("acgt").repeated(1250));
    child<QComboBox>("cobNucleotide")->setCurrentIndex(2);  // dsDNA
    calculate();
    QVERIFY(window->ResultWeight > 3e6);
    expectLineEdit("edPonderon", edPonderon());
    edFormula()->setText("(((((Og99)99)99)99)22)");
    calculate();
    QVERIFY(window->ResultWeight > 6e11);
    expectLineEdit("edPonderon", edPonderon());
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{});
    expectLeftOutNoteFits();

    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }

  void compositionWindowTextsFit_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : kLocales) QTest::newRow(locale) << QString(locale);
  }

  // All 26 one-letter codes with uncertain codes allowed: 22 labelled rows and
  // the uncertain row.
  void compositionWindowTextsFit() {
    QFETCH(QString, locale);
    QVERIFY(startIn(locale));
    window->findChild<QAction*>("mOptionsUncertain")->trigger();
    edProtein()->setPlainText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});  // the uncertain codes
    window->findChild<QAction*>("mExtrasComposition")->trigger();
    TfComposition* composition = window->Composition();
    QVERIFY(QTest::qWaitForWindowExposed(composition));

    auto* grid = composition->findChild<QTableWidget*>("grComposition");
    // The header, 23 rows, the empty row and the total.
    QCOMPARE(widget_test::GridRows(grid), 26);
    expectGridFits(grid);
    auto* title = composition->findChild<QLabel*>("stTitle");
    const int titleWidth = Advance(title, title->text());
    const int centre = title->geometry().center().x();
    expectFits("title", title->text(), titleWidth, 2 * std::min(centre, composition->width() - centre));
    expectButton(composition->findChild<QPushButton*>("btClose"), QStyle::SE_PushButtonContents);

    // Every label that the shipped tables can give a row fits the label
    // column.
    ponderon::TCompositionInput tables;
    tables.elementTable = &window->ElementTable;
    tables.dnaTable = &window->DnaTable;
    tables.rnaTable = &window->RnaTable;
    tables.aminoAcidTable = &window->AminoAcidTable;
    const QHeaderView* labels = grid->verticalHeader();
    for (const std::string& label : ponderon::TableLabels(tables)) {
      const QString text = QString::fromStdString(label);
      expectFits("table label", text, Advance(labels, text),
                 HeaderRoom(labels, QRect(0, 0, labels->width(), 25)));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));

    // The window with its frame is taller than the screen: it moves up and
    // shrinks by what it must, and its grid still shows all 26 rows whole,
    // above Close.
    expectOnScreen(composition);
    QCOMPARE(composition->frameGeometry().top(), 0);
    QCOMPARE(composition->frameGeometry().height(), 768);
    auto* area = composition->findChild<QScrollArea*>("gridArea");
    auto* close = composition->findChild<QPushButton*>("btClose");
    QCOMPARE(grid->height(), 25 * 26 + 3);
    QCOMPARE(area->height(), 25 * 26 + 3);
    QVERIFY(area->geometry().bottom() < close->geometry().top());
    QVERIFY(close->geometry().bottom() < composition->height());

    // A longer table scrolls by whole rows: at the top and at the end of
    // the scroll bar the area ends on the edge of a row.
    ponderon::TCompositionTable longer{"Amino acid composition of protein sequence",
                                       {{"", "Count", "Percentage"}},
                                       ponderon::GridHeight(30)};
    for (int i = 1; i <= 30; ++i) longer.cells.push_back({"Residue " + std::to_string(i), " 1", " 3.33 %"});
    longer.cells.push_back({"", "", ""});
    longer.cells.push_back({"Total", "30", ""});
    composition->Present(longer);
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE((area->height() - 3) % 25, 0);
    QCOMPARE(area->verticalScrollBar()->maximum() % 25, 0);
    QCOMPARE(area->verticalScrollBar()->singleStep(), 25);
  }

  void helpWindowFitsTheScreen_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : kLocales) QTest::newRow(locale) << QString(locale);
  }

  void helpWindowFitsTheScreen() {
    QFETCH(QString, locale);
    QVERIFY(startIn(locale));
    TfHelp* help = window->Help();
    help->TogglePage(ponderon::kProgramHelpFile);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // 1245 wide from 202 does not fit 1366: it moves left as far as it must,
    // keeps its height and its top.
    expectOnScreen(help);
    QCOMPARE(help->frameGeometry().right(), 1365);
    QCOMPARE(help->size(), QSize(1245, 594));
    QCOMPARE(help->pos().y(), 148);
    expectButton(help->findChild<QPushButton*>("btClose"), QStyle::SE_PushButtonContents);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }
};

int main(int argc, char** argv) {
  // A laptop screen, whatever the suite's screen is.
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/support/offscreen_1366x768.json");
  QApplication app(argc, argv);
  FitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "fit_qtest.moc"
