#include "app/note_label.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/text_fit.h"

TNoteLabel::TNoteLabel(int designPixels, int smallestPixels, QWidget* parent)
    : QLabel(parent), designPixels_(designPixels), smallestPixels_(smallestPixels) {
  QFont font = this->font();
  font.setPixelSize(designPixels_);
  setFont(font);
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void TNoteLabel::ShowNote(const QString& text) {
  const QStringList lines = text.split(u'\n');
  const int room = contentsRect().width() - 2 * margin();
  const QFont base = font();
  const ponderon::TTextFit fit =
      ponderon::FitTextWidth(room, room, designPixels_, smallestPixels_, [&base, &lines](int pixels) {
        QFont sized = base;
        sized.setPixelSize(pixels);
        const QFontMetrics metrics(sized);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
      });
  if (fit.pixelSize != base.pixelSize()) {
    QFont sized = base;
    sized.setPixelSize(fit.pixelSize);
    setFont(sized);
  }
  setText(text);
}
