// The program's entry point: the application object, then the main window,
// which reads the data files; a file that cannot be read ends start-up with a
// dialog and exit code 1.
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  // Lets docks and task bars match the windows to the installed menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ponderon.Ponderon"));
  std::unique_ptr<TfPonderon> fPonderon =
      CreateMainWindow(app.Sink(), QCoreApplication::applicationDirPath());
  if (!fPonderon) return 1;
  fPonderon->show();
  return app.exec();
}
