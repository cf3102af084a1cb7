// The monospaced font of the sequence boxes, the help text and the
// composition grid, from the families of font_choice.h that are installed.
#pragma once

#include <QFont>

QFont MonospaceFont(int pixelSize);
