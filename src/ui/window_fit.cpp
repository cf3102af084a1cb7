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

QRect FitClientOnScreen(const QWidget* window, QPoint frameCorner, QSize size) {
  const QMargins margins = FrameMarginsOf(window);
  const QRect frame(frameCorner, size.grownBy(margins));
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) return {frameCorner + QPoint(margins.left(), margins.top()), size};
  const QRect available = screen->availableGeometry();
  const ponderon::TBox client =
      ponderon::PlaceClientArea(frameCorner.x(), frameCorner.y(), size.width(), size.height(),
                                {margins.left(), margins.top(), margins.right(), margins.bottom()},
                                {available.left(), available.top(), available.width(), available.height()});
  return {client.left, client.top, client.width, client.height};
}

QRect FitOnScreen(const QWidget* window, QSize size) {
  const QRect client = FitClientOnScreen(window, window->pos(), size);
  const QMargins margins = FrameMarginsOf(window);
  return {client.topLeft() - QPoint(margins.left(), margins.top()), client.size()};
}
