#include "app/dialog_sink.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "app/dialog_text.h"

namespace {

QMessageBox::Icon IconOf(ponderon::MessageKind kind) {
  switch (kind) {
    case ponderon::MessageKind::Error:
      return QMessageBox::Critical;
    case ponderon::MessageKind::Warning:
      return QMessageBox::Warning;
    case ponderon::MessageKind::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void TDialogSink::Show(const ponderon::Message& message) {
  QWidget* parent = parent_ != nullptr ? parent_ : QApplication::activeWindow();
  // No carriage return is drawn or read out; the message keeps its own.
  const QString text = QString::fromStdString(ponderon::ShownMessageText(message.text));
  QMessageBox box(IconOf(message.kind), QString::fromStdString(message.caption), text, QMessageBox::Ok,
                  parent);
  // Plain text, whatever characters the user's input put into it.
  box.setTextFormat(Qt::PlainText);
  // A screen reader reads the text label; it is given the whole message even
  // where the shown text holds a character it cannot carry.
  const QString spoken = QString::fromStdString(ponderon::SpokenMessageText(message.text));
  if (spoken != text) {
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      label->setAccessibleName(spoken);
  }
  box.exec();
}
