// A protein's net charge against pH from 0 to 14, drawn with QPainter, the
// isoelectric point marked where the curve crosses zero.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "common/number_format.h"
#include "ui/properties_rules.h"

class QPainter;

class TChargePlot : public QWidget {
  Q_OBJECT
public:
  explicit TChargePlot(QWidget* parent = nullptr);

  // The curve and the pI to mark, if it is known.
  void SetCurve(std::vector<ponderon::TChargePoint> curve, std::optional<double> pI,
                const ponderon::TSeparators& separators);
  const std::vector<ponderon::TChargePoint>& Curve() const { return curve_; }
  // The text of the pI's mark, as drawn last; empty when none is drawn.
  const QString& MarkText() const { return markText_; }
  const QRect& MarkBox() const { return markBox_; }

  void Draw(QPainter& painter, QSize size);

  QSize sizeHint() const override { return {480, 300}; }
  QSize minimumSizeHint() const override { return {300, 200}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<ponderon::TChargePoint> curve_;
  std::optional<double> pI_;
  ponderon::TSeparators separators_;
  QString markText_;
  QRect markBox_;
};
