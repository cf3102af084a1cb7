#include "support/widget_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace widget_test {
namespace {

QList<SeenDialog>& seen() {
  static QList<SeenDialog> dialogs;
  return dialogs;
}

QTimer*& watcher() {
  static QTimer* timer = nullptr;
  return timer;
}

void closeOpenDialogs() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr || !box->isVisible()) continue;
    seen().append({box->windowTitle(), box->text(), static_cast<int>(box->icon())});
    box->done(QMessageBox::Ok);
  }
}

}  // namespace

void WatchDialogs() {
  seen().clear();
  if (watcher() == nullptr) {
    watcher() = new QTimer(qApp);
    watcher()->setInterval(10);
    QObject::connect(watcher(), &QTimer::timeout, &closeOpenDialogs);
    watcher()->start();
  }
}

QList<SeenDialog> SeenDialogs() { return seen(); }

}  // namespace widget_test
