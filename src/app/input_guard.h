// While a file loads into a box or a box is read, the window goes on
// painting and answering its window manager, but what the user clicks or
// types in it is dropped rather than kept for later: a Clear clicked during a
// load must not wipe the text that the load brings once it is over. The
// progress dialog, a window of its own, takes input as always, and so does
// every other window.
#pragma once

#include <QObject>

class QWidget;

class TInputGuard : public QObject {
public:
  // Guards `window` and everything in it, its menus and shortcuts too.
  explicit TInputGuard(QWidget* window);
  ~TInputGuard() override;
  TInputGuard(const TInputGuard&) = delete;
  TInputGuard& operator=(const TInputGuard&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool Guards(QObject* target) const;
  QWidget* window_;
};
