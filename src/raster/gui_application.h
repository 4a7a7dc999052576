// The Qt application a headless drawing needs, and the choice of the
// offscreen platform shared by every program that may run without a display.
#pragma once

namespace ludrix {

// Without a display (no DISPLAY, no WAYLAND_DISPLAY) and without a platform
// asked for in QT_QPA_PLATFORM, asks Qt for the offscreen platform.  Call it
// before the application object is made.
void ChooseOffscreenPlatformWithoutDisplay();

// Text on a QImage needs a QGuiApplication.  Creates one for the rest of the
// process when none exists; without a display the offscreen platform is
// chosen, so the command line and the tests can draw headless.
void EnsureGuiApplication();

}  // namespace ludrix
