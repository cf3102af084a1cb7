// The places of the composition and help windows' controls for a given
// client area. At the design size they are the design places; a wider label
// column widens the composition window, and a window made smaller to fit its
// screen keeps its margins, its Close button in the bottom right corner and,
// for the grid, whole rows.
#pragma once

#include "ui/screen_fit.h"

namespace ponderon {

// Design sizes of the two windows' client areas.
inline constexpr int kCompositionWidth = 530;
inline constexpr int kCompositionHeight = 766;
inline constexpr int kHelpWidth = 1245;
inline constexpr int kHelpHeight = 594;

// The composition grid's columns are this wide at design size.
inline constexpr int kGridColumnWidth = 165;
// The label column grows for its labels up to this width; a longer label
// loses its middle.
inline constexpr int kMaxLabelColumnWidth = 2 * kGridColumnWidth;

struct TCompositionLayout {
  int labelColumnWidth = 0;
  int width = 0;  // the client area
  int height = 0;
  TBox gridArea;  // the part of the grid in view; it scrolls the rest
  TBox closeButton;
};

// The layout of a client area of `height` (at most the design height) for a
// label column that needs `labelWidth` pixels. The grid area holds whole rows
// of `rowHeight`, and 3 pixels besides, as many as end above Close.
TCompositionLayout CompositionLayout(int labelWidth, int height, int rowHeight);

struct THelpLayout {
  TBox text;
  TBox closeButton;
};

// The help window's layout for a client area of `width` x `height`.
THelpLayout HelpLayout(int width, int height);

}  // namespace ponderon
