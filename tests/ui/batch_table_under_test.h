// The main window under test with what a table test needs besides: files
// written to a scratch folder, and a table of one of them once its run is
// over.
#pragma once

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "support/main_window_under_test.h"
#include "ui/batch_table.h"

namespace widget_test {

class BatchTableUnderTest : public MainWindowUnderTest {
protected:
  QTemporaryDir scratch;

  // A table's grid, its status line and one of its items by name.
  static QTableView* grid(TfBatchTable* table) { return table->findChild<QTableView*>("grBatch"); }
  static QString status(TfBatchTable* table) { return table->findChild<QLabel*>("stStatus")->text(); }
  static QAction* item(TfBatchTable* table, const char* name) {
    auto* found = table->findChild<QAction*>(name);
    if (found == nullptr) qFatal("no item %s", name);
    return found;
  }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratch.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(path));
    return path;
  }

  // A table of `path`, once its run is over.
  TfBatchTable* weighed(const QString& path) {
    TfBatchTable* table = window->OpenBatchTable(path);
    if (table->IsRunning()) {
      QSignalSpy finished(table, &TfBatchTable::Finished);
      if (!finished.wait(20000)) qFatal("the run did not end");
    }
    return table;
  }

  // Closes every table, then the window; the dialogs that showed up unasked,
  // as StopWindow gives them.
  [[nodiscard]] QString CloseTablesAndStopWindow() {
    for (TfBatchTable* table : window->findChildren<TfBatchTable*>()) table->close();
    if (!QTest::qWaitFor([this] { return window->findChildren<TfBatchTable*>().isEmpty(); }))
      return "a table did not close";
    return StopWindow();
  }
};

}  // namespace widget_test
