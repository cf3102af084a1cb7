// Keys that the program adds to its controls: Return and Enter press a push
// button, the scroll keys scroll a text from another control, and a key of
// the program's own on a widget runs a command.
#pragma once

#include <functional>

class QAbstractScrollArea;
class QKeyEvent;
class QPushButton;
class QWidget;

// Runs `action` when `watched` gets a key press that `matches` accepts; the
// key then goes neither to the widget nor to a shortcut.
void OnKeys(QWidget* watched, std::function<bool(const QKeyEvent&)> matches,
            std::function<void(const QKeyEvent&)> action);

// Return and Enter press `button`, as Space does.
void PressOnReturn(QPushButton* button);

// Page Up, Page Down, Up, Down, Home and End on `watched` scroll `text` up
// and down.
void ScrollOnKeys(QWidget* watched, QAbstractScrollArea* text);
