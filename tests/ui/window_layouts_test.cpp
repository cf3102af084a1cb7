#include "ui/window_layouts.h"

#include <gtest/gtest.h>

namespace {

using ponderon::CompositionLayout;
using ponderon::HelpLayout;
using ponderon::TBox;

void ExpectBox(const TBox& box, TBox expected) {
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.width, expected.width);
  EXPECT_EQ(box.height, expected.height);
}

TEST(CompositionLayout, DesignSizeShowsTwentySixWholeRowsAboveClose) {
  const auto layout = CompositionLayout(120, 766, 25);
  EXPECT_EQ(layout.labelColumnWidth, 165);
  EXPECT_EQ(layout.width, 530);
  EXPECT_EQ(layout.height, 766);
  // From the top of the grid to 8 above Close: room for 26 rows of 25 and 3
  // pixels besides, the 653 of a table with 23 labelled and uncertain rows.
  ExpectBox(layout.gridArea, {15, 56, 500, 653});
  ExpectBox(layout.closeButton, {421, 720, 94, 31});
}

TEST(CompositionLayout, WiderLabelsWidenTheColumnTheGridAndTheWindow) {
  // 19 more for "Selenocysteine (Sec)" in a face of 9 pixels per character.
  auto layout = CompositionLayout(184, 766, 25);
  EXPECT_EQ(layout.labelColumnWidth, 184);
  EXPECT_EQ(layout.width, 549);
  ExpectBox(layout.gridArea, {15, 56, 519, 653});
  ExpectBox(layout.closeButton, {440, 720, 94, 31});

  // The column stops at twice its design width.
  layout = CompositionLayout(900, 766, 25);
  EXPECT_EQ(layout.labelColumnWidth, 330);
  EXPECT_EQ(layout.width, 695);
}

TEST(CompositionLayout, ShorterWindowKeepsCloseAtTheBottomAndWholeRows) {
  // 768 high less a title bar of 30: Close at 692, room 628, 25 rows.
  auto layout = CompositionLayout(120, 738, 25);
  ExpectBox(layout.closeButton, {421, 692, 94, 31});
  ExpectBox(layout.gridArea, {15, 56, 500, 628});
  // Room for exactly 22 rows and 3 pixels: 25 x 22 + 3 + 56 + 8 + 46.
  layout = CompositionLayout(120, 663, 25);
  ExpectBox(layout.gridArea, {15, 56, 500, 553});
  layout = CompositionLayout(120, 662, 25);
  ExpectBox(layout.gridArea, {15, 56, 500, 528});
}

TEST(HelpLayout, DesignSizeAndASmallerWindow) {
  auto layout = HelpLayout(1245, 594);
  ExpectBox(layout.text, {12, 10, 1220, 513});
  ExpectBox(layout.closeButton, {1138, 552, 94, 31});

  layout = HelpLayout(1000, 500);
  ExpectBox(layout.text, {12, 10, 975, 419});
  ExpectBox(layout.closeButton, {893, 458, 94, 31});
}

}  // namespace
