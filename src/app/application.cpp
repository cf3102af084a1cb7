#include "app/application.h"

#include <QIcon>
#include <exception>

#include "app/dialog_sink.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Every window of the program shows the application icon.
  setWindowIcon(QIcon(QStringLiteral(":/icons/ponderon.png")));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowMessageBox(activeWindow(), ponderon::MessageKind::Error, QStringLiteral("Error"),
                   QString::fromUtf8(error.what()));
  }
  return false;
}
