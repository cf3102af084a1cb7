#include "ui/comp.h"

TfComposition::TfComposition(QWidget* parent) : QWidget(parent) { setObjectName("fComposition"); }
void TfComposition::Present(const ponderon::TCompositionTable&) { show(); }
void TfComposition::btCloseClick() { close(); }
