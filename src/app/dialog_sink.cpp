#include "app/dialog_sink.h"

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

void ShowMessageBox(QWidget* parent, ponderon::MessageKind kind, const QString& caption,
                    const QString& text) {
  QMessageBox box(IconOf(kind), caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TDialogSink::Show(const ponderon::Message& message) {
  ShowMessageBox(parent_, message.kind, QString::fromStdString(message.caption),
                 QString::fromStdString(message.text));
}
