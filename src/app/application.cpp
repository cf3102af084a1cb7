#include "app/application.h"

#include <QIcon>
#include <exception>

#include "app/dialog_sink.h"
#include "common/file_error.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), ownSink_(std::make_unique<TDialogSink>(nullptr)), sink_(ownSink_.get()) {
  // Every window of the program shows the application icon.
  setWindowIcon(QIcon(QStringLiteral(":/icons/ponderon.png")));
}

TApplication::~TApplication() = default;

void TApplication::SetMessageSink(ponderon::MessageSink* sink) {
  sink_ = sink != nullptr ? sink : ownSink_.get();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ponderon::FileError& error) {
    Sink().Failure(ponderon::CannotReadMessage(error));
  } catch (const std::exception& error) {
    Sink().Failure(error.what());
  }
  return false;
}
