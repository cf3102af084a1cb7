#include "app/main_window.h"

TfPonderon::TfPonderon(QWidget* parent) : QMainWindow(parent) { setObjectName("fPonderon"); }
