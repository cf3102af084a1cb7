// Shows the wait cursor for the life of the object, when asked to.
#pragma once

#include <QApplication>

class TWaitCursor {
public:
  explicit TWaitCursor(bool active) : active_(active) {
    if (active_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TWaitCursor() {
    if (active_) QApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
  bool active_;
};
