#include "ui/help.h"

TfHelp::TfHelp(QWidget* parent) : QWidget(parent) { setObjectName("fHelp"); }
void TfHelp::TogglePage(const QString&) { setVisible(!isVisible()); }
void TfHelp::btCloseClick() { close(); }
