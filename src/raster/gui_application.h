#pragma once

namespace ludrix {

// Text on a QImage needs a QGuiApplication.  Creates one for the rest of the
// process when none exists; without a display the offscreen platform is
// chosen, so the command line and the tests can draw headless.
void EnsureGuiApplication();

}  // namespace ludrix
