// Draws the chicken world on a canvas: the floor of every tile, trees and
// grains, then each chicken as the pose the last tick gave it.  The
// sprites are drawn from shapes here (no picture files), so the world looks
// the same on the screen, in a raster picture and in a vector file, and
// every frame of every animation is a few lines of geometry.
#pragma once

#include <vector>

#include "chicken/chicken_world.h"
#include "common/canvas.h"

namespace ludrix::chicken {

// Floor with variant 0 to 7, tree with variant 0 to 2, grain: each in the
// 32 x 32 tile whose top-left corner is (left, top).
void DrawFloor(Canvas& canvas, int left, int top, int variant);
void DrawTree(Canvas& canvas, int left, int top, int variant);
void DrawGrain(Canvas& canvas, int left, int top);
// A chicken in its 64 x 64 box at the pose's corner.
void DrawChicken(Canvas& canvas, const TChickenPose& pose);

// The whole field (Width() * 32 by Height() * 32 pixels, origin at the
// canvas origin): white, floors, trees and grains, then the chickens.
void DrawWorld(Canvas& canvas, const TChickenWorld& world, const std::vector<TChickenPose>& poses);

}  // namespace ludrix::chicken
