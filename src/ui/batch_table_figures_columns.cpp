// The table window's lab-figure columns: a submenu of the header's context
// menu and of the table's (so that the keyboard reaches it) shows and hides
// them and picks the pH of the charge column; the first one shown starts the
// run that gives the figures, whose rows the window takes as they come.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QTableView>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/batch_table.h"
#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"
#include "ui/utf8_text.h"

using ponderon::TBatchColumn;

namespace {

// How often the window takes the figures given.
constexpr int kFiguresTakeMilliseconds = 50;
// The pH values the charge column offers at once; any other is typed.
constexpr double kChargePhChoices[] = {2.0, 4.0, 5.0, 6.0, 7.0, 7.4, 8.0, 9.0, 10.0, 12.0};

}  // namespace

void TfBatchTable::CreateFigureActions() {
  figuresTake_.setInterval(kFiguresTakeMilliseconds);
  connect(&figuresTake_, &QTimer::timeout, this, &TfBatchTable::TakeFigures);
  mFigures = new QMenu("Lab fi&gures", this);
  mFigures->setObjectName("mFigures");
  const std::vector<TBatchColumn> columns = ponderon::FigureColumns(settings_.kind);
  mFigures->menuAction()->setVisible(!columns.empty());
  for (const TBatchColumn column : columns) {
    const ponderon::TColumnEntry& entry = ponderon::ColumnEntry(column);
    QAction* action = mFigures->addAction(FromUtf8(FigureItemText(column)));
    action->setObjectName(entry.actionName);
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, [this, column](bool shown) { ShowFigureColumn(column, shown); });
    acFigureColumns.push_back(action);
  }
  if (std::find(columns.begin(), columns.end(), TBatchColumn::ChargeAtPh) == columns.end()) return;
  mFigures->addSeparator();
  mChargePh = mFigures->addMenu("pH of the c&harge column");
  mChargePh->setObjectName("mChargePh");
  auto* group = new QActionGroup(mChargePh);
  for (const double pH : kChargePhChoices) {
    QAction* action =
        mChargePh->addAction(FromUtf8(ponderon::ChargePhText(pH, model_->Separators().decimal)));
    action->setCheckable(true);
    action->setChecked(pH == model_->ChargePh());
    action->setData(pH);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, pH] { ChooseChargePh(pH); });
  }
  mChargePh->addSeparator();
  QAction* other = mChargePh->addAction("&Other pH\u2026");
  other->setObjectName("acOtherChargePh");
  connect(other, &QAction::triggered, this, [this] {
    bool ok = false;
    const double pH = QInputDialog::getDouble(this, "Charge column", "pH (0 to 14):", model_->ChargePh(), 0.0,
                                              14.0, 2, &ok);
    if (ok) ChooseChargePh(pH);
  });
}

std::string TfBatchTable::FigureItemText(TBatchColumn column) const {
  // The charge's item names its pH, as its header does.
  const std::string item = ponderon::ColumnEntry(column).menuItem;
  return column == TBatchColumn::ChargeAtPh ? item + " " + model_->ChargePhText() : item;
}

void TfBatchTable::ChooseChargePh(double pH) {
  model_->ChooseChargePh(pH, inputs_, settings_, tables_);
  figuresErrorSaid_ = false;
  for (QAction* action : mChargePh->actions())
    if (action->isCheckable()) action->setChecked(action->data().toDouble() == pH);
  const int charge = static_cast<int>(TBatchColumn::ChargeAtPh);
  for (QAction* action : acFigureColumns)
    if (action->objectName() == ponderon::ColumnEntry(TBatchColumn::ChargeAtPh).actionName)
      action->setText(FromUtf8(FigureItemText(TBatchColumn::ChargeAtPh)));
  if (!grBatch->isColumnHidden(charge)) {
    fitting_ = true;
    grBatch->resizeColumnToContents(charge);
    fitting_ = false;
  }
  if (model_->FiguresShown() && !figuresTake_.isActive()) figuresTake_.start();
  NameSortItems();
  ShowState();
}

void TfBatchTable::ShowFigureColumn(TBatchColumn column, bool shown) {
  const bool any = std::any_of(acFigureColumns.begin(), acFigureColumns.end(),
                               [](const QAction* action) { return action->isChecked(); });
  model_->ShowFigures(any, inputs_, settings_, tables_);
  grBatch->setColumnHidden(static_cast<int>(column), !shown);
  if (shown) {
    fitting_ = true;
    grBatch->resizeColumnToContents(static_cast<int>(column));
    fitting_ = false;
    FitMessageColumn();
    if (!figuresTake_.isActive()) figuresTake_.start();
  }
  ShowState();
}

void TfBatchTable::TakeFigures() {
  ponderon::TTableFigures* figures = model_->Figures();
  if (figures == nullptr) {
    figuresTake_.stop();
    return;
  }
  model_->TakeFigures(state_ != ponderon::TBatchState::Running);
  if (figures->Done(model_->Rows())) {
    figuresTake_.stop();
#if defined(__GLIBC__)
    // What the run weighed its rows with is gone with its threads.
    malloc_trim(0);
#endif
    // The columns were sized by their headers before their numbers came.
    if (!userSized_) {
      fitting_ = true;
      for (const TBatchColumn column : ponderon::FigureColumns(settings_.kind))
        if (!grBatch->isColumnHidden(static_cast<int>(column)))
          grBatch->resizeColumnToContents(static_cast<int>(column));
      fitting_ = false;
    }
    // A sort on figures not all given left those rows below: it is done
    // again.
    if (proxy_->SortColumn() >= 0 &&
        ponderon::IsFigureColumn(static_cast<TBatchColumn>(proxy_->SortColumn())))
      proxy_->Reorder();
  }
  ShowState();
  // Figures that stopped before the last row are said once, as well as in
  // the status line.
  if (!figures->Error().empty() && !figuresErrorSaid_) {
    figuresErrorSaid_ = true;
    sink_->Failure(figures->Error());
  }
}

void TfBatchTable::MakeAllFigures() {
  ponderon::TTableFigures* figures = model_->Figures();
  if (!model_->FiguresShown() || figures == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  figures->TakeAll(model_->Rows(), state_ != ponderon::TBatchState::Running);
  QApplication::restoreOverrideCursor();
  TakeFigures();
}
