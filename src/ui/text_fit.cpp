#include "ui/text_fit.h"

#include <algorithm>

namespace ponderon {

TTextFit FitTextWidth(int designWidth, int maxWidth, int designPixels, int minPixels,
                      const std::function<int(int pixels)>& needed) {
  maxWidth = std::max(maxWidth, designWidth);
  for (int pixels = designPixels; pixels >= minPixels; --pixels) {
    const int width = needed(pixels);
    if (width <= maxWidth) return {std::max(width, designWidth), pixels, true};
  }
  return {maxWidth, std::min(minPixels, designPixels), false};
}

}  // namespace ponderon
