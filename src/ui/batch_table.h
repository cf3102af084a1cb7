// The table of every record of a file: the rows come in from a batch run on
// its own thread as they are weighed, with a progress bar and Cancel; the
// columns sort, a box filters by id, the selected rows copy to the clipboard,
// Export writes CSV or TSV, a row opens the composition window, and a file
// dropped on the window asks for a table of its own. The masses and lab-figure
// columns are hidden until the header's context menu (or the table's) shows
// them.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_types.h"
#include "batch/output_format.h"
#include "common/messages.h"
#include "common/number_format.h"
#include "ui/batch_table_rules.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class TBatchSortFilter;
namespace ponderon {
class TFileReplacement;
}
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
  // The table still takes rows: neither done nor cancelled nor stopped.
  bool IsRunning() const { return state_ == ponderon::TBatchState::Running; }
  // Writes the rows as the table shows them (filtered and sorted) to `path`;
  // `spreadsheet` makes a CSV one for a spreadsheet in the user's language.
  // False, with a message to the sink, when the file cannot be written.
  bool ExportTo(const QString& path, ponderon::TOutputFormat format, bool spreadsheet = false);

signals:
  // The run is over (done, cancelled or stopped), every row the table keeps
  // is in it and the run's thread is done.
  void Finished();
  // A file was dropped on the window: a table of it is wanted.
  void OpenRequested(const QString& path);

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  void NameClearButton();
  void CreateActions();
  void PlaceBesideOtherTables();
  void FitColumns();
  void NameSortItems();
  void ShowContextMenu(const QPoint& globalPos);
  void TakeRows();
  void EndRun();
  void ShowState();
  void ShowSorting(bool busy);
  // What the longest text of `column` needs.
  int NeededWidth(ponderon::TBatchColumn column) const;
  void FitMessageColumn();
  void WidenForColumns();
  // Puts the window back where it was placed once a window manager has
  // mapped it (its first exposure).
  void KeepPlaceOnMapping(QObject* watched, QEvent* event);
  void btCancelClick();
  void btExportClick();
  void CopySelection();
  void ShowComposition(const QModelIndex& index);
  void ShowCompositionOfCurrent();
  void edFilterChange(const QString& text);
  void CreateMassesActions();
  void ShowHeaderMenu(const QPoint& pos);
  void ShowMassesColumn(ponderon::TBatchColumn column, bool shown);
  void ChooseIon(const ponderon::TAdduct& ion);
  void FillMasses();
  // The columns shown, in their order.
  std::vector<ponderon::TBatchColumn> ShownColumns() const;
  // The masses of every row made at once, under a wait cursor, for what
  // needs them all (a copy, an export).
  void MakeAllMasses();
  void CreateFigureActions();
  void ShowFigureColumn(ponderon::TBatchColumn column, bool shown);
  void ChooseChargePh(double pH);
  std::string FigureItemText(ponderon::TBatchColumn column) const;
  void TakeFigures();
  // The figures of every row taken at once, under a wait cursor, for a copy
  // or an export.
  void MakeAllFigures();
  // The rows shown, as ExportTo writes them. Throws ponderon::FileError.
  void WriteExport(ponderon::TFileReplacement& file, ponderon::TOutputFormat format, bool spreadsheet);

  QString fileName_;
  QString folder_;  // of the input file
  ponderon::TBatchSettings settings_;
  ponderon::TReferenceTables tables_;
  ponderon::MessageSink* sink_;
  QPointer<TfComposition> composition_;
  std::unique_ptr<ponderon::TBatchFeed> feed_;
  ponderon::TBatchState state_ = ponderon::TBatchState::Running;
  std::string stopReason_;
  std::string unreadable_;  // why the file could not be read, once it could not
  bool started_ = false;
  bool placed_ = false;
  QPoint placedAt_;
  int widenedTo_ = 0;          // the width the window took for its columns
  bool fitting_ = false;       // the window itself sizes the columns
  bool userSized_ = false;     // the user has sized a column
  bool messageSized_ = false;  // the user has sized the message column
  QTimer drain_;
  QTimer massesFill_;                          // makes the masses of a shown column in pieces
  QTimer figuresTake_;                         // takes the figures of the shown figure columns as they come
  std::vector<ponderon::TBatchInput> inputs_;  // the file, for the run of the figures
  bool figuresErrorSaid_ = false;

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
  QAction* acSortAscending = nullptr;
  QAction* acSortDescending = nullptr;
  // Check items that show the columns hidden until asked, in the order of
  // MenuColumns().
  std::vector<QAction*> acMassesColumns;
  // The ion the ion columns show, one item for each common ion.
  QMenu* mIons = nullptr;
  // The lab-figure columns of the table's kind, and the pH of the charge.
  QMenu* mFigures = nullptr;
  QMenu* mChargePh = nullptr;
  std::vector<QAction*> acFigureColumns;
};

// Where the table's open and export dialogs start: `preferred` (the input
// file's folder) when it is there, else the folder a table dialog of
// `owner` (the main window) used last, else the home folder. The working
// folder is the program's data folder, and often read-only.
QString TableDialogFolder(const QWidget* owner, const QString& preferred = {});
void RememberTableFolder(QWidget* owner, const QString& path);
