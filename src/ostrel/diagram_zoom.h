// The editor's zoom and the mouse wheel.  Small zooms change in fine steps
// and large ones in coarse steps, so a turn of the wheel feels the same at
// every size: 8 points while the zoom is at most 100, 16 above, always kept
// between 32 and 320.
#pragma once

namespace ludrix::ostrel {

constexpr int kMinimumZoom = 32;
constexpr int kMaximumZoom = 320;

// The zoom after one wheel turn (forward = away from the user, larger).
int WheelZoom(int zoom, bool forward);

}  // namespace ludrix::ostrel
