#include "app/dialog_sink.h"

#include <QApplication>
#include <QMessageBox>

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
  QMessageBox box(IconOf(message.kind), QString::fromStdString(message.caption),
                  QString::fromStdString(message.text), QMessageBox::Ok, parent);
  // Plain text, whatever characters the user's input put into it.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
