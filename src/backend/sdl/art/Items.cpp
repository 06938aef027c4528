/*
 * Draws the ten item pictures on a 96x96 canvas and supplies the small motifs that other drawings
 * share. Shapes go through a Kit, which maps design coordinates to pixels and adds outline, shade
 * and gloss. Painting runs back to front: a Part lays down a base, then Atop paints colour only
 * pixels that are already covered, so the order of calls decides both overlap and clipping.
 * DrawItem owns the canvas, picks one drawing by number and returns the finished picture.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

// The dark disc behind is shifted down, so it reaches 1.1r below the centre while the front disc
// stops at r (16.5 against 15 for r = 15), which gives the coin its thickness.
void Coin(Kit& k, float cx, float cy, float r) {
  k.Part(E(cx, cy + r * 0.12f, r, r * 0.98f), GoldDark(), 0.0f, 0.05f);
  k.Part(C(cx, cy, r), Gold(), 0.6f, 0.1f);
  k.Paint(C(cx, cy, r * 0.72f), WithAlpha(GoldDark(), 0.55f), Blend::Atop);
  // The smaller gold disc is shifted up and left over the dark one, leaving a crescent about
  // 0.145r wide at the lower right and none at the upper left, like a stamped rim.
  k.Paint(C(cx - r * 0.06f, cy - r * 0.06f, r * 0.66f), Gold(), Blend::Atop);
  k.Paint(Path().Star(cx, cy, r * 0.42f, r * 0.18f, 5), WithAlpha(Hex(0xFFF2B0), 1), Blend::Atop);
}

void Gem(Kit& k, float cx, float cy, float r, Color c) {
  // The facets below reuse corners of this outline (top edge at -0.8r, widest points at -0.3r, tip
  // at +r), so a corner moved here must move there too. The Part has no gloss because the lighter
  // and darker facets carry the light.
  Path outline = Poly({Point{cx - r, cy - r * 0.3f}, Point{cx - r * 0.55f, cy - r * 0.8f},
                       Point{cx + r * 0.55f, cy - r * 0.8f}, Point{cx + r, cy - r * 0.3f}, Point{cx, cy + r}});
  k.Part(outline, c, 0.0f, 0.1f);
  k.Paint(Poly({Point{cx - r * 0.55f, cy - r * 0.8f}, Point{cx + r * 0.55f, cy - r * 0.8f},
                Point{cx + r * 0.3f, cy - r * 0.3f}, Point{cx - r * 0.3f, cy - r * 0.3f}}),
          Lighter(c, 0.45f), Blend::Atop);
  k.Paint(Poly({Point{cx - r, cy - r * 0.3f}, Point{cx - r * 0.3f, cy - r * 0.3f}, Point{cx, cy + r}}),
          Lighter(c, 0.2f), Blend::Atop);
  k.Paint(Poly({Point{cx + r, cy - r * 0.3f}, Point{cx + r * 0.3f, cy - r * 0.3f}, Point{cx, cy + r}}),
          Darker(c, 0.35f), Blend::Atop);
  k.Twinkle(cx - r * 0.35f, cy - r * 0.5f, r * 0.28f, Hex(0xFFFFFF, 0.95f));
}

void PowerStone(Kit& k, float cx, float cy, float r, Color c) {
  Pts hex;
  // Starting at 30 degrees puts corners at 90 and 270, so the hexagon stands on a point and its
  // vertical sides lie 0.866r from the centre.
  for (int i = 0; i < 6; ++i)
    hex.push_back(Point{cx + std::cos(i * Pi / 3 + Pi / 6) * r, cy + std::sin(i * Pi / 3 + Pi / 6) * r});
  k.Part(Path().Polygon(hex), c, 0.5f, 0.12f);
  Pts inner;
  for (Point p : hex) inner.push_back(Point{cx + (p.x - cx) * 0.62f, cy + (p.y - cy) * 0.62f});
  k.Paint(Path().Polygon(inner), WithAlpha(Lighter(c, 0.25f), 0.9f));
  k.Flat(Poly({Point{cx + r * 0.08f, cy - r * 0.5f}, Point{cx - r * 0.3f, cy + r * 0.08f},
               Point{cx - r * 0.02f, cy + r * 0.08f}, Point{cx - r * 0.12f, cy + r * 0.52f},
               Point{cx + r * 0.3f, cy - r * 0.1f}, Point{cx + r * 0.02f, cy - r * 0.1f}}),
         Hex(0xFFF2B0), false);
  k.Twinkle(cx - r * 0.45f, cy - r * 0.45f, r * 0.25f, Hex(0xFFFFFF, 0.9f));
}

void HeroStone(Kit& k, float cx, float cy, float r, Color c) {
  k.Part(Path().Blob(cx, cy, r, r * 0.92f, 5, 0.04f), c, 0.55f, 0.12f);
  k.Paint(C(cx, cy, r * 0.62f), WithAlpha(Lighter(c, 0.25f), 0.9f));
  k.Flat(Path().Star(cx, cy + r * 0.04f, r * 0.5f, r * 0.22f, 5), Hex(0xFFF2B0), false);
  k.Twinkle(cx - r * 0.45f, cy - r * 0.45f, r * 0.25f, Hex(0xFFFFFF, 0.9f));
}

void CrystalCluster(Kit& k, float cx, float cy, float r, Color c) {
  auto prism = [&](float x, float base, float w, float h, float tilt, Color col) {
    // Rotating about the foot keeps the crystal planted; the highlight on its left half needs the
    // same transform or it would slide off.
    Affine a = Affine::RotateAbout(tilt, x, base);
    Path p = Poly({Point{x - w, base}, Point{x - w, base - h}, Point{x, base - h - w * 1.2f}, Point{x + w, base - h},
                   Point{x + w, base}});
    k.Part(p.Transformed(a), col, 0.0f, 0.1f);
    k.Paint(Poly({Point{x - w, base}, Point{x - w, base - h}, Point{x, base - h - w * 1.2f}, Point{x, base}})
                .Transformed(a),
            WithAlpha(Lighter(col, 0.4f), 0.8f), Blend::Atop);
  };
  prism(cx - r * 0.45f, cy + r * 0.8f, r * 0.24f, r * 0.8f, -0.45f, Darker(c, 0.1f));
  prism(cx + r * 0.45f, cy + r * 0.8f, r * 0.24f, r * 0.7f, 0.45f, Darker(c, 0.15f));
  prism(cx, cy + r * 0.85f, r * 0.3f, r * 1.15f, 0, c);
  k.Twinkle(cx + r * 0.5f, cy - r * 0.6f, r * 0.22f, Hex(0xFFFFFF, 0.95f));
}

void Heart(Kit& k, float cx, float cy, float r, Color c) {
  Path p;
  p.MoveTo(cx, cy + r)
      .CubicTo(cx - r * 1.4f, cy - r * 0.1f, cx - r * 0.8f, cy - r * 1.1f, cx, cy - r * 0.45f)
      .CubicTo(cx + r * 0.8f, cy - r * 1.1f, cx + r * 1.4f, cy - r * 0.1f, cx, cy + r)
      .Close();
  k.Part(p, c, 0.55f, 0.1f);
}

void MoneySack(Kit& k) {
  Color sack = Hex(0xB07A4A);
  Path bag;
  bag.MoveTo(36, 36).CubicTo(14, 50, 10, 84, 30, 88).LineTo(66, 88).CubicTo(86, 84, 82, 50, 60, 36).Close();
  k.Part(bag, sack, 0.45f, 0.12f);
  k.Part(Path().Blob(48, 26, 18, 10, 5, 0.15f), Lighter(sack, 0.1f), 0.3f);
  // The band goes last and spans y 32 to 39, hiding the seam at y 36 where sack and ruffle meet.
  k.Part(Path().RoundRect(33, 32, 30, 7, 3), Hex(0xD8443A), 0.3f);
}

void Sparkles(Kit& k, float cx, float cy, float r, int count, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // The seed fixes the sequence, so a picture comes out the same on each run. Angle, distance
    // and size are drawn in that order; reordering them or adding a draw moves the stars.
    // Distances of 0.75r to r keep the middle clear, and a count of 0 draws nothing.
    float a = rng.Uniform(0, 2 * Pi), d = rng.Uniform(0.75f, 1.0f) * r;
    k.Twinkle(cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Uniform(3, 6), Hex(0xFFFFFF, 0.9f));
  }
}

namespace {

void GoldPouch(Kit& k) {
  MoneySack(k);
  Coin(k, 48, 64, 15);
  Coin(k, 72, 80, 10);
  Sparkles(k, 48, 56, 40, 3, 2);
}

void Metal(Kit& k) {
  auto ingot = [&](float x, float y) {
    Color m = Hex(0xA8B4C8);
    k.Part(Poly({Point{x - 28, y + 12}, Point{x - 18, y - 8}, Point{x + 18, y - 8}, Point{x + 28, y + 12}}), m, 0.4f,
           0.1f);
    k.Paint(Poly({Point{x - 18, y - 8}, Point{x + 18, y - 8}, Point{x + 13, y + 1}, Point{x - 13, y + 1}}),
            Lighter(m, 0.45f), Blend::Atop);
  };
  // The lower pair comes first; the third ingot's base at y 64 then overlaps the left one's top at
  // y 62, so it looks stacked.
  ingot(36, 70);
  ingot(62, 74);
  ingot(49, 52);
  Sparkles(k, 48, 54, 36, 2, 4);
}

void Blueprint(Kit& k) {
  Color paper = Hex(0x3A7AE0);
  k.Part(Path().RoundRect(14, 20, 68, 58, 6), paper, 0.2f, 0.05f);
  for (int i = 1; i < 6; ++i)
    k.Paint(Path().RoundRect(14, 20.0f + i * 10, 68, 1, 0), WithAlpha(Hex(0xFFFFFF), 0.25f), Blend::Atop);
  for (int i = 1; i < 7; ++i)
    k.Paint(Path().RoundRect(14.0f + i * 10, 20, 1, 58, 0), WithAlpha(Hex(0xFFFFFF), 0.25f), Blend::Atop);
  k.canvas.Fill(k.T(C(44, 48, 14)).Stroked(3), Hex(0xFFFFFF, 0.9f));
  for (int i = 0; i < 8; ++i) {
    float a = i * Pi / 4;
    k.Ink({Point{44 + std::cos(a) * 14, 48 + std::sin(a) * 14}, Point{44 + std::cos(a) * 19, 48 + std::sin(a) * 19}}, 4,
          Hex(0xFFFFFF, 0.9f), false);
  }
  k.Ink({Point{64, 34}, Point{74, 34}, Point{74, 62}}, 2.5f, Hex(0xFFFFFF, 0.9f), false);
  k.Part(Path().RoundRect(8, 74, 80, 12, 6), Lighter(paper, 0.2f), 0.4f);
  k.Part(C(84, 80, 6), Darker(paper, 0.2f), 0.2f);
}

void LifeStone(Kit& k) {
  k.Part(Path().Blob(48, 52, 34, 30, 5, 0.05f), Hex(0x3AB86A), 0.5f, 0.12f);
  Heart(k, 48, 52, 15, Hex(0xFF5A7A));
  Sparkles(k, 48, 50, 38, 3, 7);
}

void Biburalnum(Kit& k) {
  Color ore = Hex(0x6A4AA8);
  k.Part(
      Poly({Point{18, 60}, Point{28, 30}, Point{54, 20}, Point{78, 34}, Point{82, 62}, Point{62, 82}, Point{32, 80}}),
      ore, 0.4f, 0.14f);
  // The veins get their own canvas so the glow is computed from them alone. Equal size and the
  // same transform make it line up at (0, 0), and Atop keeps the glow from spilling past the ore.
  Canvas veins(k.canvas.Width(), k.canvas.Height());
  Kit v(veins, k.m, k.s);
  v.Ink({Point{30, 44}, Point{46, 52}, Point{52, 70}}, 4, Hex(0xFF6AE8));
  v.Ink({Point{46, 52}, Point{66, 40}}, 3.5f, Hex(0xFF6AE8));
  v.Ink({Point{58, 62}, Point{72, 66}}, 3, Hex(0xFF6AE8));
  veins.Glow(4, Hex(0xFF3AD8, 0.8f), 1.5f);
  k.canvas.Draw(veins, 0, 0, Blend::Atop);
  Sparkles(k, 50, 50, 38, 3, 9);
}

void Angdamantium(Kit& k) {
  Color m = Hex(0xF0A030);
  k.Part(Poly({Point{14, 60}, Point{30, 38}, Point{78, 38}, Point{86, 50}, Point{70, 72}, Point{22, 72}}), m, 0.5f,
         0.12f);
  k.Paint(Poly({Point{30, 38}, Point{78, 38}, Point{86, 50}, Point{38, 50}}), Lighter(m, 0.5f), Blend::Atop);
  k.Paint(Poly({Point{14, 60}, Point{30, 38}, Point{38, 50}, Point{22, 72}}), Darker(m, 0.2f), Blend::Atop);
  k.Paint(Path().Tapered({Point{40, 60}, Point{64, 60}}, 3, 3, false), WithAlpha(Hex(0xFFFFFF), 0.7f), Blend::Atop);
  Sparkles(k, 50, 50, 38, 4, 11);
}

void Antimetal(Kit& k) {
  Color m = Hex(0x2A2040);
  k.Part(C(48, 50, 28), m, 0.5f, 0.1f);
  // These fills bypass Kit::Paint, so stroke widths, gradient centre and radius are converted to
  // pixels by hand with k.s and k.P.
  k.canvas.Fill(k.T(E(48, 50, 36, 11, -0.4f)).Stroked(3.5f * k.s), Hex(0x6CF0FF, 0.9f));
  k.canvas.Fill(k.T(E(48, 50, 36, 11, 0.6f)).Stroked(3.5f * k.s), Hex(0xB04CFF, 0.9f));
  k.canvas.Fill(k.T(C(48, 50, 9)), Paint::Radial(k.P(48, 50), 9 * k.s, Hex(0xFFFFFF), Hex(0x6CF0FF)));
  Sparkles(k, 48, 50, 38, 3, 13);
}

}  // namespace

std::optional<Picture> DrawItem(int number) {
  // Numbers outside 1 to 10 give no picture, so the default case below can only mean 10; a new
  // item needs both a higher limit and a case.
  if (number < 1 || number > 10) return std::nullopt;
  Canvas c(96, 96);
  Kit k(c);
  k.ow = 3;
  switch (number) {
    case 1:
      GoldPouch(k);
      break;
    case 2:
      PowerStone(k, 48, 50, 32, Hex(0xE8402E));
      break;
    case 3:
      HeroStone(k, 48, 50, 32, Hex(0x5A6AF0));
      break;
    case 4:
      Metal(k);
      break;
    case 5:
      CrystalCluster(k, 48, 46, 34, Hex(0x5CE8FF));
      break;
    case 6:
      Blueprint(k);
      break;
    case 7:
      LifeStone(k);
      break;
    case 8:
      Biburalnum(k);
      break;
    case 9:
      Angdamantium(k);
      break;
    default:
      Antimetal(k);
      break;
  }
  return c.ToPicture();
}

}  // namespace art
