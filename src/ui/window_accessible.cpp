#include "ui/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/comp.h"
#include "ui/help.h"
#include "ui/masses_window.h"

namespace {

QAccessibleInterface* SecondaryWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TfComposition::staticMetaObject.className()) &&
      className != QLatin1String(TfHelp::staticMetaObject.className()) &&
      className != QLatin1String(TfMasses::staticMetaObject.className()))
    return nullptr;
  // Otherwise the toolkit reports a top-level QWidget as a client area.
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void AnnounceSecondaryWindows() {
  static const bool installed = [] {
    QAccessible::installFactory(SecondaryWindowAccessible);
    return true;
  }();
  (void)installed;
}
