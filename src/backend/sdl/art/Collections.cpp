// Pictures of the collection and achievement popups: their full-screen frame, the cards, the
// question mark of a card not yet reached, the grade medals and the reward pictures.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// --- Frame ---------------------------------------------------------------------------------

// A ribbon tail tucked behind the band: a folded end with a notch cut into its outer side.
void RibbonTail(Kit& k, float x, float top, float height, float reach, Color c) {
  const float notch = reach * 0.45f;
  k.Part(Poly({Point{x, top + 6}, Point{x + reach, top}, Point{x + reach - notch, top + height / 2},
               Point{x + reach, top + height}, Point{x, top + height - 6}}),
         Darker(c, 0.35f), 0);
}

// The popups that scroll a strip of cards fill the screen: a gold border, a parchment stage
// below a ribbon that carries the title, and room on the band at both sides for counters and
// buttons.
Picture CollectionFrame() {
  const int w = 1280, h = 720;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  c.RoundRect(6, 6, fw - 12, fh - 12, 44, Hex(0x4A2A3A));
  c.RoundRect(12, 12, fw - 24, fh - 24, 39, Paint::Linear(Point{0, 12}, Hex(0xEEB256), Point{0, fh - 12}, Hex(0xC8782A)));
  c.RoundRect(26, 118, fw - 52, fh - 144, 26,
              Paint::Linear(Point{0, 118}, Hex(0xFFF8E8), Point{0, fh - 26}, Hex(0xF0D8AC)));
  c.Fill(Path().RoundRect(26, 118, fw - 52, fh - 144, 26).Stroked(3), Hex(0xA8682A, 0.6f));
  // A soft shade under the band, so the stage reads as lying below it.
  c.RoundRect(26, 118, fw - 52, 18, 9, Paint::Linear(Point{0, 118}, Hex(0x8A4A1A, 0.25f), Point{0, 136}, Hex(0x8A4A1A, 0)));
  Kit k(c);
  k.ow = 4;
  const Color band = Hex(0xE0445A);
  const float left = 390, right = fw - 390, top = 18, height = 80;
  RibbonTail(k, left - 40, top + 14, height - 18, -34, band);
  RibbonTail(k, right + 40, top + 14, height - 18, 34, band);
  k.Part(Path().RoundRect(left - 44, top + 14, 44, height - 18, 6), Darker(band, 0.2f), 0);
  k.Part(Path().RoundRect(right, top + 14, 44, height - 18, 6), Darker(band, 0.2f), 0);
  k.Part(Path().RoundRect(left, top, right - left, height, 20), band, 0.0f, 0.1f);
  c.RoundRect(left, top, right - left, height, 20, Paint::Linear(Point{0, top}, Lighter(band, 0.25f), Point{0, top + height}, band),
              Blend::Atop);
  c.RoundRect(left + 16, top + 8, right - left - 32, 22, 11, WithAlpha(Hex(0xFFFFFF), 0.3f));
  for (float x : {48.0f, fw - 48.0f})
    for (float y : {60.0f, fh - 40.0f}) k.Part(C(x, y, 8), Gold(), 0.5f);
  return c.ToPicture();
}

// --- Cards ---------------------------------------------------------------------------------

constexpr int CardW = 436, CardH = 540;

enum class CardKind { Magic, Monster, Hero, Achievement };

// Gold-rimmed card with an inner panel; the dark panels carry white titles, the light one the
// achievement's coloured texts.
Picture Card(CardKind kind) {
  const float w = CardW, h = CardH;
  Canvas c(CardW, CardH);
  c.RoundRect(3, 3, w - 6, h - 6, 30, Hex(0x3A1E2E));
  c.RoundRect(8, 8, w - 16, h - 16, 26, Paint::Linear(Point{0, 8}, Hex(0xFFE27A), Point{0, h - 8}, Hex(0xC8782A)));
  const float x0 = 20, y0 = 20, iw = w - 40, ih = h - 40;
  Kit k(c);
  switch (kind) {
    case CardKind::Magic:
      c.RoundRect(x0, y0, iw, ih, 18,
                  Paint::Radial(Point{w / 2, h * 0.5f}, h * 0.6f, Hex(0x5A3AAA), Hex(0x1C1244)).AddStop(0.5f, Hex(0x3A2678)));
      break;
    case CardKind::Monster:
      c.RoundRect(x0, y0, iw, ih, 18,
                  Paint::Linear(Point{0, y0}, Hex(0x2E4A6A), Point{0, y0 + ih}, Hex(0x1E4030)).AddStop(0.62f, Hex(0x2E5A48)));
      // The ground the monster stands on.
      c.Ellipse(w / 2, h * 0.82f, iw * 0.46f, 34, Paint::Radial(Point{w / 2, h * 0.82f}, iw * 0.46f, Hex(0x4A7A3A, 0.9f),
                                                               Hex(0x2A4A2A, 0)));
      break;
    case CardKind::Hero:
      c.RoundRect(x0, y0, iw, ih, 18,
                  Paint::Linear(Point{0, y0}, Hex(0x3A5AA8), Point{0, y0 + ih}, Hex(0x16244E)).AddStop(0.5f, Hex(0x24387A)));
      // A spotlight behind the hero.
      c.Ellipse(w / 2, h * 0.27f, iw * 0.38f, h * 0.2f,
                Paint::Radial(Point{w / 2, h * 0.27f}, iw * 0.38f, Hex(0xFFF2C0, 0.35f), Hex(0xFFF2C0, 0)));
      break;
    case CardKind::Achievement:
      c.RoundRect(x0, y0, iw, ih, 18, Paint::Linear(Point{0, y0}, Hex(0xFFF8E8), Point{0, y0 + ih}, Hex(0xF2DEB8)));
      // The header behind the icon, the grade and the title.
      c.RoundRect(x0, y0, iw, 190, 18, Paint::Linear(Point{0, y0}, Hex(0xF6D08A), Point{0, y0 + 190}, Hex(0xEEC070)));
      c.Fill(Path().MoveTo(x0 + 14, y0 + 190).LineTo(x0 + iw - 14, y0 + 190).Stroked(3), Hex(0xB87A3A, 0.6f));
      break;
  }
  c.Fill(Path().RoundRect(x0, y0, iw, ih, 18).Stroked(3), Hex(0x8A5A1A, 0.8f));
  if (kind == CardKind::Magic || kind == CardKind::Hero) {
    Rng rng(kind == CardKind::Magic ? 5 : 9);
    for (int i = 0; i < 26; ++i) {
      const float x = rng.Uniform(x0 + 16, x0 + iw - 16), y = rng.Uniform(y0 + 16, y0 + ih - 16), r = rng.Uniform(1.2f, 3.2f);
      if (r > 2.7f) k.Twinkle(x, y, r * 2.2f, Hex(0xFFF2C0, 0.7f));
      else c.Circle(x, y, r, Hex(0xFFFFFF, rng.Uniform(0.25f, 0.6f)));
    }
  }
  if (kind == CardKind::Magic || kind == CardKind::Monster) {
    // Plates under the title and the name keep the white texts readable over the art.
    c.RoundRect(x0 + 14, y0 + 12, iw - 28, 96, 14, Hex(0x000000, 0.22f));
    c.RoundRect(x0 + 14, y0 + ih - 78, iw - 28, 64, 14, Hex(0x000000, 0.22f));
  }
  for (float x : {24.0f, w - 24.0f})
    for (float y : {24.0f, h - 24.0f}) k.Part(C(x, y, 7), Gold(), 0.5f);
  return c.ToPicture();
}

// A card not reached yet: a dark plate with a question mark and a small padlock.
Picture CardQuestion() {
  const int n = 256;
  Canvas c(n, n);
  Kit k(c);
  k.ow = 5;
  k.Part(C(128, 128, 112), Hex(0x2A1E4A), 0.25f, 0.08f);
  c.Circle(128, 128, 96, Paint::Radial(Point{110, 100}, 110, Hex(0x4A3A7A), Hex(0x1A1234)));
  Path mark;
  mark.MoveTo(88, 98).CubicTo(88, 58, 168, 54, 168, 96).CubicTo(168, 126, 128, 124, 128, 152).LineTo(128, 160);
  c.Fill(mark.Stroked(40), Kit::OutlineOf(Hex(0xFFE27A)));
  c.Fill(mark.Stroked(28), Paint::Linear(Point{0, 60}, Hex(0xFFF2B0), Point{0, 160}, Hex(0xFFC93C)));
  k.Part(C(128, 192, 15), Hex(0xFFD85A), 0.5f, 0.1f);
  // The padlock: this card opens later.
  Kit lock(c, Affine::Translate(150, 150) * Affine::Scale(0.7f, 0.7f), 0.7f);
  lock.ow = 3;
  lock.canvas.Fill(lock.T(Path().MoveTo(30, 46).LineTo(30, 32).CubicTo(30, 8, 66, 8, 66, 32).LineTo(66, 46)).Stroked(14 * 0.7f),
                   Kit::OutlineOf(Steel()));
  lock.canvas.Fill(lock.T(Path().MoveTo(30, 46).LineTo(30, 32).CubicTo(30, 8, 66, 8, 66, 32).LineTo(66, 46)).Stroked(8 * 0.7f),
                   Steel());
  lock.Part(Path().RoundRect(20, 42, 56, 44, 10), Gold(), 0.5f, 0.12f);
  lock.Flat(C(48, 60, 6), Dark(), false);
  return c.ToPicture();
}

// --- Grade medals --------------------------------------------------------------------------

// Digit strokes in a 60 x 100 box, for the medals' numbers.
Path Digit(int d) {
  auto smooth = [](const Pts& pts) {
    Path p;
    const Pts line = Path::Smooth(pts);
    p.MoveTo(line[0].x, line[0].y);
    for (size_t i = 1; i < line.size(); ++i) p.LineTo(line[i].x, line[i].y);
    return p;
  };
  auto poly = [](const Pts& pts) {
    Path p;
    p.MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) p.LineTo(pts[i].x, pts[i].y);
    return p;
  };
  const Pts six{{46, 12}, {30, 6}, {15, 16}, {8, 45}, {9, 72}, {20, 92}, {36, 94}, {50, 82},
                {50, 62}, {38, 51}, {22, 51}, {9, 62}};
  switch (d) {
    case 0: return Path().Ellipse(30, 50, 22, 43);
    case 1: return poly({{14, 24}, {33, 7}, {33, 93}});
    case 2: return smooth({{9, 28}, {16, 10}, {32, 6}, {48, 14}, {50, 32}, {40, 52}, {10, 92}}).Append(poly({{10, 93}, {54, 93}}));
    case 3: return smooth({{9, 16}, {28, 6}, {47, 14}, {48, 32}, {30, 47}}).Append(smooth({{30, 47}, {50, 58}, {52, 78}, {36, 94}, {16, 93}, {7, 84}}));
    case 4: return poly({{42, 93}, {42, 7}, {7, 66}, {56, 66}});
    case 5: return poly({{50, 7}, {14, 7}, {10, 44}}).Append(smooth({{10, 44}, {28, 38}, {47, 46}, {52, 66}, {44, 88}, {26, 94}, {8, 87}}));
    case 6: return smooth(six);
    case 7: return poly({{7, 7}, {54, 7}, {24, 93}});
    case 8: return Path().Ellipse(30, 28, 18, 21).Append(Path().Ellipse(30, 71, 22, 22));
    case 9: {
      Pts nine;
      for (Point p : six) nine.push_back(Point{60 - p.x, 100 - p.y});
      return smooth(nine);
    }
    default: return Path();
  }
}

// The number `n` in white with a dark rim, centred on (cx, cy), `height` tall.
void Number(Canvas& c, int n, float cx, float cy, float height) {
  const std::string text = std::to_string(n);
  const float s = height / 100, advance = 62 * s, width = advance * static_cast<float>(text.size()) - 2 * s;
  Path glyphs;
  for (size_t i = 0; i < text.size(); ++i)
    glyphs.Append(Digit(text[i] - '0').Transformed(Affine::Translate(cx - width / 2 + advance * static_cast<float>(i), cy - height / 2) *
                                                   Affine::Scale(s, s)));
  c.Fill(glyphs.Stroked(25 * s), Hex(0x2A1733));
  c.Fill(glyphs.Stroked(13 * s), Hex(0xFFFFFF));
}

// Medal colours by grade: bronze, silver, gold, ruby, diamond, four grades each.
Color MedalColor(int grade) {
  constexpr std::array<uint32_t, 5> tiers{0xD0844A, 0xC4CEDC, 0xFFC93C, 0xF0506A, 0x7AE0F0};
  return Hex(tiers[static_cast<size_t>(std::min((grade - 1) / 4, 4))]);
}

// A medal on two ribbon tails with the grade in its middle; grade 0 is a dim empty medal.
Picture Grade(int grade) {
  const int n = 128;
  Canvas c(n, n);
  Kit k(c);
  k.ow = 3;
  const Color metal = grade == 0 ? Hex(0x9A9AAA) : MedalColor(grade);
  const Color ribbon = grade == 0 ? Hex(0x7A7A8A) : Hex(0x3A6AD8);
  k.Part(Poly({Point{40, 70}, Point{26, 122}, Point{42, 112}, Point{54, 124}, Point{62, 76}}), ribbon, 0);
  k.Part(Poly({Point{88, 70}, Point{102, 122}, Point{86, 112}, Point{74, 124}, Point{66, 76}}), Darker(ribbon, 0.2f), 0);
  Pts rim;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * Pi / 12, r = i % 2 ? 50.0f : 54.0f;
    rim.push_back(Point{64 + std::cos(a) * r, 58 + std::sin(a) * r});
  }
  k.Part(Path().Polygon(rim), Darker(metal, 0.15f), 0.3f, 0.08f);
  k.Part(C(64, 58, 42), metal, 0.55f, 0.1f);
  c.Fill(Path().Circle(64, 58, 34).Stroked(3), WithAlpha(Darker(metal, 0.4f), 0.6f));
  if (grade == 0) {
    k.Flat(Path().Star(64, 58, 22, 10, 5), Hex(0xB8B8C8), false);
  } else {
    Number(c, grade, 64, 59, grade >= 10 ? 40.0f : 46.0f);
  }
  return c.ToPicture();
}

// --- Rewards -------------------------------------------------------------------------------

// A reward on a golden burst, so it reads as a prize as it rises from the row.
Picture Reward(std::string_view kind) {
  const int n = 128;
  Canvas c(n, n);
  c.Circle(64, 64, 62, Paint::Radial(Point{64, 64}, 62, Hex(0xFFF2A0, 0.95f), Hex(0xFFB020, 0)).AddStop(0.5f, Hex(0xFFD85A, 0.6f)));
  Path rays;
  for (int i = 0; i < 12; ++i) {
    const float a0 = static_cast<float>(i) * Pi / 6, a1 = a0 + Pi / 14;
    rays.Append(Poly({Point{64, 64}, Point{64 + std::cos(a0) * 62, 64 + std::sin(a0) * 62},
                      Point{64 + std::cos(a1) * 62, 64 + std::sin(a1) * 62}}));
  }
  c.Fill(rays, Hex(0xFFF8D0, 0.45f));
  Kit k(c, Affine::Translate(16, 16), 1);
  k.ow = 3;
  if (kind == "Gold") {
    Coin(k, 48, 48, 30);
  } else if (kind == "PowerStone") {
    PowerStone(k, 48, 50, 30, Hex(0xE8402E));
  } else if (kind == "HeroStone") {
    HeroStone(k, 48, 50, 30, Hex(0x5A6AF0));
  } else if (kind == "AutoFire") {
    for (int i = 0; i < 3; ++i) {
      const float x = 14.0f + static_cast<float>(i) * 20;
      k.Part(Poly({Point{x, 26}, Point{x + 14, 26}, Point{x + 32, 48}, Point{x + 14, 70}, Point{x, 70}, Point{x + 18, 48}}),
             i == 2 ? Hex(0xFFE14A) : Hex(0xFFA03A), 0.3f, 0.1f);
    }
  } else if (kind == "ArousalCrystal") {
    CrystalCluster(k, 48, 44, 32, Hex(0xC86AFF));
  } else {
    return {};
  }
  Sparkles(k, 48, 48, 44, 3, 17);
  return c.ToPicture();
}

constexpr std::string_view GradePrefix = "Grade_";
constexpr int MaxGrade = 20;

// "Grade_00" ... "Grade_20" as the scene writes them: two digits.
int GradeOf(std::string_view name) {
  if (name.size() != GradePrefix.size() + 2 || name.substr(0, GradePrefix.size()) != GradePrefix) return -1;
  int g = -1;
  const char* digits = name.data() + GradePrefix.size();
  auto [end, ec] = std::from_chars(digits, digits + 2, g);
  return ec == std::errc() && end == digits + 2 && g <= MaxGrade ? g : -1;
}

constexpr std::string_view RewardKinds[] = {"Gold", "PowerStone", "HeroStone", "AutoFire", "ArousalCrystal"};

}  // namespace

std::optional<Picture> DrawCollection(std::string_view name) {
  if (name == "Frame_Collection") return CollectionFrame();
  if (name == "Card_Magic") return Card(CardKind::Magic);
  if (name == "Card_Monster") return Card(CardKind::Monster);
  if (name == "Card_Hero") return Card(CardKind::Hero);
  if (name == "Card_Achievement") return Card(CardKind::Achievement);
  if (name == "Card_Question") return CardQuestion();
  if (int g = GradeOf(name); g >= 0) return Grade(g);
  if (name.substr(0, 7) == "Reward_")
    for (std::string_view kind : RewardKinds)
      if (name.substr(7) == kind) return Reward(kind);
  return std::nullopt;
}

const std::vector<std::string>& CollectionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v{"Frame_Collection", "Card_Magic", "Card_Monster", "Card_Hero", "Card_Achievement",
                               "Card_Question"};
    for (int g = 0; g <= MaxGrade; ++g) v.push_back(std::string(GradePrefix) + (g < 10 ? "0" : "") + std::to_string(g));
    for (std::string_view kind : RewardKinds) v.push_back("Reward_" + std::string(kind));
    return v;
  }();
  return names;
}

}  // namespace art
