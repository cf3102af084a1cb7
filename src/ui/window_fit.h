// Puts a top-level window on its screen by the rule of screen_fit.h, with the
// title bar and borders that the window manager gives it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame of `window` around its client area: its own once it has been
// shown, else that of another visible top-level window (the window manager
// decorates them alike), else none.
QMargins FrameMarginsOf(const QWidget* window);

// The client area of `window` when its frame, around a client area of
// `size`, goes from `frameCorner` to where it fits the available area of its
// screen: moved and, if it must, shrunk. Placed with setGeometry(), it puts
// the frame on the screen whether or not the window manager has told the
// window its frame yet, which move() of a frame corner does not.
QRect FitClientOnScreen(const QWidget* window, QPoint frameCorner, QSize size);

// The same from the window's present place, as the frame's top left corner
// (which move() takes) and the size of the client area.
QRect FitOnScreen(const QWidget* window, QSize size);
