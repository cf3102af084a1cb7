// The application object: catches an error that escapes an event handler and
// shows it in an error dialog, so the program goes on.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
