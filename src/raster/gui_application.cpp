// The headless application for drawing.  The object is created once and
// deliberately never destroyed: pictures may be drawn until the process
// ends, and Qt's font database lives with the application.
#include "raster/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

namespace ludrix {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  static int argc = 1;
  static char name[] = "ludrix";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace ludrix
