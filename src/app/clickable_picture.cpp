#include "app/clickable_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QTimer>

namespace {

class TClickablePictureAccessible : public QAccessibleWidget {
public:
  explicit TClickablePictureAccessible(TClickablePicture* picture)
      : QAccessibleWidget(picture, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action != pressAction()) return;
    // The click may open a modal dialog; the assistive technology's call
    // returns first, as it does for a button.
    auto* picture = static_cast<TClickablePicture*>(widget());
    QTimer::singleShot(0, picture, &TClickablePicture::click);
  }
};

QAccessibleInterface* ClickablePictureAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(TClickablePicture::staticMetaObject.className()) && object->isWidgetType())
    return new TClickablePictureAccessible(static_cast<TClickablePicture*>(object));
  return nullptr;
}

}  // namespace

TClickablePicture::TClickablePicture(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(ClickablePictureAccessible);
    return true;
  }();
  (void)installed;
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TClickablePicture::click() { emit clicked(); }

void TClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the picture before release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}
