// thornring: the window that asks whether a one-ring carbon skeleton with the
// chosen properties exists.

#include <QApplication>

#include "ui/controls.h"
#include "ui/form_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    thornring::ui::FormMain window;
    window.show();
    return app.exec();
  } catch (const thornring::ui::ControlError& e) {
    // A window built without a control its code needs cannot work at all.
    qCritical("thornring cannot open its window: %s", e.what());
    return 1;
  }
}
