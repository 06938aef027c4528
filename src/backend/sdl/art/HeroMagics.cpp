/*
 * Draws the ten hero projectiles on 96x96 canvases. DrawHeroMagic checks the number, wraps a
 * canvas in a Kit and lets Shot paint into it. Shot uses both the Kit helpers and the canvas
 * behind them, so all strokes land on one picture in call order, and later ones cover earlier
 * ones.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// Speed streaks behind a shot flying to the right.
void Trail(Canvas& c, float cx, float cy, float len, Color col) {
  // Three streaks lie 10 apart, and the outer two are shorter: a length of 30 gives 21, 30 and 21.
  for (int i = -1; i <= 1; ++i) {
    float y = cy + i * 10, l = len * (i == 0 ? 1.0f : 0.7f);
    c.Fill(Path().Tapered({Point{cx, y}, Point{cx - l, y}}, 4, 0.5f), WithAlpha(col, 0.7f));
  }
}

// Trails come first in the cases that have one, so the projectile hides the blunt ends of the
// streaks.
void Shot(Kit& k, int n) {
  Canvas& c = k.canvas;
  switch (n) {
    case 1:
      Trail(c, 40, 52, 30, Hex(0xFFFFFF));
      k.Part(C(52, 54, 22), Hex(0x2A2A4A), 0.6f, 0.12f);
      k.Part(Path().RoundRect(45, 26, 14, 9, 3), Hex(0x6A6A8A), 0.2f);
      k.Ink({Point{52, 26}, Point{58, 16}, Point{66, 14}}, 3, Hex(0x8A5A3A));
      k.Twinkle(68, 13, 10, Hex(0xFFD23C));
      break;
    case 2: {
      // The fire is built and given its glow on its own canvas, then laid onto the picture as one
      // finished layer.
      Canvas fire(96, 96);
      Kit f(fire);
      f.ow = 3;
      Path tail = Path().Tapered(Path::Smooth({Point{58, 48}, Point{34, 40}, Point{8, 50}}), 22, 2);
      fire.Fill(tail, Hex(0xFF6A2A));
      fire.Fill(Path().Tapered(Path::Smooth({Point{58, 50}, Point{36, 48}, Point{16, 54}}), 12, 1), Hex(0xFFB03A));
      fire.Circle(60, 48, 22, Hex(0xFF7A2A));
      fire.Circle(63, 47, 14, Paint::Radial(Point{66, 44}, 14, Hex(0xFFFFFF), Hex(0xFFD23C)));
      fire.Glow(8, Hex(0xFF4A1A, 0.8f), 1.3f);
      c.Draw(fire, 0, 0);
      break;
    }
    case 3:
      Trail(c, 30, 48, 24, Hex(0xFFFFFF));
      Shield(k, 54, 48, 26, 30, Hex(0x6A7BA8), Steel(), 1);
      break;
    case 4:
      Trail(c, 32, 50, 26, Hex(0xFFFFFF));
      k.Part(Path().Blob(54, 50, 28, 24, 5, 0.08f, 1), Hex(0x9A8A7A), 0.4f, 0.18f);
      k.Paint(C(46, 44, 4), WithAlpha(Darker(Hex(0x9A8A7A), 0.5f), 0.8f));
      k.Paint(C(64, 58, 3), WithAlpha(Darker(Hex(0x9A8A7A), 0.5f), 0.8f));
      break;
    case 5:
      Trail(c, 30, 48, 24, Hex(0xBFEBFF));
      k.Part(Poly({Point{14, 48}, Point{40, 36}, Point{86, 48}, Point{40, 60}}), Hex(0xBFEBFF), 0.0f, 0.15f);
      // Reuses the upper three corners of the shard, so only its top half gets the pale, lit
      // facet.
      k.Paint(Poly({Point{14, 48}, Point{40, 36}, Point{86, 48}}), Hex(0xF0FBFF), Blend::Atop);
      c.Glow(6, Hex(0x6AC8FF, 0.7f), 1.2f);
      break;
    case 6: {
      Path bolt = Poly(
          {Point{10, 40}, Point{44, 30}, Point{40, 44}, Point{86, 40}, Point{50, 62}, Point{54, 50}, Point{12, 58}});
      c.Fill(bolt, Hex(0xFFE14A));
      c.Glow(8, Hex(0xFFD23C, 0.85f), 1.5f);
      // Painted after the glow so the white core stays crisp on top of it.
      c.Fill(Path().Tapered({Point{20, 48}, Point{78, 42}}, 3, 1), Hex(0xFFFFFF));
      break;
    }
    case 7: {
      // The beam is blurred on a separate canvas, because the star drawn afterwards must keep its
      // sharp edges. Its gradient reaches alpha 0 at the left border, so the tail fades out
      // instead of being cut.
      Canvas beam(96, 96);
      beam.Fill(Path().Tapered({Point{56, 48}, Point{2, 48}}, 12, 2),
                Paint::Linear(Point{56, 48}, Hex(0xFFF2A0), Point{0, 48}, Hex(0xFF5AA8, 0)));
      beam.Blur(2);
      c.Draw(beam, 0, 0);
      k.Part(Path().Star(60, 48, 24, 11, 5), Hex(0xFFD23C), 0.6f, 0.1f);
      c.Glow(6, Hex(0xFFE27A, 0.7f), 1.2f);
      break;
    }
    case 8:
      for (int i = 0; i < 3; ++i)
        c.Fill(Path().Tapered(Path::Smooth({Point{24, 30.0f + i * 14}, Point{14, 40.0f + i * 10}}), 3, 0.5f),
               Hex(0xFFFFFF, 0.6f));
      Axe(k, Point{30, 68}, -0.6f, 64, Steel(), Hex(0x7A4A2A));
      break;
    case 9:
      Trail(c, 34, 48, 26, Hex(0xBFF2FF));
      // The gradient centre sits up and to the left of the circle centre (54, 48), which places
      // the light on that side and makes the drop look round.
      c.Circle(54, 48, 24, Paint::Radial(Point{46, 40}, 26, Hex(0xD8FAFF), Hex(0x2A9AE8)));
      c.Fill(Path().Circle(54, 48, 24).Stroked(3), Hex(0x1A5A9A, 0.8f));
      c.Ellipse(46, 38, 8, 5, Hex(0xFFFFFF, 0.9f), -0.6f);
      for (Point p : {Point{24, 30}, Point{20, 64}, Point{84, 66}}) c.Circle(p.x, p.y, 4, Hex(0x6AD8FF));
      break;
    // Number 10 lands here, since the caller admits only 1 to 10. Widening that range without a
    // new case would draw this arrow for the added numbers.
    default:
      k.Part(Path().RoundRect(8, 45, 64, 6, 3), Hex(0xB07A3A), 0.2f);
      k.Part(Poly({Point{66, 38}, Point{90, 48}, Point{66, 58}, Point{70, 48}}), Steel(), 0.3f);
      for (int i = 0; i < 2; ++i) {
        // Feather pairs start at x = 10 and 19 and mirror each other about the shaft at y = 48,
        // ending at 34 and 62.
        float x = 10.0f + i * 9;
        k.Part(Poly({Point{x, 48}, Point{x + 8, 48}, Point{x + 2, 34}, Point{x - 6, 34}}), Hex(0xE0344A), 0);
        k.Part(Poly({Point{x, 48}, Point{x + 8, 48}, Point{x + 2, 62}, Point{x - 6, 62}}), Hex(0xC82A3A), 0);
      }
      break;
  }
}

}  // namespace

std::optional<Picture> DrawHeroMagic(int number) {
  if (number < 1 || number > 10) return std::nullopt;
  Canvas c(96, 96);
  Kit k(c);
  k.ow = 3;
  Shot(k, number);
  return c.ToPicture();
}

}  // namespace art
