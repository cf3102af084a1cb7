#include "support/widget_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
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

QString DescribeSeenDialogs() {
  QStringList lines;
  for (const SeenDialog& dialog : seen()) lines << dialog.caption + ": " + dialog.text;
  return lines.join('\n');
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const QString& path) : previous_(QDir::currentPath()) {
  QDir::setCurrent(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() { QDir::setCurrent(previous_); }

TempShare::TempShare(const QStringList& without) {
  if (!dir_.isValid()) return;
  const QDir share(QStringLiteral(PONDERON_SHARE_DIR));
  const QStringList files = share.entryList(QDir::Files);
  if (files.isEmpty()) return;
  for (const QString& name : files) {
    if (without.contains(name)) continue;
    if (!QFile::copy(share.filePath(name), QDir(dir_.path()).filePath(name))) return;
  }
  valid_ = true;
}

bool TempShare::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(QDir(dir_.path()).filePath(name));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace widget_test
