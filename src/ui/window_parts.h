// What the windows of a molecule (masses, properties) share: a push button
// that Return presses, a bold title elided to its room, the place on the
// screen when first shown, and Escape that closes.
#pragma once

#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QWidget;

QPushButton* WindowButton(const QString& caption, const char* name, const QString& accessibleName);

// A label for a window's title, bold, whose text ElideTitle sets.
QLabel* TitleLabel();
// Shows `title` in `label`, elided to the label's width (before the window
// is laid out, to the width the window's margins leave it), whole in the
// tooltip when cut.
void ElideTitle(QLabel* label, const QString& title, const QWidget* window);

// Puts a window that is being shown (not one the user brings back) on its
// screen.
void FitWhenShown(QWidget* window, const QShowEvent* event);
// Closes the window on Escape; true when the key was that.
bool CloseOnEscape(QWidget* window, const QKeyEvent* event);
