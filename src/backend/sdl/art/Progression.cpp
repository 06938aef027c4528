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

// --- Upgrade rows ----------------------------------------------------------------------

// The row card: parchment inside a wooden rim, a red title band across the top and a darker
// well behind the description. Drawn at its shown size (416 x 520).
Picture UpgradeCard() {
  const int w = 416, h = 520;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  c.RoundRect(3, 3, fw - 6, fh - 6, 30, Hex(0x5A2E1E));
  c.RoundRect(8, 8, fw - 16, fh - 16, 26, Paint::Linear(Point{0, 8}, Hex(0xE8A84A), Point{0, fh - 8}, Hex(0xB8682A)));
  c.RoundRect(16, 16, fw - 32, fh - 32, 20,
              Paint::Linear(Point{0, 16}, Hex(0xFFF8E8), Point{0, fh - 16}, Hex(0xF2DEB8)));
  // Title band.
  Color band = Hex(0xC8404E);
  c.RoundRect(16, 16, fw - 32, 62, 20, Paint::Linear(Point{0, 16}, Lighter(band, 0.2f), Point{0, 78}, band));
  c.Fill(Path().RoundRect(16, 16, fw - 32, 62, 20).Stroked(2.5f), Hex(0x7A1E2A, 0.7f));
  c.RoundRect(30, 22, fw - 60, 14, 7, WithAlpha(Hex(0xFFFFFF), 0.25f));
  // The well of the description.
  c.RoundRect(26, 232, fw - 52, 160, 16, Hex(0xE8CFA0, 0.55f));
  c.Fill(Path().RoundRect(26, 232, fw - 52, 160, 16).Stroked(2), Hex(0xB87A3A, 0.35f));
  c.Fill(Path().RoundRect(16, 16, fw - 32, fh - 32, 20).Stroked(2.5f), Hex(0xA8682A, 0.6f));
  return c.ToPicture();
}

// The round frame behind a row's icon: a gold ring around a deep blue disc.
Picture Medallion() {
  Canvas c(150, 150);
  Kit k(c);
  k.ow = 3;
  k.Part(C(75, 75, 68), Gold(), 0.5f, 0.12f);
  c.Circle(75, 75, 56, Paint::Radial(Point{62, 60}, 62, Hex(0x5A6AE0), Hex(0x22205A)));
  c.Fill(Path().Circle(75, 75, 56).Stroked(3), Hex(0x8A5A1A, 0.8f));
  c.Ellipse(62, 50, 30, 14, WithAlpha(Hex(0xFFFFFF), 0.18f), -0.4f);
  return c.ToPicture();
}

// Small badges in an icon's lower right corner, over the main picture.
void UpBadge(Kit& k) {
  k.Part(C(74, 74, 17), Hex(0x3AC86A), 0.5f, 0.1f);
  k.Flat(Poly({Point{74, 62}, Point{84, 74}, Point{78, 74}, Point{78, 84}, Point{70, 84}, Point{70, 74}, Point{64, 74}}),
         Hex(0xFFFFFF), false);
}

void ClockBadge(Kit& k) {
  k.Part(C(74, 74, 17), Hex(0xFFF4E0), 0.3f, 0.1f);
  k.canvas.Fill(k.T(Path().Circle(74, 74, 13).Stroked(2.5f)), Hex(0x8A5A3A));
  k.Ink({Point{74, 74}, Point{74, 65}}, 3, Dark(), false);
  k.Ink({Point{74, 74}, Point{80, 77}}, 3, Dark(), false);
}

void PlayBadge(Kit& k) {
  k.Part(C(74, 74, 17), Hex(0x9A5AE8), 0.5f, 0.1f);
  k.Flat(Poly({Point{69, 65}, Point{82, 74}, Point{69, 83}}), Hex(0xFFFFFF), false);
}

void Orb(Kit& k, float cx, float cy, float r, Color c) {
  Canvas glow(96, 96);
  glow.Circle(cx, cy, r * 1.35f, Paint::Radial(Point{cx, cy}, r * 1.35f, WithAlpha(c, 0.8f), WithAlpha(c, 0)));
  k.canvas.Draw(glow, 0, 0);
  k.Part(C(cx, cy, r), c, 0.6f, 0.12f);
  k.Paint(C(cx - r * 0.25f, cy - r * 0.25f, r * 0.45f), WithAlpha(Hex(0xFFFFFF), 0.5f));
}

void Bolt(Kit& k, float cx, float cy, float s, Color c) {
  k.Flat(Poly({Point{cx + 4 * s, cy - 22 * s}, Point{cx - 12 * s, cy + 3 * s}, Point{cx - 1 * s, cy + 3 * s},
               Point{cx - 6 * s, cy + 22 * s}, Point{cx + 12 * s, cy - 4 * s}, Point{cx + 1 * s, cy - 4 * s}}),
         c);
}

void Staff(Kit& k) {
  k.Limb({Point{22, 84}, Point{46, 52}, Point{60, 34}}, 7, 5, Hex(0x9A6234), 0.2f);
  Orb(k, 64, 28, 15, Hex(0x4AB8FF));
  k.Twinkle(34, 22, 7, Hex(0xFFF2B0));
  k.Twinkle(82, 48, 5, Hex(0xFFFFFF));
}

void Burst(Kit& k, Color c) {
  k.Part(Path().Star(46, 46, 38, 19, 10, 0.15f), c, 0.5f, 0.12f);
  k.Part(Path().Star(46, 46, 22, 12, 8, 0.4f), Hex(0xFFF2B0), 0.3f, 0.05f);
  k.Flat(Path().RoundRect(42, 30, 8, 20, 4), Hex(0xE0445A), false);
  k.Flat(C(46, 58, 4.5f), Hex(0xE0445A), false);
}

void CircleArrows(Kit& k, Color c) {
  for (float start : {0.3f, 0.3f + Pi}) {
    Pts arc;
    for (int i = 0; i <= 12; ++i) {
      const float a = start + i * (Pi * 0.75f) / 12;
      arc.push_back(Point{46 + std::cos(a) * 28, 46 + std::sin(a) * 28});
    }
    k.Limb(arc, 6, 6, c, 0.2f);
    const float a = start + Pi * 0.75f;
    const Point tip{46 + std::cos(a) * 28, 46 + std::sin(a) * 28};
    const Point d{-std::sin(a), std::cos(a)}, n{std::cos(a), std::sin(a)};
    k.Flat(Poly({Point{tip.x + d.x * 12, tip.y + d.y * 12}, Point{tip.x + n.x * 11, tip.y + n.y * 11},
                 Point{tip.x - n.x * 11, tip.y - n.y * 11}}),
           c);
  }
}

// The sand glass at (dx, dy), scaled by s.
void SmallHourglass(Kit& k, float dx, float dy, float s) {
  Kit h(k.canvas, Affine::Translate(dx, dy) * Affine::Scale(s, s), s);
  h.ow = 3;
  Hourglass(h);
}

// The monster head, a little smaller and up left, to leave room for a badge.
void MonsterHead(Kit& k) {
  Kit head(k.canvas, Affine::Translate(-1, -2) * Affine::Scale(0.94f, 0.94f), 0.94f);
  head.ow = 3;
  MonsterFace(head, Hex(0xE0604A), Hex(0xFFD23C));
}

}  // namespace

std::optional<Picture> DrawUpgradeIcon(int n) {
  Canvas c(96, 96);
  Kit k(c);
  k.ow = 3;
  switch (n) {
    case 1:  // MagicUpgrade: a new magic at the staff's tip.
      Staff(k);
      UpBadge(k);
      break;
    case 2:  // MagicPower
      Orb(k, 44, 46, 30, Hex(0x4A8AF0));
      Bolt(k, 44, 46, 1.1f, Hex(0xFFE14A));
      UpBadge(k);
      break;
    case 3:  // MagicCritical
      Burst(k, Hex(0xFF8A2E));
      break;
    case 4:  // StonePower
      PowerStone(k, 44, 44, 32, Hex(0xE8402E));
      ClockBadge(k);
      break;
    case 5:  // AutoAttack
      Orb(k, 46, 46, 15, Hex(0x4AB8FF));
      CircleArrows(k, Hex(0x3AC86A));
      break;
    case 6:  // MagicArousal: the arousal flame.
      Flame(k, 46, 86, 58, 76, Hex(0xB05AF0), Hex(0xFFB0F0), 5, 6);
      k.Flat(Path().Star(46, 58, 14, 6, 5), Hex(0xFFF2B0), false);
      break;
    case 7:  // MagicArousalUpgrade: arousal lasting longer.
      Flame(k, 34, 80, 46, 62, Hex(0xB05AF0), Hex(0xFFB0F0), 4, 7);
      SmallHourglass(k, 40, 34, 0.6f);
      break;
    case 8:  // HeroPower
      Sword(k, Point{20, 80}, -0.8f, 78, Steel(), Gold());
      UpBadge(k);
      break;
    case 9:  // HeroUpgrade: heroes firing more often.
      Sword(k, Point{20, 80}, -0.8f, 70, Steel(), Gold());
      CircleArrows(k, Hex(0x3A9AF0));
      break;
    case 10:  // HeroStonePower
      HeroStone(k, 44, 44, 32, Hex(0x5A6AF0));
      ClockBadge(k);
      break;
    case 11:  // CrystalArousal: crystals for a video.
      CrystalCluster(k, 44, 40, 34, Hex(0xC86AFF));
      PlayBadge(k);
      break;
    case 12:  // MonsterUpgrade: the next stage.
      MonsterHead(k);
      UpBadge(k);
      break;
    default:
      return std::nullopt;
  }
  return c.ToPicture();
}

std::optional<Picture> DrawProgression(std::string_view name) {
  if (name == "Frame_Special") return SpecialFrame();
  if (name == "Rays") return Rays();
  if (name == "Card_Upgrade") return UpgradeCard();
  if (name == "Card_Medallion") return Medallion();
  return std::nullopt;
}

}  // namespace art
