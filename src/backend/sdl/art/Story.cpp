// The seventeen pages of the title's story book: wordless picture pages made from the game's
// own pictures (backgrounds, the wizard, monsters, heroes, items, shots) with a few story
// props of their own (the comet, flying gold, the crater).
#include <cmath>
#include <optional>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Kit.h"

namespace art {

namespace {

constexpr int W = 960, H = 540;

// A picture of the library as a canvas; an empty one when the name draws nothing.
Canvas Take(std::optional<Picture> picture) { return picture ? Canvas::FromPicture(*picture) : Canvas(1, 1); }

class Page {
 public:
  Canvas c{W, H};

  // A background of the game, fitted to the page.
  void Backdrop(std::string_view name) { c.DrawScaled(Take(DrawScene(name)), 0, 0, W, H); }
  // Darkens or tints everything drawn so far.
  void Wash(Color color) { c.FillAll(color, Blend::Normal); }

  // Draws `sprite` `width` pixels wide with its bottom centre at (x, bottom).
  void Stand(const Canvas& sprite, float x, float bottom, float width, float opacity = 1) {
    const float h = width * static_cast<float>(sprite.Height()) / static_cast<float>(sprite.Width());
    c.DrawScaled(sprite, x - width / 2, bottom - h, width, h, Blend::Normal, opacity);
  }
  // Draws `sprite` `width` pixels wide centred on (x, y).
  void Centre(const Canvas& sprite, float x, float y, float width, Blend blend = Blend::Normal, float opacity = 1) {
    const float h = width * static_cast<float>(sprite.Height()) / static_cast<float>(sprite.Width());
    c.DrawScaled(sprite, x - width / 2, y - h / 2, width, h, blend, opacity);
  }
  void Shadow(float x, float ground, float width) {
    c.Ellipse(x, ground, width / 2, width / 9, Hex(0x1A1030, 0.28f));
  }
  void Glow(float x, float y, float r, Color color) {
    c.Circle(x, y, r, Paint::Radial(Point{x, y}, r, color, WithAlpha(color, 0)));
  }
  void Coin(float x, float y, float size) { Centre(gold, x, y, size); }
  void Sparkles(int n, uint32_t seed, float y0, float y1, Color color) {
    Rng rng(seed);
    Kit k(c);
    for (int i = 0; i < n; ++i) k.Twinkle(rng.Uniform(20, W - 20), rng.Uniform(y0, y1), rng.Uniform(4, 9), color);
  }

  // A soft dark edge that frames the page like a picture in a book.
  Picture Finish() {
    c.FillAll(Paint::Radial(Point{W / 2.0f, H / 2.0f}, 620, Hex(0x000000, 0), Hex(0x0A0618, 0.45f)));
    c.Fill(Path().RoundRect(3, 3, W - 6, H - 6, 18).Stroked(6), Hex(0x2A1A4A, 0.9f));
    return c.ToPicture();
  }

  Canvas gold = Take(DrawUi("Icon_Gold"));
};

Canvas Monster(int n) { return Take(DrawMonster(n)); }
Canvas Hero(int n) { return Take(DrawHero(n, false)); }
Canvas Wizard(std::string_view pose) { return Take(DrawWizard(pose)); }
Canvas Silhouette(Canvas sprite, Color color) {
  sprite.FillAll(color, Blend::Atop);
  return sprite;
}
Canvas Facing(Canvas sprite) {
  sprite.FlipHorizontally();
  return sprite;
}

// A comet with a long tail, head at (x, y), falling from the upper left.
void Comet(Page& p, float x, float y, float length) {
  const float dx = 0.8f, dy = 0.6f;
  Path tail;
  tail.MoveTo(x - 10 * dy, y + 10 * dx).LineTo(x - length * dx, y - length * dy).LineTo(x + 10 * dy, y - 10 * dx).Close();
  p.c.Fill(tail, Paint::Linear(Point{x, y}, Hex(0xFFB070, 0.95f), Point{x - length * dx, y - length * dy},
                               Hex(0xFF5AA0, 0)));
  p.Glow(x, y, 70, Hex(0xFFD08A, 0.7f));
  p.c.Circle(x, y, 16, Hex(0xFFF6E0));
}

// A row of coins rising from (x, y) in a fountain.
void GoldFountain(Page& p, float x, float y, int n, uint32_t seed, float spread = 1) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    const float a = -Pi / 2 + rng.Uniform(-0.9f, 0.9f) * spread, r = rng.Uniform(40, 190);
    p.Coin(x + std::cos(a) * r, y + std::sin(a) * r * 0.9f, rng.Uniform(26, 44));
  }
}

// A shot's trail: a soft streak behind a glowing shot look.
void Shot(Page& p, const Canvas& look, float x, float y, float size, float trail, Color color) {
  p.c.Fill(Path().Tapered({Point{x - trail, y + trail * 0.12f}, Point{x, y}}, 2, size * 0.3f),
           Paint::Linear(Point{x - trail, y}, WithAlpha(color, 0), Point{x, y}, WithAlpha(color, 0.8f)));
  p.Centre(look, x, y, size);
}

Picture Page01() {  // The land at peace.
  Page p;
  p.Backdrop("Background_Lobby");
  p.Shadow(250, 468, 150);
  p.Stand(Wizard("Wizard_Idle"), 240, 470, 200);
  p.Sparkles(10, 3, 30, 200, Hex(0xFFFFFF, 0.8f));
  return p.Finish();
}

Picture Page02() {  // A red comet at night.
  Page p;
  p.Backdrop("Background_Title");
  Comet(p, 520, 250, 420);
  return p.Finish();
}

Picture Page03() {  // The comet opens and monsters climb out.
  Page p;
  p.Backdrop("Background_Battle");
  p.Wash(Hex(0x1A0A3A, 0.55f));
  p.Glow(480, 430, 260, Hex(0xFF7A3A, 0.55f));
  p.c.Ellipse(480, 440, 170, 34, Hex(0x2A1020, 0.9f));
  p.c.Ellipse(480, 436, 140, 24, Paint::Radial(Point{480, 436}, 140, Hex(0xFFE08A), Hex(0xFF6A2A, 0.6f)));
  const Color shade = Hex(0x2A1448, 0.92f);
  p.Stand(Silhouette(Monster(11), shade), 330, 330, 150);
  p.Stand(Silhouette(Monster(1), shade), 390, 440, 170);
  p.Stand(Silhouette(Monster(21), shade), 560, 450, 190);
  p.Stand(Silhouette(Monster(36), shade), 650, 300, 130);
  for (int i = 0; i < 6; ++i) p.Glow(360.0f + i * 48, 380.0f - (i % 2) * 30, 8, Hex(0xFF4A4A, 0.9f));
  return p.Finish();
}

Picture Page04() {  // They roam the fields.
  Page p;
  p.Backdrop("Background_Battle");
  p.Shadow(740, 462, 200);
  p.Stand(Monster(1), 740, 466, 230);
  p.Shadow(470, 420, 130);
  p.Stand(Monster(6), 470, 424, 150);
  p.Centre(Monster(11), 250, 200, 150);
  p.Centre(Monster(26), 640, 150, 120);
  return p.Finish();
}

Picture Page05() {  // They steal the villagers' gold.
  Page p;
  p.Backdrop("Background_Lobby");
  p.Shadow(620, 470, 230);
  p.Stand(Monster(16), 620, 474, 260);
  Rng rng(11);
  for (int i = 0; i < 9; ++i) {
    const float t = static_cast<float>(i) / 8;
    p.Coin(120 + t * 400, 300 - std::sin(t * Pi) * 150 + rng.Uniform(-12, 12), 34 + t * 10);
  }
  return p.Finish();
}

Picture Page06() {  // The old wizard wakes.
  Page p;
  p.Backdrop("Background_Title");
  p.Wash(Hex(0x140A30, 0.35f));
  p.Centre(Take(DrawWizard("Wizard_Aura")), 480, 330, 420, Blend::Add, 0.8f);
  p.Stand(Wizard("Wizard_Idle"), 470, 480, 300);
  p.Sparkles(18, 7, 40, 300, Hex(0xFFF2A0, 0.9f));
  return p.Finish();
}

Picture Page07() {  // The first spell.
  Page p;
  p.Backdrop("Background_Battle");
  p.Shadow(190, 460, 160);
  p.Stand(Wizard("Wizard_Attack"), 210, 464, 230);
  const Canvas look = Take(DrawMagic(1));
  for (int i = 0; i < 3; ++i) Shot(p, look, 360.0f + i * 120, 300.0f + i * 18, 70, 110, Hex(0x8AD8FF));
  p.Shadow(780, 462, 180);
  p.Stand(Monster(1), 780, 466, 200);
  return p.Finish();
}

Picture Page08() {  // Every hit pays gold.
  Page p;
  p.Backdrop("Background_Battle");
  p.Shadow(650, 462, 200);
  p.Stand(Monster(2), 650, 466, 220);
  const Canvas spark = Take(DrawEffect("Spark"));
  for (int i = 0; i < 5; ++i) p.Centre(spark, 600.0f + i * 25, 360.0f - (i % 2) * 30, 60, Blend::Add);
  GoldFountain(p, 640, 330, 14, 5);
  p.Stand(Wizard("Wizard_Attack"), 170, 466, 180);
  return p.Finish();
}

Picture Page09() {  // Gold buys stronger magic.
  Page p;
  p.Backdrop("Background_Lobby");
  p.Wash(Hex(0x241650, 0.55f));
  const Canvas arrow = Take(DrawUi("Icon_Upgrade"));
  const int looks[4] = {1, 8, 30, 70};
  for (int i = 0; i < 4; ++i) {
    const float x = 150.0f + i * 220, size = 110.0f + i * 30;
    p.Glow(x, 270, size * 0.8f, Hex(0x9AD8FF, 0.35f));
    p.Centre(Take(DrawMagic(looks[i])), x, 270, size);
    if (i < 3) p.Centre(arrow, x + 110, 270, 56);
  }
  GoldFountain(p, 150, 470, 6, 9, 0.6f);
  return p.Finish();
}

Picture Page10() {  // Defeated monsters drop stones and materials.
  Page p;
  p.Backdrop("Background_Battle");
  p.Stand(Monster(3), 480, 300, 170, 0.45f);
  Rng rng(21);
  for (int n = 2; n <= 10; ++n) {
    const float x = 110.0f + (n - 2) * 92, y = 440 + rng.Uniform(-20, 20);
    p.Shadow(x, y + 30, 60);
    p.Centre(Take(DrawItem(n)), x, y, 74);
  }
  p.Sparkles(12, 23, 330, 480, Hex(0xFFFFFF, 0.9f));
  return p.Finish();
}

Picture Page11() {  // From materials, a hero is made.
  Page p;
  p.Backdrop("Background_Title");
  p.Wash(Hex(0x100828, 0.4f));
  p.Glow(480, 280, 230, Hex(0xFFE8A0, 0.55f));
  p.Stand(Hero(1), 480, 400, 220);
  const int materials[6] = {4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 6; ++i) {
    const float a = -Pi / 2 + i * Pi / 3;
    p.Centre(Take(DrawItem(materials[i])), 480 + std::cos(a) * 250, 280 + std::sin(a) * 170, 76);
  }
  p.Sparkles(16, 13, 60, 480, Hex(0xFFF2A0, 0.9f));
  return p.Finish();
}

Picture Page12() {  // Heroes join the wizard.
  Page p;
  p.Backdrop("Background_Lobby");
  const int heroes[4] = {3, 1, 5, 10};
  const float xs[4] = {110, 300, 660, 830};
  for (int i = 0; i < 4; ++i) {
    p.Shadow(xs[i], 470, 130);
    p.Stand(Hero(heroes[i]), xs[i], 474, 160);
  }
  p.Shadow(480, 476, 170);
  p.Stand(Wizard("Wizard_Idle"), 470, 480, 240);
  return p.Finish();
}

Picture Page13() {  // The bosses come.
  Page p;
  p.Backdrop("Background_Battle");
  p.Wash(Hex(0x4A0A1A, 0.45f));
  p.Shadow(640, 470, 330);
  p.Stand(Monster(5), 640, 476, 380);
  p.Stand(Wizard("Wizard_Idle"), 160, 476, 170);
  return p.Finish();
}

Picture Page14() {  // Arousal crystals give the wizard his full power.
  Page p;
  p.Backdrop("Background_Battle");
  p.Wash(Hex(0x1A0A40, 0.5f));
  p.Centre(Take(DrawWizard("Wizard_Aura")), 430, 330, 460, Blend::Add);
  p.Stand(Wizard("Wizard_Attack"), 430, 480, 320);
  p.Centre(Take(DrawWizard("Wizard_EnergyBall")), 720, 300, 260, Blend::Add);
  const Canvas crystal = Take(DrawUi("Icon_Crystal"));
  for (int i = 0; i < 5; ++i) {
    const float a = Pi + i * Pi / 4;
    p.Centre(crystal, 430 + std::cos(a) * 300, 300 + std::sin(a) * 200, 70);
  }
  return p.Finish();
}

Picture Page15() {  // The space monster descends.
  Page p;
  p.Backdrop("Background_Space");
  p.Glow(600, 230, 260, Hex(0xB04CFF, 0.4f));
  p.Centre(Take(DrawScene("SpaceMonster")), 600, 240, 400);
  p.Stand(Wizard("Wizard_Idle"), 150, 520, 150);
  return p.Finish();
}

Picture Page16() {  // The battle in the stars.
  Page p;
  p.Backdrop("Background_Space");
  p.Centre(Take(DrawScene("SpaceMonster_Hit")), 720, 230, 360);
  const Canvas spark = Take(DrawEffect("Spark"));
  Rng rng(31);
  for (int i = 0; i < 7; ++i) {
    const Canvas look = Take(i % 2 ? DrawHeroMagic(1 + i) : DrawMagic(40 + i * 9));
    Shot(p, look, 330.0f + i * 45, 120.0f + i * 45, 56, 90, Hex(0xFFE08A));
    p.Centre(spark, 650 + rng.Uniform(-60, 60), 200 + rng.Uniform(-60, 60), 50, Blend::Add);
  }
  p.Stand(Wizard("Wizard_Attack"), 150, 520, 200);
  p.Stand(Hero(2), 300, 520, 130);
  p.Stand(Hero(6), 60, 520, 120);
  return p.Finish();
}

Picture Page17() {  // Peace again, and gold for everyone.
  Page p;
  p.Backdrop("Background_Lobby");
  const int heroes[4] = {4, 7, 9, 2};
  const float xs[4] = {120, 270, 700, 850};
  for (int i = 0; i < 4; ++i) p.Stand(Hero(heroes[i]), xs[i], 474, 140);
  for (int i = 0; i < 12; ++i) p.Coin(400.0f + (i % 6) * 32, 468.0f - (i / 6) * 22, 40);
  p.Stand(Facing(Wizard("Wizard_Idle")), 500, 470, 230);
  p.Sparkles(24, 17, 20, 300, Hex(0xFFFFFF, 0.9f));
  return p.Finish();
}

}  // namespace

std::optional<Picture> DrawStory(int number) {
  using Draw = Picture (*)();
  static constexpr Draw Pages[17] = {Page01, Page02, Page03, Page04, Page05, Page06, Page07, Page08, Page09,
                                     Page10, Page11, Page12, Page13, Page14, Page15, Page16, Page17};
  if (number < 1 || number > 17) return std::nullopt;
  return Pages[number - 1]();
}

}  // namespace art
