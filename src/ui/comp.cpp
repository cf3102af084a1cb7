#include "ui/comp.h"

#include <QAction>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>

#include "ui/table_text.h"

namespace {

constexpr int kColumnWidth = 165;
constexpr int kGridWidth = 500;
// The room between the top of the grid and the Close button: 24 rows.
constexpr int kGridAreaHeight = 644;
// The grid's design height, before a table is filled.
constexpr int kPreparedGridHeight = 628;
// A title can hold a whole formula; only its start is ever laid out.
constexpr qsizetype kTitleBytesShown = 2048;
constexpr qsizetype kTooltipCharsShown = 1000;
constexpr int kTitleMargin = 8;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// At most `limit` bytes of `text`, not cutting a UTF-8 character in two.
QString Utf8Prefix(const std::string& text, qsizetype limit) {
  std::size_t end = std::min(text.size(), static_cast<std::size_t>(limit));
  if (end < text.size()) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

}  // namespace

TfComposition::TfComposition(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("fComposition");
  setWindowTitle("Molecular weight calculator");
  setFixedSize(530, 766);
  move(846, 11);

  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  btClose->setGeometry(421, 720, 94, 31);
  connect(btClose, &QPushButton::clicked, this, &TfComposition::btCloseClick);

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
  gridArea->setGeometry(15, 56, kGridWidth, kGridAreaHeight);
  gridArea->setFrameShape(QFrame::NoFrame);
  gridArea->setWidgetResizable(false);
  gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  gridArea->setFocusPolicy(Qt::NoFocus);

  grComposition = new QTableWidget(24, 3);
  grComposition->setObjectName("grComposition");
  grComposition->setAccessibleName("Composition table");
  QFont cellFont("Consolas");
  cellFont.setStyleHint(QFont::Monospace);
  cellFont.setPixelSize(15);
  grComposition->setFont(cellFont);
  // Row 0 and column 0 are the grid's own header cells.
  grComposition->horizontalHeader()->hide();
  grComposition->verticalHeader()->hide();
  grComposition->horizontalHeader()->setMinimumSectionSize(1);
  grComposition->verticalHeader()->setMinimumSectionSize(1);
  grComposition->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grComposition->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grComposition->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  grComposition->verticalHeader()->setDefaultSectionSize(ponderon::kGridRowHeight);
  for (int column = 0; column < 3; ++column) grComposition->setColumnWidth(column, kColumnWidth);
  grComposition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grComposition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grComposition->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grComposition->setFocusPolicy(Qt::NoFocus);
  grComposition->setAutoScroll(false);
  grComposition->setWordWrap(false);
  // A long name loses its middle, so that the code at the end stays in view.
  grComposition->setTextElideMode(Qt::ElideMiddle);
  grComposition->setFixedSize(kGridWidth, kPreparedGridHeight);
  gridArea->setWidget(grComposition);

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

void TfComposition::Present(const ponderon::TCompositionTable& table) {
  ShowTitle(table.title);
  FillGrid(table);
  if (!isVisible()) show();
  raise();
  activateWindow();
}

void TfComposition::btCloseClick() { close(); }

void TfComposition::CopyTable() {
  QGuiApplication::clipboard()->setText(FromUtf8(ponderon::CompositionCopyText(cells_)));
}

void TfComposition::ShowTitle(const std::string& title) {
  // The label is wider than the window on both sides; the text stays within
  // the part of it that is on screen, centred as the label centres it.
  const QRect label = stTitle->geometry();
  const int centre = label.left() + label.width() / 2;
  const int room = 2 * (std::min(centre, width() - centre) - kTitleMargin);

  const bool cut = title.size() > static_cast<std::size_t>(kTitleBytesShown);
  const QString shown = Utf8Prefix(title, kTitleBytesShown);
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
  const int rowCount = static_cast<int>(table.cells.size());
  cells_ = table.cells;
  grComposition->clearContents();
  grComposition->setRowCount(rowCount);

  const QFontMetrics metrics(grComposition->font());
  const int roomInCell =
      kColumnWidth - 2 * grComposition->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 4;
  const QBrush headerBackground = palette().brush(QPalette::Button);
  const QBrush headerText = palette().brush(QPalette::ButtonText);
  for (int row = 0; row < rowCount; ++row) {
    const auto& cells = table.cells[static_cast<std::size_t>(row)];
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column)]));
      if (row == 0 || column == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(headerBackground);
        item->setForeground(headerText);
        if (metrics.horizontalAdvance(item->text()) > roomInCell) item->setToolTip(item->text());
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      grComposition->setItem(row, column, item);
    }
  }

  grComposition->setFixedSize(kGridWidth, table.gridHeight);
  // A table longer than the area scrolls; the area widens by its scroll bar
  // so that no column is covered.
  const bool scrolls = table.gridHeight > kGridAreaHeight;
  const int bar = scrolls ? gridArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridArea) : 0;
  gridArea->setFixedSize(kGridWidth + bar, kGridAreaHeight);
  gridArea->verticalScrollBar()->setValue(0);
}
