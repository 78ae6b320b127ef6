// thornring: the window that asks whether a one-ring carbon skeleton with the
// chosen properties exists.

#include <QApplication>

#include "ui/form_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  thornring::ui::FormMain window;
  window.show();
  return app.exec();
}
