#include "ui/window_layouts.h"

#include <algorithm>

namespace ponderon {

namespace {

constexpr int kGridLeft = 15;
constexpr int kGridTop = 56;
// Three columns and 5 pixels of frame and grid line.
constexpr int kGridDesignWidth = 3 * kGridColumnWidth + 5;
constexpr int kButtonWidth = 94;
constexpr int kButtonHeight = 31;
// From the bottom of the client area to the top of the Close button, and
// the least room between the grid and the button. At the design size the
// grid then shows 26 rows whole, as tall a grid as ends above the button.
constexpr int kCloseFromBottom = kCompositionHeight - 720;
constexpr int kGapAboveClose = 8;

}  // namespace

TCompositionLayout CompositionLayout(int labelWidth, int height, int rowHeight) {
  TCompositionLayout layout;
  layout.labelColumnWidth = std::clamp(labelWidth, kGridColumnWidth, kMaxLabelColumnWidth);
  const int wider = layout.labelColumnWidth - kGridColumnWidth;
  layout.width = kCompositionWidth + wider;
  layout.height = height;

  const int closeTop = height - kCloseFromBottom;
  // The Close button stays under the grid's right edge.
  layout.closeButton = {kGridLeft + kGridDesignWidth + wider - kButtonWidth, closeTop, kButtonWidth,
                        kButtonHeight};
  const int room = closeTop - kGapAboveClose - kGridTop;
  const int rows = std::max(1, (room - 3) / rowHeight);
  layout.gridArea = {kGridLeft, kGridTop, kGridDesignWidth + wider, rows * rowHeight + 3};
  return layout;
}

THelpLayout HelpLayout(int width, int height) {
  constexpr int kTextLeft = 12;
  constexpr int kTextTop = 10;
  // The design keeps 13 pixels right of the text box and of the button, 11
  // below the button and 29 between the box and the button.
  THelpLayout layout;
  layout.text = {kTextLeft, kTextTop, width - kTextLeft - 13, height - kTextTop - 71};
  layout.closeButton = {width - 13 - kButtonWidth, height - 11 - kButtonHeight, kButtonWidth, kButtonHeight};
  return layout;
}

}  // namespace ponderon
