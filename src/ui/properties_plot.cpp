#include "ui/properties_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/masses_rules.h"
#include "ui/utf8_text.h"

namespace {

constexpr int kMargin = 10;
constexpr int kTickLength = 5;

}  // namespace

TChargePlot::TChargePlot(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Net charge against pH");
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TChargePlot::SetCurve(std::vector<ponderon::TChargePoint> curve, std::optional<double> pI,
                           const ponderon::TSeparators& separators) {
  curve_ = std::move(curve);
  pI_ = pI;
  separators_ = separators;
  setAccessibleDescription(pI ? "The net charge falls from pH 0 to pH 14 and crosses zero at the pI, " +
                                    FromUtf8(ponderon::FormatNumber(*pI, 2, separators))
                              : QString("The net charge from pH 0 to pH 14"));
  update();
}

void TChargePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Draw(painter, size());
}

void TChargePlot::Draw(QPainter& painter, QSize size) {
  markText_.clear();
  markBox_ = {};
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QFontMetrics metrics(font());
  painter.setFont(font());
  if (curve_.empty()) return;

  double low = 0.0, high = 0.0;
  for (const ponderon::TChargePoint& p : curve_) {
    low = std::min(low, p.charge);
    high = std::max(high, p.charge);
  }
  if (high - low < 1.0) high = low + 1.0;
  const ponderon::TAxisTicks yTicks = ponderon::AxisTicks(low, high, 7);
  auto yLabel = [&](double v) {
    return FromUtf8(ponderon::FormatNumber(v, yTicks.decimals, separators_, v > 0));
  };
  int labelWidth = 0;
  for (double v : yTicks.values) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(yLabel(v)));

  const int line = metrics.height();
  const QRect r(kMargin + line + labelWidth + kTickLength + 4, kMargin + line,
                size.width() - (2 * kMargin + line + labelWidth + kTickLength + 4),
                size.height() - (2 * kMargin + 3 * line + kTickLength + 4));
  if (r.width() < 20 || r.height() < 20) return;
  auto xAt = [&](double pH) { return r.left() + pH / 14.0 * r.width(); };
  auto yAt = [&](double c) { return r.bottom() - (c - low) / (high - low) * r.height(); };

  const QPalette& pal = palette();
  painter.setPen(pal.color(QPalette::Text));
  painter.drawRect(r);
  for (double v : yTicks.values) {
    const int y = static_cast<int>(yAt(v));
    painter.drawLine(r.left() - kTickLength, y, r.left(), y);
    painter.drawText(QRect(r.left() - kTickLength - 4 - labelWidth, y - line / 2, labelWidth, line),
                     Qt::AlignRight | Qt::AlignVCenter, yLabel(v));
  }
  for (int pH = 0; pH <= 14; pH += 2) {
    const int x = static_cast<int>(xAt(pH));
    painter.drawLine(x, r.bottom(), x, r.bottom() + kTickLength);
    const QString text = QString::number(pH);
    const int w = metrics.horizontalAdvance(text);
    painter.drawText(QRect(x - w / 2 - 1, r.bottom() + kTickLength + 2, w + 2, line), Qt::AlignCenter, text);
  }
  painter.drawText(QRect(r.left(), r.bottom() + kTickLength + 2 + line, r.width(), line), Qt::AlignCenter,
                   "pH");
  painter.save();
  painter.translate(kMargin, r.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-r.height() / 2, 0, r.height(), line), Qt::AlignCenter, "Net charge");
  painter.restore();

  // The zero line, then the curve over it.
  QPen zero(pal.color(QPalette::Mid));
  zero.setStyle(Qt::DashLine);
  painter.setPen(zero);
  painter.drawLine(QPointF(r.left(), yAt(0)), QPointF(r.right(), yAt(0)));
  QPainterPath path;
  for (std::size_t i = 0; i < curve_.size(); ++i) {
    const QPointF point(xAt(curve_[i].pH), yAt(curve_[i].charge));
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  painter.setPen(QPen(pal.color(QPalette::Highlight), 2));
  painter.drawPath(path);

  if (pI_) {
    const double x = xAt(*pI_);
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    painter.setBrush(pal.color(QPalette::Text));
    painter.drawEllipse(QPointF(x, yAt(0)), 3.5, 3.5);
    markText_ = "pI " + FromUtf8(ponderon::FormatNumber(*pI_, 2, separators_));
    const int w = metrics.horizontalAdvance(markText_) + 4;
    // Beside the line, on the side with room.
    const int left = x + 6 + w <= r.right() ? static_cast<int>(x) + 6 : static_cast<int>(x) - 6 - w;
    markBox_ = QRect(left, r.top() + 4, w, line);
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(markBox_, Qt::AlignCenter, markText_);
  }
}
