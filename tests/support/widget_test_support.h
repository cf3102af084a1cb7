// Shared by the widget tests: closes any modal dialog that a test did not
// expect, records it, and lets the test fail on it instead of hanging; and
// working folders made from the shipped share/ files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace widget_test {

struct SeenDialog {
  QString caption;
  QString text;
  int icon = 0;  // QMessageBox::Icon
};

// Starts watching: every QMessageBox that opens is recorded and closed with
// its default button. Call once per test (it clears what was recorded).
void WatchDialogs();
// The dialogs seen since WatchDialogs(), in order.
QList<SeenDialog> SeenDialogs();
// "caption: text" of each dialog seen, for a failure message.
QString DescribeSeenDialogs();

// Makes `path` the working directory while the object lives.
class ScopedWorkingDirectory {
public:
  explicit ScopedWorkingDirectory(const QString& path);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
  QString previous_;
};

// A temporary folder holding a copy of the shipped share/ files but those
// named in `without`; removed with the object.
class TempShare {
public:
  explicit TempShare(const QStringList& without = {});
  bool isValid() const { return valid_; }
  QString path() const { return dir_.path(); }
  // Writes (or replaces) a file of the folder.
  bool Write(const QString& name, const QByteArray& bytes) const;

private:
  QTemporaryDir dir_;
  bool valid_ = false;
};

}  // namespace widget_test
