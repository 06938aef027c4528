// Pictures of the shops (their frame, tabs, offer cards and the piles of goods on them), of the
// test video and of the game service's screens.
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// The shops' frame: the popup frame's wood and cream, with a plum header strip for the tabs
// and the player's counters instead of the title ribbon.
Picture ShopFrame() {
  const int w = 1120, h = 640;
  const float fw = w, fh = h;
  Canvas c(w, h);
  c.RoundRect(6, 6, fw - 12, fh - 12, 40, Hex(0x4A2A3A));
  c.RoundRect(12, 12, fw - 24, fh - 24, 35, Paint::Linear(Point{0, 12}, Hex(0xE8A84A), Point{0, fh - 12}, Hex(0xC8782A)));
  c.RoundRect(26, 26, fw - 52, 118, 26, Paint::Linear(Point{0, 26}, Hex(0x6A3F86), Point{0, 144}, Hex(0x4A2A66)));
  c.RoundRect(34, 30, fw - 68, 28, 14, WithAlpha(Hex(0xFFFFFF), 0.12f));
  c.RoundRect(26, 156, fw - 52, fh - 182, 24, Paint::Linear(Point{0, 156}, Hex(0xFFF8E8), Point{0, fh - 26}, Hex(0xF2DEB8)));
  c.Fill(Path().RoundRect(26, 156, fw - 52, fh - 182, 24).Stroked(3), Hex(0xA8682A, 0.6f));
  Kit k(c);
  k.ow = 4;
  for (float x : {44.0f, fw - 44.0f})
    for (float y : {150.0f, fh - 40.0f}) k.Part(C(x, y, 8), Gold(), 0.5f);
  return c.ToPicture();
}

// A tab with a rounded top; the lit one is the shop on show.
Picture Tab(bool on) {
  const int w = 168, h = 100;
  Canvas c(w, h);
  Color face = on ? Hex(0xE0445A) : Hex(0x8A6AA8);
  Path tab = Path().RoundRect(4, 4, w - 8, h - 8, 22);
  c.Fill(tab, Kit::OutlineOf(face));
  c.RoundRect(7, 7, w - 14, h - 14, 19, Darker(face, 0.5f));
  c.RoundRect(7, 7, w - 14, h - 22, 19, Paint::Linear(Point{0, 7}, Lighter(face, 0.3f), Point{0, h - 15.0f}, face));
  c.RoundRect(16, 12, w - 32, 22, 11, WithAlpha(Hex(0xFFFFFF), on ? 0.35f : 0.2f));
  if (on) c.Fill(Path().RoundRect(5, 5, w - 10, h - 10, 21).Stroked(3), Hex(0xFFE14A, 0.9f));
  return c.ToPicture();
}

// An offer card: a white card with a golden rim and a soft light behind the goods.
Picture OfferCard() {
  const int w = 196, h = 376;
  const float fw = w, fh = h;
  Canvas c(w, h);
  c.RoundRect(2, 2, fw - 4, fh - 4, 24, Hex(0xB8782A));
  c.RoundRect(6, 6, fw - 12, fh - 12, 20, Paint::Linear(Point{0, 6}, Hex(0xFFFFFF), Point{0, fh - 6}, Hex(0xF6E6C8)));
  c.Circle(fw / 2, 92, 82, Paint::Radial(Point{fw / 2, 92}, 82, Hex(0xFFE9A0, 0.9f), Hex(0xFFE9A0, 0)));
  c.RoundRect(14, 222, fw - 28, 2, 1, Hex(0xD8B078, 0.8f));
  c.Fill(Path().RoundRect(6, 6, fw - 12, fh - 12, 20).Stroked(2), Hex(0xFFF2C0, 0.9f));
  return c.ToPicture();
}

struct Spot {
  float x, y, r;
};

// Gems heaped from the back row to the front; `chest` puts them in an open chest.
Picture Rubies(std::initializer_list<Spot> gems, bool chest) {
  Canvas c(160, 160);
  Kit k(c);
  k.ow = 3;
  Color ruby = Hex(0xF0304A);
  if (chest) {
    Color wood = Hex(0xB0703A);
    Path lid;
    lid.MoveTo(24, 70).CubicTo(24, 30, 136, 30, 136, 70).Close();
    k.Part(lid.Transformed(Affine::Translate(0, -22)), Darker(wood, 0.2f), 0.3f);
  }
  int i = 0;
  for (const Spot& g : gems) Gem(k, g.x, g.y, g.r, i++ % 3 == 1 ? HueShift(ruby, -12) : ruby);
  if (chest) {
    Color wood = Hex(0xB0703A);
    k.Part(Path().RoundRect(22, 86, 116, 60, 8), wood, 0.3f);
    k.Part(Path().RoundRect(36, 86, 12, 60, 3), Gold(), 0.3f);
    k.Part(Path().RoundRect(112, 86, 12, 60, 3), Gold(), 0.3f);
    k.Part(Path().RoundRect(70, 96, 20, 22, 4), Gold(), 0.5f);
  }
  Sparkles(k, 80, 80, 70, 4, static_cast<uint32_t>(gems.size()));
  return c.ToPicture();
}

Picture Crystals(bool big) {
  Canvas c(160, 160);
  Kit k(c);
  k.ow = 3;
  Color violet = Hex(0xC86AFF);
  if (big) {
    CrystalCluster(k, 46, 84, 34, HueShift(violet, -20));
    CrystalCluster(k, 114, 84, 34, HueShift(violet, 15));
    CrystalCluster(k, 80, 70, 52, violet);
  } else {
    CrystalCluster(k, 80, 70, 50, violet);
  }
  Sparkles(k, 80, 80, 68, big ? 6 : 3, big ? 9u : 4u);
  return c.ToPicture();
}

// Coins heaped in rows; the biggest offer adds a full sack.
Picture GoldPile(int rows, bool sack) {
  Canvas c(160, 160);
  Kit k(c);
  k.ow = 3;
  if (sack) {
    Kit big(c, Affine::Translate(80 - 48 * 1.35f, 6) * Affine::Scale(1.35f, 1.35f), 1.35f);
    big.ow = 3;
    MoneySack(big);
  }
  const float r = 17;
  for (int row = rows - 1; row >= 0; --row) {
    const int count = rows - row + 1;
    const float y = 138 - row * 22.0f;
    for (int i = 0; i < count; ++i) Coin(k, 80 + (i - (count - 1) / 2.0f) * 30, y - (sack ? 0 : 4), r);
  }
  Sparkles(k, 80, 90, 66, 3 + rows, static_cast<uint32_t>(rows));
  return c.ToPicture();
}

// The test video's screen: a dark stage between two film strips, lit from the centre.
Picture VideoScreen() {
  const int w = 1280, h = 720;
  Canvas c(w, h);
  c.FillAll(Paint::Radial(Point{640, 360}, 760, Hex(0x3A2A6A), Hex(0x0C0818)).AddStop(0.45f, Hex(0x241A48)));
  Rng rng(7);
  for (int i = 0; i < 70; ++i) {
    const float x = rng.Uniform(0, w), y = rng.Uniform(90, h - 90.0f);
    c.Circle(x, y, rng.Uniform(0.8f, 2.4f), Hex(0xFFFFFF, rng.Uniform(0.2f, 0.7f)));
  }
  for (int i = 0; i < 12; ++i) {
    const float a = i * 2 * Pi / 12;
    Path ray = Poly({Point{640, 360}, Point{640 + std::cos(a - 0.07f) * 900, 360 + std::sin(a - 0.07f) * 900},
                     Point{640 + std::cos(a + 0.07f) * 900, 360 + std::sin(a + 0.07f) * 900}});
    c.Fill(ray, Paint::Radial(Point{640, 360}, 700, Hex(0xB08AFF, 0.16f), Hex(0xB08AFF, 0)));
  }
  for (float top : {0.0f, h - 64.0f}) {
    c.RoundRect(0, top, w, 64, 0, Hex(0x08060E));
    for (float x = 18; x < w; x += 56) c.RoundRect(x, top + 18, 30, 28, 6, Hex(0x3A3450));
  }
  return c.ToPicture();
}

// A podium of three steps with a star over the winner.
void Podium(Kit& k) {
  k.Part(Path().RoundRect(36, 40, 24, 46, 4), Gold(), 0.4f);
  k.Part(Path().RoundRect(12, 56, 24, 30, 4), Hex(0xC8D2E0), 0.4f);
  k.Part(Path().RoundRect(60, 64, 24, 22, 4), Hex(0xD88A4A), 0.4f);
  k.Flat(Path().Star(48, 22, 14, 6, 5), Hex(0xFFE14A));
}

void Medal(Kit& k) {
  k.Part(Poly({Point{30, 6}, Point{46, 6}, Point{56, 40}, Point{40, 40}}), Hex(0x3A7AE0), 0.3f);
  k.Part(Poly({Point{66, 6}, Point{50, 6}, Point{40, 40}, Point{56, 40}}), Hex(0xE0445A), 0.3f);
  k.Part(C(48, 60, 28), Gold(), 0.6f, 0.1f);
  k.Part(C(48, 60, 19), GoldDark(), 0.2f);
  k.Flat(Path().Star(48, 60, 13, 6, 5), Hex(0xFFF2B0), false);
}

Picture IconOf(void (*draw)(Kit&)) {
  Canvas c(96, 96);
  Kit k(c);
  k.ow = 3;
  draw(k);
  return c.ToPicture();
}

}  // namespace

std::optional<Picture> DrawShop(std::string_view name) {
  if (name == "ShopFrame") return ShopFrame();
  if (name == "Tab_On") return Tab(true);
  if (name == "Tab_Off") return Tab(false);
  if (name == "Offer_Card") return OfferCard();
  if (name == "Shop_Ruby_1") return Rubies({{80, 80, 40}}, false);
  if (name == "Shop_Ruby_2") return Rubies({{58, 72, 32}, {102, 84, 34}}, false);
  if (name == "Shop_Ruby_3") return Rubies({{80, 58, 30}, {50, 96, 30}, {110, 96, 30}}, false);
  if (name == "Shop_Ruby_4")
    return Rubies({{56, 56, 24}, {104, 56, 24}, {80, 76, 26}, {40, 106, 26}, {120, 106, 26}, {80, 114, 28}}, false);
  if (name == "Shop_Ruby_5")
    return Rubies({{50, 58, 22}, {80, 50, 24}, {110, 58, 22}, {64, 76, 22}, {98, 76, 22}}, true);
  if (name == "Shop_Crystal_1") return Crystals(false);
  if (name == "Shop_Crystal_2") return Crystals(true);
  if (name == "Shop_Gold_1") return GoldPile(2, false);
  if (name == "Shop_Gold_2") return GoldPile(3, false);
  if (name == "Shop_Gold_3") return GoldPile(3, true);
  if (name == "Video_Screen") return VideoScreen();
  if (name == "Icon_Leaderboard") return IconOf(Podium);
  if (name == "Icon_Medal") return IconOf(Medal);
  return std::nullopt;
}

}  // namespace art
