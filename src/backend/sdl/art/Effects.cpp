/*
 * Paints five small effect pictures, each on a fresh canvas, and picks one by exact name. An
 * unknown name yields nullopt, so a caller can tell it from a drawn picture.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Kit.h"

namespace art {

namespace {

Picture Spark() {
  Canvas c(64, 64);
  // Burst of tapered rays around a hot core; drawn white-yellow so a tint can recolour it.
  Rng rng(7);
  for (int i = 0; i < 8; ++i) {
    float a = i * Pi / 4 + rng.Uniform(-0.15f, 0.15f);
    // Even rays reach 29 from the centre at 32, so a tip stops at 61 of 64; odd ones are shorter.
    float len = (i % 2 ? 20.0f : 29.0f);
    Path p = Path().Tapered({Point{32, 32}, Point{32 + std::cos(a) * len, 32 + std::sin(a) * len}}, 4.5f, 0.3f);
    c.Fill(p, Hex(0xFFE27A));
  }
  c.Glow(6, Hex(0xFF9A2E, 0.9f), 1.4f);
  c.Circle(32, 32, 9, Paint::Radial(Point{32, 32}, 9, Hex(0xFFFFFF), Hex(0xFFF2B0)));
  return c.ToPicture();
}

Picture StarPic() {
  Canvas c(64, 64);
  Path p;
  // Control points at 29 and 35, close to the centre, pull the four sides inward and leave sharp
  // tips.
  p.MoveTo(32, 3).QuadTo(35, 29, 61, 32).QuadTo(35, 35, 32, 61).QuadTo(29, 35, 3, 32).QuadTo(29, 29, 32, 3).Close();
  c.Fill(p, Paint::Radial(Point{32, 32}, 28, Hex(0xFFFFFF), Hex(0xFFF0A8)));
  c.Glow(5, Hex(0xFFFFFF, 0.7f), 1.2f);
  c.Circle(32, 32, 5, Hex(0xFFFFFF));
  return c.ToPicture();
}

Picture CirclePic() {
  Canvas c(64, 64);
  c.Circle(32, 32, 31, Hex(0xFFFFFF));
  return c.ToPicture();
}

Picture GlowPic() {
  Canvas c(128, 128);
  Paint p = Paint::Radial(Point{64, 64}, 64, Hex(0xFFFFFF, 1), Hex(0xFFFFFF, 0));
  // Uneven stops make the fade steep near the core and long at the rim: alpha 0.75 at a quarter of
  // the radius, 0.22 at 0.6.
  p.AddStop(0.06f, Hex(0xFFFFFF, 1));
  p.AddStop(0.25f, Hex(0xFFFFFF, 0.75f));
  p.AddStop(0.6f, Hex(0xFFFFFF, 0.22f));
  c.FillAll(p);
  return c.ToPicture();
}

Picture ShadowPic() {
  Canvas c(128, 48);
  Canvas blob(128, 48);
  blob.Ellipse(64, 24, 52, 14, Hex(0x1A1024, 0.55f));
  blob.Blur(4);
  c.Draw(blob, 0, 0);
  return c.ToPicture();
}

}  // namespace

std::optional<Picture> DrawEffect(std::string_view name) {
  if (name == "Spark") return Spark();
  if (name == "Star") return StarPic();
  if (name == "Circle") return CirclePic();
  if (name == "Glow") return GlowPic();
  if (name == "Shadow") return ShadowPic();
  return std::nullopt;
}

}  // namespace art
