// The composition window: shows a composition table built by
// BuildComposition, without blocking the main window.
#pragma once

#include <QWidget>
#include <string>

#include "ui/composition_rules.h"

class QLabel;
class QPushButton;
class QScrollArea;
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
  void ShowTitle(const std::string& title);
  void FillGrid(const ponderon::TCompositionTable& table);

  QLabel* stTitle = nullptr;
  // The grid keeps the height of its rows; this area of the design size
  // scrolls it when the table is longer than the window.
  QScrollArea* gridArea = nullptr;
  QTableWidget* grComposition = nullptr;
  QPushButton* btClose = nullptr;
};
