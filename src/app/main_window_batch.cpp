// Extras, "Weigh every record of a file…": an open-file dialog, then a table
// window that weighs the file with the window's current selection and
// options. A file dropped on a table window opens a table the same way.
#include <QComboBox>
#include <QFileDialog>

#include "app/main_window.h"
#include "ui/batch_table.h"

void TfPonderon::mExtrasBatchClick() {
  // Not the working folder, which is the program's data folder.
  const QString path = QFileDialog::getOpenFileName(this, QString(), TableDialogFolder(this));
  if (path.isEmpty()) return;
  OpenBatchTable(path);
}

TfBatchTable* TfPonderon::OpenBatchTable(const QString& path) {
  RememberTableFolder(this, path);
  ponderon::TBatchSettings settings;
  settings.kind = SelectedKind();
  settings.strandType = cobNucleotide->currentText().toStdString();
  settings.codeKind = cobProtein->currentText().toStdString();
  settings.options = CurrentOptions();
  // The table window outlives no main window: it is a window of its own, but
  // the main window's child.
  auto* table = new TfBatchTable(path, settings, {ElementTable, DnaTable, RnaTable, AminoAcidTable},
                                 separators_, Sink(), fComposition.get(), this);
  connect(table, &TfBatchTable::OpenRequested, this, &TfPonderon::OpenBatchTable);
  table->show();
  table->Start();
  return table;
}
