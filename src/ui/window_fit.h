// Puts a top-level window on its screen by the rule of screen_fit.h, with the
// title bar and borders that the window manager gives it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The frame of `window` around its client area: its own once it has been
// shown, else that of another visible top-level window (the window manager
// decorates them alike), else none.
QMargins FrameMarginsOf(const QWidget* window);

// Where `window`, with a client area of `size`, goes from its present place:
// moved and, if it must, shrunk to fit the available area of its screen. The
// top left corner is the frame's, as move() takes it; the size is that of the
// client area.
QRect FitOnScreen(const QWidget* window, QSize size);
