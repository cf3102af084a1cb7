// The composition window: shows a composition table built by
// BuildComposition, without blocking the main window; Ctrl+C and the grid's
// context menu copy the table as tab-separated text. Its label column is as
// wide as the tables' labels need, and it fits its screen.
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

protected:
  // Each opening puts the window where it fits its screen.
  void showEvent(QShowEvent* event) override;
  // Escape closes the window.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void btCloseClick();
  void CreateGrid();
  void ShowTitle(const std::string& title);
  void FillGrid(const ponderon::TCompositionTable& table);
  void CopyTable();
  void FitOnItsScreen();
  // Sizes the window for its label column and a client area `height` high,
  // and lays out the controls in it.
  void Lay(int height);

  QLabel* stTitle = nullptr;
  // The grid keeps the height of its rows; this area of the design size
  // scrolls it when the table is longer than the window.
  QScrollArea* gridArea = nullptr;
  QTableWidget* grComposition = nullptr;
  QPushButton* btClose = nullptr;
  // What a copy of the table shown gives.
  std::string copyText_;
  int labelWidth_ = 0;  // what the label column needs for its labels
  int gridHeight_ = 0;  // of the table shown; 0 before the first
};
