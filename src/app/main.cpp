// Start-up: the application object, then the main window, which reads the
// data files; a file that cannot be read ends start-up with a dialog.
#include <QMessageBox>

#include "app/application.h"
#include "app/dialog_sink.h"
#include "app/frame_rules.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  std::unique_ptr<TfPonderon> fPonderon;
  try {
    fPonderon = std::make_unique<TfPonderon>();
  } catch (const ponderon::FileError& error) {
    ShowMessageBox(nullptr, ponderon::MessageKind::Error, QStringLiteral("Error"),
                   QString::fromStdString(ponderon::StartupErrorText(error)));
    return 1;
  }
  fPonderon->show();
  return app.exec();
}
