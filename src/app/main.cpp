// Start-up: the application object, then the main window, which reads the
// data files; a file that cannot be read ends start-up with a dialog.
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "app/startup_error.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  // Lets docks and task bars match the windows to the installed menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponderon.Ponderon"));
  std::unique_ptr<TfPonderon> fPonderon;
  try {
    fPonderon = std::make_unique<TfPonderon>();
  } catch (const ponderon::FileError& error) {
    app.Sink().Failure(ponderon::StartupErrorText(error));
    return 1;
  }
  fPonderon->show();
  return app.exec();
}
