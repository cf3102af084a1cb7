// A picture that acts on a mouse click, like a button without a caption; it
// takes no keyboard focus. Assistive technology sees it as a button and can
// press it.
#pragma once

#include <QLabel>

class TClickablePicture : public QLabel {
  Q_OBJECT
public:
  explicit TClickablePicture(QWidget* parent = nullptr);

  // What a click on the picture does.
  void click();

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
