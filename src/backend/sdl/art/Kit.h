#pragma once

#include <vector>

#include "backend/sdl/art/Canvas.h"

namespace art {

constexpr float Pi = 3.14159265f;

// The house style in one place: every part gets a soft dark outline, a two-tone shade
// (lit top-left, shadow bottom-right) and a small gloss. Shapes are authored in a design
// space that `m` maps onto the canvas, so one drawing serves several sizes.
class Kit {
 public:
  explicit Kit(Canvas& canvas, Affine m = {}, float lineScale = 1);

  Canvas& canvas;
  Affine m;
  float s;          // design units to pixels, for widths
  float ow = 4.5f;  // outline width in design units

  Path T(const Path& p) const { return p.Transformed(m); }
  Point P(float x, float y) const { return m.Apply(Point{x, y}); }

  static Color OutlineOf(Color base);

  // Outlined, two-tone shaded part.
  void Part(const Path& p, Color base, float gloss = 0.45f, float shadow = 0.14f);
  // Outlined single-colour part.
  void Flat(const Path& p, Color c, bool outline = true);
  // Unoutlined fill (markings, inner details), optionally clipped to what is there.
  void Paint(const Path& p, const art::Paint& c, Blend blend = Blend::Normal);
  // Dark detail line (mouth, stitches, cracks).
  void Ink(const std::vector<Point>& pts, float width, Color c, bool smooth = true);
  // Tapered limb/horn/tail along a smoothed centre line.
  void Limb(const std::vector<Point>& line, float w0, float w1, Color c, float gloss = 0.2f);

  // Cartoon eye: white, iris, pupil, catch light; lookX/lookY in -1..1; brow > 0 draws an
  // angry brow of that thickness; lid 0..1 closes it from the top.
  void Eye(float cx, float cy, float r, Color iris, float lookX = -0.35f, float lookY = 0, float brow = 0,
           float lid = 0, float browTilt = 0.45f);
  // Friendly dark oval eye with two catch lights (heroes, the wizard).
  void CuteEye(float cx, float cy, float r, Color c = Hex(0x2A1A3A));
  // Open mouth with teeth: a dark mouth polygon with white fangs along its top edge.
  void Mouth(const std::vector<Point>& outline, int fangs, float fangSize);
  void Fang(float x, float y, float w, float h, bool up = false);
  // Curved horn from base to tip bending sideways by `bend`.
  void Horn(Point base, Point tip, float width, float bend, Color c);
  // Row of spikes along a polyline, pointing along the left normal.
  void Spikes(const std::vector<Point>& line, int count, float height, float width, Color c);
  void Crown(float cx, float bottom, float width, float height, Color gold, Color gem);
  // Small four-point sparkle.
  void Twinkle(float cx, float cy, float r, Color c);
};

Color Gold();
Color GoldDark();

}  // namespace art
