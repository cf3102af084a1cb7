// Measures of the main window's design that more than one of its parts lays
// out by.
#pragma once

// Controls that grow keep clear of this: the right edge of the folder
// pictures and of Calculate.
inline constexpr int kRightmostEdge = 700;
// No text of the window is made smaller than this to fit.
inline constexpr int kSmallestPixels = 9;
// A line edit's own margin on each side of its text.
inline constexpr int kLineEditMargin = 2;
