// The isotope pattern as a stick plot drawn with QPainter: m/z (or mass) on
// the x axis, relative abundance on the y axis, the tallest peaks labelled
// with their m/z where their labels do not overlap, and on request the
// profile at a resolving power drawn over the sticks. A peak is chosen with
// the mouse or with Left and Right; hovering shows its m/z and abundance.
// The same drawing goes to the screen, to a PNG and to an SVG file.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "masses/profile.h"
#include "ui/masses_rules.h"

class QPainter;

class TMassesPlot : public QWidget {
  Q_OBJECT
public:
  explicit TMassesPlot(QWidget* parent = nullptr);

  // The peaks to draw, the x axis's title and the decimals of the labels.
  // The tallest peak becomes the chosen one.
  void SetPeaks(std::vector<ponderon::TPlotPeak> peaks, const QString& xTitle, int places,
                const ponderon::TSeparators& separators);
  // The profile curve over the sticks, by x, heights in % as the sticks';
  // the axis title says at which resolution. Empty for none. SetPeaks and
  // SetMessage take it away.
  void SetProfile(std::vector<ponderon::TStick> points, const QString& caption);
  const std::vector<ponderon::TStick>& Profile() const { return profile_; }
  // "m/z of [M+2H]2+, profile at R 60,000 at m/z 400 (Orbitrap)".
  QString XAxisTitle() const;
  // In place of a plot: why there is none.
  void SetMessage(const QString& message);

  const std::vector<ponderon::TPlotPeak>& Peaks() const { return peaks_; }
  int Chosen() const { return chosen_; }  // -1 when there are no peaks
  void Choose(int index);
  // The m/z texts of the labelled peaks, as drawn last.
  const std::vector<QString>& LabelTexts() const { return labelTexts_; }
  // The pixel box of each drawn label, in the widget's coordinates.
  const std::vector<QRect>& LabelBoxes() const { return labelBoxes_; }

  // Draws the plot into `painter` on a `size` canvas; the chosen peak is
  // marked while the plot has the focus, never when `forExport`.
  void Draw(QPainter& painter, QSize size, bool forExport);
  // "Peak at m/z 195.0910: 10.30 %".
  QString PeakText(int index) const;

  QSize sizeHint() const override { return {560, 360}; }
  QSize minimumSizeHint() const override { return {320, 220}; }

signals:
  void chosenChanged(int index);
  // Enter on a peak, or a double click on it.
  void peakActivated(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  struct TFrame {
    QRect plot;  // the area inside the axes
    double low = 0.0, high = 1.0;
  };
  TFrame FrameFor(QSize size, const QFontMetrics& metrics) const;
  double XOf(const TFrame& frame, double x) const;
  int PeakNear(QPoint point) const;
  void DrawAxes(QPainter& painter, const TFrame& frame, const QFontMetrics& metrics) const;
  void DrawPeaks(QPainter& painter, const TFrame& frame, const QFontMetrics& metrics, bool marks);
  void DrawProfile(QPainter& painter, const TFrame& frame) const;
  QString Number(double value, int places) const;
  void Describe();

  std::vector<ponderon::TPlotPeak> peaks_;
  QString xTitle_;
  std::vector<ponderon::TStick> profile_;
  QString profileCaption_;
  QString message_;
  int places_ = 4;
  int chosen_ = -1;
  ponderon::TSeparators separators_;
  std::vector<QString> labelTexts_;
  std::vector<QRect> labelBoxes_;
};
