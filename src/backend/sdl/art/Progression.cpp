// Pictures of the progression screens: the presentation of a new magic or hero, the upgrade
// rows and their icons.
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// The presentation card: a night-blue stage inside a gold rim, lit from the left where the
// figure stands, with a scatter of stars. Drawn at the card's 5:3 shape.
Picture SpecialFrame() {
  const int w = 640, h = 384;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  c.RoundRect(4, 4, fw - 8, fh - 8, 34, Hex(0x2A1430));
  c.RoundRect(9, 9, fw - 18, fh - 18, 30,
              Paint::Linear(Point{0, 9}, Hex(0xFFE27A), Point{0, fh - 9}, Hex(0xC8782A)));
  c.RoundRect(20, 20, fw - 40, fh - 40, 22,
              Paint::Radial(Point{fw * 0.3f, fh * 0.5f}, fw * 0.75f, Hex(0x4A3A9A), Hex(0x161238))
                  .AddStop(0.45f, Hex(0x2C2466)));
  c.Fill(Path().RoundRect(20, 20, fw - 40, fh - 40, 22).Stroked(3), Hex(0x8A5A1A, 0.8f));
  Kit k(c);
  Rng rng(11);
  for (int i = 0; i < 34; ++i) {
    const float x = rng.Uniform(40, fw - 40), y = rng.Uniform(36, fh - 36), r = rng.Uniform(1.2f, 3.4f);
    if (r > 2.8f) k.Twinkle(x, y, r * 2.2f, Hex(0xFFF2C0, 0.9f));
    else c.Circle(x, y, r, Hex(0xFFFFFF, rng.Uniform(0.35f, 0.8f)));
  }
  // Gold studs at the corners, as on the other frames.
  for (float x : {30.0f, fw - 30.0f})
    for (float y : {30.0f, fh - 30.0f}) k.Part(C(x, y, 7), Gold(), 0.5f);
  return c.ToPicture();
}

// A burst of rays fading out from the centre; white, so the scene tints it. Turned in play.
Picture Rays() {
  const int n = 256;
  const float mid = n / 2.0f;
  Canvas rays(n, n);
  const int count = 16;
  for (int i = 0; i < count; ++i) {
    const float a0 = i * 2 * Pi / count, a1 = a0 + Pi / count * 0.8f;
    rays.Fill(Poly({Point{mid, mid}, Point{mid + std::cos(a0) * mid * 1.5f, mid + std::sin(a0) * mid * 1.5f},
                    Point{mid + std::cos(a1) * mid * 1.5f, mid + std::sin(a1) * mid * 1.5f}}),
              Hex(0xFFFFFF));
  }
  rays.Blur(1);
  // Fade with the distance from the centre, so the burst has no edge when it turns.
  rays.FillAll(Paint::Radial(Point{mid, mid}, mid, Hex(0xFFFFFF, 0.1f), Hex(0xFFFFFF, 1)).AddStop(0.35f, Hex(0xFFFFFF, 0.3f)),
               Blend::Erase);
  return rays.ToPicture();
}

}  // namespace

std::optional<Picture> DrawProgression(std::string_view name) {
  if (name == "Frame_Special") return SpecialFrame();
  if (name == "Rays") return Rays();
  return std::nullopt;
}

}  // namespace art
