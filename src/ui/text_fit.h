// How wide a control must be to show its text whole, and at which font size:
// it keeps its design width when the text fits, grows into the free room on
// its right when not, and takes a smaller font only when that room is still
// too narrow.
#pragma once

#include <functional>

namespace ponderon {

struct TTextFit {
  int width = 0;      // the control's width
  int pixelSize = 0;  // its font height in pixels
  bool whole = true;  // false when even the smallest font does not fit
};

// `needed(pixels)` is the width the control needs for its text at a font of
// that height, chrome included. `maxWidth` is the design width plus the free
// room on its right; fonts go down to `minPixels`.
TTextFit FitTextWidth(int designWidth, int maxWidth, int designPixels, int minPixels,
                      const std::function<int(int pixels)>& needed);

}  // namespace ponderon
