// The table window's commands: copy, select all, sorting by keyboard, a
// row's composition, the masses and lab-figure columns, and the context menu that holds
// them, opened by the mouse, the Menu key or Shift+F10.
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <algorithm>

#include "ui/batch_table.h"
#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"
#include "ui/utf8_text.h"

namespace {

QAction* Separator(QObject* parent) {
  auto* line = new QAction(parent);
  line->setSeparator(true);
  return line;
}

}  // namespace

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
  // on the column of the current cell, which the items name.
  const auto sortAction = [this](const char* name, int order) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, order] {
      const int column = std::max(grBatch->currentIndex().column(), 0);
      grBatch->horizontalHeader()->setSortIndicator(order < 0 ? -1 : column,
                                                    order > 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    return action;
  };
  acSortAscending = sortAction("acSortAscending", 0);
  acSortDescending = sortAction("acSortDescending", 1);
  QAction* fileOrder = sortAction("acFileOrder", -1);
  fileOrder->setText("&File order");
  NameSortItems();
  connect(grBatch->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TfBatchTable::NameSortItems);

  CreateMassesActions();
  CreateFigureActions();
  grBatch->addActions({acCopy, selectAll, Separator(this), acSortAscending, acSortDescending, fileOrder,
                       Separator(this), acComposition, Separator(this)});
  for (QAction* action : acMassesColumns) grBatch->addAction(action);
  grBatch->addAction(mIons->menuAction());
  grBatch->addAction(mFigures->menuAction());

  // The keyboard's other way to the context menu, where the Menu key is
  // missing.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), grBatch);
  menuKey->setContext(Qt::WidgetShortcut);
  connect(menuKey, &QShortcut::activated, this, [this] { ShowContextMenu({}); });

  auto* escape = new QAction(this);
  escape->setShortcut(Qt::Key_Escape);
  escape->setShortcutContext(Qt::WindowShortcut);
  connect(escape, &QAction::triggered, this, &QWidget::close);
  addAction(escape);
}

void TfBatchTable::NameSortItems() {
  const int column = std::max(grBatch->currentIndex().column(), 0);
  const QString name =
      FromUtf8(ponderon::BatchColumnHeader(static_cast<ponderon::TBatchColumn>(column), settings_.kind,
                                           model_->Ion().Name, model_->ChargePhText()));
  acSortAscending->setText("Sort by " + name + ", &ascending");
  acSortDescending->setText("Sort by " + name + ", &descending");
}

bool TfBatchTable::eventFilter(QObject* watched, QEvent* event) {
  KeepPlaceOnMapping(watched, event);
  if (event->type() != QEvent::ContextMenu || (watched != grBatch && watched != grBatch->viewport()))
    return QWidget::eventFilter(watched, event);
  const auto* request = static_cast<QContextMenuEvent*>(event);
  ShowContextMenu(request->reason() == QContextMenuEvent::Mouse ? request->globalPos() : QPoint());
  return true;
}

void TfBatchTable::ShowContextMenu(const QPoint& globalPos) {
  QPoint at = globalPos;
  if (at.isNull()) {
    // From the keyboard: at the current cell, or the top of the rows.
    const QRect cell = grBatch->visualRect(grBatch->currentIndex());
    at = grBatch->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(8, 8));
  }
  NameSortItems();
  QMenu menu(this);
  menu.setObjectName("mBatchContext");
  menu.addActions(grBatch->actions());
  menu.exec(at);
}
