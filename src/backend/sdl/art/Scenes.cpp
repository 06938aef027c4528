/*
 * Paints full-screen backdrops, a monster in a calm and a struck state, a logo and a pointing hand
 * from vector shapes. DrawScene picks a painter by name; the painter makes its own Canvas, draws
 * on it and returns the finished Picture. Backdrops are built from far to near: sky, then
 * skylines, then ground and details, so the order of the calls decides what hides what. The
 * landscape helpers make ridge and mountain shapes for Band to fill and outline, and the scatter
 * helpers take a seed for their Rng, so changing a seed or the order of draws rearranges the
 * scene.
 */
#include <cmath>
#include <tuple>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// Size of the backdrops. The landscape and scatter helpers span W, so they suit canvases of this
// width; the nebula in Space also relies on it being five times 256 x 144.
constexpr int W = 1280, H = 720;

// Closed shape under a wavy ridge line, from x 0 to W, down to the bottom edge.
Path Ridge(float baseY, float amp1, float f1, float amp2, float f2, float phase, float bottom = H) {
  // The ridge stays within amp1 + amp2 of baseY: with 392, 18 and 8 it runs between y 366 and 418.
  Path p;
  p.MoveTo(-16, bottom + 16);
  // The steps end exactly at W + 16, so both sides drop straight down outside the picture, where
  // no edge can show.
  for (int x = -16; x <= W + 16; x += 16) {
    float y = baseY + std::sin(x * f1 + phase) * amp1 + std::sin(x * f2 + phase * 1.7f) * amp2;
    p.LineTo(static_cast<float>(x), y);
  }
  p.LineTo(W + 16, bottom + 16).Close();
  return p;
}

// A landscape layer: vertical gradient fill and a soft outline along its top edge only.
void Band(Kit& k, const Path& shape, Color top, Color bottom, float outline = 3) {
  // The gradient starts at the highest point of the shape and ends at most 260 below it. Otherwise
  // the bottom colour of a tall layer would be reached far down, behind the nearer layers.
  Rect b = shape.Bounds();
  k.canvas.Fill(shape, Paint::Linear(Point{0, b.y0}, top, Point{0, std::min(b.y1, b.y0 + 260)}, bottom));
  if (outline <= 0) return;
  // Relies on the point order of Ridge and Mountains: lower left corner first, then the skyline
  // from left to right, then the lower right corner. A shape with no contour, or with a single
  // point, must not reach this line.
  const auto& pts = shape.contours[0].pts;
  Path edge;
  // The first and last two points are the off-picture corners.
  edge.MoveTo(pts[1].x, pts[1].y);
  // The last point is left out, and the path is not closed, so Stroked draws the skyline without a
  // line down the side or back across the picture.
  for (size_t i = 2; i + 1 < pts.size(); ++i) edge.LineTo(pts[i].x, pts[i].y);
  k.canvas.Fill(edge.Stroked(outline), WithAlpha(Kit::OutlineOf(top), 0.55f));
}

// Builds a jagged skyline with one peak and one valley per step, in the corner order Band needs.
// With 6 peaks a step is 1320 / 6 = 220 wide, so the first peak is at x 90, the first valley at
// 200 and the last valley at 1300, just off the picture.
Path Mountains(float baseY, float height, int peaks, uint32_t seed) {
  Rng rng(seed);
  Path p;
  p.MoveTo(-20, H + 20);
  p.LineTo(-20, baseY);
  float step = static_cast<float>(W + 40) / peaks;
  for (int i = 0; i < peaks; ++i) {
    float x = i * step - 20;
    // Peaks rise 55 to 100 % of height and valleys 5 to 25 %, so the two never meet. For baseY 360
    // and height 170, peaks lie between y 190 and 266.5, valleys between 317.5 and 351.5.
    float peak = baseY - height * rng.Uniform(0.55f, 1.0f);
    p.LineTo(x + step * 0.5f, peak);
    p.LineTo(x + step, baseY - height * rng.Uniform(0.05f, 0.25f));
  }
  p.LineTo(W + 20, H + 20).Close();
  return p;
}

Path Cloud(float cx, float cy, float s) {
  Path p;
  p.Circle(cx - 40 * s, cy + 6 * s, 26 * s).Circle(cx, cy - 10 * s, 36 * s).Circle(cx + 42 * s, cy + 4 * s, 28 * s);
  p.RoundRect(cx - 66 * s, cy + 2 * s, 134 * s, 30 * s, 15 * s);
  // The circles and the bar overlap; giving their contours one direction lets the non-zero fill
  // paint a single shape without holes.
  return p.Normalize();
}

// The arrays at and size run in parallel and need at least n entries.
void Clouds(Kit& k, const Point* at, const float* size, int n, Color c) {
  float ow = k.ow;
  k.ow = 0;
  for (int i = 0; i < n; ++i) k.Part(Cloud(at[i].x, at[i].y, size[i]), c, 0.0f, 0.25f);
  // The caller goes on drawing with the same Kit, so its setting has to be put back.
  k.ow = ow;
}

// The trunk reaches slightly below ground, and the crown is drawn after it to cover its top. The
// whole tree stands about 112 * s above ground.
void Tree(Kit& k, float x, float ground, float s, Color leaf) {
  k.Part(Path().RoundRect(x - 7 * s, ground - 50 * s, 14 * s, 52 * s, 5 * s), Hex(0x8A5A3A), 0.1f);
  Path crown;
  crown.Circle(x, ground - 78 * s, 34 * s)
      .Circle(x - 26 * s, ground - 56 * s, 24 * s)
      .Circle(x + 26 * s, ground - 58 * s, 25 * s);
  k.Part(crown.Normalize(), leaf, 0.3f, 0.2f);
}

void GrassTufts(Kit& k, float y0, float y1, int n, Color c, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    // Tufts grow from 0.6 at y0 to 1.4 at y1 to suggest depth; halfway down s is 1. y1 must differ
    // from y0, or this divides by zero.
    float x = rng.Uniform(0, W), y = rng.Uniform(y0, y1), s = 0.6f + (y - y0) / (y1 - y0) * 0.8f;
    Path t;
    // Three blades of unequal height on a base line at y, drawn as one zigzag polygon.
    t.MoveTo(x - 10 * s, y)
        .LineTo(x - 6 * s, y - 14 * s)
        .LineTo(x - 2 * s, y - 3 * s)
        .LineTo(x + 2 * s, y - 18 * s)
        .LineTo(x + 5 * s, y - 3 * s)
        .LineTo(x + 9 * s, y - 12 * s)
        .LineTo(x + 11 * s, y)
        .Close();
    k.canvas.Fill(t, c);
  }
}

void Flowers(Kit& k, float y0, float y1, int n, uint32_t seed) {
  Rng rng(seed);
  const Color petals[4] = {Hex(0xFFFFFF), Hex(0xFFD23C), Hex(0xFF7AA8), Hex(0xB08AFF)};
  for (int i = 0; i < n; ++i) {
    // As with the grass, size follows depth: r goes from 3 at y0 to 6 at y1, which must not be
    // equal.
    float x = rng.Uniform(0, W), y = rng.Uniform(y0, y1), r = 3 + (y - y0) / (y1 - y0) * 3;
    Color c = petals[rng.Next() % 4];
    for (int p = 0; p < 5; ++p) {
      // Petals sit 72 degrees apart. Neighbouring centres are about 1.18 r from each other and the
      // petals are 1.6 r wide, so they overlap into a closed ring around the middle.
      float a = p * 2 * Pi / 5;
      k.canvas.Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8f, c);
    }
    k.canvas.Circle(x, y, r * 0.6f, Hex(0xFFB020));
  }
}

void StarField(Canvas& c, int n, float maxY, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    float x = rng.Uniform(0, W), y = rng.Uniform(0, maxY), r = rng.Uniform(0.6f, 1.8f);
    c.Circle(x, y, r, Hex(0xFFFFFF, rng.Uniform(0.35f, 1.0f)));
  }
  Kit k(c);
  // Integer division: 260 stars bring 10 twinkles, 420 bring 16, and fewer than 25 bring none.
  for (int i = 0; i < n / 25; ++i) {
    float x = rng.Uniform(0, W), y = rng.Uniform(0, maxY);
    k.Twinkle(x, y, rng.Uniform(5, 10), Hex(0xFFFFFF, 0.9f));
  }
}

Picture Battle() {
  Canvas c(W, H);
  Kit k(c);
  k.ow = 3;
  c.FillAll(Paint::Linear(Point{0, 0}, Hex(0x7CC8F8), Point{0, 430}, Hex(0xD8F2FF)));
  c.Circle(200, 100, 160, Paint::Radial(Point{200, 100}, 160, Hex(0xFFFBE0, 0.9f), Hex(0xFFFBE0, 0)));
  c.Circle(200, 100, 48, Hex(0xFFF6C8));
  const Point cl[5] = {{420, 110}, {760, 70}, {1080, 140}, {160, 230}, {940, 250}};
  const float cs[5] = {1.1f, 0.8f, 1.2f, 0.7f, 0.6f};
  Clouds(k, cl, cs, 5, Hex(0xFFFFFF));
  Band(k, Mountains(360, 170, 6, 3), Hex(0xB4CCEE), Hex(0x98B4E0));
  Band(k, Ridge(392, 18, 0.006f, 8, 0.017f, 1.0f), Hex(0x9AD4A4), Hex(0x7CBC8C));
  // The sine shifts the feet by up to 6 pixels so the trees do not stand in a straight row; x 70
  // gives about 424.6. The next ridge is painted after them and can cover their feet.
  for (float x : {70.0f, 180.0f, 1110.0f, 1220.0f}) Tree(k, x, 420 + std::sin(x) * 6, 0.8f, Hex(0x5AAE62));
  Band(k, Ridge(438, 14, 0.004f, 6, 0.013f, 2.3f), Hex(0x84CC62), Hex(0x6AB452));
  // The battle floor: where the wizard, his heroes and the monster stand.
  c.Fill(Ridge(470, 6, 0.003f, 3, 0.011f, 0.4f),
         Paint::Linear(Point{0, 470}, Hex(0x7ED05A), Point{0, 720}, Hex(0x4E9E3E)));
  c.Ellipse(640, 610, 560, 70, Hex(0xFFFFFF, 0.08f));
  // The floor's edge is never lower than 470 + 6 + 3 = 479, so tufts rooted from 480 down always
  // stand on the floor.
  GrassTufts(k, 480, 715, 90, Hex(0x5AA844, 0.9f), 5);
  Flowers(k, 490, 712, 40, 8);
  // Both rocks reach past the side of the picture, which cuts them off and frames the floor.
  for (Point p : {Point{40, 690}, Point{1236, 676}})
    k.Part(Path().Blob(p.x, p.y, 60, 36, 4, 0.08f), Hex(0xA0A8B8), 0.4f, 0.2f);
  return c.ToPicture();
}

// Windows go straight to c and the rest through k, so both must paint on the same canvas and k
// must not carry a transform. Measures are multiplied by s and heights are counted up from ground.
void Castle(Canvas& c, Kit& k, float x0, float ground, float s, Color wall, Color roof, Color window) {
  // x is the tower's middle. The roof is 1.3 w wide and high and starts 2 below the wall's top:
  // for w 62, h 250 and ground 560, the wall ends at y 310 and the tip is at 229.4.
  auto tower = [&](float x, float w, float h) {
    k.Part(Path().RoundRect(x - w / 2, ground - h, w, h + 4, 3), wall, 0.0f, 0.2f);
    k.Part(Poly({Point{x - w * 0.65f, ground - h + 2}, Point{x, ground - h - w * 1.3f},
                 Point{x + w * 0.65f, ground - h + 2}}),
           roof, 0.0f, 0.2f);
    for (int i = 0; i < 2; ++i) c.RoundRect(x - 5 * s, ground - h + 24 * s + i * 40 * s, 10 * s, 16 * s, 5 * s, window);
  };
  tower(x0 + 40 * s, 46 * s, 170 * s);
  tower(x0 + 250 * s, 46 * s, 190 * s);
  k.Part(Path().RoundRect(x0 + 40 * s, ground - 110 * s, 210 * s, 114 * s, 2), wall, 0.0f, 0.15f);
  // The last battlement ends at 48 + 6 * 30 + 18 = 246, inside the wall's right end at 250. Each
  // reaches 4 * s into the wall so that no gap opens.
  for (int i = 0; i < 7; ++i)
    k.Part(Path().RoundRect(x0 + 48 * s + i * 30 * s, ground - 126 * s, 18 * s, 20 * s, 2), wall, 0.0f);
  // Drawn after the wall so the main tower stands in front of it; the gate follows, centred on the
  // same x.
  tower(x0 + 145 * s, 62 * s, 250 * s);
  k.Part(Path().RoundRect(x0 + 125 * s, ground - 60 * s, 40 * s, 64 * s, 20 * s), Darker(wall, 0.5f), 0.0f);
}

Picture Title() {
  Canvas c(W, H);
  Kit k(c);
  k.ow = 3;
  Paint sky = Paint::Linear(Point{0, 0}, Hex(0x14103C), Point{0, 560}, Hex(0x8A4A9A));
  sky.AddStop(0.6f, Hex(0x3A2A78));
  c.FillAll(sky);
  StarField(c, 260, 430, 17);
  c.Circle(1020, 150, 170, Paint::Radial(Point{1020, 150}, 170, Hex(0xFFF2C8, 0.5f), Hex(0xFFF2C8, 0)));
  k.Part(C(1020, 150, 78), Hex(0xFFF0C0), 0.0f, 0.08f);
  for (Point p : {Point{996, 128}, Point{1048, 170}, Point{1010, 186}}) c.Circle(p.x, p.y, 10, Hex(0xE8D8A0));
  Band(k, Mountains(520, 160, 5, 9), Hex(0x46347A), Hex(0x34285E));
  Band(k, Ridge(560, 30, 0.004f, 10, 0.012f, 0.7f), Hex(0x30265A), Hex(0x241C48));
  Castle(c, k, 820, 560, 1.0f, Hex(0x4A3A7A), Hex(0x6A3A9A), Hex(0xFFD86A));
  Band(k, Ridge(610, 22, 0.005f, 8, 0.015f, 2.1f), Hex(0x221A48), Hex(0x181234));
  Rng rng(4);
  for (int i = 0; i < 30; ++i) {
    float x = rng.Uniform(0, W), y = rng.Uniform(560, 710);
    c.Circle(x, y, 7, Paint::Radial(Point{x, y}, 7, Hex(0xFFF08A, 0.9f), Hex(0xFFF08A, 0)));
  }
  return c.ToPicture();
}

Picture Lobby() {
  Canvas c(W, H);
  Kit k(c);
  k.ow = 3;
  Paint sky = Paint::Linear(Point{0, 0}, Hex(0x6AA8F0), Point{0, 470}, Hex(0xFFD8B0));
  sky.AddStop(0.55f, Hex(0xB8C8F0));
  c.FillAll(sky);
  const Point cl[4] = {{300, 100}, {700, 60}, {1100, 120}, {520, 210}};
  const float cs[4] = {1.0f, 0.7f, 0.9f, 0.6f};
  Clouds(k, cl, cs, 4, Hex(0xFFF6F0));
  Band(k, Mountains(400, 150, 5, 21), Hex(0xC4BCE8), Hex(0xAEA6DA));
  Castle(c, k, 620, 420, 1.3f, Hex(0xE8E0F8), Hex(0x7A5AD8), Hex(0xFFE08A));
  Band(k, Ridge(430, 12, 0.005f, 6, 0.014f, 0.3f), Hex(0x96D486), Hex(0x7CC06E));
  for (float x : {60.0f, 190.0f, 1210.0f}) Tree(k, x, 444, 1.0f, Hex(0x5AB86A));
  c.Fill(Ridge(470, 5, 0.003f, 3, 0.011f, 1.4f),
         Paint::Linear(Point{0, 470}, Hex(0x86D466), Point{0, 720}, Hex(0x58A846)));
  // Stone plaza where the wizard stands.
  k.Part(E(330, 620, 290, 62), Hex(0xD8CFC0), 0.0f, 0.2f);
  // The rings widen to 60 + 5 * 46 = 290 by 13 + 5 * 9.8 = 62, so the sixth lies on the plaza's
  // rim. Change the plaza's radii and these steps together.
  for (int i = 0; i < 6; ++i)
    c.Fill(Path().Ellipse(330, 620, 60.0f + i * 46, 13.0f + i * 9.8f).Stroked(2), Hex(0xA89E90, 0.5f));
  GrassTufts(k, 480, 715, 70, Hex(0x5AA844, 0.9f), 12);
  Flowers(k, 490, 712, 36, 14);
  return c.ToPicture();
}

Picture Space() {
  Canvas c(W, H);
  Paint sky = Paint::Linear(Point{0, 0}, Hex(0x070824), Point{0, H}, Hex(0x1C0C3C));
  c.FillAll(sky);
  // Nebula at a fifth of the resolution, scaled up smoothly: pink and blue clouds in one band.
  Canvas neb(256, 144);
  Mask pink, blue;
  pink.w = blue.w = 256;
  pink.h = blue.h = 144;
  pink.a.resize(256 * 144);
  blue.a.resize(256 * 144);
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 256; ++x) {
      float n = Fractal(x * 0.0225f, y * 0.0225f, 31, 4);
      // Share of blue in the cloud: noise below about 0.19 leaves it pink, above about 0.81 makes
      // it blue.
      float mix = std::clamp(Fractal(x * 0.0375f + 7, y * 0.0375f, 57, 3) * 1.6f - 0.3f, 0.0f, 1.0f);
      // Distance from a wavy centre line around row 72, in units of 48 rows. The bell curve below
      // brings the cloud down to about 37 % at one unit.
      float off = (y - 72 - std::sin(x * 0.025f) * 24) / 48.0f;
      // Noise up to 0.42 leaves clear sky. On the centre line, 0.62 gives 0.2 * 2.2 * 0.75 = 0.33,
      // which a mix of 0.25 splits into about 0.25 pink and 0.08 blue.
      float a = std::clamp((n - 0.42f) * 2.2f, 0.0f, 1.0f) * std::exp(-off * off) * 0.75f;
      pink.a[static_cast<size_t>(y) * 256 + x] = a * (1 - mix);
      blue.a[static_cast<size_t>(y) * 256 + x] = a * mix;
    }
  }
  neb.FillMask(pink, Hex(0xC83AA8));
  neb.FillMask(blue, Hex(0x3A8AE8), Blend::Add);
  c.DrawScaled(neb, 0, 0, W, H, Blend::Add, 0.9f);
  StarField(c, 420, H, 23);
  Kit k(c);
  k.ow = 3;
  // A ringed planet low on the left and a small moon.
  Color planet = Hex(0xE8884A);
  // Part of an ellipse tilted by -0.2 radians about the planet's centre. It stays open so that
  // Stroked makes a band of it.
  auto ringArc = [](float from, float to) {
    Path p;
    for (int i = 0; i <= 40; ++i) {
      float t = from + (to - from) * i / 40.0f, ca = std::cos(-0.2f), sa = std::sin(-0.2f);
      float x = std::cos(t) * 230, y = std::sin(t) * 40;
      Point q{170 + x * ca - y * sa, 640 + x * sa + y * ca};
      if (i == 0)
        p.MoveTo(q.x, q.y);
      else
        p.LineTo(q.x, q.y);
    }
    return p;
  };
  // With y pointing down, the angles from Pi to 2 Pi are the upper, far half. It goes under the
  // planet and the brighter near half goes over it, which makes the ring pass around.
  c.Fill(ringArc(Pi, 2 * Pi).Stroked(14), Hex(0xF8D8A0, 0.55f));
  k.Part(C(170, 640, 130), planet, 0.3f, 0.15f);
  for (int i = 0; i < 3; ++i)
    c.Fill(Path().RoundRect(40, 580.0f + i * 34, 260, 10, 5), Hex(0xC8603A, 0.6f), Blend::Atop);
  c.Fill(ringArc(0, Pi).Stroked(14), Hex(0xF8D8A0, 0.85f));
  k.Part(C(1120, 150, 34), Hex(0xB8C0E0), 0.2f, 0.2f);
  c.Circle(1110, 142, 7, Hex(0x9AA0C8));
  c.Circle(1132, 160, 5, Hex(0x9AA0C8));
  return c.ToPicture();
}

Picture SpaceMonsterPic(bool hit) {
  Canvas c(512, 512);
  // The figure is laid out in small coordinates, scaled first and then shifted: (138, 128) lands
  // at (258.4, 264.4).
  Kit k(c, Affine::Translate(10, 34) * Affine::Scale(1.8f, 1.8f), 1.8f);
  k.ow = 4;
  Color skin = Hex(0x7A3AC8), plate = Hex(0x5A4A7A), glow = Hex(0x6CFFB8);
  // Tentacles fan out from 0.3 to 2.82 radians, below the body. Their roots are 70 from the
  // centre, so the body painted afterwards hides them.
  for (int i = 0; i < 7; ++i) {
    float a = 0.3f + i * 0.42f;
    Point base{138 + std::cos(a) * 70, 132 + std::sin(a) * 70};
    Point mid{138 + std::cos(a) * 100, 132 + std::sin(a) * 100 + 10};
    Point tip{138 + std::cos(a + 0.35f) * 120, 132 + std::sin(a + 0.35f) * 118};
    k.Limb({base, mid, tip}, 16, 3, i % 2 ? Darker(skin, 0.15f) : skin, 0.2f);
    k.Paint(C(mid.x, mid.y, 4), glow);
  }
  k.Part(Path().Blob(138, 128, 100, 94, 7, 0.035f), skin, 0.45f, 0.1f);
  // Rocky plates like a cratered planet crust.
  const Point plates[6] = {{160, 50}, {206, 90}, {214, 150}, {176, 200}, {112, 210}, {196, 40}};
  for (int i = 0; i < 6; ++i) {
    k.Part(Path().Blob(plates[i].x, plates[i].y, 24 - i * 1.5f, 18 - i, 5, 0.12f, i), plate, 0.3f, 0.2f);
    k.Paint(C(plates[i].x + 4, plates[i].y + 2, 6), WithAlpha(Darker(plate, 0.5f), 0.8f));
  }
  // Filling the canvas directly bypasses the Kit, so the circles need k.T to land in the figure's
  // coordinates.
  for (Point p : {Point{226, 118}, Point{150, 226}, Point{120, 40}}) k.canvas.Fill(k.T(C(p.x, p.y, 6)), glow);
  k.Horn(Point{96, 52}, Point{62, 6}, 12, 10, Bone());
  k.Horn(Point{136, 38}, Point{132, -6}, 10, -6, Bone());
  // A huge maw towards the left.
  if (hit) {
    // Struck: eyes squeezed shut and the maw thrown open.
    k.Mouth({Point{36, 120}, Point{46, 178}, Point{96, 200}, Point{138, 166}, Point{132, 142}}, 7, 16);
    // Same centres and radii as the open eyes in the other branch; keep the two in step so the
    // eyes stay in place between the pictures.
    for (auto [x, y, r] :
         {std::tuple{92.0f, 96.0f, 30.0f}, std::tuple{48.0f, 84.0f, 14.0f}, std::tuple{140.0f, 70.0f, 13.0f}}) {
      k.Part(C(x, y, r), Darker(skin, 0.2f), 0.2f);
      // A mark like ">" for a shut eye: radius 30 at (92, 96) gives (71, 84), (101, 96), (71,
      // 108).
      k.Ink({Point{x - r * 0.7f, y - r * 0.4f}, Point{x + r * 0.3f, y}, Point{x - r * 0.7f, y + r * 0.4f}}, r * 0.22f,
            Dark(), false);
    }
    // Atop whitens what is already painted and leaves the empty surroundings clear. It comes
    // before the glow, which keeps its own colour.
    c.FillAll(Hex(0xFFFFFF, 0.25f), Blend::Atop);
  } else {
    k.Mouth({Point{40, 126}, Point{52, 170}, Point{96, 190}, Point{134, 162}, Point{130, 146}}, 7, 16);
    k.Eye(92, 96, 30, Hex(0xFFD23C), -0.5f, 0.1f, 9);
    k.Eye(48, 84, 14, Hex(0xFFD23C), -0.6f, 0.1f, 6);
    k.Eye(140, 70, 13, Hex(0xFFD23C), -0.6f, 0.1f, 6, 0, -0.45f);
  }
  c.Glow(14, Hex(0x9A3AFF, 0.6f), 1.3f);
  return c.ToPicture();
}

Picture Logo() {
  Canvas c(512, 384);
  Kit k(c);
  k.ow = 5;
  FeatherWing(k, Point{190, 170}, -150, -0.15f, Hex(0xF4F1FF), 7);
  FeatherWing(k, Point{322, 170}, 150, -0.15f, Hex(0xF4F1FF), 7);
  Path shield;
  // Mirrored about x 256, so a point moved on one side needs its partner moved too, as 356 and
  // 156.
  shield.MoveTo(256, 60)
      .CubicTo(300, 80, 340, 78, 356, 72)
      .CubicTo(360, 200, 320, 270, 256, 312)
      .CubicTo(192, 270, 152, 200, 156, 72)
      .CubicTo(172, 78, 212, 80, 256, 60)
      .Close();
  k.Part(shield, Gold(), 0.5f, 0.08f);
  // The shield again at 84 %, leaving a gold rim: its top moves from y 60 to 79.2.
  k.Part(shield.Transformed(Affine::ScaleAbout(0.84f, 0.84f, 256, 180)), Hex(0x4B5BD6), 0.4f, 0.1f);
  // Crossed staffs behind a star gem, under a wizard hat.
  for (float dir : {-1.0f, 1.0f}) {
    // The staffs are drawn upright and turned about (256, 196), the star's centre, so the star
    // covers their crossing.
    Affine a = Affine::RotateAbout(dir * 0.6f, 256, 196);
    k.Part(Path().RoundRect(250, 110, 12, 170, 6).Transformed(a), Hex(0x9A6234), 0.3f);
    k.Part(C(256, 106, 12).Transformed(a), Hex(0x5CE8FF), 0.6f);
  }
  k.Part(Path().Star(256, 196, 52, 24, 5), Hex(0xFFE14A), 0.6f, 0.1f);
  k.Twinkle(236, 172, 12, Hex(0xFFFFFF));
  Path hat;
  hat.MoveTo(206, 92).CubicTo(226, 60, 240, 20, 262, 8).CubicTo(266, 40, 290, 70, 306, 92).Close();
  k.Part(hat, Hex(0x7A3FB0), 0.4f);
  k.Part(E(256, 94, 64, 12), Hex(0x5A2A8A), 0.3f);
  k.Flat(Path().Star(256, 60, 8, 3.5f, 5), Gold(), false);
  // Ribbon for the subtitle.
  Color ribbon = Hex(0xE0445A);
  // The ribbon's ends mirror each other about x 256 and come before the band, which covers their
  // inner corners.
  k.Part(Poly({Point{96, 300}, Point{60, 336}, Point{110, 340}, Point{96, 370}, Point{150, 346}}), Darker(ribbon, 0.3f),
         0);
  k.Part(Poly({Point{416, 300}, Point{452, 336}, Point{402, 340}, Point{416, 370}, Point{362, 346}}),
         Darker(ribbon, 0.3f), 0);
  Path band;
  // Both edges sag by 20 in the middle, to y 316 and 366, so the band stays 50 high there as at
  // its ends.
  band.MoveTo(110, 296).QuadTo(256, 336, 402, 296).LineTo(402, 346).QuadTo(256, 386, 110, 346).Close();
  k.Part(band, ribbon, 0.2f, 0.08f);
  Sparkles(k, 256, 180, 200, 6, 3);
  return c.ToPicture();
}

Picture Tap() {
  Canvas c(128, 128);
  Kit k(c);
  k.ow = 3.5f;
  // Rings of radius 18 and 32 around the fingertip, the outer one fainter. The hand is painted
  // over them.
  for (int i = 0; i < 2; ++i) c.Fill(Path().Circle(44, 40, 18.0f + i * 14).Stroked(4), Hex(0xFFFFFF, 0.75f - i * 0.3f));
  Color skin = Hex(0xFFD2B0);
  Path hand;
  // Runs from the fingertip down the right side, over the knuckles, around the wrist and back up
  // by the thumb; Close draws the finger's left side.
  hand.MoveTo(36, 44)
      .CubicTo(36, 30, 52, 30, 52, 44)
      .LineTo(52, 70)
      .CubicTo(60, 62, 92, 64, 96, 76)
      .CubicTo(102, 96, 96, 116, 80, 122)
      .LineTo(56, 122)
      .CubicTo(46, 112, 38, 100, 30, 90)
      .CubicTo(24, 80, 32, 72, 38, 80)
      .Close();
  k.Part(hand, skin, 0.5f, 0.08f);
  for (float x : {62.0f, 74.0f, 86.0f}) k.Ink({Point{x, 72}, Point{x, 82}}, 2.5f, Kit::OutlineOf(skin), false);
  k.Paint(Path().RoundRect(39, 34, 10, 8, 4), WithAlpha(Hex(0xFFFFFF), 0.8f));
  return c.ToPicture();
}

}  // namespace

// Names must match exactly; an unknown one gives nullopt. Nothing is kept between calls, so asking
// twice paints twice.
std::optional<Picture> DrawScene(std::string_view name) {
  if (name == "Background_Battle") return Battle();
  if (name == "Background_Title") return Title();
  if (name == "Background_Lobby") return Lobby();
  if (name == "Background_Space") return Space();
  if (name == "SpaceMonster") return SpaceMonsterPic(false);
  if (name == "SpaceMonster_Hit") return SpaceMonsterPic(true);
  if (name == "Logo") return Logo();
  if (name == "Tap") return Tap();
  return std::nullopt;
}

}  // namespace art
