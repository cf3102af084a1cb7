// Shared by the widget tests: closes any modal dialog that a test did not
// expect, records it, and lets the test fail on it instead of hanging.
#pragma once

#include <QString>
#include <QStringList>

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

}  // namespace widget_test
