// The main window's message sink: each message in a modal message box with
// its caption, the icon of its kind and a single OK button.
#pragma once

#include <QString>

#include "common/messages.h"

class QWidget;

class TDialogSink final : public ponderon::MessageSink {
public:
  explicit TDialogSink(QWidget* parent) : parent_(parent) {}
  void Show(const ponderon::Message& message) override;

private:
  QWidget* parent_;
};

// A modal message box with one OK button; its text is shown as plain text,
// whatever characters the user's input put into it.
void ShowMessageBox(QWidget* parent, ponderon::MessageKind kind, const QString& caption, const QString& text);
