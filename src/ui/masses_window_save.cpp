// The masses window's plot saved as a PNG or SVG file.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgGenerator>

#include "common/file_error.h"
#include "common/file_replacement.h"
#include "ui/masses_plot.h"
#include "ui/masses_window.h"
#include "ui/utf8_text.h"

QString TfMasses::PlotFolder() const {
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
  return QDir::homePath();
}

void TfMasses::btSavePlotClick() {
  QString filter;
  const QString suggested =
      QDir(PlotFolder()).filePath(FromUtf8(ponderon::PlotFileName(windowTitle().toStdString())) + ".png");
  const QString path = QFileDialog::getSaveFileName(this, "Save plot", suggested,
                                                    "PNG image (*.png);;SVG image (*.svg)", &filter);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  QString chosen = path;
  if (QFileInfo(path).suffix().isEmpty()) chosen += filter.startsWith("SVG") ? ".svg" : ".png";
  SavePlot(chosen);
}

QByteArray TfMasses::PlotBytes(bool svg) {
  const QSize size = plIsotopes->size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    generator.setDescription(plIsotopes->accessibleDescription());
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    plIsotopes->Draw(painter, size, true);
    if (!painter.end()) return {};
  } else {
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    plIsotopes->Draw(painter, size, true);
    painter.end();
    // The picture names its molecule, as the SVG does.
    image.setText("Title", windowTitle());
    image.setText("Description", plIsotopes->accessibleDescription());
    if (!image.save(&buffer, "PNG")) return {};
  }
  plIsotopes->update();
  return bytes;
}

bool TfMasses::SavePlot(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const QByteArray bytes = PlotBytes(path.endsWith(".svg", Qt::CaseInsensitive));
  try {
    if (bytes.isEmpty()) throw ponderon::FileError(path.toStdString(), "the picture could not be made");
    // Written beside the file and put in its place only when whole.
    ponderon::TFileReplacement file(QFile::encodeName(path).toStdString());
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
  } catch (const ponderon::FileError& error) {
    stPeak->setText("Could not write " + shown + ": " + FromUtf8(error.reason()));
    return false;
  }
  stPeak->setText("Saved " + shown);
  return true;
}
