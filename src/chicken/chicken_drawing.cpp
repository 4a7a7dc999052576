// The sprites of the chicken world as geometry.
//
// The chicken is seen from above at a slant: a white body, a head pushed
// towards the direction it faces with a beak pointing that way, a red comb,
// and orange legs.  The frames of an animation only move parts: walking
// swings the legs, picking bows the head to the ground and back, flying
// lifts the body over its shadow and beats the wings.  The 64 x 64 box is
// placed by the world so that the body sits on the chicken's tile (the tile
// spans x 16..48 and y 28..60 of the box; the chicken stands a little
// above the tile's middle so that a bowed head stays inside the box).
//
// Floors and trees use their variant number to vary shade and detail; the
// world chooses the variant from the tile's position, so the field looks
// irregular but the same at every tick.
#include "chicken/chicken_drawing.h"

#include <cmath>

namespace ludrix::chicken {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Fill(Canvas& canvas, TColor fill, TColor outline) {
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = fill;
  canvas.pen.style = PenStyle::Solid;
  canvas.pen.color = outline;
  canvas.pen.width = 1;
}

void Oval(Canvas& canvas, double cx, double cy, double rx, double ry) {
  canvas.Ellipse(static_cast<int>(std::lround(cx - rx)), static_cast<int>(std::lround(cy - ry)),
                 static_cast<int>(std::lround(cx + rx)), static_cast<int>(std::lround(cy + ry)));
}

TPoint P(double x, double y) { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }

}  // namespace

void DrawFloor(Canvas& canvas, int left, int top, int variant) {
  static const TColor shades[8] = {RGBColor(142, 196, 96),  RGBColor(148, 200, 100), RGBColor(138, 190, 92),
                                   RGBColor(152, 204, 106), RGBColor(144, 194, 98),  RGBColor(136, 188, 90),
                                   RGBColor(150, 198, 102), RGBColor(146, 202, 94)};
  variant = ((variant % 8) + 8) % 8;
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = shades[variant];
  canvas.FillRect({left, top, left + kTileSize, top + kTileSize});
  // a few blades of grass, placed by the variant
  canvas.pen.style = PenStyle::Solid;
  canvas.pen.width = 1;
  canvas.pen.color = RGBColor(96, 150, 64);
  for (int k = 0; k < 3; ++k) {
    int x = left + 4 + (variant * 7 + k * 11) % 24;
    int y = top + 6 + (variant * 5 + k * 9) % 22;
    canvas.MoveTo(x, y + 3);
    canvas.LineTo(x - 1, y);
    canvas.MoveTo(x + 1, y + 3);
    canvas.LineTo(x + 2, y);
  }
  if (variant % 3 == 0) {  // now and then a small flower
    Fill(canvas, RGBColor(250, 240, 120), RGBColor(210, 190, 60));
    canvas.Ellipse(left + 20, top + 20, left + 24, top + 24);
  }
}

void DrawTree(Canvas& canvas, int left, int top, int variant) {
  variant = ((variant % 3) + 3) % 3;
  // shadow, trunk, then the crown
  Fill(canvas, RGBColor(90, 140, 70), RGBColor(90, 140, 70));
  canvas.Ellipse(left + 6, top + 22, left + 28, top + 31);
  Fill(canvas, RGBColor(120, 80, 40), RGBColor(80, 50, 20));
  canvas.Rectangle(left + 14, top + 18, left + 19, top + 29);
  if (variant == 2) {  // a fir: three stacked triangles
    static const TColor greens[3] = {RGBColor(30, 100, 50), RGBColor(40, 115, 60), RGBColor(52, 130, 70)};
    for (int k = 0; k < 3; ++k) {
      Fill(canvas, greens[k], RGBColor(20, 70, 35));
      int y = top + 22 - k * 6;
      canvas.Polygon({{left + 16, y - 10}, {left + 5 + k * 2, y + 2}, {left + 28 - k * 2, y + 2}});
    }
    return;
  }
  const TColor dark = variant == 0 ? RGBColor(40, 120, 40) : RGBColor(70, 130, 30);
  const TColor light = variant == 0 ? RGBColor(70, 160, 60) : RGBColor(110, 170, 50);
  Fill(canvas, dark, RGBColor(25, 80, 25));
  Oval(canvas, left + 16, top + 12, 12, 10);
  Fill(canvas, light, light);
  Oval(canvas, left + 12, top + 9, 5, 4);
  if (variant == 1) {  // apples
    Fill(canvas, RGBColor(210, 40, 30), RGBColor(150, 20, 20));
    canvas.Ellipse(left + 18, top + 10, left + 22, top + 14);
    canvas.Ellipse(left + 9, top + 15, left + 13, top + 19);
  }
}

void DrawGrain(Canvas& canvas, int left, int top) {
  static const int spots[][2] = {{10, 12}, {16, 9}, {21, 14}, {13, 18}, {19, 20}, {24, 19}, {8, 20}};
  Fill(canvas, RGBColor(236, 196, 70), RGBColor(170, 120, 30));
  for (const auto& s : spots) canvas.Ellipse(left + s[0] - 2, top + s[1] - 1, left + s[0] + 2, top + s[1] + 2);
}

void DrawChicken(Canvas& canvas, const TChickenPose& pose) {
  // the standing chicken has eight directions, the others four
  const int eighths = pose.sprite == Sprite::Standing ? pose.direction : pose.direction * 2;
  const double angle = eighths * kPi / 4;
  const double dx = std::sin(angle), dy = -std::cos(angle);
  const double ox = pose.left, oy = pose.top;
  double cx = ox + 32, cy = oy + 40;  // body centre on the ground

  // shadow on the ground
  Fill(canvas, RGBColor(100, 130, 80), RGBColor(100, 130, 80));
  Oval(canvas, cx, cy + 8, 11, 4);

  double lift = 0;
  if (pose.sprite == Sprite::Flying) lift = 10 + (pose.frame % 2) * 2;
  cy -= lift;

  // legs: swing while walking, tucked in while flying
  if (pose.sprite != Sprite::Flying) {
    double swing = pose.sprite == Sprite::Walking ? 3 * std::sin(pose.frame * kPi / 4) : 0;
    canvas.pen.color = RGBColor(230, 140, 30);
    canvas.pen.width = 2;
    canvas.pen.style = PenStyle::Solid;
    canvas.MoveTo(static_cast<int>(cx - 4), static_cast<int>(cy + 4));
    canvas.LineTo(static_cast<int>(cx - 4 + swing * dx), static_cast<int>(cy + 10 + swing * dy));
    canvas.MoveTo(static_cast<int>(cx + 4), static_cast<int>(cy + 4));
    canvas.LineTo(static_cast<int>(cx + 4 - swing * dx), static_cast<int>(cy + 10 - swing * dy));
  }

  // wings beat while flying: out and up on even frames, down on odd ones
  if (pose.sprite == Sprite::Flying) {
    double beat = pose.frame % 2 == 0 ? -9 : 3;
    Fill(canvas, RGBColor(245, 245, 240), RGBColor(120, 120, 120));
    canvas.Polygon({P(cx - 6, cy - 2), P(cx - 20, cy + beat), P(cx - 8, cy + 5)});
    canvas.Polygon({P(cx + 6, cy - 2), P(cx + 20, cy + beat), P(cx + 8, cy + 5)});
  }

  // body, with the tail opposite the head
  Fill(canvas, RGBColor(250, 250, 245), RGBColor(110, 110, 110));
  canvas.Polygon({P(cx - dx * 9 - dy * 3, cy - dy * 9 + dx * 3 - 3), P(cx - dx * 15, cy - dy * 15 - 6),
                  P(cx - dx * 9 + dy * 3, cy - dy * 9 - dx * 3 - 3)});
  Oval(canvas, cx, cy, 10, 8);
  // a folded wing on the body
  Fill(canvas, RGBColor(230, 230, 222), RGBColor(150, 150, 150));
  Oval(canvas, cx - dx * 2, cy - dy * 2, 5, 4);

  // head: pushed towards the direction; bowed to the ground while picking
  double bow = 0;
  if (pose.sprite == Sprite::Picking) bow = (pose.frame < 4 ? pose.frame : 8 - pose.frame) * 2.0;
  const double hx = cx + dx * (8 + bow * 0.4), hy = cy + dy * (8 + bow * 0.4) - 7 + bow;
  Fill(canvas, RGBColor(220, 30, 30), RGBColor(150, 10, 10));  // comb
  Oval(canvas, hx - dx, hy - 5, 3, 2);
  Fill(canvas, RGBColor(250, 250, 245), RGBColor(110, 110, 110));
  Oval(canvas, hx, hy, 5, 5);
  // beak
  Fill(canvas, RGBColor(240, 160, 20), RGBColor(190, 110, 10));
  canvas.Polygon({P(hx + dx * 4 - dy * 2, hy + dy * 4 + dx * 2), P(hx + dx * 9, hy + dy * 9),
                  P(hx + dx * 4 + dy * 2, hy + dy * 4 - dx * 2)});
  // an eye on the side of the head
  Fill(canvas, kBlack, kBlack);
  const TPoint eye = P(hx - dy * 2.5 + dx, hy + dx * 2.5 - 1);
  canvas.Ellipse(eye.x - 1, eye.y - 1, eye.x + 1, eye.y + 1);
}

void DrawWorld(Canvas& canvas, const TChickenWorld& world, const std::vector<TChickenPose>& poses) {
  const int w = world.Width(), h = world.Height();
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = kWhite;
  canvas.FillRect({0, 0, w * kTileSize, h * kTileSize});
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int left = c * kTileSize, top = r * kTileSize;
      DrawFloor(canvas, left, top, (c + (c + r) * (c + r)) % 8);
      if (world.Tree(c, r)) DrawTree(canvas, left, top, (c + r) % 3);
      if (world.Grain(c, r)) DrawGrain(canvas, left, top);
    }
  }
  for (const TChickenPose& pose : poses) DrawChicken(canvas, pose);
}

}  // namespace ludrix::chicken
