#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

// The sand follows the glass so that it shows on top. The two caps come last and overlap the ends
// of the glass, which spans y 18 to 78, by 2 px each.
void Hourglass(Kit& k) {
  Color glass = Hex(0xCFEFFF);
  k.Part(Poly({Point{28, 18}, Point{68, 18}, Point{50, 48}, Point{68, 78}, Point{28, 78}, Point{46, 48}}), glass, 0.5f,
         0.05f);
  k.Paint(Poly({Point{36, 30}, Point{60, 30}, Point{48, 44}}), Hex(0xFFC93C));
  k.Paint(Poly({Point{34, 76}, Point{62, 76}, Point{48, 60}}), Hex(0xFFC93C));
  k.Part(Path().RoundRect(20, 10, 56, 10, 4), Hex(0x9A6234), 0.3f);
  k.Part(Path().RoundRect(20, 76, 56, 10, 4), Hex(0x9A6234), 0.3f);
}

// The horns are drawn before the head, which then hides their roots. They mirror each other about
// x 48: 28 and 68 at the root, 16 and 80 at the tip, with opposite bends.
void MonsterFace(Kit& k, Color skin, Color eyes) {
  k.Horn(Point{28, 32}, Point{16, 8}, 7, 4, Bone());
  k.Horn(Point{68, 32}, Point{80, 8}, 7, -4, Bone());
  k.Part(Path().Blob(48, 52, 36, 32, 4, 0.05f), skin, 0.5f);
  k.Eye(36, 46, 9, eyes, 0, 0, 3.5f);
  k.Eye(60, 46, 9, eyes, 0, 0, 3.5f, 0, -0.45f);
  k.Mouth({Point{30, 64}, Point{40, 74}, Point{56, 74}, Point{66, 64}}, 3, 6);
}

namespace {

// Raised pill button: darker lip below, gradient face, gloss strip, soft outline.
void DrawButton(Canvas& c, Color face) {
  // Apart from the margin m, the sizes follow the height alone, so a 240x96 and a 400x96 button
  // get the same corners and lip. For h = 96 the radius is 34.56 and the lip 7.68.
  float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  float r = h * 0.36f, lip = h * 0.08f, m = 4;
  Color edge = Kit::OutlineOf(face);
  c.RoundRect(m - 2, m - 2, w - 2 * m + 4, h - 2 * m + 4, r + 2, edge);
  c.RoundRect(m, m, w - 2 * m, h - 2 * m, r, Darker(face, 0.55f));
  // The face is shorter than the dark body beneath it by the lip. At h = 96 it ends at y 84.32 and
  // the body at 92, and the strip between them is the visible lip.
  c.RoundRect(m, m, w - 2 * m, h - 2 * m - lip, r,
              Paint::Linear(Point{0, m}, Lighter(face, 0.25f), Point{0, h - m - lip}, face));
  c.RoundRect(m + h * 0.12f, m + h * 0.08f, w - 2 * m - h * 0.24f, (h - 2 * m) * 0.32f, r * 0.7f,
              WithAlpha(Hex(0xFFFFFF), 0.35f));
}

Picture Button(int w, int h, Color face) {
  Canvas c(w, h);
  DrawButton(c, face);
  return c.ToPicture();
}

// The advert button carries a small play sign at its left end.
Picture ButtonAd(int w, int h) {
  Color face = Hex(0x9A5AE8);
  Canvas c(w, h);
  DrawButton(c, face);
  Kit k(c);
  k.ow = 3;
  // The sign is centred on the face, not on the whole button: 0.46 h is the middle left after
  // taking off the lip of 0.08 h. Its x also depends on the height, so it stays at the left end
  // when the button is wide.
  float cx = h * 0.55f, cy = h * 0.46f, r = h * 0.24f;
  k.Flat(C(cx, cy, r), Hex(0xFFFFFF));
  // The triangle has the colour of the button, so it looks cut out of the white disc. It reaches
  // farther right than left, which keeps its centre of mass near the middle of the disc.
  k.Flat(Poly({Point{cx - r * 0.35f, cy - r * 0.5f}, Point{cx + r * 0.55f, cy}, Point{cx - r * 0.35f, cy + r * 0.5f}}),
         face, false);
  return c.ToPicture();
}

Picture RoundButton() {
  Canvas c(112, 112);
  Color face = Hex(0x3AA8F0);
  c.Circle(56, 56, 54, Kit::OutlineOf(face));
  c.Circle(56, 56, 51, Darker(face, 0.55f));
  // The face sits 4 px higher than the body and is 1 px smaller in radius. It ends at y 102 and
  // the body at 107, which leaves a 5 px lip.
  c.Circle(56, 52, 50, Paint::Linear(Point{0, 4}, Lighter(face, 0.3f), Point{0, 100}, face));
  c.Ellipse(50, 28, 30, 14, WithAlpha(Hex(0xFFFFFF), 0.35f), -0.2f);
  return c.ToPicture();
}

// Rounded panel; border widths are fixed in pixels, so the wide version keeps them when
// it is drawn short and long (counters, list rows).
Picture Panel(int w, int h, bool dark) {
  Canvas c(w, h);
  // Both sizes in use reach the cap of 30, since 0.3 h is 76.8 for a height of 256 and 38.4 for
  // 128. The innermost shapes use r - 10, so a height of 33 or less would leave them no radius.
  float r = std::min(30.0f, h * 0.3f), fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (dark) {
    // The dark panel is translucent. The second layer lies over the first, so the middle is denser
    // than the rim.
    c.RoundRect(2, 2, fw - 4, fh - 4, r, Hex(0x121030, 0.85f));
    c.RoundRect(6, 6, fw - 12, fh - 12, r - 4,
                Paint::Linear(Point{0, 6}, Hex(0x2E2A5A, 0.92f), Point{0, fh - 6}, Hex(0x1C1A40, 0.92f)));
    c.Fill(Path().RoundRect(10, 10, fw - 20, fh - 20, r - 8).Stroked(2), Hex(0x6A62C8, 0.6f));
  } else {
    c.RoundRect(2, 2, fw - 4, fh - 4, r, Hex(0x6A3A2A));
    c.RoundRect(7, 7, fw - 14, fh - 14, r - 5, Hex(0xD89A4A));
    c.RoundRect(13, 13, fw - 26, fh - 26, r - 10,
                Paint::Linear(Point{0, 13}, Hex(0xFFF8E8), Point{0, fh - 13}, Hex(0xF4E2C0)));
    c.Fill(Path().RoundRect(13, 13, fw - 26, fh - 26, r - 10).Stroked(2), Hex(0xB87A3A, 0.5f));
  }
  return c.ToPicture();
}

// A popup's frame: wooden rim, parchment inside, and a title ribbon across the top edge whose
// ends fold back behind it as notched tails (ornament, not buttons). The rim and the ribbon keep
// their pixel sizes, so the wide frame is the same frame drawn at other proportions.
Picture PopupFrame(int w, int h, float bandInset) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  // The frame begins at y 40 so that the ribbon, which starts at y 8, can stand out above it. The
  // layers are inset by 8, 14 and 26 px at the sides and the bottom; the top border is wider
  // because the ribbon lies there.
  c.RoundRect(8, 40, fw - 16, fh - 48, 36, Hex(0x4A2A3A));
  c.RoundRect(14, 46, fw - 28, fh - 60, 31, Paint::Linear(Point{0, 46}, Hex(0xE8A84A), Point{0, fh - 14}, Hex(0xC8782A)));
  c.RoundRect(26, 86, fw - 52, fh - 112, 22, Paint::Linear(Point{0, 86}, Hex(0xFFF8E8), Point{0, fh - 26}, Hex(0xF2DEB8)));
  c.Fill(Path().RoundRect(26, 86, fw - 52, fh - 112, 22).Stroked(3), Hex(0xA8682A, 0.6f));
  Kit k(c);
  k.ow = 4;
  Color band = Hex(0xE0445A);
  // The inset is taken off both sides: 640 - 2 * 150 gives a band 340 px wide, 1220 - 2 * 400 one
  // of 420.
  const float x0 = bandInset, x1 = fw - bandInset;
  // The tails hang a little lower than the band and end in a swallowtail notch.
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f, edge = side == 0 ? x0 : x1;
    // Measures outward from the band's end, so one set of points serves both tails. With the left
    // end at 150, X(58) is 92 and X(-30) is 180, which lies under the band.
    auto X = [&](float dx) { return edge + dir * dx; };
    k.Part(Poly({Point{X(-30), 26}, Point{X(58), 26}, Point{X(40), 54}, Point{X(58), 82}, Point{X(-30), 82}}),
           Darker(band, 0.25f), 0.2f, 0.1f);
    // The fold where the tail turns under the band.
    k.Flat(Poly({Point{X(-2), 64}, Point{X(-30), 82}, Point{X(-30), 64}}), Darker(band, 0.6f), false);
  }
  // Drawn after the tails and folds to cover their inner parts. The band ends at y 72, so the
  // folds show only below it.
  k.Part(Path().RoundRect(x0, 8, x1 - x0, 64, 18), band, 0.0f, 0.1f);
  // Atop paints only where the canvas already has coverage, so the gradient recolours the band
  // without making its edges heavier.
  c.RoundRect(x0, 8, x1 - x0, 64, 18, Paint::Linear(Point{0, 8}, Lighter(band, 0.25f), Point{0, 72}, band),
              Blend::Atop);
  c.RoundRect(x0 + 14, 14, x1 - x0 - 28, 18, 9, WithAlpha(Hex(0xFFFFFF), 0.3f));
  // The two loops combine two x and two y values into four studs; on the 640x480 frame they are at
  // x 40 and 600, y 68 and 446.
  for (float x : {40.0f, fw - 40.0f})
    for (float y : {68.0f, fh - 34.0f}) k.Part(C(x, y, 7), Gold(), 0.5f);
  return c.ToPicture();
}

Picture Badge() {
  Canvas c(48, 48);
  Kit k(c);
  k.ow = 2.5f;
  k.Part(C(24, 24, 19), Hex(0xF03A4A), 0.5f, 0.1f);
  // The bar and the dot below it form an exclamation mark, both centred on x 24.
  k.Flat(Path().RoundRect(21, 11, 6, 17, 3), Hex(0xFFFFFF), false);
  k.Flat(C(24, 34, 3.5f), Hex(0xFFFFFF), false);
  return c.ToPicture();
}

Picture BarBack() {
  Canvas c(400, 40);
  c.RoundRect(1, 1, 398, 38, 19, Hex(0x24142C));
  // This groove has the same rectangle and radius as the fill in BarFill(). Change them together,
  // or the fill no longer fits.
  c.RoundRect(5, 5, 390, 30, 15, Paint::Linear(Point{0, 5}, Hex(0x3A2A4A), Point{0, 35}, Hex(0x4E3E62)));
  return c.ToPicture();
}

Picture BarFill() {
  // The canvas is as large as the one in BarBack(), with an empty margin, so both pictures line up
  // when drawn at the same place and size.
  Canvas c(400, 40);
  c.RoundRect(5, 5, 390, 30, 15, Paint::Linear(Point{0, 5}, Hex(0xFF7A6A), Point{0, 35}, Hex(0xD8283A)));
  c.RoundRect(14, 8, 372, 9, 4.5f, WithAlpha(Hex(0xFFFFFF), 0.4f));
  return c.ToPicture();
}

Picture GaugeRing() {
  Canvas c(128, 128);
  Path ring = Path().Circle(64, 64, 60);
  ring.Append(Path().Circle(64, 64, 44));
  // With the even-odd rule the second circle becomes a hole, so this is a ring from radius 44 to
  // 60. The gold ring runs from 47 to 57 and leaves 3 px of dark edge on both sides.
  c.Fill(ring, Hex(0x24142C), Blend::Normal, FillRule::EvenOdd);
  Path inner = Path().Circle(64, 64, 57);
  inner.Append(Path().Circle(64, 64, 47));
  // The gold starts at 47 / 57, about 0.825 of the gradient's radius. The stop at 0.82 therefore
  // sets the colour of the inner edge, and the pale centre colour stays in the hole.
  c.Fill(inner, Paint::Radial(Point{64, 64}, 57, Hex(0xFFF2A0), Hex(0xFFB020)).AddStop(0.82f, Hex(0xFFD23C)),
         Blend::Normal, FillRule::EvenOdd);
  return c.ToPicture();
}

// Icons, 96x96, same outline and shading as the game's objects.
void Trophy(Kit& k) {
  k.Part(Path().RoundRect(30, 76, 36, 12, 4), Hex(0x8A5A3A), 0.3f);
  k.Part(Path().RoundRect(42, 60, 12, 18, 3), GoldDark(), 0.2f);
  // Each handle is stroked 6 px wide in the outline colour and then 3 px in gold, which leaves 1.5
  // px of outline on both sides. The cup comes later and covers the parts that run into it.
  k.canvas.Fill(k.T(E(22, 34, 11, 13)).Stroked(6), Kit::OutlineOf(Gold()));
  k.canvas.Fill(k.T(E(74, 34, 11, 13)).Stroked(6), Kit::OutlineOf(Gold()));
  k.canvas.Fill(k.T(E(22, 34, 11, 13)).Stroked(3), GoldDark());
  k.canvas.Fill(k.T(E(74, 34, 11, 13)).Stroked(3), GoldDark());
  Path cup;
  cup.MoveTo(22, 14).LineTo(74, 14).CubicTo(74, 46, 64, 62, 48, 62).CubicTo(32, 62, 22, 46, 22, 14).Close();
  k.Part(cup, Gold(), 0.6f, 0.12f);
  k.Flat(Path().Star(48, 34, 11, 5, 5), Hex(0xFFF2B0), false);
}

void UpArrow(Kit& k) {
  k.Part(C(48, 48, 38), Hex(0x3AC86A), 0.5f, 0.1f);
  k.Flat(
      Poly({Point{48, 18}, Point{72, 46}, Point{58, 46}, Point{58, 76}, Point{38, 76}, Point{38, 46}, Point{24, 46}}),
      Hex(0xFFFFFF));
}

void Chest(Kit& k) {
  Color wood = Hex(0xB0703A);
  k.Part(Path().RoundRect(14, 44, 68, 40, 6), wood, 0.3f);
  Path lid;
  lid.MoveTo(14, 46).CubicTo(14, 20, 82, 20, 82, 46).Close();
  k.Part(lid, Lighter(wood, 0.1f), 0.4f);
  // The bands and the clasp follow the lid and the body so that they cross the seam, where the two
  // overlap between y 44 and 46.
  k.Part(Path().RoundRect(22, 26, 10, 58, 3), Gold(), 0.3f);
  k.Part(Path().RoundRect(64, 26, 10, 58, 3), Gold(), 0.3f);
  k.Part(Path().RoundRect(40, 42, 16, 18, 4), Gold(), 0.5f);
  k.Flat(C(48, 50, 3), Dark(), false);
}

void Book(Kit& k) {
  Color cover = Hex(0x7A4AD8);
  // The page block is offset from the cover, which is drawn over it. What remains visible is a
  // strip of 6 px at the right and 4 px at the bottom.
  k.Part(Path().RoundRect(18, 18, 62, 66, 8), Hex(0xFFF4E0), 0.0f, 0.05f);
  k.Part(Path().RoundRect(14, 12, 60, 68, 8), cover, 0.4f, 0.08f);
  k.Part(Path().RoundRect(14, 12, 12, 68, 5), Darker(cover, 0.2f), 0.1f);
  k.Flat(Path().Star(50, 44, 16, 7, 5), Hex(0xFFD23C));
  k.Twinkle(70, 18, 9, Hex(0xFFFFFF));
}

void SwordShield(Kit& k) {
  Sword(k, Point{22, 76}, -0.8f, 74, Steel(), Gold());
  Shield(k, 58, 54, 24, 28, Hex(0x3A7AE0), Gold(), 2);
}

void House(Kit& k) {
  k.Part(Path().RoundRect(22, 44, 52, 40, 6), Hex(0xFFF4E0), 0.3f);
  k.Part(Path().RoundRect(40, 58, 16, 26, 4), Hex(0x9A6234), 0.2f);
  k.Part(Poly({Point{10, 50}, Point{48, 14}, Point{86, 50}, Point{76, 54}, Point{48, 28}, Point{20, 54}}),
         Hex(0xE0445A), 0.4f);
  // The chimney is drawn over the roof. Its foot at y 40 ends inside the sloping roof strip, so it
  // seems to stand on it.
  k.Part(Path().RoundRect(62, 20, 10, 20, 2), Hex(0xB0703A), 0.2f);
}

void Gear(Kit& k) {
  Pts pts;
  for (int i = 0; i < 48; ++i) {
    float t = i * 2 * Pi / 48;
    // Points go in groups of three, alternately at radius 38 and 30. The 48 points make 16 groups,
    // hence eight teeth and eight gaps.
    float r = (i / 3) % 2 ? 30.0f : 38.0f;
    pts.push_back(Point{48 + std::cos(t) * r, 48 + std::sin(t) * r});
  }
  Path g = Path().Polygon(pts);
  g.Append(Path().Circle(48, 48, 12));
  Path t = k.T(g);
  k.canvas.Fill(t.Stroked(6), Kit::OutlineOf(Steel()));
  k.canvas.Fill(t, Steel(), Blend::Normal, FillRule::EvenOdd);
  Mask m = k.canvas.Rasterize(t, FillRule::EvenOdd);
  // The shape is shifted up and to the left and cut to the gear itself. What the shifted copy does
  // not cover is the shadow, a thin strip along the edges that face down and right.
  Mask lit = k.canvas.Rasterize(t.Transformed(Affine::Translate(-3, -4)), FillRule::EvenOdd);
  lit.Intersect(m);
  Mask shadow = m;
  shadow.Subtract(lit);
  k.canvas.FillMask(shadow, Darker(Steel(), 0.5f));
  // The hole's outline is drawn last because the fill and the shadow have covered part of the
  // first one.
  k.canvas.Fill(k.T(Path().Circle(48, 48, 12)).Stroked(5), Kit::OutlineOf(Steel()));
}

void Cross(Kit& k) {
  k.Part(C(48, 48, 38), Hex(0xF03A4A), 0.5f, 0.1f);
  // The same bar is turned by 45 degrees each way about (48, 48), its own centre, so the two arms
  // match.
  k.Flat(Path().RoundRect(24, 41, 48, 14, 7).Transformed(Affine::RotateAbout(Pi / 4, 48, 48)), Hex(0xFFFFFF), false);
  k.Flat(Path().RoundRect(24, 41, 48, 14, 7).Transformed(Affine::RotateAbout(-Pi / 4, 48, 48)), Hex(0xFFFFFF), false);
}

void PlayIcon(Kit& k) {
  k.ow = 4;
  Path p;
  p.MoveTo(30, 18)
      .QuadTo(26, 14, 30, 14)
      .LineTo(78, 44)
      .QuadTo(84, 48, 78, 52)
      .LineTo(30, 82)
      .QuadTo(24, 84, 24, 76)
      .LineTo(24, 22)
      .Close();
  k.Part(p, Hex(0xFFFFFF), 0.0f, 0.1f);
}

void Lock(Kit& k) {
  // The shackle is an open path stroked 14 px wide and then 8, which leaves 3 px of outline on
  // both sides. Its legs end at y 46, where the body, starting at y 42, hides them.
  k.canvas.Fill(k.T(Path().MoveTo(30, 46).LineTo(30, 32).CubicTo(30, 8, 66, 8, 66, 32).LineTo(66, 46)).Stroked(14),
                Kit::OutlineOf(Steel()));
  k.canvas.Fill(k.T(Path().MoveTo(30, 46).LineTo(30, 32).CubicTo(30, 8, 66, 8, 66, 32).LineTo(66, 46)).Stroked(8),
                Steel());
  k.Part(Path().RoundRect(20, 42, 56, 44, 10), Gold(), 0.5f, 0.12f);
  k.Flat(C(48, 60, 6), Dark(), false);
  k.Flat(Path().RoundRect(45, 60, 6, 14, 3), Dark(), false);
}

void Check(Kit& k) {
  // One outline traces the whole tick; both arms are about 20 px thick, as from (12, 50) to (26,
  // 36).
  Path p = Poly({Point{12, 50}, Point{26, 36}, Point{40, 50}, Point{72, 16}, Point{86, 30}, Point{40, 78}});
  k.Part(p, Hex(0x3AC86A), 0.4f, 0.1f);
}

void SuperAutoFire(Kit& k) {
  // The glow is built from the same chevrons on a canvas of its own and laid down first, so the
  // sharp ones drawn afterwards stay crisp. The points in the two loops must agree.
  Canvas glow(96, 96);
  Kit g(glow, k.m, k.s);
  g.ow = 0;
  for (int i = 0; i < 3; ++i) {
    float x = 8.0f + i * 22;
    g.Flat(
        Poly({Point{x, 22}, Point{x + 16, 22}, Point{x + 36, 48}, Point{x + 16, 74}, Point{x, 74}, Point{x + 20, 48}}),
        Hex(0xFF7A2A), false);
  }
  glow.Glow(5, Hex(0xFF3A1A, 0.8f), 1.4f);
  k.canvas.Draw(glow, 0, 0);
  for (int i = 0; i < 3; ++i) {
    // The step of 22 against a thickness of 16 leaves 6 px between chevrons, and the last tip is
    // at 52 + 36 = 88.
    float x = 8.0f + i * 22;
    k.Part(
        Poly({Point{x, 22}, Point{x + 16, 22}, Point{x + 36, 48}, Point{x + 16, 74}, Point{x, 74}, Point{x + 20, 48}}),
        i == 2 ? Hex(0xFFE14A) : Hex(0xFFA03A), 0.3f, 0.1f);
  }
}

void SuperPowerStone(Kit& k) {
  Canvas glow(96, 96);
  // The gradient reaches zero opacity at radius 44, the edge of the circle, so the halo has no
  // visible rim.
  glow.Circle(48, 48, 44, Paint::Radial(Point{48, 48}, 44, Hex(0xFFE27A, 0.9f), Hex(0xFFB020, 0)));
  k.canvas.Draw(glow, 0, 0);
  PowerStone(k, 48, 50, 30, Hex(0xFFB020));
  Sparkles(k, 48, 48, 42, 4, 21);
}

std::optional<Picture> Icon(std::string_view name) {
  Canvas c(96, 96);
  Kit k(c);
  k.ow = 3;
  if (name == "Icon_Gold")
    Coin(k, 48, 46, 34);
  else if (name == "Icon_Ruby")
    Gem(k, 48, 50, 36, Hex(0xF0304A));
  else if (name == "Icon_Crystal")
    CrystalCluster(k, 48, 44, 36, Hex(0xC86AFF));
  else if (name == "Icon_PowerStone")
    PowerStone(k, 48, 50, 34, Hex(0xE8402E));
  else if (name == "Icon_HeroStone")
    HeroStone(k, 48, 50, 34, Hex(0x5A6AF0));
  else if (name == "Icon_SuperPowerStone")
    SuperPowerStone(k);
  else if (name == "Icon_SuperAutoFire")
    SuperAutoFire(k);
  else if (name == "Icon_TimeStopper")
    Hourglass(k);
  else if (name == "Icon_Upgrade")
    UpArrow(k);
  else if (name == "Icon_Achievements")
    Trophy(k);
  else if (name == "Icon_Items")
    Chest(k);
  else if (name == "Icon_Magics")
    Book(k);
  else if (name == "Icon_Heroes")
    SwordShield(k);
  else if (name == "Icon_Monsters")
    MonsterFace(k, Hex(0x8A5AD8), Hex(0x42D36B));
  else if (name == "Icon_Home")
    House(k);
  else if (name == "Icon_Options")
    Gear(k);
  else if (name == "Icon_Close")
    Cross(k);
  else if (name == "Icon_Play")
    PlayIcon(k);
  else if (name == "Icon_Lock")
    Lock(k);
  else if (name == "Icon_Check")
    Check(k);
  else
    return std::nullopt;
  return c.ToPicture();
}

// The name is the part after "Button_" and before an optional "_Wide".
struct ButtonKind {
  std::string_view name;
  uint32_t face;
};

constexpr ButtonKind Buttons[] = {
    {"Enable", 0x4CC85A}, {"Disable", 0x9A9AAA}, {"Complete", 0xFFB52E}, {"Blue", 0x3A9AF0}, {"Red", 0xF04A4A},
};

}  // namespace

// The toast's plate: a dark, nearly opaque band with a gold rim, so its message reads over
// any screen.
Picture Toast(int w, int h) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = fh * 0.5f - 2;
  c.RoundRect(1, 3, fw - 2, fh - 4, r, Hex(0x000000, 0.35f));
  c.RoundRect(2, 1, fw - 4, fh - 5, r, Hex(0xC8922E));
  c.RoundRect(5, 4, fw - 10, fh - 11, r - 3,
              Paint::Linear(Point{0, 4}, Hex(0x3A2E6E, 0.97f), Point{0, fh - 7}, Hex(0x1E1840, 0.97f)));
  c.Fill(Path().RoundRect(9, 8, fw - 18, fh - 19, r - 7).Stroked(1.5f), Hex(0xFFE9A8, 0.35f));
  return c.ToPicture();
}

std::optional<Picture> DrawUi(std::string_view name) {
  if (name == "Toast") return Toast(820, 84);
  if (name == "Panel") return Panel(256, 256, false);
  if (name == "PanelDark") return Panel(256, 256, true);
  if (name == "Panel_Wide") return Panel(512, 128, false);
  if (name == "PanelDark_Wide") return Panel(512, 128, true);
  if (name == "PopupFrame") return PopupFrame(640, 480, 150);
  if (name == "PopupFrame_Wide") return PopupFrame(1220, 716, 400);
  if (name == "Button_Round") return RoundButton();
  if (name == "Button_Ad") return ButtonAd(240, 96);
  if (name == "Button_Ad_Wide") return ButtonAd(400, 96);
  if (name == "Badge") return Badge();
  if (name == "Bar_Back") return BarBack();
  if (name == "Bar_Fill") return BarFill();
  if (name == "Gauge_Ring") return GaugeRing();
  for (const ButtonKind& b : Buttons) {
    std::string_view rest = name.substr(0, 7) == "Button_" ? name.substr(7) : std::string_view();
    if (rest == b.name) return Button(240, 96, Hex(b.face));
    if (rest.size() == b.name.size() + 5 && rest.substr(0, b.name.size()) == b.name &&
        rest.substr(b.name.size()) == "_Wide")
      return Button(400, 96, Hex(b.face));
  }
  if (name.substr(0, 5) == "Icon_") return Icon(name);
  return std::nullopt;
}

}  // namespace art
