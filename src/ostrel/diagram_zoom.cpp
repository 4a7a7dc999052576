/*
 * Computes the zoom after one wheel turn: 100 forward gives 108, 104 backward gives 88.
 */
#include "ostrel/diagram_zoom.h"

#include <algorithm>

namespace ludrix::ostrel {

int WheelZoom(int zoom, bool forward) {
  const int step = zoom <= 100 ? 8 : 16;
  return std::clamp(forward ? zoom + step : zoom - step, kMinimumZoom, kMaximumZoom);
}

}  // namespace ludrix::ostrel
