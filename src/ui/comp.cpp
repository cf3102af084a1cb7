#include "ui/comp.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>

#include "common/utf8.h"
#include "ui/fonts.h"
#include "ui/keys.h"
#include "ui/table_text.h"
#include "ui/utf8_text.h"
#include "ui/window_accessible.h"
#include "ui/window_fit.h"
#include "ui/window_layouts.h"

namespace {

// A title can hold a whole formula; only its start is ever laid out.
constexpr std::size_t kTitleBytesShown = 2048;
constexpr qsizetype kTooltipCharsShown = 1000;
constexpr int kTitleMargin = 8;
// The grid's design height, before a table is filled: 25 rows.
constexpr int kPreparedGridHeight = ponderon::GridHeight(22);

QRect Rect(const ponderon::TBox& box) { return {box.left, box.top, box.width, box.height}; }

// What a header section of `width` leaves for its text.
int HeaderTextRoom(const QHeaderView* header, int width) {
  QStyleOptionHeader option;
  option.initFrom(header);
  option.orientation = header->orientation();
  option.rect = QRect(0, 0, width, ponderon::kGridRowHeight);
  return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
}

}  // namespace

TfComposition::TfComposition(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  AnnounceSecondaryWindows();
  setObjectName("fComposition");
  setWindowTitle("Molecular weight calculator");
  move(846, 11);

  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  connect(btClose, &QPushButton::clicked, this, &TfComposition::btCloseClick);
  PressOnReturn(btClose);

  stTitle = new QLabel(this);
  stTitle->setObjectName("stTitle");
  stTitle->setGeometry(-65, 10, 615, 29);
  stTitle->setAlignment(Qt::AlignCenter);
  QFont titleFont = stTitle->font();
  titleFont.setBold(true);
  titleFont.setPixelSize(15);
  stTitle->setFont(titleFont);

  gridArea = new QScrollArea(this);
  gridArea->setObjectName("gridArea");
  gridArea->setFrameShape(QFrame::NoFrame);
  gridArea->setWidgetResizable(false);
  gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  gridArea->verticalScrollBar()->setSingleStep(ponderon::kGridRowHeight);
  gridArea->setFocusPolicy(Qt::NoFocus);

  CreateGrid();
  gridArea->setWidget(grComposition);
  Lay(ponderon::kCompositionHeight);

  // The grid never has the focus: the copy is the window's.
  auto* copy = new QAction("&Copy", this);
  copy->setObjectName("acCopy");
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, &TfComposition::CopyTable);
  addAction(copy);
  grComposition->addAction(copy);
  grComposition->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfComposition::CreateGrid() {
  // The header row is the grid's column header and the label column its row
  // header, so that a screen reader reads them as the headers of each cell.
  grComposition = new QTableWidget(0, 2);
  grComposition->setObjectName("grComposition");
  grComposition->setAccessibleName("Composition table");
  grComposition->setFont(MonospaceFont(15));
  // The corner is drawn as a header cell, empty.
  grComposition->setCornerButtonEnabled(true);
  for (QHeaderView* header : {grComposition->horizontalHeader(), grComposition->verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  grComposition->horizontalHeader()->setDefaultSectionSize(ponderon::kGridColumnWidth);
  grComposition->horizontalHeader()->setFixedHeight(ponderon::kGridRowHeight);
  grComposition->verticalHeader()->setDefaultSectionSize(ponderon::kGridRowHeight);
  // A long name loses its middle, so that the code at the end stays in view.
  grComposition->verticalHeader()->setTextElideMode(Qt::ElideMiddle);
  grComposition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grComposition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grComposition->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grComposition->setFocusPolicy(Qt::NoFocus);
  grComposition->setAutoScroll(false);
  grComposition->setWordWrap(false);
  grComposition->setTextElideMode(Qt::ElideMiddle);
}

void TfComposition::Present(const ponderon::TCompositionTable& table) {
  FillGrid(table);
  if (isVisible()) {
    FitOnItsScreen();
  } else {
    Lay(height());
    show();
  }
  ShowTitle(table.title);
  raise();
  activateWindow();
}

void TfComposition::btCloseClick() { close(); }

void TfComposition::CopyTable() { QGuiApplication::clipboard()->setText(FromUtf8(copyText_)); }

void TfComposition::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FitOnItsScreen();
  QWidget::showEvent(event);
}

void TfComposition::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfComposition::FitOnItsScreen() {
  // Each opening starts from the design height at the window's place, and
  // its frame, title bar included, must be on the screen: the client area is
  // placed, not the frame's corner, which the window manager may take for
  // the client area's before it has framed the window.
  const int width =
      ponderon::CompositionLayout(labelWidth_, ponderon::kCompositionHeight, ponderon::kGridRowHeight).width;
  const QRect client = FitClientOnScreen(this, pos(), QSize(width, ponderon::kCompositionHeight));
  Lay(client.height());
  setGeometry(client);
}

void TfComposition::Lay(int height) {
  const ponderon::TCompositionLayout layout =
      ponderon::CompositionLayout(labelWidth_, height, ponderon::kGridRowHeight);
  setFixedSize(layout.width, layout.height);
  btClose->setGeometry(Rect(layout.closeButton));

  grComposition->verticalHeader()->setFixedWidth(layout.labelColumnWidth);
  const int gridHeight = gridHeight_ > 0 ? gridHeight_ : kPreparedGridHeight;
  grComposition->setFixedSize(layout.gridArea.width, gridHeight);
  // A table longer than the area scrolls; the area widens by its scroll bar
  // so that no column is covered.
  QRect area = Rect(layout.gridArea);
  if (gridHeight > area.height())
    area.setWidth(area.width() +
                  gridArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridArea));
  gridArea->setGeometry(area);
}

void TfComposition::ShowTitle(const std::string& title) {
  // The label is wider than the window on both sides; the text stays within
  // the part of it that is on screen, centred as the label centres it.
  const QRect label = stTitle->geometry();
  const int centre = label.left() + label.width() / 2;
  const int room = 2 * (std::min(centre, width() - centre) - kTitleMargin);

  const bool cut = title.size() > kTitleBytesShown;
  const QString shown = FromUtf8(ponderon::Utf8PrefixBytes(title, kTitleBytesShown));
  const QString elided = QFontMetrics(stTitle->font()).elidedText(shown, Qt::ElideRight, room);
  stTitle->setText(elided);
  if (!cut && elided == shown) {
    stTitle->setToolTip(QString());
  } else if (!cut && shown.size() <= kTooltipCharsShown) {
    stTitle->setToolTip(shown);
  } else {
    stTitle->setToolTip(shown.left(kTooltipCharsShown) + QChar(0x2026));
  }
}

void TfComposition::FillGrid(const ponderon::TCompositionTable& table) {
  // Every row of the table is a row of the grid, the empty one before the
  // total too: what reads the grid by its rows finds the total where the
  // table has it.
  const int rowCount = std::max(0, static_cast<int>(table.cells.size()) - 1);
  copyText_ = table.copyText;
  grComposition->clear();
  grComposition->setRowCount(rowCount);

  // The label column is as wide as the widest label that the tables and
  // this table can give, up to its limit; a label wider than that keeps its
  // whole text in a tooltip.
  QHeaderView* labels = grComposition->verticalHeader();
  const QFontMetrics metrics(grComposition->font());
  const int chrome = ponderon::kGridColumnWidth - HeaderTextRoom(labels, ponderon::kGridColumnWidth);
  int widest = 0;
  for (const std::string& label : table.tableLabels)
    widest = std::max(widest, metrics.horizontalAdvance(FromUtf8(label)));
  for (const auto& cells : table.cells)
    widest = std::max(widest, metrics.horizontalAdvance(FromUtf8(cells[0])));
  labelWidth_ = widest + chrome;
  const int labelRoom = std::min(labelWidth_, ponderon::kMaxLabelColumnWidth) - chrome;

  if (!table.cells.empty()) {
    for (int column = 0; column < 2; ++column)
      grComposition->setHorizontalHeaderItem(column,
                                             new QTableWidgetItem(FromUtf8(table.cells[0][column + 1])));
  }
  QHeaderView* rows = grComposition->verticalHeader();
  for (int row = 0; row < rowCount; ++row) {
    const auto& cells = table.cells[static_cast<std::size_t>(row) + 1];
    auto* label = new QTableWidgetItem(FromUtf8(cells[0]));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (metrics.horizontalAdvance(label->text()) > labelRoom) label->setToolTip(label->text());
    grComposition->setVerticalHeaderItem(row, label);
    for (int column = 0; column < 2; ++column) {
      auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column) + 1]));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grComposition->setItem(row, column, item);
    }
    rows->resizeSection(row, ponderon::kGridRowHeight);
  }
  gridHeight_ = table.gridHeight;
  gridArea->verticalScrollBar()->setValue(0);
}
