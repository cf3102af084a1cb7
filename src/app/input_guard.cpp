#include "app/input_guard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

TInputGuard::TInputGuard(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

TInputGuard::~TInputGuard() { qApp->removeEventFilter(this); }

bool TInputGuard::Guards(QObject* target) const {
  // An action or a shortcut takes its keys for the widgets it belongs to.
  if (auto* action = qobject_cast<QAction*>(target)) {
    for (QObject* owner : action->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(owner); widget != nullptr && Guards(widget)) return true;
    return false;
  }
  if (qobject_cast<QShortcut*>(target) != nullptr) return Guards(target->parent());
  const auto* widget = qobject_cast<QWidget*>(target);
  if (widget == nullptr) return false;
  // A menu of the window pops up as a window of its own.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == window_) return true;
    if (w->isWindow() && !w->inherits("QMenu")) return false;
  }
  return false;
}

bool TInputGuard::eventFilter(QObject* watched, QEvent* event) {
  return IsUserInput(event->type()) && Guards(watched);
}
