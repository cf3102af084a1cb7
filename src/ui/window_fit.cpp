#include "ui/window_fit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "ui/screen_fit.h"

namespace {

QMargins MarginsBetween(const QRect& frame, const QRect& client) {
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

QMargins FrameMarginsOf(const QWidget* window) {
  const QMargins own = MarginsBetween(window->frameGeometry(), window->geometry());
  if (!own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible()) continue;
    const QMargins theirs = MarginsBetween(other->frameGeometry(), other->geometry());
    if (!theirs.isNull()) return theirs;
  }
  return {};
}

QRect FitOnScreen(const QWidget* window, QSize size) {
  const QMargins margins = FrameMarginsOf(window);
  // pos() is the frame's corner, geometry() the client area's.
  const QRect frame(window->pos(), size.grownBy(margins));
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) return QRect(window->pos(), size);
  const QRect available = screen->availableGeometry();

  const ponderon::TBox placed =
      ponderon::PlaceOnScreen({frame.left(), frame.top(), frame.width(), frame.height()},
                              {available.left(), available.top(), available.width(), available.height()});
  return QRect(QPoint(placed.left, placed.top), QSize(placed.width, placed.height).shrunkBy(margins));
}
