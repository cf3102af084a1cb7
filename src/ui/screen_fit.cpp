#include "ui/screen_fit.h"

#include <algorithm>

namespace ponderon {

namespace {

// The start of a span of `length` inside [start, start + room), moved as
// little as it can be; `length` is at most `room`.
int Within(int wanted, int length, int start, int room) {
  return std::clamp(wanted, start, start + room - length);
}

}  // namespace

TBox PlaceOnScreen(const TBox& frame, const TBox& available) {
  TBox placed = frame;
  placed.width = std::min(frame.width, available.width);
  placed.height = std::min(frame.height, available.height);
  placed.left = Within(frame.left, placed.width, available.left, available.width);
  placed.top = Within(frame.top, placed.height, available.top, available.height);
  return placed;
}

}  // namespace ponderon
