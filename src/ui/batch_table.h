// The table of every record of a file: the rows come in from a batch run on
// its own thread as they are weighed, with a progress bar and Cancel; the
// columns sort, a box filters by id, the selected rows copy to the clipboard,
// Export writes CSV or TSV, and a row opens the composition window.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "batch/batch_types.h"
#include "batch/output_format.h"
#include "common/messages.h"
#include "common/number_format.h"
#include "ui/batch_table_rules.h"

class QAction;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class TBatchSortFilter;
class TBatchTableModel;
class TfComposition;

namespace ponderon {
class TBatchFeed;
}

class TfBatchTable : public QWidget {
  Q_OBJECT
public:
  // Weighs the file at `path` with `settings` once Start is called. Messages
  // (an export that fails) go to `sink`; a row's composition goes to
  // `composition`.
  TfBatchTable(const QString& path, const ponderon::TBatchSettings& settings,
               ponderon::TReferenceTables tables, const ponderon::TSeparators& separators,
               ponderon::MessageSink& sink, TfComposition* composition, QWidget* parent = nullptr);
  ~TfBatchTable() override;

  void Start();
  bool IsRunning() const { return state_ == ponderon::TBatchState::Running; }
  // Writes the rows as the table shows them (filtered and sorted) to `path`.
  // False, with a message to the sink, when the file cannot be written.
  bool ExportTo(const QString& path, ponderon::TOutputFormat format);

signals:
  // The run is over (done, cancelled or stopped) and every row is in the
  // table.
  void Finished();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void CreateControls();
  void CreateActions();
  void FitColumns();
  void TakeRows();
  void EndRun();
  void ShowState();
  void btCancelClick();
  void btExportClick();
  void CopySelection();
  void ShowComposition(const QModelIndex& index);
  void ShowCompositionOfCurrent();
  void edFilterChange(const QString& text);

  QString fileName_;
  ponderon::TBatchSettings settings_;
  ponderon::TReferenceTables tables_;
  ponderon::MessageSink* sink_;
  QPointer<TfComposition> composition_;
  std::unique_ptr<ponderon::TBatchFeed> feed_;
  ponderon::TBatchState state_ = ponderon::TBatchState::Running;
  std::string stopReason_;
  bool started_ = false;
  bool placed_ = false;
  bool fitting_ = false;    // the window itself sizes the columns
  bool userSized_ = false;  // the user has sized a column
  QTimer drain_;

  TBatchTableModel* model_ = nullptr;
  TBatchSortFilter* proxy_ = nullptr;
  QLineEdit* edFilter = nullptr;
  QTableView* grBatch = nullptr;
  QLabel* stStatus = nullptr;
  QProgressBar* pbProgress = nullptr;
  QPushButton* btCancel = nullptr;
  QPushButton* btExport = nullptr;
  QPushButton* btClose = nullptr;
  QAction* acCopy = nullptr;
  QAction* acComposition = nullptr;
};
