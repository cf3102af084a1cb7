#include "ui/window_parts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "ui/keys.h"
#include "ui/window_fit.h"

namespace {

constexpr int kTitlePixels = 15;

}  // namespace

QPushButton* WindowButton(const QString& caption, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAccessibleName(accessibleName);
  button->setAutoDefault(false);
  PressOnReturn(button);
  return button;
}

QLabel* TitleLabel() {
  auto* label = new QLabel;
  label->setObjectName("stTitle");
  QFont font = label->font();
  font.setBold(true);
  font.setPixelSize(kTitlePixels);
  label->setFont(font);
  label->setMinimumWidth(1);
  return label;
}

void ElideTitle(QLabel* label, const QString& title, const QWidget* window) {
  const QMargins margins = window->layout()->contentsMargins();
  const int room = std::max(1, window->isVisible() ? label->contentsRect().width()
                                                   : window->width() - margins.left() - margins.right());
  const QString elided = QFontMetrics(label->font()).elidedText(title, Qt::ElideRight, room);
  label->setText(elided);
  label->setToolTip(elided == title ? QString() : title);
}

void FitWhenShown(QWidget* window, const QShowEvent* event) {
  if (event->spontaneous()) return;
  const QRect place = FitOnScreen(window, window->size());
  if (place.size() != window->size()) window->resize(place.size());
  window->move(place.topLeft());
}

bool CloseOnEscape(QWidget* window, const QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
  window->close();
  return true;
}
