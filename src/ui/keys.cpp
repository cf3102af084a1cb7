#include "ui/keys.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

class TKeyFilter : public QObject {
public:
  TKeyFilter(QWidget* watched, std::function<bool(const QKeyEvent&)> matches,
             std::function<void(const QKeyEvent&)> action)
      : QObject(watched), matches_(std::move(matches)), action_(std::move(action)) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!matches_(*key)) return false;
    // Claiming the key before shortcuts see it makes it arrive as a press.
    key->accept();
    if (event->type() == QEvent::KeyPress) action_(*key);
    return true;
  }

private:
  std::function<bool(const QKeyEvent&)> matches_;
  std::function<void(const QKeyEvent&)> action_;
};

// The modifiers that a key carries without the user holding any: the keypad
// flag of Enter and of the keypad's arrows and page keys.
bool Unmodified(const QKeyEvent& key) { return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

}  // namespace

void OnKeys(QWidget* watched, std::function<bool(const QKeyEvent&)> matches,
            std::function<void(const QKeyEvent&)> action) {
  watched->installEventFilter(new TKeyFilter(watched, std::move(matches), std::move(action)));
}

void PressOnReturn(QPushButton* button) {
  OnKeys(
      button,
      [](const QKeyEvent& key) {
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && Unmodified(key);
      },
      [button](const QKeyEvent&) { button->click(); });
}

void ScrollOnKeys(QWidget* watched, QAbstractScrollArea* text) {
  static const std::pair<int, QAbstractSlider::SliderAction> actions[] = {
      {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
      {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
      {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
      {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
      {Qt::Key_End, QAbstractSlider::SliderToMaximum},
  };
  auto actionOf = [](int key) {
    for (const auto& [scrollKey, action] : actions) {
      if (scrollKey == key) return action;
    }
    return QAbstractSlider::SliderNoAction;
  };
  OnKeys(
      watched,
      [actionOf](const QKeyEvent& key) {
        return Unmodified(key) && actionOf(key.key()) != QAbstractSlider::SliderNoAction;
      },
      [text, actionOf](const QKeyEvent& key) {
        text->verticalScrollBar()->triggerAction(actionOf(key.key()));
      });
}
