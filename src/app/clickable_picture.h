// A picture that acts on a mouse click, like a button without a caption; it
// takes no keyboard focus.
#pragma once

#include <QLabel>

class TClickablePicture : public QLabel {
  Q_OBJECT
public:
  explicit TClickablePicture(QWidget* parent = nullptr);

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
