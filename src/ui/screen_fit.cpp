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

TBox PlaceClientArea(int frameLeft, int frameTop, int clientWidth, int clientHeight, const TMargins& margins,
                     const TBox& available) {
  const int across = margins.left + margins.right;
  const int down = margins.top + margins.bottom;
  const TBox frame =
      PlaceOnScreen({frameLeft, frameTop, clientWidth + across, clientHeight + down}, available);
  return {frame.left + margins.left, frame.top + margins.top, std::max(0, frame.width - across),
          std::max(0, frame.height - down)};
}

}  // namespace ponderon
