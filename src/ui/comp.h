// The composition window: shows a composition table built by
// BuildComposition, without blocking the main window.
#pragma once

#include <QWidget>

#include "ui/composition_rules.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TfComposition : public QWidget {
  Q_OBJECT
public:
  explicit TfComposition(QWidget* parent = nullptr);

  // Fills the grid with `table` and shows the window, or brings it to the
  // front when it is already visible.
  void Present(const ponderon::TCompositionTable& table);

private:
  void btCloseClick();

  QLabel* stTitle = nullptr;
  QTableWidget* grComposition = nullptr;
  QPushButton* btClose = nullptr;
};
