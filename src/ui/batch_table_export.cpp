// What leaves the table window: the selected rows to the clipboard, a row's
// composition to the composition window, and the rows shown to a file; and
// where the dialogs for those files start.
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "batch/row_composition.h"
#include "common/file_replacement.h"
#include "ui/batch_table.h"
#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"
#include "ui/comp.h"
#include "ui/composition_rules.h"
#include "ui/utf8_text.h"

namespace {

// An export goes to the file in blocks of this size.
constexpr std::size_t kExportBlock = std::size_t{1} << 20;
// The main window keeps the folder its table dialogs used last.
constexpr const char* kLastFolder = "ponderonTableFolder";

}  // namespace

QString TableDialogFolder(const QWidget* owner, const QString& preferred) {
  if (!preferred.isEmpty() && QFileInfo(preferred).isDir()) return preferred;
  const QString last = owner != nullptr ? owner->property(kLastFolder).toString() : QString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QDir::homePath();
}

void RememberTableFolder(QWidget* owner, const QString& path) {
  if (owner != nullptr && !path.isEmpty()) owner->setProperty(kLastFolder, QFileInfo(path).absolutePath());
}

void TfBatchTable::CopySelection() {
  std::vector<int> rows;
  for (const QModelIndex& index : grBatch->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty() && grBatch->currentIndex().isValid()) rows.push_back(grBatch->currentIndex().row());
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  if (model_->MassesShown() && rows.size() > 1) MakeAllMasses();
  MakeAllFigures();
  std::vector<ponderon::TShownRow> shown;
  shown.reserve(rows.size());
  for (const int row : rows) {
    const int source = proxy_->mapToSource(proxy_->index(row, 0)).row();
    const std::optional<ponderon::TRowMassesView> masses = model_->MassesOf(source);
    shown.push_back({&model_->Row(source), masses.value_or(ponderon::TRowMassesView{})});
  }
  QGuiApplication::clipboard()->setText(
      FromUtf8(ponderon::BatchCopyText(shown, ShownColumns(), settings_.kind, model_->Separators(),
                                       model_->Ion().Name, model_->ChargePhText())));
}

void TfBatchTable::ShowCompositionOfCurrent() { ShowComposition(grBatch->currentIndex()); }

void TfBatchTable::ShowComposition(const QModelIndex& index) {
  if (!index.isValid() || composition_ == nullptr) return;
  const ponderon::TTableRow& row = model_->Row(proxy_->mapToSource(index).row());
  // As in the main window: a record without a weight shown has no table.
  if (!ponderon::HasComposition(row)) return;
  // The same table as the main window's, the same labels sizing its column;
  // only the title names the record.
  ponderon::TCompositionTable table = ponderon::CompositionGrid(
      ponderon::CompositionOf(model_->Rows().Expand(row), settings_, tables_), model_->Separators().decimal);
  table.tableLabels = ponderon::TableLabels(tables_);
  table.title = ponderon::BatchCompositionTitle(table.title, row.Id(), settings_.kind);
  composition_->Present(table);
}

void TfBatchTable::btExportClick() {
  const QString csv = QStringLiteral("CSV (*.csv)"), tsv = QStringLiteral("TSV (*.tsv)");
  const QString spreadsheet = QStringLiteral("CSV for spreadsheets (;) (*.csv)");
  const bool offer = ponderon::OffersSpreadsheetCsv(model_->Separators());
  const QString filters = offer ? csv + ";;" + spreadsheet + ";;" + tsv : csv + ";;" + tsv;
  const QString suggested = QDir(TableDialogFolder(parentWidget(), folder_))
                                .filePath(FromUtf8(ponderon::DefaultExportName(
                                    fileName_.toStdString(), ponderon::TOutputFormat::Csv)));
  QString chosen;
  const QString path = QFileDialog::getSaveFileName(this, "Export", suggested, filters, &chosen);
  if (path.isEmpty()) return;
  RememberTableFolder(parentWidget(), path);
  const auto format = ponderon::ExportFormatFor(
      path.toStdString(), chosen == tsv ? ponderon::TOutputFormat::Tsv : ponderon::TOutputFormat::Csv);
  ExportTo(path, format, offer && chosen == spreadsheet && format == ponderon::TOutputFormat::Csv);
}

bool TfBatchTable::ExportTo(const QString& path, ponderon::TOutputFormat format, bool spreadsheet) {
  // The file is written beside the target and takes its place only once it
  // is whole: a failure leaves what was there.
  try {
    ponderon::TFileReplacement file(QFile::encodeName(path).toStdString());
    WriteExport(file, format, spreadsheet);
    file.Commit();
  } catch (const ponderon::FileError& error) {
    sink_->Failure(ponderon::CannotWriteMessage(QFileInfo(path).fileName().toStdString(), error.reason()));
    return false;
  }
  return true;
}

void TfBatchTable::WriteExport(ponderon::TFileReplacement& file, ponderon::TOutputFormat format,
                               bool spreadsheet) {
  const std::string kind = ponderon::BatchKindName(settings_);
  // The masses and figure columns shown go into the file, before the
  // message.
  MakeAllMasses();
  MakeAllFigures();
  const bool made = model_->MassesShown() || model_->FiguresShown();
  const ponderon::TOutputColumns columns =
      ponderon::ExportColumns(made ? ShownColumns() : std::vector<ponderon::TBatchColumn>());
  // The spreadsheet CSV is the plain one with ";" between fields and the
  // user's decimal comma.
  const ponderon::TRowFormatter formatter = spreadsheet
                                                ? ponderon::TRowFormatter(format, columns, kind, ';', ',')
                                                : ponderon::TRowFormatter(format, columns, kind);
  std::string block = formatter.Header();
  std::string messages;
  const int rows = proxy_->rowCount();
  for (int r = 0; r < rows; ++r) {
    const int source = proxy_->mapToSource(proxy_->index(r, 0)).row();
    const std::optional<ponderon::TRowMassesView> masses = model_->MassesOf(source);
    formatter.Append(
        ponderon::TableRowView(model_->Row(source), masses ? &*masses : nullptr, kind, &messages), block);
    if (block.size() >= kExportBlock) {
      file.Write(block);
      block.clear();
    }
  }
  file.Write(block);
}
