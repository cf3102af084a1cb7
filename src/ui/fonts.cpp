#include "ui/fonts.h"

#include <QFontDatabase>

#include "ui/font_choice.h"

QFont MonospaceFont(int pixelSize) {
  const std::string chosen = ponderon::FirstInstalled(
      ponderon::MonospaceFamilies(),
      [](const std::string& family) { return QFontDatabase::hasFamily(QString::fromStdString(family)); });
  QFont font;
  font.setFamily(chosen.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                                : QString::fromStdString(chosen));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}
