// The strand type and code kind boxes: a combo box whose text can also be
// typed, kept exactly as typed, and that a screen reader announces by what
// it chooses rather than by its current text.
#pragma once

#include <QComboBox>

class TChoiceBox : public QComboBox {
  Q_OBJECT
public:
  explicit TChoiceBox(QWidget* parent = nullptr);

  // The room for text in the box's edit field when the box is `width` wide,
  // one pixel for the cursor taken off.
  int TextRoom(int width) const;
};
