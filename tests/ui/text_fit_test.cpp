#include "ui/text_fit.h"

#include <gtest/gtest.h>

namespace {

using ponderon::FitTextWidth;
using ponderon::TTextFit;

// A text of 20 characters, each as wide as the font is high, in a control
// whose frame and margins take 10 pixels.
int Needed(int pixels) { return 20 * pixels + 10; }

void ExpectFit(const TTextFit& fit, int width, int pixels, bool whole) {
  EXPECT_EQ(fit.width, width);
  EXPECT_EQ(fit.pixelSize, pixels);
  EXPECT_EQ(fit.whole, whole);
}

TEST(TextFit, KeepsTheDesignWidthWhenTheTextFits) {
  // 20 x 17 + 10 = 350.
  ExpectFit(FitTextWidth(400, 600, 17, 9, Needed), 400, 17, true);
  ExpectFit(FitTextWidth(350, 600, 17, 9, Needed), 350, 17, true);
}

TEST(TextFit, GrowsOnlyAsFarAsTheTextNeeds) {
  ExpectFit(FitTextWidth(132, 600, 17, 9, Needed), 350, 17, true);
  ExpectFit(FitTextWidth(132, 350, 17, 9, Needed), 350, 17, true);
}

TEST(TextFit, TakesTheLargestSmallerFontThatFitsTheRoom) {
  // 20 x 16 + 10 = 330 is still too wide for 320; 20 x 15 + 10 = 310 fits.
  ExpectFit(FitTextWidth(132, 320, 17, 9, Needed), 310, 15, true);
}

TEST(TextFit, NoFontFitsGivesAllTheRoomAtTheSmallestFont) {
  // Even 20 x 9 + 10 = 190 is too wide for 150.
  ExpectFit(FitTextWidth(132, 150, 17, 9, Needed), 150, 9, false);
}

TEST(TextFit, RoomNarrowerThanTheDesignKeepsTheDesignWidth) {
  ExpectFit(FitTextWidth(400, 300, 17, 9, Needed), 400, 17, true);
}

}  // namespace
