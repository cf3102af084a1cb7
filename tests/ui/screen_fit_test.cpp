#include "ui/screen_fit.h"

#include <gtest/gtest.h>

namespace {

using ponderon::PlaceOnScreen;
using ponderon::TBox;

struct Case {
  const char* what;
  TBox frame;
  TBox available;
  TBox placed;
};

// The design frames of the three windows with a title bar of 30 and borders
// of 1, on a 1366 x 768 screen, a 1600 x 1000 screen and a screen with a top
// panel of 32.
const Case kCases[] = {
    {"main window fits where it is", {109, 60, 721, 648}, {0, 0, 1366, 768}, {109, 60, 721, 648}},
    {"help window moves left and up", {202, 148, 1247, 625}, {0, 0, 1366, 768}, {119, 143, 1247, 625}},
    {"help window fits on the larger screen",
     {202, 148, 1247, 625},
     {0, 0, 1600, 1000},
     {202, 148, 1247, 625}},
    {"composition window moves up and shrinks", {846, 11, 532, 797}, {0, 0, 1366, 768}, {834, 0, 532, 768}},
    {"composition window below a top panel", {846, 11, 532, 797}, {0, 32, 1366, 736}, {834, 32, 532, 736}},
    {"a window left of the screen moves right", {-50, 100, 400, 300}, {0, 0, 1366, 768}, {0, 100, 400, 300}},
    {"a window wider than the screen fills its width",
     {100, 100, 1500, 300},
     {0, 0, 1366, 768},
     {0, 100, 1366, 300}},
    {"a second screen's own area", {1500, 50, 530, 797}, {1366, 0, 1600, 1000}, {1500, 50, 530, 797}},
    {"a frame that ends on the edge fits", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {0, 0, 1366, 768}},
};

TEST(ScreenFit, MovesOnlyAsFarAndShrinksOnlyAsMuchAsItMust) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const TBox placed = PlaceOnScreen(c.frame, c.available);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.width, c.placed.width);
    EXPECT_EQ(placed.height, c.placed.height);
  }
}

struct ClientCase {
  const char* what;
  int frameLeft, frameTop, clientWidth, clientHeight;
  ponderon::TMargins margins;
  TBox available;
  TBox client;
};

// The frames a window manager gives: a title bar of 20 and borders of 1 with
// a bottom handle of 5 (Openbox), a title bar of 37 and no borders, none at
// all (no window manager).
const ClientCase kClientCases[] = {
    // The composition window at its design place on a laptop: the frame
    // moves up to the top of the screen, the title bar stays on it, and the
    // client area below it shrinks by what the frame must.
    {"composition window, title bar of 20",
     846,
     11,
     549,
     766,
     {1, 20, 1, 5},
     {0, 0, 1366, 768},
     {816, 20, 549, 743}},
    {"composition window, title bar of 37",
     846,
     11,
     530,
     766,
     {0, 37, 0, 0},
     {0, 0, 1366, 768},
     {836, 37, 530, 731}},
    {"composition window below a top panel",
     846,
     11,
     530,
     766,
     {1, 20, 1, 5},
     {0, 32, 1366, 736},
     {835, 52, 530, 711}},
    // A frame that fits keeps its corner; the client area is inside it.
    {"main window fits where it is",
     109,
     60,
     719,
     611,
     {1, 20, 1, 5},
     {0, 0, 1366, 768},
     {110, 80, 719, 611}},
    {"no window manager", 846, 11, 530, 766, {}, {0, 0, 1366, 768}, {836, 2, 530, 766}},
    {"a frame that ends on the edge", 0, 0, 1364, 743, {1, 20, 1, 5}, {0, 0, 1366, 768}, {1, 20, 1364, 743}},
};

TEST(ScreenFit, TheFrameIsOnTheScreenAndTheClientAreaInsideIt) {
  for (const ClientCase& c : kClientCases) {
    SCOPED_TRACE(c.what);
    const TBox client = ponderon::PlaceClientArea(c.frameLeft, c.frameTop, c.clientWidth, c.clientHeight,
                                                  c.margins, c.available);
    EXPECT_EQ(client, c.client);
    // The title bar is on the screen: the frame's top is not above it.
    EXPECT_GE(client.top - c.margins.top, c.available.top);
    EXPECT_LE(client.top + client.height + c.margins.bottom, c.available.top + c.available.height);
  }
}

}  // namespace
