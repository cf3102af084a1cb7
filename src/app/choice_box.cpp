#include "app/choice_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app/main_window_geometry.h"

namespace {

// On this platform the toolkit names a combo box by its current text, and
// the user hears "ssDNA" without knowing what it chooses; this one is named
// by its accessible name, keeps its text as its value and opens its list on
// request.
class TChoiceBoxAccessible : public QAccessibleWidget {
public:
  explicit TChoiceBoxAccessible(TChoiceBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.editable = box()->isEditable();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

private:
  TChoiceBox* box() const { return static_cast<TChoiceBox*>(widget()); }
};

QAccessibleInterface* ChoiceBoxAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(TChoiceBox::staticMetaObject.className()) && object->isWidgetType())
    return new TChoiceBoxAccessible(static_cast<TChoiceBox*>(object));
  return nullptr;
}

}  // namespace

TChoiceBox::TChoiceBox(QWidget* parent) : QComboBox(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(ChoiceBoxAccessible);
    return true;
  }();
  (void)installed;
  setEditable(true);
  // The texts are compared exactly, and typed text that is neither item
  // means something: no completion, and Enter keeps the case as typed.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
}

int TChoiceBox::TextRoom(int width) const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.rect = QRect(0, 0, width, height());
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QMargins text = lineEdit() != nullptr ? lineEdit()->textMargins() : QMargins();
  return field.width() - 2 * kLineEditMargin - text.left() - text.right() - 1;
}
