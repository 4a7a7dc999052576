// The headless application for drawing.  The object is created once and
// deliberately never destroyed: pictures may be drawn until the process
// ends, and Qt's font database lives with the application.
#include "raster/gui_application.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace ludrix {

void ChooseOffscreenPlatformWithoutDisplay() {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  ChooseOffscreenPlatformWithoutDisplay();
  // Qt wants a private runtime folder and complains on stderr when the
  // session has none; a headless run gets one in the temporary folder.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/runtime-ludrix-" + std::to_string(getuid());
    struct stat info {};
    if ((mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) && stat(dir.c_str(), &info) == 0 &&
        info.st_uid == getuid() && (info.st_mode & 0777) == 0700) {
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    }
  }
  static int argc = 1;
  static char name[] = "ludrix";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace ludrix
