// The composition window: shows a composition table built by
// BuildComposition, without blocking the main window; Ctrl+C and the grid's
// context menu copy the table as tab-separated text.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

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
  void CopyTable();

  QLabel* stTitle = nullptr;
  // The grid keeps the height of its rows; this area of the design size
  // scrolls it when the table is longer than the window.
  QScrollArea* gridArea = nullptr;
  QTableWidget* grComposition = nullptr;
  QPushButton* btClose = nullptr;
  // The cells shown, for a copy.
  std::vector<std::array<std::string, 3>> cells_;
};
