// Where a window goes on a screen: where it fits, it keeps its place; where
// it does not, it moves into the screen's available area, and shrinks only
// when it is larger than that area.
#pragma once

namespace ponderon {

struct TBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TBox&) const = default;
};

// `frame` is the window with its title bar and borders; so is the result.
TBox PlaceOnScreen(const TBox& frame, const TBox& available);

}  // namespace ponderon
