#include "ui/batch_table.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/batch_feed.h"
#include "ui/batch_table_model.h"
#include "ui/comp.h"
#include "ui/composition_rules.h"
#include "ui/progress_steps.h"
#include "ui/window_fit.h"

using ponderon::TBatchColumn;
using ponderon::TBatchState;

namespace {

// Rows reach the table this often while a run goes on: often enough to look
// live, seldom enough that a proteome arrives in a few insertions.
constexpr int kDrainMilliseconds = 25;
// An export goes to the file in blocks of this size.
constexpr std::size_t kExportBlock = std::size_t{1} << 20;
// No column of text takes more of the window than this.
constexpr int kWidestColumn = 360;
// How far the window opens from the main window's corner.
constexpr int kCascade = 40;
// The margins of a cell around its text, and a little air.
constexpr int kCellPadding = 16;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* Button(const QString& caption, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAccessibleName(accessibleName);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TfBatchTable::TfBatchTable(const QString& path, const ponderon::TBatchSettings& settings,
                           ponderon::TReferenceTables tables, const ponderon::TSeparators& separators,
                           ponderon::MessageSink& sink, TfComposition* composition, QWidget* parent)
    : QWidget(parent, Qt::Window),
      fileName_(QFileInfo(path).fileName()),
      settings_(settings),
      tables_(tables),
      sink_(&sink),
      composition_(composition) {
  setObjectName("fBatchTable");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(FromUtf8(ponderon::BatchWindowTitle(fileName_.toStdString(), settings_)));
  model_ = new TBatchTableModel(separators, this);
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
  ShowState();
}

TfBatchTable::~TfBatchTable() {
  // The view goes first, while this is still a table window: taking down
  // the models it shows makes its header resize, and the header tells this
  // window.
  delete grBatch;
}

void TfBatchTable::CreateControls() {
  auto* filterLabel = new QLabel("&Filter by id:");
  edFilter = new QLineEdit;
  edFilter->setObjectName("edFilter");
  edFilter->setAccessibleName("Filter by id");
  edFilter->setClearButtonEnabled(true);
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
  grBatch->setContextMenuPolicy(Qt::ActionsContextMenu);
  QHeaderView* header = grBatch->horizontalHeader();
  header->setSortIndicatorClearable(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  grBatch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grBatch->verticalHeader()->setDefaultSectionSize(grBatch->fontMetrics().height() + 8);
  grBatch->setSortingEnabled(true);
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

void TfBatchTable::CreateActions() {
  acCopy = new QAction("&Copy", this);
  acCopy->setObjectName("acCopy");
  acCopy->setShortcut(QKeySequence::Copy);
  acCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(acCopy, &QAction::triggered, this, &TfBatchTable::CopySelection);

  auto* selectAll = new QAction("Select a&ll", this);
  selectAll->setObjectName("acSelectAll");
  selectAll->setShortcut(QKeySequence::SelectAll);
  selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(selectAll, &QAction::triggered, grBatch, &QTableView::selectAll);

  acComposition = new QAction("Molecule c&omposition", this);
  acComposition->setObjectName("acComposition");
  connect(acComposition, &QAction::triggered, this, &TfBatchTable::ShowCompositionOfCurrent);

  // The header takes no focus: sorting by keyboard goes through the menu,
  // on the column of the current cell.
  const auto sortAction = [this](const QString& caption, const char* name, int order) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, order] {
      const int column = std::max(grBatch->currentIndex().column(), 0);
      grBatch->horizontalHeader()->setSortIndicator(order < 0 ? -1 : column,
                                                    order > 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    return action;
  };
  QAction* ascending = sortAction("Sort &ascending", "acSortAscending", 0);
  QAction* descending = sortAction("Sort &descending", "acSortDescending", 1);
  QAction* fileOrder = sortAction("&File order", "acFileOrder", -1);

  const auto separator = [this] {
    auto* line = new QAction(this);
    line->setSeparator(true);
    return line;
  };
  grBatch->addActions(
      {acCopy, selectAll, separator(), ascending, descending, fileOrder, separator(), acComposition});

  auto* escape = new QAction(this);
  escape->setShortcut(Qt::Key_Escape);
  escape->setShortcutContext(Qt::WindowShortcut);
  connect(escape, &QAction::triggered, this, &QWidget::close);
  addAction(escape);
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
  for (int column = 0; column + 1 < ponderon::kBatchColumnCount; ++column) {
    grBatch->resizeColumnToContents(column);
    const int needed =
        metrics.horizontalAdvance(FromUtf8(widest[static_cast<std::size_t>(column)])) + kCellPadding;
    grBatch->setColumnWidth(column, std::min(std::max(grBatch->columnWidth(column), needed), kWidestColumn));
  }
  fitting_ = false;
}

void TfBatchTable::TakeRows() {
  // Ended is read first: every row of an ended run is waiting by then.
  const bool ended = feed_->Ended();
  const bool first = model_->rowCount() == 0;
  model_->Append(feed_->Take());
  if (first && model_->rowCount() > 0) FitColumns();
  if (ended)
    EndRun();
  else
    ShowState();
}

void TfBatchTable::EndRun() {
  drain_.stop();
  const std::string error = feed_->Error();
  if (!error.empty()) {
    state_ = TBatchState::Stopped;
    stopReason_ = error;
  } else {
    state_ = feed_->Summary().cancelled ? TBatchState::Cancelled : TBatchState::Done;
  }
  FitColumns();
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
  stStatus->setText(FromUtf8(ponderon::BatchStatusText(model_->Tally(), state_,
                                                       static_cast<std::uint64_t>(proxy_->rowCount()),
                                                       model_->Separators(), stopReason_)));
}

void TfBatchTable::btCancelClick() {
  feed_->Cancel();
  btCancel->setEnabled(false);
}

void TfBatchTable::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    // Over the main window, a little down and to the right, and within the
    // screen, smaller if it must be.
    if (parentWidget() != nullptr) move(parentWidget()->pos() + QPoint(kCascade, kCascade));
    const QRect fit = FitOnScreen(this, size());
    move(fit.topLeft());
    resize(fit.size());
  }
  QWidget::showEvent(event);
}

void TfBatchTable::closeEvent(QCloseEvent* event) {
  feed_->Cancel();
  // A run stops at its next chunk. One that waits for input (a pipe, a
  // stalled network file) goes on waiting with the window hidden, so that
  // closing it never blocks the program; the window goes once the run ends.
  if (IsRunning()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(this, &TfBatchTable::Finished, this, &QObject::deleteLater);
  }
  QWidget::closeEvent(event);
}

void TfBatchTable::edFilterChange(const QString& text) {
  proxy_->SetIdFilter(text);
  ShowState();
}

void TfBatchTable::CopySelection() {
  std::vector<int> rows;
  for (const QModelIndex& index : grBatch->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty() && grBatch->currentIndex().isValid()) rows.push_back(grBatch->currentIndex().row());
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  std::vector<const ponderon::TBatchRow*> shown;
  shown.reserve(rows.size());
  for (const int row : rows) shown.push_back(&model_->Row(proxy_->mapToSource(proxy_->index(row, 0)).row()));
  QGuiApplication::clipboard()->setText(FromUtf8(ponderon::BatchCopyText(shown, model_->Separators())));
}

void TfBatchTable::ShowCompositionOfCurrent() { ShowComposition(grBatch->currentIndex()); }

void TfBatchTable::ShowComposition(const QModelIndex& index) {
  if (!index.isValid() || composition_ == nullptr) return;
  const ponderon::TBatchRow& row = model_->Row(proxy_->mapToSource(index).row());
  // As in the main window: a record without a weight shown has no table.
  if (!ponderon::HasComposition(row)) return;
  // The same table as the main window's, the same labels sizing its column;
  // only the title names the record.
  ponderon::TCompositionTable table = ponderon::CompositionGrid(
      ponderon::CompositionOf(row, settings_, tables_), model_->Separators().decimal);
  table.title = ponderon::BatchCompositionTitle(table.title, row, settings_.kind);
  composition_->Present(table);
}

void TfBatchTable::btExportClick() {
  const QString csv = QStringLiteral("CSV (*.csv)"), tsv = QStringLiteral("TSV (*.tsv)");
  const QString suggested = QDir(QDir::currentPath())
                                .filePath(FromUtf8(ponderon::DefaultExportName(
                                    fileName_.toStdString(), ponderon::TOutputFormat::Csv)));
  QString chosen;
  const QString path = QFileDialog::getSaveFileName(this, "Export", suggested, csv + ";;" + tsv, &chosen);
  if (path.isEmpty()) return;
  const auto format = ponderon::ExportFormatFor(
      path.toStdString(), chosen == tsv ? ponderon::TOutputFormat::Tsv : ponderon::TOutputFormat::Csv);
  ExportTo(path, format);
}

bool TfBatchTable::ExportTo(const QString& path, ponderon::TOutputFormat format) {
  QSaveFile file(path);
  const auto fail = [&] {
    sink_->Failure(ponderon::CannotWriteMessage(QFileInfo(path).fileName().toStdString(),
                                                file.errorString().toStdString()));
    file.cancelWriting();
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail();
  const ponderon::TRowFormatter formatter(format, false, ponderon::BatchKindName(settings_), true);
  std::string block = formatter.Header();
  const int rows = proxy_->rowCount();
  for (int r = 0; r < rows; ++r) {
    formatter.Append(model_->Row(proxy_->mapToSource(proxy_->index(r, 0)).row()), nullptr, block);
    if (block.size() < kExportBlock && r + 1 < rows) continue;
    if (file.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()))
      return fail();
    block.clear();
  }
  if (!block.empty() &&
      file.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()))
    return fail();
  if (!file.commit()) return fail();
  return true;
}
