#include "app/startup.h"

#include <QFile>

#include "app/startup_error.h"

std::unique_ptr<TfPonderon> CreateMainWindow(ponderon::MessageSink& sink, const QString& programFolder) {
  try {
    return std::make_unique<TfPonderon>();
  } catch (const ponderon::FileError& error) {
    const ponderon::TStartupPlace place =
        ponderon::FindStartupPlace(QFile::encodeName(programFolder).toStdString());
    sink.Failure(ponderon::StartupErrorText(error, place));
    return nullptr;
  }
}
