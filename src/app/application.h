// The application object: catches an error that escapes an event handler and
// reports it in an error dialog, so the program goes on.
#pragma once

#include <QApplication>
#include <memory>

#include "common/messages.h"

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

  // Where errors that escape an event handler, and start-up failures, are
  // reported; nullptr restores the application's own sink, which shows a
  // modal message box over the active window.
  void SetMessageSink(ponderon::MessageSink* sink);
  ponderon::MessageSink& Sink() const { return *sink_; }

private:
  std::unique_ptr<ponderon::MessageSink> ownSink_;
  ponderon::MessageSink* sink_ = nullptr;
};
