#include "ui/masses_plot.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/utf8_text.h"

namespace {

constexpr int kMargin = 10;
constexpr int kTickLength = 5;
constexpr int kLabelGap = 6;    // between two peak labels
constexpr int kHoverReach = 6;  // pixels from a bar that still point at it
constexpr int kMaxXTicks = 8;
constexpr double kYTop = 100.0;

}  // namespace

TMassesPlot::TMassesPlot(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAccessibleName("Isotope pattern");
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TMassesPlot::SetPeaks(std::vector<ponderon::TPlotPeak> peaks, const QString& xTitle, int places,
                           const ponderon::TSeparators& separators) {
  peaks_ = std::move(peaks);
  xTitle_ = xTitle;
  places_ = places;
  separators_ = separators;
  message_.clear();
  profile_.clear();
  profileCaption_.clear();
  chosen_ = -1;
  for (std::size_t i = 0; i < peaks_.size(); ++i)
    if (chosen_ < 0 || peaks_[i].abundance > peaks_[static_cast<std::size_t>(chosen_)].abundance)
      chosen_ = static_cast<int>(i);
  Describe();
  update();
  emit chosenChanged(chosen_);
}

void TMassesPlot::SetProfile(std::vector<ponderon::TStick> points, const QString& caption) {
  profile_ = std::move(points);
  profileCaption_ = profile_.empty() ? QString() : caption;
  update();
}

void TMassesPlot::SetMessage(const QString& message) {
  peaks_.clear();
  profile_.clear();
  profileCaption_.clear();
  chosen_ = -1;
  message_ = message;
  Describe();
  update();
  emit chosenChanged(chosen_);
}

void TMassesPlot::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(peaks_.size()) || index == chosen_) return;
  chosen_ = index;
  update();
  emit chosenChanged(chosen_);
  QAccessibleValueChangeEvent change(this, PeakText(chosen_));
  QAccessible::updateAccessibility(&change);
}

QString TMassesPlot::Number(double value, int places) const {
  return FromUtf8(ponderon::FormatDecimal(value, places, separators_));
}

QString TMassesPlot::PeakText(int index) const {
  if (index < 0 || index >= static_cast<int>(peaks_.size())) return {};
  const ponderon::TPlotPeak& peak = peaks_[static_cast<std::size_t>(index)];
  const QString name = xTitle_.startsWith("m/z") ? "m/z" : "mass";
  return QString("Peak at %1 %2: %3 %").arg(name, Number(peak.x, places_), Number(peak.abundance, 2));
}

void TMassesPlot::Describe() {
  // A screen reader reads the plot as its peak list.
  QString text = message_;
  for (int i = 0; i < static_cast<int>(peaks_.size()) && i < 200; ++i)
    text += (text.isEmpty() ? "" : "; ") + PeakText(i);
  setAccessibleDescription(text);
}

TMassesPlot::TFrame TMassesPlot::FrameFor(QSize size, const QFontMetrics& metrics) const {
  TFrame frame;
  const int line = metrics.height();
  const int yLabels = metrics.horizontalAdvance("100") + kTickLength + 4;
  const int left = kMargin + line + yLabels;
  const int top = kMargin + line + 4;  // room for the labels above the tallest bar
  const int bottom = kMargin + 2 * line + kTickLength + 4;
  frame.plot = QRect(left, top, std::max(10, size.width() - left - kMargin - line),
                     std::max(10, size.height() - top - bottom));
  if (peaks_.empty()) return frame;
  const auto [lo, hi] = std::minmax_element(peaks_.begin(), peaks_.end(),
                                            [](const auto& a, const auto& b) { return a.x < b.x; });
  const double span = hi->x - lo->x;
  const double pad = span > 0 ? std::max(span * 0.08, 1e-6) : std::max(std::abs(lo->x) * 1e-5, 0.01);
  frame.low = lo->x - pad;
  frame.high = hi->x + pad;
  return frame;
}

double TMassesPlot::XOf(const TFrame& frame, double x) const {
  return frame.plot.left() + (x - frame.low) / (frame.high - frame.low) * frame.plot.width();
}

void TMassesPlot::DrawAxes(QPainter& painter, const TFrame& frame, const QFontMetrics& metrics) const {
  const QRect& r = frame.plot;
  painter.setPen(palette().color(QPalette::Text));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.bottomLeft(), r.topLeft());
  for (int percent = 0; percent <= 100; percent += 20) {
    const int y = r.bottom() - static_cast<int>(std::lround(percent / kYTop * r.height()));
    painter.drawLine(r.left() - kTickLength, y, r.left(), y);
    const QString text = QString::number(percent);
    painter.drawText(QRect(r.left() - kTickLength - 4 - metrics.horizontalAdvance("100"),
                           y - metrics.height() / 2, metrics.horizontalAdvance("100"), metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
  }
  painter.save();
  painter.translate(kMargin, r.center().y());
  painter.rotate(-90);
  const QString yTitle = "Relative abundance (%)";
  painter.drawText(QRect(-r.height() / 2, 0, r.height(), metrics.height()), Qt::AlignCenter, yTitle);
  painter.restore();

  if (!peaks_.empty()) {
    const int room = std::max(2, r.width() / std::max(1, metrics.horizontalAdvance("0000000.000") + 8));
    const ponderon::TAxisTicks ticks = ponderon::AxisTicks(frame.low, frame.high, std::min(kMaxXTicks, room));
    for (double value : ticks.values) {
      const int x = static_cast<int>(std::lround(XOf(frame, value)));
      painter.drawLine(x, r.bottom(), x, r.bottom() + kTickLength);
      const QString text = Number(value, ticks.decimals);
      const int w = metrics.horizontalAdvance(text);
      painter.drawText(QRect(x - w / 2 - 1, r.bottom() + kTickLength + 2, w + 2, metrics.height()),
                       Qt::AlignCenter, text);
    }
  }
  painter.drawText(
      QRect(r.left(), r.bottom() + kTickLength + 2 + metrics.height(), r.width(), metrics.height()),
      Qt::AlignCenter, metrics.elidedText(XAxisTitle(), Qt::ElideRight, r.width()));
}

QString TMassesPlot::XAxisTitle() const {
  return profileCaption_.isEmpty() ? xTitle_ : xTitle_ + ", " + profileCaption_;
}

void TMassesPlot::DrawPeaks(QPainter& painter, const TFrame& frame, const QFontMetrics& metrics, bool marks) {
  const QRect& r = frame.plot;
  std::vector<double> xs, widths, heights;
  std::vector<QString> texts;
  for (const ponderon::TPlotPeak& peak : peaks_) {
    xs.push_back(XOf(frame, peak.x));
    texts.push_back(Number(peak.x, places_));
    widths.push_back(metrics.horizontalAdvance(texts.back()));
    heights.push_back(static_cast<double>(std::lround(peak.abundance / kYTop * r.height())));
  }
  const QColor bar = palette().color(QPalette::Highlight);
  for (std::size_t i = 0; i < peaks_.size(); ++i) {
    const int x = static_cast<int>(std::lround(xs[i]));
    const int height = static_cast<int>(heights[i]);
    const bool chosen = marks && static_cast<int>(i) == chosen_;
    painter.fillRect(QRect(x - 1, r.bottom() - height, 3, height),
                     chosen ? palette().color(QPalette::Text) : bar);
  }
  labelTexts_.clear();
  labelBoxes_.clear();
  painter.setPen(palette().color(QPalette::Text));
  // A label sits above every bar it spans, within the plot's picture; one
  // that finds no room is left out (the peak's tooltip still names it).
  const ponderon::TLabelRoom room{.labelHeight = static_cast<double>(metrics.height()),
                                  .lift = 2,
                                  .gap = kLabelGap,
                                  .ceiling = static_cast<double>(r.bottom()),
                                  .low = 0,
                                  .high = static_cast<double>(painter.device()->width())};
  for (const ponderon::TPeakLabel& label : ponderon::PlacePeakLabels(xs, widths, heights, room)) {
    const int w = static_cast<int>(widths[label.peak]);
    const QRect box(static_cast<int>(std::lround(label.left)),
                    r.bottom() - static_cast<int>(std::lround(label.base)) - metrics.height(), w,
                    metrics.height());
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, texts[label.peak]);
    labelTexts_.push_back(texts[label.peak]);
    labelBoxes_.push_back(box);
  }
}

void TMassesPlot::Draw(QPainter& painter, QSize size, bool forExport) {
  painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Base));
  painter.setFont(font());
  const QFontMetrics metrics(font());
  if (peaks_.empty()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(QPoint(0, 0), size).adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, message_);
    labelTexts_.clear();
    labelBoxes_.clear();
    return;
  }
  const TFrame frame = FrameFor(size, metrics);
  DrawAxes(painter, frame, metrics);
  // The chosen peak is marked while the keyboard is on the plot.
  DrawPeaks(painter, frame, metrics, !forExport && hasFocus());
  DrawProfile(painter, frame);
}

void TMassesPlot::DrawProfile(QPainter& painter, const TFrame& frame) const {
  if (profile_.empty()) return;
  const QRect& r = frame.plot;
  QPolygonF curve;
  curve.reserve(static_cast<qsizetype>(profile_.size()));
  for (const ponderon::TStick& point : profile_)
    curve << QPointF(XOf(frame, point.Mz), r.bottom() - point.Intensity / kYTop * r.height());
  painter.save();
  // Overlapping peaks may add up past the top; the curve stays in the frame.
  painter.setClipRect(r.adjusted(0, -r.top(), 0, 1));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
  painter.drawPolyline(curve);
  painter.restore();
}

void TMassesPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Draw(painter, size(), false);
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

int TMassesPlot::PeakNear(QPoint point) const {
  if (peaks_.empty()) return -1;
  const TFrame frame = FrameFor(size(), QFontMetrics(font()));
  int best = -1;
  double bestDistance = kHoverReach + 1;
  for (std::size_t i = 0; i < peaks_.size(); ++i) {
    const double distance = std::abs(XOf(frame, peaks_[i].x) - point.x());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void TMassesPlot::keyPressEvent(QKeyEvent* event) {
  const int last = static_cast<int>(peaks_.size()) - 1;
  switch (event->key()) {
    case Qt::Key_Left:
      Choose(std::max(0, chosen_ - 1));
      return;
    case Qt::Key_Right:
      Choose(std::min(last, chosen_ + 1));
      return;
    case Qt::Key_Home:
      Choose(0);
      return;
    case Qt::Key_End:
      Choose(last);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (chosen_ >= 0) emit peakActivated(chosen_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TMassesPlot::mousePressEvent(QMouseEvent* event) {
  const int near = PeakNear(event->position().toPoint());
  if (near >= 0) Choose(near);
  QWidget::mousePressEvent(event);
}

void TMassesPlot::mouseDoubleClickEvent(QMouseEvent* event) {
  const int near = PeakNear(event->position().toPoint());
  if (near >= 0) emit peakActivated(near);
}

bool TMassesPlot::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int near = PeakNear(help->pos());
    if (near >= 0)
      QToolTip::showText(help->globalPos(), PeakText(near), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}
