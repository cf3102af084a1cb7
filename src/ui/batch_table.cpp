#include "ui/batch_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/batch_feed.h"
#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"
#include "ui/comp.h"
#include "ui/progress_steps.h"
#include "ui/utf8_text.h"
#include "ui/window_fit.h"

using ponderon::TBatchColumn;
using ponderon::TBatchState;

namespace {

// Rows reach the table this often while a run goes on: often enough to look
// live, seldom enough that a proteome arrives in a few insertions.
constexpr int kDrainMilliseconds = 25;
// No column of numbers or ids takes more of the window than this.
constexpr int kWidestColumn = 360;
// How far the window opens from the main window's corner, and from another
// table that is there already.
constexpr int kCascade = 40;
// The margins of a cell around its text, and a little air.
constexpr int kCellPadding = 16;
// The message column asks for at most this much when the table scrolls
// sideways; longer messages have their tooltips.
constexpr int kWidestMessage = 1200;

// Ids of one source share their start and their end (sp|P…|…_HUMAN): an id
// cut short keeps both and loses its middle.
class TMiddleElidedText : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
  }
};

QPushButton* Button(const QString& caption, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAccessibleName(accessibleName);
  button->setAutoDefault(false);
  return button;
}

// A table window is a window to a screen reader, as the main window is;
// the toolkit would call a top-level plain widget a client area.
QAccessibleInterface* TableWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TfBatchTable::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

void AnnounceTableWindows() {
  static const bool installed = [] {
    QAccessible::installFactory(TableWindowAccessible);
    return true;
  }();
  (void)installed;
}

// The rows live in blocks of their own that go back to the system with the
// table; what the run and the view allocated besides goes back here.
// The allocator raises its thresholds after the first large block it
// frees, and then keeps megabytes on the heap of every thread a run used.
// Fixed, a heap is trimmed once its free top passes 1 MB, and blocks up to
// 4 MB (the run's chunks among them) still come from the heaps and are
// used again.
void KeepHeapsTrimmed() {
#if defined(__GLIBC__)
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    return true;
  }();
  (void)set;
#endif
}

void GiveMemoryBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// The files a drag brings, those on this machine.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

TfBatchTable::TfBatchTable(const QString& path, const ponderon::TBatchSettings& settings,
                           ponderon::TReferenceTables tables, const ponderon::TSeparators& separators,
                           ponderon::MessageSink& sink, TfComposition* composition, QWidget* parent)
    : QWidget(parent, Qt::Window),
      fileName_(QFileInfo(path).fileName()),
      folder_(QFileInfo(path).absolutePath()),
      settings_(settings),
      tables_(tables),
      sink_(&sink),
      composition_(composition) {
  AnnounceTableWindows();
  KeepHeapsTrimmed();
  setObjectName("fBatchTable");
  setAttribute(Qt::WA_DeleteOnClose);
  setAcceptDrops(true);
  setWindowTitle(FromUtf8(ponderon::BatchWindowTitle(fileName_.toStdString(), settings_)));
  model_ = new TBatchTableModel(separators, settings_.kind, this);
  proxy_ = new TBatchSortFilter(model_, this);
  connect(proxy_, &TBatchSortFilter::busyChanged, this, &TfBatchTable::ShowSorting);
  CreateControls();
  CreateActions();
  resize(960, 600);

  inputs_ = {{ponderon::TBatchInput::Source::File, QFile::encodeName(path).toStdString()}};
  feed_ = std::make_unique<ponderon::TBatchFeed>(inputs_, settings_, std::move(tables));
  drain_.setInterval(kDrainMilliseconds);
  connect(&drain_, &QTimer::timeout, this, &TfBatchTable::TakeRows);
  massesFill_.setInterval(0);
  connect(&massesFill_, &QTimer::timeout, this, &TfBatchTable::FillMasses);
  ShowState();
}

TfBatchTable::~TfBatchTable() {
  // The view goes first, while this is still a table window: taking down
  // the models it shows makes its header resize, and the header tells this
  // window.
  delete grBatch;
  grBatch = nullptr;
  delete proxy_;
  delete model_;
  feed_.reset();
  // So that a closed table costs nothing.
  GiveMemoryBack();
}

void TfBatchTable::CreateControls() {
  auto* filterLabel = new QLabel("&Filter by id:");
  edFilter = new QLineEdit;
  edFilter->setObjectName("edFilter");
  edFilter->setAccessibleName("Filter by id");
  edFilter->setClearButtonEnabled(true);
  NameClearButton();
  filterLabel->setBuddy(edFilter);
  connect(edFilter, &QLineEdit::textChanged, this, &TfBatchTable::edFilterChange);

  grBatch = new QTableView;
  grBatch->setObjectName("grBatch");
  grBatch->setAccessibleName("Weighed records");
  grBatch->setModel(proxy_);
  grBatch->setSelectionBehavior(QAbstractItemView::SelectRows);
  grBatch->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grBatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grBatch->setTabKeyNavigation(false);
  grBatch->setWordWrap(false);
  grBatch->setAlternatingRowColors(true);
  // The menu is the window's own, so that it opens from Shift+F10 too and
  // its sort items can name their column.
  grBatch->setContextMenuPolicy(Qt::DefaultContextMenu);
  grBatch->installEventFilter(this);
  grBatch->viewport()->installEventFilter(this);
  QHeaderView* header = grBatch->horizontalHeader();
  header->setSortIndicatorClearable(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  grBatch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grBatch->verticalHeader()->setDefaultSectionSize(grBatch->fontMetrics().height() + 8);
  grBatch->setSortingEnabled(true);
  // The columns the window has no header for stay hidden, those of the
  // column menu until they are asked for.
  for (int column = 0; column < ponderon::kBatchColumnCount; ++column) {
    const auto shown = static_cast<TBatchColumn>(column);
    if (!ponderon::IsTableColumn(shown) || ponderon::ColumnEntry(shown).menuItem != nullptr)
      grBatch->setColumnHidden(column, true);
  }
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QHeaderView::customContextMenuRequested, this, &TfBatchTable::ShowHeaderMenu);
  // Until the first rows give the columns their widths.
  grBatch->setColumnWidth(static_cast<int>(TBatchColumn::Id),
                          grBatch->fontMetrics().horizontalAdvance(QString(24, '0')));
  // A column the user has sized keeps its width.
  connect(header, &QHeaderView::sectionResized, this, [this](int column) {
    if (fitting_) return;
    if (column == static_cast<int>(TBatchColumn::Message))
      messageSized_ = !grBatch->horizontalHeader()->stretchLastSection();
    else
      userSized_ = true;
  });
  grBatch->setItemDelegateForColumn(static_cast<int>(TBatchColumn::Id), new TMiddleElidedText(grBatch));
  connect(grBatch, &QTableView::activated, this, &TfBatchTable::ShowComposition);

  stStatus = new QLabel;
  stStatus->setObjectName("stStatus");
  stStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pbProgress = new QProgressBar;
  pbProgress->setObjectName("pbProgress");
  pbProgress->setAccessibleName("Reading the file");
  pbProgress->setRange(0, ponderon::kProgressSteps);
  pbProgress->setMaximumWidth(240);
  btCancel = Button("Cancel", "btCancel", "Cancel");
  btExport = Button("Export\u2026", "btExport", "Export");
  btClose = Button("Close", "btClose", "Close");
  connect(btCancel, &QPushButton::clicked, this, &TfBatchTable::btCancelClick);
  connect(btExport, &QPushButton::clicked, this, &TfBatchTable::btExportClick);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);

  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(edFilter, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(stStatus, 1);
  bottom->addWidget(pbProgress);
  bottom->addWidget(btCancel);
  bottom->addSpacing(12);
  bottom->addWidget(btExport);
  bottom->addWidget(btClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grBatch, 1);
  layout->addLayout(bottom);

  setTabOrder(edFilter, grBatch);
  setTabOrder(grBatch, btCancel);
  setTabOrder(btCancel, btExport);
  setTabOrder(btExport, btClose);
  grBatch->setFocus();
}

void TfBatchTable::NameClearButton() {
  // The box's clear button is a picture without a caption: it is given a
  // name a screen reader can say, and a tooltip.
  auto* clear = edFilter->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
  if (clear == nullptr) return;
  clear->setText("Clear the filter");
  clear->setToolTip("Clear the filter");
  for (QObject* shown : clear->associatedObjects()) {
    auto* button = qobject_cast<QToolButton*>(shown);
    if (button != nullptr) button->setAccessibleName("Clear the filter");
  }
}

void TfBatchTable::Start() {
  if (started_) return;
  started_ = true;
  feed_->Start();
  drain_.start();
}

int TfBatchTable::NeededWidth(TBatchColumn column) const {
  // The view measures only a sample of the rows; the model knows the
  // longest text of each column.
  const std::vector<std::string> widest = model_->Widest().Texts(model_->Separators());
  const int text =
      grBatch->fontMetrics().horizontalAdvance(FromUtf8(widest[static_cast<std::size_t>(column)]));
  const int icon = column == TBatchColumn::Message
                       ? grBatch->style()->pixelMetric(QStyle::PM_SmallIconSize) + kCellPadding / 2
                       : 0;
  return text + icon + kCellPadding;
}

void TfBatchTable::FitColumns() {
  if (!userSized_) {
    fitting_ = true;
    for (int column = 0; column + 1 < ponderon::kBatchColumnCount; ++column) {
      // A hidden masses column is not made for its width.
      if (grBatch->isColumnHidden(column)) continue;
      grBatch->resizeColumnToContents(column);
      // The id as wide as the longest needs, up to a cap: a longer one is cut
      // in its middle, where ids of one source differ least, and shown whole
      // in its tooltip.
      const int width =
          std::min(std::max(grBatch->columnWidth(column), NeededWidth(static_cast<TBatchColumn>(column))),
                   kWidestColumn);
      grBatch->setColumnWidth(column, width);
    }
    fitting_ = false;
    WidenForColumns();
  }
  FitMessageColumn();
}

void TfBatchTable::WidenForColumns() {
  // As wide as the ids, the numbers and the longest message need side by
  // side, as far as the screen has room; when the first rows come and again
  // when all are in, unless the user has sized the window meanwhile.
  if (userSized_ || (widenedTo_ > 0 && width() != widenedTo_)) return;
  const QHeaderView* header = grBatch->horizontalHeader();
  const int message = static_cast<int>(TBatchColumn::Message);
  int columns = 0;
  for (int column = 0; column < message; ++column)
    if (!header->isSectionHidden(column)) columns += header->sectionSize(column);
  columns += std::min(NeededWidth(TBatchColumn::Message), kWidestMessage);
  // Room besides for the row numbers to grow and for a scroll bar to come.
  const int slack = grBatch->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grBatch);
  const int wanted = width() - grBatch->viewport()->width() + columns + slack;
  if (wanted <= width()) return;
  const QRect fit = FitOnScreen(this, QSize(wanted, height()));
  move(fit.topLeft());
  resize(fit.size());
  placedAt_ = fit.topLeft();
  widenedTo_ = width();
}

void TfBatchTable::FitMessageColumn() {
  if (messageSized_ || model_->rowCount() == 0) return;
  // The message takes the room the other columns leave. When that is less
  // than its longest text needs, it keeps that width and the table scrolls
  // sideways: the columns are never squeezed.
  QHeaderView* header = grBatch->horizontalHeader();
  const int message = static_cast<int>(TBatchColumn::Message);
  int before = 0;
  for (int column = 0; column < message; ++column)
    if (!header->isSectionHidden(column)) before += header->sectionSize(column);
  const int wanted = std::min(NeededWidth(TBatchColumn::Message), kWidestMessage);
  const bool fits = before + wanted <= grBatch->viewport()->width();
  fitting_ = true;
  header->setStretchLastSection(fits);
  if (!fits) header->resizeSection(message, wanted);
  fitting_ = false;
}

void TfBatchTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitMessageColumn();
}

void TfBatchTable::TakeRows() {
  // Ended is read first: every row of an ended run is waiting by then.
  const bool ended = feed_->Ended();
  ponderon::TPackedRows rows = feed_->Take();
  // Once cancelled, the table keeps what it showed: rows still on their
  // way are let go.
  if (state_ == TBatchState::Running) {
    const bool first = model_->rowCount() == 0;
    // A file that cannot be read (at all, or from some point on) is no
    // record: it stops the table, and the status line says why.
    for (const ponderon::TTableRow& row : rows.rows)
      if (row.unreadable && unreadable_.empty()) unreadable_ = ponderon::RowMessagesText(row);
    std::erase_if(rows.rows, [](const ponderon::TTableRow& row) { return row.unreadable; });
    model_->Append(std::move(rows));
    if (first && model_->rowCount() > 0) FitColumns();
    if (model_->MassesShown() && !massesFill_.isActive()) massesFill_.start();
    if (model_->FiguresShown() && !figuresTake_.isActive()) figuresTake_.start();
  }
  if (ended)
    EndRun();
  else
    ShowState();
}

void TfBatchTable::EndRun() {
  drain_.stop();
  if (state_ == TBatchState::Running) {
    const std::string error = feed_->Error();
    if (!error.empty() || !unreadable_.empty()) {
      state_ = TBatchState::Stopped;
      stopReason_ = !error.empty() ? error : unreadable_;
    } else {
      state_ = feed_->Summary().cancelled ? TBatchState::Cancelled : TBatchState::Done;
    }
    FitColumns();
  }
  // What the run weighed its rows with is gone with its threads.
  GiveMemoryBack();
  ShowState();
  emit Finished();
}

void TfBatchTable::ShowSorting(bool busy) {
  // The header that was clicked shows the work too.
  if (busy)
    grBatch->horizontalHeader()->setCursor(Qt::BusyCursor);
  else
    grBatch->horizontalHeader()->unsetCursor();
  ShowState();
}

void TfBatchTable::ShowState() {
  const bool running = state_ == TBatchState::Running;
  pbProgress->setVisible(running);
  btCancel->setVisible(running);
  btExport->setEnabled(!running);
  if (running) {
    const std::uint64_t total = feed_->BytesTotal();
    if (total == 0) {
      pbProgress->setRange(0, 0);
    } else {
      pbProgress->setRange(0, ponderon::kProgressSteps);
      pbProgress->setValue(ponderon::ProgressStep(feed_->BytesRead(), total));
    }
  }
  std::string text = ponderon::BatchStatusText(model_->Tally(), proxy_->ShownTally(), state_,
                                               model_->Separators(), stopReason_);
  if (model_->MassesShown())
    text += ponderon::MassesProgressText(model_->Masses()->MadeCount(), model_->Rows().size(),
                                         model_->Separators());
  if (model_->FiguresShown())
    text += ponderon::FiguresProgressText(*model_->Figures(), model_->Rows(), model_->Separators());
  // While an order is worked out the rows shown are those of the last one.
  if (proxy_->Busy()) text = "Sorting\u2026 " + text;
  stStatus->setText(FromUtf8(text));
  // A line too long for the window is there whole.
  stStatus->setToolTip(stStatus->text());
}

void TfBatchTable::btCancelClick() {
  feed_->Cancel();
  // The answer comes at once, whatever the run still waits for: the rows
  // weighed so far are the table's, and the run winds down unseen.
  const bool first = model_->rowCount() == 0;
  model_->Append(feed_->Take());
  if (first && model_->rowCount() > 0) FitColumns();
  state_ = TBatchState::Cancelled;
  if (btCancel->hasFocus()) grBatch->setFocus();
  ShowState();
}

void TfBatchTable::PlaceBesideOtherTables() {
  // Over the main window, a little down and to the right; a step further for
  // each table already there, so that none hides another.
  QPoint at = pos();
  if (parentWidget() != nullptr) {
    at = parentWidget()->pos() + QPoint(kCascade, kCascade);
    const QList<TfBatchTable*> tables =
        parentWidget()->findChildren<TfBatchTable*>(Qt::FindDirectChildrenOnly);
    for (int step = 0; step < tables.size(); ++step) {
      const bool taken = std::any_of(tables.begin(), tables.end(), [&](const TfBatchTable* other) {
        return other != this && other->isVisible() && (other->pos() - at).manhattanLength() < kCascade / 2;
      });
      if (!taken) break;
      at += QPoint(kCascade, kCascade);
    }
  }
  move(at);
  // Within the screen, smaller if it must be.
  const QRect fit = FitOnScreen(this, size());
  move(fit.topLeft());
  resize(fit.size());
  placedAt_ = fit.topLeft();
  widenedTo_ = width();
}

void TfBatchTable::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    PlaceBesideOtherTables();
    // A window manager places a window as it maps it, whatever place it was
    // given before: the place is given again once the window is up.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
  }
  QWidget::showEvent(event);
}

void TfBatchTable::KeepPlaceOnMapping(QObject* watched, QEvent* event) {
  if (watched != windowHandle() || event->type() != QEvent::Expose || !windowHandle()->isExposed()) return;
  watched->removeEventFilter(this);
  if (pos() != placedAt_) move(placedAt_);
}

void TfBatchTable::closeEvent(QCloseEvent* event) {
  feed_->Cancel();
  // A run stops at its next chunk. One that waits for input (a pipe, a
  // stalled network file) goes on waiting with the window hidden, so that
  // closing it never blocks the program; the window goes once the run ends.
  if (!feed_->Ended() && started_) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(this, &TfBatchTable::Finished, this, &QObject::deleteLater);
    if (!drain_.isActive()) drain_.start();
  }
  QWidget::closeEvent(event);
}

void TfBatchTable::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfBatchTable::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Each file gets a table of its own, as from the Extras menu.
  for (const QString& file : files) emit OpenRequested(file);
}

void TfBatchTable::edFilterChange(const QString& text) {
  proxy_->SetIdFilter(text);
  ShowState();
}
