// The main window: owns all state, lays out the controls and runs Calculate.
#pragma once

#include <QMainWindow>

class TfPonderon : public QMainWindow {
  Q_OBJECT
public:
  explicit TfPonderon(QWidget* parent = nullptr);
};
