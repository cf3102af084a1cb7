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
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/batch_feed.h"
#include "ui/batch_table_model.h"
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
// An id column keeps at least this many characters when the messages need
// the room.
constexpr int kShortestId = 12;
// A message column asks for at most this many characters before the ids
// give way; longer messages have their tooltips.
constexpr int kLongestMessage = 60;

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
  CreateControls();
  CreateActions();
  resize(960, 600);

  feed_ = std::make_unique<ponderon::TBatchFeed>(
      std::vector<ponderon::TBatchInput>{
          {ponderon::TBatchInput::Source::File, QFile::encodeName(path).toStdString()}},
      settings_, std::move(tables));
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
    if (!fitting_ && column != static_cast<int>(TBatchColumn::Message)) userSized_ = true;
  });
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

void TfBatchTable::FitColumns() {
  if (userSized_) return;
  fitting_ = true;
  // The view measures only a sample of the rows; the model knows the
  // longest text of each column.
  const std::vector<std::string> widest = model_->Widest().Texts(model_->Separators());
  const QFontMetrics metrics(grBatch->font());
  const auto needed = [&](TBatchColumn column) {
    return metrics.horizontalAdvance(FromUtf8(widest[static_cast<std::size_t>(column)])) + kCellPadding;
  };
  int numbers = 0;
  for (int column = 1; column + 1 < ponderon::kBatchColumnCount; ++column) {
    // A hidden masses column is not made for its width.
    if (grBatch->isColumnHidden(column)) continue;
    grBatch->resizeColumnToContents(column);
    const int width = std::min(
        std::max(grBatch->columnWidth(column), needed(static_cast<TBatchColumn>(column))), kWidestColumn);
    grBatch->setColumnWidth(column, width);
    numbers += width;
  }
  // The id gives way to the message, down to a short id: ids are cut short
  // in their cells and shown whole in their tooltips.
  const int icon = grBatch->style()->pixelMetric(QStyle::PM_SmallIconSize) + kCellPadding / 2;
  const int message =
      std::min(needed(TBatchColumn::Message) + icon, metrics.averageCharWidth() * kLongestMessage);
  const int room = grBatch->viewport()->width() - numbers - message;
  const int id = std::clamp(room, metrics.averageCharWidth() * kShortestId, kWidestColumn);
  grBatch->resizeColumnToContents(0);
  grBatch->setColumnWidth(0, std::min(std::max(grBatch->columnWidth(0), needed(TBatchColumn::Id)), id));
  fitting_ = false;
}

void TfBatchTable::TakeRows() {
  // Ended is read first: every row of an ended run is waiting by then.
  const bool ended = feed_->Ended();
  ponderon::TPackedRows rows = feed_->Take();
  // Once cancelled, the table keeps what it showed: rows still on their
  // way are let go.
  if (state_ == TBatchState::Running) {
    const bool first = model_->rowCount() == 0;
    model_->Append(std::move(rows));
    if (first && model_->rowCount() > 0) FitColumns();
    if (model_->MassesShown() && !massesFill_.isActive()) massesFill_.start();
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
    if (!error.empty()) {
      state_ = TBatchState::Stopped;
      stopReason_ = error;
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
  stStatus->setText(FromUtf8(text));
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
}

void TfBatchTable::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    PlaceBesideOtherTables();
  }
  QWidget::showEvent(event);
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
