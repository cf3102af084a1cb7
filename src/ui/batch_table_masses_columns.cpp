// The table window's masses columns: check items in the header's context
// menu and in the table's (so that the keyboard reaches them) show and hide
// them; a column shown makes the masses of the rows in view at once and of
// the others in pieces, so that the window never waits for them all.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <algorithm>

#include "ui/batch_table.h"
#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"
#include "ui/utf8_text.h"

using ponderon::TBatchColumn;

namespace {

// Rows made between two looks at the clock, and how long one piece runs
// before the window takes its events again.
constexpr std::size_t kRowsPerLook = 128;
constexpr qint64 kPieceMilliseconds = 15;

}  // namespace

void TfBatchTable::CreateMassesActions() {
  for (const TBatchColumn column : ponderon::MenuColumns()) {
    const ponderon::TColumnEntry& entry = ponderon::ColumnEntry(column);
    auto* action = new QAction(entry.menuItem, this);
    action->setObjectName(entry.actionName);
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, [this, column](bool shown) { ShowMassesColumn(column, shown); });
    acMassesColumns.push_back(action);
  }
  mIons = new QMenu("Ion of the m/z col&umns", this);
  mIons->setObjectName("mIons");
  auto* group = new QActionGroup(mIons);
  for (const ponderon::TAdduct& ion : ponderon::CommonAdducts()) {
    QAction* action = mIons->addAction(FromUtf8(ion.Name));
    action->setCheckable(true);
    action->setChecked(ion.Name == model_->Ion().Name);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, ion] { ChooseIon(ion); });
  }
}

void TfBatchTable::ChooseIon(const ponderon::TAdduct& ion) {
  model_->ChooseIon(ion, settings_, tables_);
  // The header names the ion: its column takes the width it needs.
  fitting_ = true;
  for (const TBatchColumn column : {TBatchColumn::IonMz, TBatchColumn::IonMostAbundantMz})
    if (!grBatch->isColumnHidden(static_cast<int>(column)))
      grBatch->resizeColumnToContents(static_cast<int>(column));
  fitting_ = false;
  if (model_->MassesShown() && !massesFill_.isActive()) massesFill_.start();
  NameSortItems();
  ShowState();
}

void TfBatchTable::ShowHeaderMenu(const QPoint& pos) {
  QMenu menu(this);
  menu.setObjectName("mBatchColumns");
  for (QAction* action : acMassesColumns) menu.addAction(action);
  menu.addSeparator();
  menu.addMenu(mIons);
  if (mFigures->menuAction()->isVisible()) menu.addMenu(mFigures);
  menu.exec(grBatch->horizontalHeader()->viewport()->mapToGlobal(pos));
}

std::vector<TBatchColumn> TfBatchTable::ShownColumns() const {
  std::vector<TBatchColumn> columns;
  const QHeaderView* header = grBatch->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) columns.push_back(static_cast<TBatchColumn>(logical));
  }
  return columns;
}

void TfBatchTable::ShowMassesColumn(TBatchColumn column, bool shown) {
  const bool first = model_->Masses() == nullptr;
  const bool any = std::any_of(acMassesColumns.begin(), acMassesColumns.end(),
                               [](const QAction* action) { return action->isChecked(); });
  model_->ShowMasses(any, settings_, tables_);
  grBatch->setColumnHidden(static_cast<int>(column), !shown);
  if (shown) {
    fitting_ = true;
    grBatch->resizeColumnToContents(static_cast<int>(column));
    fitting_ = false;
    FitMessageColumn();
    if (!massesFill_.isActive()) massesFill_.start();
  }
  ShowState();
  // Without the formula files no row has masses: said once.
  if (first && shown && !model_->Masses()->FilesMessage().empty())
    sink_->Failure(model_->Masses()->FilesMessage());
}

void TfBatchTable::FillMasses() {
  ponderon::TTableMasses* masses = model_->Masses();
  if (masses == nullptr) {
    massesFill_.stop();
    return;
  }
  QElapsedTimer piece;
  piece.start();
  bool all = false;
  while (!all && piece.elapsed() < kPieceMilliseconds) all = masses->MakeSome(model_->Rows(), kRowsPerLook);
  if (all) {
    massesFill_.stop();
    // A sort on masses not all made left those rows below: it is done again.
    if (proxy_->SortColumn() >= 0 &&
        ponderon::IsMassesColumn(static_cast<TBatchColumn>(proxy_->SortColumn())))
      proxy_->Reorder();
  }
  ShowState();
}

void TfBatchTable::MakeAllMasses() {
  ponderon::TTableMasses* masses = model_->Masses();
  if (!model_->MassesShown() || masses == nullptr || masses->AllMade(model_->Rows())) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  while (!masses->MakeSome(model_->Rows(), kRowsPerLook)) {
  }
  QApplication::restoreOverrideCursor();
  FillMasses();
}
