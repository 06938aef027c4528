#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Parts.h"

namespace art {

namespace {

// What one of the five entries of a family looks like. Variants 0-3 share the design with
// other colours and growing detail; variant 4 is the family's boss.
struct Look {
  int v = 0;
  bool boss = false;
  Color main, second, accent, eye;
  bool Has(int tier) const { return v >= tier; }
};

using FamilyDraw = void (*)(Kit&, const Look&);

Color Bone() { return Hex(0xF1E6CF); }
Color Steel() { return Hex(0xB9C3D6); }
Color Dark() { return Hex(0x2A1733); }
Color Blood() { return Hex(0xE0344A); }

void GiantWildBoar(Kit& k, const Look& L) {
  Color fur = L.main, dark = Darker(fur, 0.45f), snout = Mix(Lighter(fur, 0.35f), Hex(0xF2A7A0), 0.5f);
  Leg(k, Point{178, 185}, Point{186, 214}, Point{184, 236}, 15, dark, Dark());
  Leg(k, Point{122, 190}, Point{118, 216}, Point{113, 237}, 15, dark, Dark());
  k.Limb({Point{222, 148}, Point{240, 132}, Point{236, 116}, Point{226, 122}}, 5, 2, fur, 0);
  Tuft(k, Point{96, 112}, Point{214, 128}, 8, L.Has(3) ? 30.0f : 20.0f, L.Has(3) ? L.second : dark);
  k.Part(E(152, 160, 80, 58, 0.05f), fur);
  k.Paint(E(150, 196, 60, 22), WithAlpha(Lighter(fur, 0.35f), 0.9f), Blend::Atop);
  if (L.Has(2))
    for (int i = 0; i < 3; ++i)
      k.Ink({Point{150.0f + i * 18, 130}, Point{144.0f + i * 18, 150}, Point{150.0f + i * 18, 168}}, 5, WithAlpha(dark, 0.8f));
  Leg(k, Point{100, 190}, Point{94, 216}, Point{86, 238}, 16, fur, Dark());
  Leg(k, Point{150, 196}, Point{154, 220}, Point{150, 238}, 16, fur, Dark());
  k.Part(Poly({Point{80, 130}, Point{96, 92}, Point{112, 132}}), dark, 0.0f);
  k.Part(Path().Blob(74, 160, 48, 42, 3, 0.04f), fur);
  k.Part(E(34, 178, 21, 18, -0.2f), snout, 0.5f);
  k.Flat(E(26, 176, 3.5f, 5.5f), Dark(), false);
  k.Flat(E(40, 176, 3.5f, 5.5f), Dark(), false);
  k.Ink({Point{40, 196}, Point{60, 200}, Point{78, 194}}, 4, Dark());
  float tusk = L.Has(1) ? 1.3f : 1.0f;
  k.Limb({Point{58, 196}, Point{46, 186 - 10 * tusk}, Point{48, 172 - 22 * tusk}}, 7 * tusk, 1.2f, Hex(0xFFF6DE), 0.3f);
  k.Limb({Point{82, 198}, Point{74, 188 - 8 * tusk}, Point{78, 176 - 18 * tusk}}, 6 * tusk, 1.2f, Hex(0xFFF6DE), 0.3f);
  k.Eye(72, 148, 11, L.eye, -0.5f, 0.1f, 5.5f);
  if (L.boss) {
    Helmet(k, 86, 128, 34, Steel(), true, Hex(0xFFF6DE));
    k.Crown(100, 96, 40, 30, Gold(), Blood());
  }
}

// Crab pincer: a swollen palm and two curved fingers opening along `angle`.
void Claw(Kit& k, Point at, float size, float angle, Color c) {
  Affine a = Affine::Translate(at.x, at.y) * Affine::Rotate(angle) * Affine::Scale(size, size);
  Path top;
  top.MoveTo(10, -14).CubicTo(34, -26, 56, -18, 62, -4).CubicTo(48, -10, 34, -8, 20, 0).Close();
  Path bottom;
  bottom.MoveTo(14, 6).CubicTo(30, 16, 46, 16, 56, 8).CubicTo(44, 4, 30, 2, 18, -2).Close();
  k.Part(bottom.Transformed(a), Darker(c, 0.12f), 0.2f, 0.2f);
  k.Part(top.Transformed(a), c, 0.35f, 0.18f);
  k.Part(E(4, -2, 26, 20).Transformed(a), c, 0.5f, 0.12f);
}

void WildCrab(Kit& k, const Look& L) {
  Color shell = L.main, leg = Darker(shell, 0.2f);
  for (int side = 0; side < 2; ++side) {
    float sx = side ? -1.0f : 1.0f, cx = 134;
    for (int i = 0; i < 3; ++i) {
      float hip = cx - sx * (30 + i * 14), knee = cx - sx * (70 + i * 10), foot = cx - sx * (82 + i * 4);
      k.Limb({Point{hip, 175.0f + i * 6}, Point{knee, 160.0f + i * 12}, Point{foot, 240.0f - i * 2}}, 7, 3, leg, 0.1f);
    }
  }
  k.Limb({Point{112, 140}, Point{108, 112}, Point{104, 92}}, 5, 4, leg, 0);
  k.Limb({Point{152, 140}, Point{156, 112}, Point{160, 92}}, 5, 4, leg, 0);
  // Far claw.
  k.Limb({Point{190, 160}, Point{222, 140}, Point{218, 112}}, 11, 9, shell, 0.2f);
  Claw(k, Point{216, 98}, 0.85f, -1.9f, shell);
  Path body = Path().Blob(134, 166, 82, 50, 6, 0.03f);
  k.Part(body, shell, 0.5f, 0.12f);
  k.Paint(E(134, 198, 66, 20), WithAlpha(Lighter(shell, 0.4f), 0.85f), Blend::Atop);
  if (L.Has(1)) k.Spikes({Point{64, 150}, Point{100, 122}, Point{134, 116}, Point{168, 122}, Point{204, 150}}, 5, 16, 14, L.second);
  if (L.Has(2))
    for (Point p : {Point{104, 150}, Point{170, 146}, Point{150, 176}})
      k.Part(C(p.x, p.y, 7), Lighter(L.second, 0.3f), 0.5f);
  k.Eye(104, 86, 13, L.eye, -0.5f, 0, 4.5f);
  k.Eye(160, 86, 12, L.eye, -0.6f, 0, 4.5f, 0, -0.45f);
  k.Ink({Point{112, 186}, Point{124, 180}, Point{136, 186}}, 4, Dark());
  // Big near claw, raised towards the wizard.
  k.Limb({Point{84, 168}, Point{54, 160}, Point{44, 130}}, 13, 10, shell, 0.2f);
  Claw(k, Point{40, 110}, L.Has(3) ? 1.3f : 1.1f, -2.3f, shell);
  if (L.boss) k.Crown(132, 116, 58, 38, Gold(), Hex(0x39C2E0));
  for (Point p : {Point{62, 196}, Point{212, 190}}) k.Flat(C(p.x, p.y, 4), Hex(0xFFFFFF, 0.7f));
}

void MonsterFly(Kit& k, const Look& L) {
  Color body = L.main;
  InsectWing(k, Point{132, 104}, 96, 42, -2.0f, Hex(0xCFE8FF));
  InsectWing(k, Point{148, 106}, 92, 38, -1.2f, Hex(0xCFE8FF));
  for (int i = 0; i < 3; ++i) {
    float x = 100.0f + i * 26;
    k.Limb({Point{x, 150}, Point{x - 14, 178}, Point{x - 6, 206}}, 4.5f, 2.5f, Dark(), 0);
  }
  k.Part(E(168, 142, 48, 38, 0.3f), L.second);
  for (int i = 0; i < 3; ++i)
    k.Paint(Path().RoundRect(140.0f + i * 20, 100, 9, 90, 4), WithAlpha(Darker(L.second, 0.6f), 0.8f), Blend::Atop);
  if (L.Has(1)) k.Part(Path().Tapered({Point{208, 150}, Point{236, 168}}, 8, 0.5f), Dark(), 0);
  k.Part(Path().Blob(118, 124, 36, 34, 9, 0.06f), body, 0.4f);
  if (L.Has(2)) Tuft(k, Point{94, 98}, Point{146, 98}, 6, 12, Darker(body, 0.4f));
  k.Part(C(78, 128, 30), body, 0.4f);
  for (float y : {104.0f, 132.0f}) {
    Path eye = E(66, y, 22, y < 110 ? 20.0f : 17.0f, 0.2f);
    k.Part(eye, L.eye, 0.6f, 0.1f);
    for (int i = 0; i < 5; ++i)
      k.Paint(C(56.0f + (i % 3) * 10, y - 6 + (i / 3) * 10, 3), WithAlpha(Lighter(L.eye, 0.4f), 0.7f));
  }
  k.Limb({Point{60, 150}, Point{46, 166}, Point{40, 184}}, 5, 3, Dark(), 0);
  k.Part(E(40, 188, 7, 5), Dark(), 0);
  if (L.boss) k.Crown(92, 96, 40, 28, Gold(), Blood());
}

void TreasureChest(Kit& k, const Look& L) {
  Color wood = L.main, band = L.boss ? Gold() : L.second;
  Color mouth = Hex(0x5A1630);
  // Lid opened backwards on its hinge at the right.
  const float open = 0.42f;
  Affine lid = Affine::RotateAbout(open, 224, 138);
  Point lidLow = lid.Apply(Point{30, 138}), hinge{224, 138};
  k.Flat(Poly({Point{32, 142}, lidLow, Point{hinge.x, hinge.y - 6}, Point{hinge.x, hinge.y + 4}}), mouth);
  k.Part(Path().RoundRect(30, 92, 194, 46, 18).Transformed(lid), wood);
  k.Paint(Path().RoundRect(30, 112, 194, 3, 1).Transformed(lid), WithAlpha(Darker(wood, 0.5f), 0.6f));
  k.Part(Path().RoundRect(48, 90, 20, 48, 5).Transformed(lid), band, 0.3f);
  k.Part(Path().RoundRect(186, 90, 20, 48, 5).Transformed(lid), band, 0.3f);
  k.Part(Path().RoundRect(28, 126, 198, 12, 4).Transformed(lid), band, 0.2f);
  for (int i = 0; i < 7; ++i) {
    float u = (i + 0.5f) / 7.5f;
    Point top{lidLow.x + (hinge.x - lidLow.x) * u, lidLow.y + (hinge.y - lidLow.y) * u};
    float size = 18 - u * 8;
    k.Fang(top.x, top.y - 2, 12, size, false);
    k.Fang(36 + (hinge.x - 36) * u, 140, 12, size * 0.9f, true);
  }
  k.Part(Path().Tapered(Path::Smooth({Point{120, 140}, Point{76, 148}, Point{44, 172}, Point{30, 196}}), 17, 10), Hex(0xE0587A), 0.4f);
  k.Eye(92, 110, 10, L.eye, -0.6f, 0.2f, 4, 0.2f);
  k.Eye(126, 114, 9, L.eye, -0.6f, 0.2f, 4, 0.2f, -0.45f);
  // Body of the chest.
  k.Part(Path().RoundRect(30, 136, 196, 104, 14), wood, 0.35f, 0.1f);
  for (int i = 0; i < 3; ++i) k.Paint(Path().RoundRect(30, 160.0f + i * 24, 196, 3, 1), WithAlpha(Darker(wood, 0.5f), 0.6f), Blend::Atop);
  k.Part(Path().RoundRect(48, 134, 20, 108, 5), band, 0.4f);
  k.Part(Path().RoundRect(186, 134, 20, 108, 5), band, 0.4f);
  k.Part(Path().RoundRect(28, 134, 200, 16, 6), band, 0.4f);
  k.Part(Path().RoundRect(104, 146, 36, 42, 8), band, 0.5f);
  k.Flat(Path().RoundRect(118, 160, 8, 16, 3), Dark(), false);
  if (L.Has(2))
    for (float x : {58.0f, 196.0f})
      for (float y : {170.0f, 214.0f}) k.Flat(C(x, y, 4.5f), Lighter(band, 0.5f));
  if (L.Has(3)) {
    for (int i = 0; i < 6; ++i) k.Part(E(150.0f + i * 12, 218.0f - i * 3, 7, 5, 0.5f * (i % 2)), Steel(), 0.3f);
  }
  if (L.Has(1)) {
    k.Part(Path().RoundRect(40, 236, 22, 10, 4), Darker(wood, 0.3f), 0);
    k.Part(Path().RoundRect(194, 236, 22, 10, 4), Darker(wood, 0.3f), 0);
  }
  if (L.boss) {
    for (int i = 0; i < 5; ++i) k.Part(E(28.0f + i * 16, 240.0f - (i % 2) * 4, 9, 5), Gold(), 0.5f);
    Point top = lid.Apply(Point{120, 92});
    k.Crown(top.x, top.y + 4, 44, 30, Gold(), Hex(0x42D36B));
  }
}

void FiveEyesAlien(Kit& k, const Look& L) {
  Color skin = L.main;
  for (int i = 0; i < 4; ++i) {
    float x = 84.0f + i * 30;
    float dir = i < 2 ? -1.0f : 1.0f;
    k.Limb({Point{x, 200}, Point{x + dir * 8, 222}, Point{x + dir * 22, 238}, Point{x + dir * 30, 230}}, 13, 4, Darker(skin, 0.15f), 0.2f);
  }
  k.Limb({Point{180, 150}, Point{212, 166}, Point{222, 196}}, 9, 7, skin, 0.2f);
  if (L.Has(1)) {
    k.Limb({Point{120, 64}, Point{110, 36}, Point{96, 24}}, 4, 3, Darker(skin, 0.2f), 0);
    k.Part(C(94, 22, 8), L.second, 0.6f);
  }
  Path body = Path().Blob(132, 140, 74, 82, 4, 0.04f, 0.6f);
  k.Part(body, skin, 0.5f, 0.12f);
  k.Paint(E(126, 196, 50, 26), WithAlpha(Lighter(skin, 0.35f), 0.9f), Blend::Atop);
  if (L.Has(2))
    for (Point p : {Point{176, 100}, Point{186, 130}, Point{168, 178}, Point{90, 186}})
      k.Paint(C(p.x, p.y, 8), WithAlpha(Darker(skin, 0.5f), 0.6f), Blend::Atop);
  if (L.Has(3)) k.Spikes({Point{150, 62}, Point{192, 90}, Point{206, 140}}, 4, 16, 14, L.second);
  const Point eyes[5] = {{104, 122}, {72, 104}, {128, 90}, {92, 82}, {70, 138}};
  const float size[5] = {22, 12, 13, 11, 10};
  for (int i = 0; i < 5; ++i) k.Eye(eyes[i].x, eyes[i].y, size[i], L.eye, -0.55f, 0.1f, i == 0 ? 5.0f : 0.0f);
  k.Mouth({Point{66, 170}, Point{80, 186}, Point{104, 190}, Point{124, 176}}, 4, 9);
  k.Limb({Point{86, 160}, Point{56, 172}, Point{38, 160}}, 9, 7, skin, 0.2f);
  k.Part(C(36, 158, 10), Lighter(skin, 0.1f));
  if (L.boss) {
    ShoulderPad(k, 176, 122, 26, Hex(0x7A7FA8));
    k.Crown(130, 62, 50, 32, Gold(), Hex(0xB04CFF));
  }
}

void WingPig(Kit& k, const Look& L) {
  Color pink = L.main, hoof = Darker(pink, 0.7f);
  if (L.Has(3)) BatWing(k, Point{170, 110}, 78, -0.3f, Hex(0x5A3A6A), Hex(0x3A2440));
  else FeatherWing(k, Point{172, 110}, 78, -0.25f, Darker(L.second, 0.15f));
  for (float x : {112.0f, 170.0f}) k.Limb({Point{x, 170}, Point{x + 4, 196}}, 11, 9, Darker(pink, 0.3f), 0);
  k.Limb({Point{206, 126}, Point{226, 112}, Point{224, 98}, Point{214, 104}}, 4, 2, pink, 0);
  k.Part(E(150, 140, 66, 50), pink);
  if (L.Has(2))
    for (Point p : {Point{170, 122}, Point{190, 148}, Point{148, 168}})
      k.Paint(E(p.x, p.y, 12, 9), WithAlpha(Darker(pink, 0.4f), 0.6f), Blend::Atop);
  for (float x : {96.0f, 148.0f}) {
    k.Limb({Point{x, 172}, Point{x - 2, 198}}, 12, 10, pink, 0);
    k.Part(Path().RoundRect(x - 13, 194, 24, 12, 5), hoof, 0.2f);
  }
  k.Part(Poly({Point{74, 104}, Point{70, 70}, Point{96, 92}}), Darker(pink, 0.1f), 0);
  k.Part(Poly({Point{102, 96}, Point{112, 64}, Point{124, 96}}), Darker(pink, 0.1f), 0);
  if (L.Has(1)) {
    k.Horn(Point{84, 98}, Point{74, 70}, 6, 4, Bone());
    k.Horn(Point{112, 96}, Point{114, 66}, 6, -4, Bone());
  }
  k.Part(C(90, 130, 40), pink);
  k.Part(E(52, 142, 17, 15), Lighter(pink, 0.2f), 0.5f);
  k.Flat(E(46, 140, 3.5f, 5), Darker(pink, 0.7f), false);
  k.Flat(E(58, 140, 3.5f, 5), Darker(pink, 0.7f), false);
  k.Eye(78, 120, 10, L.eye, -0.55f, 0.1f, 4.5f);
  k.Ink({Point{62, 164}, Point{76, 168}, Point{90, 162}}, 3.5f, Dark());
  k.Fang(68, 165, 7, 9);
  // Near wing in front.
  if (L.Has(3)) BatWing(k, Point{136, 104}, 88, -0.5f, Hex(0x7A4A8A), Hex(0x4A2A56));
  else FeatherWing(k, Point{140, 108}, 88, -0.35f, L.second);
  if (L.boss) k.Crown(92, 92, 40, 28, Gold(), Blood());
}

void GiantWorm(Kit& k, const Look& L) {
  Color skin = L.main;
  k.Part(E(150, 238, 84, 16), Hex(0x8A5A3A), 0.2f);
  Pts spine = Path::Smooth({Point{186, 234}, Point{204, 190}, Point{168, 150}, Point{120, 132}, Point{96, 96}}, 10);
  for (size_t i = 0; i < spine.size(); i += 4) {
    float u = static_cast<float>(i) / spine.size();
    float r = 38 + 8 * u;
    k.Part(C(spine[i].x, spine[i].y, r), i / 4 % 2 ? skin : Darker(skin, 0.1f), 0.2f, 0.12f);
    if (L.Has(1) && i / 4 % 2 == 0) k.Spikes({Point{spine[i].x - r * 0.3f, spine[i].y - r}, Point{spine[i].x + r * 0.5f, spine[i].y - r * 0.8f}}, 1, 14, 12, L.second);
    if (L.boss && i / 4 % 3 == 1) k.Part(Path().RoundRect(spine[i].x - r * 0.7f, spine[i].y - r * 1.02f, r * 1.4f, r * 0.5f, 6), Steel(), 0.5f);
  }
  for (int i = 0; i < 6; ++i) {
    float x = 188.0f - i * 12, y = 214.0f - i * 18;
    if (L.Has(2)) k.Paint(C(x, y, 5), WithAlpha(L.second, 0.9f));
  }
  // Head with a round maw.
  k.Part(C(90, 90, 52), skin, 0.45f);
  if (L.Has(3)) {
    k.Horn(Point{100, 48}, Point{112, 12}, 8, 6, Bone());
    k.Horn(Point{124, 56}, Point{146, 26}, 8, 6, Bone());
  }
  k.Flat(E(60, 98, 30, 34, 0.1f), Hex(0x4A1A2A));
  k.Paint(E(64, 108, 18, 18), Hex(0xC84A5E));
  for (int i = 0; i < 10; ++i) {
    float t = i * 2 * Pi / 10;
    float x = 60 + std::cos(t) * 26, y = 98 + std::sin(t) * 30;
    float ix = 60 + std::cos(t) * 14, iy = 98 + std::sin(t) * 16;
    k.Flat(Poly({Point{x - std::sin(t) * 5, y + std::cos(t) * 5}, Point{ix, iy}, Point{x + std::sin(t) * 5, y - std::cos(t) * 5}}),
           Hex(0xFFF6E6), false);
  }
  k.Eye(96, 52, 9, L.eye, -0.5f, 0, 4);
  k.Eye(118, 60, 8, L.eye, -0.5f, 0, 4, 0, -0.4f);
  if (L.boss) k.Crown(116, 38, 40, 28, Gold(), Blood());
}

void BigEyes(Kit& k, const Look& L) {
  Color skin = L.main;
  for (int i = 0; i < 5; ++i) {
    float x = 80.0f + i * 24;
    float sw = (i % 2 ? 1.0f : -1.0f) * 14;
    k.Limb({Point{x, 180}, Point{x + sw, 206}, Point{x - sw * 0.5f, 230}, Point{x + sw * 0.6f, 242}}, 11, 2.5f, Darker(skin, 0.15f), 0.2f);
  }
  int stalks = L.Has(1) ? 4 : 3;
  for (int i = 0; i < stalks; ++i) {
    float x = 86.0f + i * 30, top = 40.0f - (i % 2) * 12;
    k.Limb({Point{x + 10, 70}, Point{x, top + 20}, Point{x - 4, top}}, 5, 4, skin, 0);
    k.Eye(x - 4, top - 6, 9, L.eye, -0.5f);
  }
  if (L.Has(2)) k.Spikes({Point{60, 100}, Point{90, 64}, Point{140, 52}, Point{190, 72}, Point{214, 110}}, 6, 16, 14, L.second);
  k.Part(C(130, 130, 82), skin, 0.45f, 0.1f);
  k.Eye(112, 124, 50, L.eye, -0.5f, 0.05f, 0, 0.18f);
  Path lid;
  lid.MoveTo(56, 118).CubicTo(70, 66, 150, 62, 166, 106).CubicTo(140, 92, 90, 92, 56, 118).Close();
  k.Part(lid, Darker(skin, 0.1f), 0.3f);
  if (L.Has(3)) {
    k.Horn(Point{160, 70}, Point{196, 30}, 10, -6, Bone());
    k.Horn(Point{86, 64}, Point{70, 26}, 9, 6, Bone());
  }
  k.Mouth({Point{84, 184}, Point{100, 198}, Point{128, 200}, Point{148, 188}}, 5, 9);
  if (L.boss) k.Crown(128, 52, 54, 34, Gold(), Hex(0x39C2E0));
}

// Skeleton soldier body shared by the skeleton families.
void SkeletonBody(Kit& k, float scale, Color bone) {
  float sx = 128, base = 244;
  auto p = [&](float x, float y) { return Point{sx + (x - sx) * scale, base + (y - base) * scale}; };
  Bone(k, p(140, 196), p(150, 238), 10 * scale, Darker(bone, 0.15f));
  Bone(k, p(118, 196), p(104, 238), 10 * scale, bone);
  k.Part(E(p(129, 194).x, p(129, 194).y, 20 * scale, 10 * scale), bone, 0.3f);
  RibCage(k, p(128, 132).x, p(128, 132).y, 62 * scale, 58 * scale, bone);
}

void ShieldSkeleton(Kit& k, const Look& L) {
  Color bone = Bone();
  Bone(k, Point{148, 136}, Point{176, 112}, 9, Darker(bone, 0.15f));
  Sword(k, Point{182, 104}, -2.1f, 104, Steel(), L.boss ? Gold() : L.second);
  SkeletonBody(k, 1.0f, bone);
  if (L.Has(2)) ShoulderPad(k, 152, 134, 18, L.second);
  Skull(k, 124, 96, 30, bone, L.boss ? Blood() : Hex(0x6CF0FF));
  if (L.Has(1)) Helmet(k, 124, 84, 30, L.boss ? Hex(0x5A5E78) : Steel(), L.Has(3), Bone());
  Bone(k, Point{106, 136}, Point{84, 162}, 9, bone);
  Shield(k, 72, 160, 40, 54, L.main, L.boss ? Gold() : Darker(L.main, 0.45f), L.v % 3 + 1);
  if (L.boss) k.Crown(126, 60, 42, 28, Gold(), Blood());
}

void UglyZombie(Kit& k, const Look& L) {
  Color skin = L.main, shirt = L.second, pants = Hex(0x4A4E7A);
  Leg(k, Point{142, 186}, Point{150, 212}, Point{148, 236}, 15, Darker(pants, 0.2f), Hex(0x3A2A2A));
  Arm(k, Point{156, 118}, Point{172, 150}, Point{168, 178}, 12, Darker(skin, 0.2f), Darker(skin, 0.2f), 10);
  Leg(k, Point{116, 186}, Point{108, 212}, Point{100, 238}, 16, pants, Hex(0x3A2A2A));
  Path shirtP = Poly({Point{96, 108}, Point{160, 104}, Point{170, 190}, Point{150, 184}, Point{136, 194}, Point{118, 184}, Point{100, 192}, Point{92, 150}});
  k.Part(shirtP, shirt, 0.35f);
  if (L.Has(1)) k.Ink({Point{104, 128}, Point{124, 164}}, 6, WithAlpha(Hex(0xFFFFFF), 0.8f), false);
  k.Paint(C(140, 150, 10), WithAlpha(skin, 1), Blend::Atop);
  k.Ink({Point{134, 146}, Point{146, 154}}, 2, Dark(), false);
  // Head, lopsided, with stitches and one big eye.
  k.Part(Path().Blob(98, 80, 42, 38, 5, 0.06f, 0.4f), skin, 0.45f);
  k.Paint(E(112, 48, 18, 10, 0.3f), WithAlpha(Hex(0xE88AA8), 1), Blend::Atop);
  k.Ink({Point{114, 58}, Point{132, 74}}, 3, Dark(), false);
  for (int i = 0; i < 3; ++i) k.Ink({Point{118.0f + i * 6, 60.0f + i * 6 - 5}, Point{122.0f + i * 6, 60.0f + i * 6 + 3}}, 2.5f, Dark(), false);
  k.Eye(76, 78, 14, L.eye, -0.5f, 0.1f, 0, 0.25f);
  k.Eye(104, 72, 8, L.eye, -0.2f, 0.4f);
  k.Mouth({Point{66, 102}, Point{78, 112}, Point{96, 112}, Point{108, 102}}, 3, 8);
  if (L.Has(2)) {
    Affine cleave = Affine::RotateAbout(0.5f, 120, 44);
    k.Part(Path().RoundRect(106, 18, 30, 26, 4).Transformed(cleave), Steel(), 0.5f);
    k.Part(Path().RoundRect(132, 24, 22, 8, 3).Transformed(cleave), Hex(0x6B4226), 0.2f);
  }
  Arm(k, Point{104, 118}, Point{70, 130}, Point{40, 124}, 13, skin, skin, 11);
  for (int i = 0; i < 3; ++i) k.Limb({Point{34, 120.0f + i * 5}, Point{22, 116.0f + i * 7}}, 3.5f, 2.5f, skin, 0);
  if (L.Has(3)) k.Part(Path().RoundRect(56, 124, 16, 12, 3), Hex(0xF4EEDD), 0.2f);
  if (L.boss) k.Crown(102, 48, 40, 28, Gold(), Hex(0x42D36B));
}

//@@FAMILIES@@

struct FamilyInfo {
  FamilyDraw draw;
  uint32_t main, second, eye;
  bool flying;
};

const FamilyInfo Families[30] = {
    {GiantWildBoar, 0x8B5A3C, 0xC9B28A, 0xFFB020, false},
    {WildCrab, 0xE8553A, 0xF3C06A, 0x3A2A4A, false},
    {MonsterFly, 0x3E6E8C, 0x5BB37A, 0xE0344A, true},
    {TreasureChest, 0xA8693A, 0x8A93A8, 0xFFD23C, false},
    {FiveEyesAlien, 0x7ED957, 0xB04CFF, 0xFF5A7A, false},
    {WingPig, 0xF5A3B5, 0xFFF4FA, 0x4A2A6A, true},
    {GiantWorm, 0xD98A6A, 0xFFD23C, 0xFFD23C, false},
    {BigEyes, 0x8A5AD8, 0xFF8A3C, 0x42D36B, true},
    {ShieldSkeleton, 0xC8463C, 0x6A7BA8, 0x6CF0FF, false},
    {UglyZombie, 0x9ACB6A, 0x8A5AA8, 0xFFE14A, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    {GiantWildBoar, 0x777777, 0x999999, 0xFFFFFF, false},
    //@@TABLE@@
};

const float HueSteps[4] = {0, 40, -45, 150};

}  // namespace

std::optional<Picture> DrawMonster(int number) {
  if (number < 1 || number > 150) return std::nullopt;
  int family = (number - 1) / 5, v = (number - 1) % 5;
  const FamilyInfo& f = Families[family];
  Look L;
  L.v = v;
  L.boss = v == 4;
  float hue = L.boss ? 0 : HueSteps[v];
  L.main = HueShift(Hex(f.main), hue);
  L.second = HueShift(Hex(f.second), hue * 0.5f);
  L.eye = L.boss ? Hex(0xFF3A3A) : HueShift(Hex(f.eye), -hue * 0.5f);
  if (L.boss) {
    L.main = Mix(L.main, Hex(0x3A1A4A), 0.28f);
    L.second = Mix(L.second, Hex(0x3A1A4A), 0.2f);
  }
  L.accent = Gold();
  const float scales[5] = {0.8f, 0.84f, 0.88f, 0.92f, 1.0f};
  float sc = scales[v];
  Canvas canvas(256, 256);
  Point pivot = f.flying ? Point{128, 140} : Point{128, 246};
  Kit k(canvas, Affine::ScaleAbout(sc, sc, pivot.x, pivot.y), sc);
  f.draw(k, L);
  if (L.boss) canvas.Glow(10, Hex(0xB0102A, 0.55f), 1.3f);
  return canvas.ToPicture();
}

}  // namespace art
