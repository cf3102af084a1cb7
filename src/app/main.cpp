#include "app/application.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TfPonderon window;
  window.show();
  return app.exec();
}
