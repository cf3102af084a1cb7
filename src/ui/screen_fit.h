// Where a window goes on a screen: where it fits, it keeps its place; where
// it does not, it moves into the screen's available area, and shrinks only
// when it is larger than that area. What must fit is the frame, the title bar
// and borders that the window manager puts around the client area.
#pragma once

namespace ponderon {

struct TBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TBox&) const = default;
};

// The frame around a client area: the title bar on top, the borders.
struct TMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// `frame` is the window with its title bar and borders; so is the result.
TBox PlaceOnScreen(const TBox& frame, const TBox& available);

// The client area of a window whose frame, `margins` around a client area
// of `clientWidth` x `clientHeight`, would have its top left corner at
// (`frameLeft`, `frameTop`): its frame placed on the screen by PlaceOnScreen
// and the client area inside that frame.
TBox PlaceClientArea(int frameLeft, int frameTop, int clientWidth, int clientHeight, const TMargins& margins,
                     const TBox& available);

}  // namespace ponderon
