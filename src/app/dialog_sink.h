// The windows' message sink: each message in a modal message box with its
// caption, the icon of its kind and a single OK button. The only place where
// the program opens a message box.
#pragma once

#include "common/messages.h"

class QWidget;

class TDialogSink final : public ponderon::MessageSink {
public:
  // The boxes open over `parent`, or over the active window when it is
  // nullptr.
  explicit TDialogSink(QWidget* parent) : parent_(parent) {}
  void Show(const ponderon::Message& message) override;

private:
  QWidget* parent_;
};
