// Extras, "Weigh every record of a file…": the main window's open-file
// dialog, then a table window that weighs the file with the window's current
// selection and options.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>

#include "app/main_window.h"
#include "ui/batch_table.h"

void TfPonderon::mExtrasBatchClick() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QDir::currentPath());
  if (path.isEmpty()) return;
  OpenBatchTable(path);
}

TfBatchTable* TfPonderon::OpenBatchTable(const QString& path) {
  ponderon::TBatchSettings settings;
  settings.kind = SelectedKind();
  settings.strandType = cobNucleotide->currentText().toStdString();
  settings.codeKind = cobProtein->currentText().toStdString();
  settings.options = CurrentOptions();
  // The table window outlives no main window: it is a window of its own, but
  // the main window's child.
  auto* table = new TfBatchTable(path, settings, {ElementTable, DnaTable, RnaTable, AminoAcidTable},
                                 separators_, Sink(), fComposition.get(), this);
  table->show();
  table->Start();
  return table;
}
