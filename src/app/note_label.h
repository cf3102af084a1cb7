// A label for a short note of whole lines beside a control: each line is
// shown whole on one line, in the label's own font when it fits the label's
// width and in the largest smaller font that fits when not.
#pragma once

#include <QLabel>

class TNoteLabel : public QLabel {
  Q_OBJECT
public:
  // Fonts of `designPixels` down to `smallestPixels`.
  TNoteLabel(int designPixels, int smallestPixels, QWidget* parent);

  // Shows `text`, its lines split at line feeds, in the font that fits it.
  void ShowNote(const QString& text);
  // Fits the note shown to a new width.
  void Refit() { ShowNote(text()); }

private:
  int designPixels_;
  int smallestPixels_;
};
