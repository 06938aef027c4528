/*
 * Paints the numbered monster pictures: DrawMonster turns a number into a family and a variant,
 * fills a Look with that variant's colours and calls the family's drawing function through the
 * Families table. That function works in the coordinates of a 256x256 picture, on a Kit whose
 * transform places the figure on a larger canvas, and FitAbout then brings the result into the
 * final 256x256 picture. Inside a drawing function the order of statements is the depth order,
 * roughly from far limbs to near ones, so moving a line changes what covers what. The variant
 * reaches the drawing functions through Look alone, and nothing here is changed from one call to
 * the next.
 */
#include <algorithm>
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Parts.h"

namespace art {

namespace {

// What one of the five entries of a family looks like. Variants 0-3 share the design with
// other colours and growing detail; variant 4 is the family's boss.
struct Look {
  // Variant within the family, 0 to 4. DrawMonster derives it from the picture number.
  int v = 0;
  // Set by DrawMonster exactly when v is 4, so the two fields must not be set apart from each
  // other.
  bool boss = false;
  // These arrive already shifted for the variant, so shades should be derived from them with
  // Darker, Lighter or Mix. A literal Hex colour in a drawing function stays the same across the
  // variants.
  Color main, second, accent, eye;
  // Tiers add up: variant 2 passes tiers 1 and 2 but not 3. The boss, at 4, passes the tiers 1 to
  // 3 used below, so it wears the ordinary details as well unless a test excludes it.
  bool Has(int tier) const { return v >= tier; }
};

using FamilyDraw = void (*)(Kit&, const Look&);

// The boar faces left, with its feet near y 238, in picture coordinates where y grows downwards.
// The two far legs, the tail and the mane come before the body so that its shape hides their
// roots; the near legs, head and tusks follow on top.
void GiantWildBoar(Kit& k, const Look& L) {
  Color fur = L.main, dark = Darker(fur, 0.45f), snout = Mix(Lighter(fur, 0.35f), Hex(0xF2A7A0), 0.5f);
  Leg(k, Point{178, 185}, Point{186, 214}, Point{184, 236}, 15, dark, Dark());
  Leg(k, Point{122, 190}, Point{118, 216}, Point{113, 237}, 15, dark, Dark());
  k.Limb({Point{222, 148}, Point{240, 132}, Point{236, 116}, Point{226, 122}}, 5, 2, fur, 0);
  // Tier 3 changes two things together: the bristles grow from 20 to 30 and take the second colour
  // instead of dark fur.
  Tuft(k, Point{96, 112}, Point{214, 128}, 8, L.Has(3) ? 30.0f : 20.0f, L.Has(3) ? L.second : dark);
  k.Part(E(152, 160, 80, 58, 0.05f), fur);
  // Atop blending tints what is already painted and leaves empty pixels empty, so the belly patch
  // cannot spill past the outline. The markings on other bodies below rely on the same rule, which
  // means the body has to be painted first.
  k.Paint(E(150, 196, 60, 22), WithAlpha(Lighter(fur, 0.35f), 0.9f), Blend::Atop);
  // Three bent stripes start at x 150, 168 and 186, each with its middle point 6 to the left of
  // its ends.
  if (L.Has(2))
    for (int i = 0; i < 3; ++i)
      k.Ink({Point{150.0f + i * 18, 130}, Point{144.0f + i * 18, 150}, Point{150.0f + i * 18, 168}}, 5,
            WithAlpha(dark, 0.8f));
  // The near legs use the plain fur colour and come after the body, while the far pair above is
  // dark and partly hidden. That difference is what separates the two sides.
  Leg(k, Point{100, 190}, Point{94, 216}, Point{86, 238}, 16, fur, Dark());
  Leg(k, Point{150, 196}, Point{154, 220}, Point{150, 238}, 16, fur, Dark());
  k.Part(Poly({Point{80, 130}, Point{96, 92}, Point{112, 132}}), dark, 0.0f);
  k.Part(Path().Blob(74, 160, 48, 42, 3, 0.04f), fur);
  k.Part(E(34, 178, 21, 18, -0.2f), snout, 0.5f);
  k.Flat(E(26, 176, 3.5f, 5.5f), Dark(), false);
  k.Flat(E(40, 176, 3.5f, 5.5f), Dark(), false);
  k.Ink({Point{40, 196}, Point{60, 200}, Point{78, 194}}, 4, Dark());
  // One factor drives length and thickness while the root points stay fixed, so a longer tusk
  // still grows from the same spot in the jaw. For the first tusk the tip moves from y 150 to
  // 143.4 and the width from 7 to 9.1.
  float tusk = L.Has(1) ? 1.3f : 1.0f;
  k.Limb({Point{58, 196}, Point{46, 186 - 10 * tusk}, Point{48, 172 - 22 * tusk}}, 7 * tusk, 1.2f, Hex(0xFFF6DE), 0.3f);
  k.Limb({Point{82, 198}, Point{74, 188 - 8 * tusk}, Point{78, 176 - 18 * tusk}}, 6 * tusk, 1.2f, Hex(0xFFF6DE), 0.3f);
  k.Eye(72, 148, 11, L.eye, -0.5f, 0.1f, 5.5f);
  // The crown follows the helmet because both sit on the same part of the head and the crown has
  // to lie on top.
  if (L.boss) {
    Helmet(k, 86, 128, 34, Steel(), true, Hex(0xFFF6DE));
    k.Crown(100, 96, 40, 30, Gold(), Blood());
  }
}

// Crab pincer: a swollen palm and two curved fingers opening along `angle`.
void Claw(Kit& k, Point at, float size, float angle, Color c) {
  // The product applies from right to left: the shape is scaled and turned about its own origin,
  // then moved to `at`. With the move done first, size and angle would shift the claw's position
  // too.
  Affine a = Affine::Translate(at.x, at.y) * Affine::Rotate(angle) * Affine::Scale(size, size);
  Path top;
  // The fingers are laid out along positive x, with tips at (62, -4) and (56, 8), so `angle` is
  // the direction in which the pincer opens. Since y grows downwards, a negative angle turns it
  // upwards: -1.9 points up and slightly left.
  top.MoveTo(10, -14).CubicTo(34, -26, 56, -18, 62, -4).CubicTo(48, -10, 34, -8, 20, 0).Close();
  Path bottom;
  bottom.MoveTo(14, 6).CubicTo(30, 16, 46, 16, 56, 8).CubicTo(44, 4, 30, 2, 18, -2).Close();
  // The lower finger goes first and the palm last, so the palm covers the roots of both fingers
  // and no seam shows.
  k.Part(bottom.Transformed(a), Darker(c, 0.12f), 0.2f, 0.2f);
  k.Part(top.Transformed(a), c, 0.35f, 0.18f);
  k.Part(E(4, -2, 26, 20).Transformed(a), c, 0.5f, 0.12f);
}

// The legs, the eye stalks and the far arm with its claw are painted before the shell, which hides
// where they join. The eyes and the near claw come after it.
void WildCrab(Kit& k, const Look& L) {
  Color shell = L.main, leg = Darker(shell, 0.2f);
  for (int side = 0; side < 2; ++side) {
    // The sign sx mirrors the three legs about x 134. For i = 0 the left side gets hip 104, knee
    // 64 and foot 52, and the right side gets 164, 204 and 216.
    float sx = side ? -1.0f : 1.0f, cx = 134;
    for (int i = 0; i < 3; ++i) {
      float hip = cx - sx * (30 + i * 14), knee = cx - sx * (70 + i * 10), foot = cx - sx * (82 + i * 4);
      k.Limb({Point{hip, 175.0f + i * 6}, Point{knee, 160.0f + i * 12}, Point{foot, 240.0f - i * 2}}, 7, 3, leg, 0.1f);
    }
  }
  // Both stalks end at y 92, just under the eyes painted later at y 86. A stalk and its eye have
  // to be moved together.
  k.Limb({Point{112, 140}, Point{108, 112}, Point{104, 92}}, 5, 4, leg, 0);
  k.Limb({Point{152, 140}, Point{156, 112}, Point{160, 92}}, 5, 4, leg, 0);
  // Far claw.
  k.Limb({Point{190, 160}, Point{222, 140}, Point{218, 112}}, 11, 9, shell, 0.2f);
  Claw(k, Point{216, 98}, 0.85f, -1.9f, shell);
  Path body = Path().Blob(134, 166, 82, 50, 6, 0.03f);
  k.Part(body, shell, 0.5f, 0.12f);
  k.Paint(E(134, 198, 66, 20), WithAlpha(Lighter(shell, 0.4f), 0.85f), Blend::Atop);
  // The spike points trace the upper rim of the shell, so a change to the body's shape needs a
  // matching change here.
  if (L.Has(1))
    k.Spikes({Point{64, 150}, Point{100, 122}, Point{134, 116}, Point{168, 122}, Point{204, 150}}, 5, 16, 14, L.second);
  if (L.Has(2))
    for (Point p : {Point{104, 150}, Point{170, 146}, Point{150, 176}})
      k.Part(C(p.x, p.y, 7), Lighter(L.second, 0.3f), 0.5f);
  k.Eye(104, 86, 13, L.eye, -0.5f, 0, 4.5f);
  k.Eye(160, 86, 12, L.eye, -0.6f, 0, 4.5f, 0, -0.45f);
  k.Ink({Point{112, 186}, Point{124, 180}, Point{136, 186}}, 4, Dark());
  // Big near claw, raised towards the wizard.
  k.Limb({Point{84, 168}, Point{54, 160}, Point{44, 130}}, 13, 10, shell, 0.2f);
  // Tier 3 enlarges this claw from 1.1 to 1.3, against 0.85 for the far one, which makes the near
  // side look closer. The angle -2.3 aims it up and to the left.
  Claw(k, Point{40, 110}, L.Has(3) ? 1.3f : 1.1f, -2.3f, shell);
  if (L.boss) k.Crown(132, 116, 58, 38, Gold(), Hex(0x39C2E0));
  for (Point p : {Point{62, 196}, Point{212, 190}}) k.Flat(C(p.x, p.y, 4), Hex(0xFFFFFF, 0.7f));
}

// The fly is layered from back to front: wings, legs, striped abdomen, thorax, then head and eyes.
// Each body section overlaps the one behind it, so the joints need no drawing of their own.
void MonsterFly(Kit& k, const Look& L) {
  Color body = L.main;
  InsectWing(k, Point{132, 104}, 96, 42, -2.0f, Hex(0xCFE8FF));
  InsectWing(k, Point{148, 106}, 92, 38, -1.2f, Hex(0xCFE8FF));
  for (int i = 0; i < 3; ++i) {
    float x = 100.0f + i * 26;
    k.Limb({Point{x, 150}, Point{x - 14, 178}, Point{x - 6, 206}}, 4.5f, 2.5f, Dark(), 0);
  }
  k.Part(E(168, 142, 48, 38, 0.3f), L.second);
  // The stripes are 90 long and may reach past the abdomen's curve; Atop keeps them off the empty
  // background. They stand at x 140, 160 and 180.
  for (int i = 0; i < 3; ++i)
    k.Paint(Path().RoundRect(140.0f + i * 20, 100, 9, 90, 4), WithAlpha(Darker(L.second, 0.6f), 0.8f), Blend::Atop);
  if (L.Has(1)) k.Part(Path().Tapered({Point{208, 150}, Point{236, 168}}, 8, 0.5f), Dark(), 0);
  k.Part(Path().Blob(118, 124, 36, 34, 9, 0.06f), body, 0.4f);
  if (L.Has(2)) Tuft(k, Point{94, 98}, Point{146, 98}, 6, 12, Darker(body, 0.4f));
  k.Part(C(78, 128, 30), body, 0.4f);
  // The two compound eyes share one loop. The comparison with 110 picks the height: 20 for the
  // upper eye at y 104 and 17 for the lower one at 132.
  for (float y : {104.0f, 132.0f}) {
    Path eye = E(66, y, 22, y < 110 ? 20.0f : 17.0f, 0.2f);
    k.Part(eye, L.eye, 0.6f, 0.1f);
    // Five facets fill a grid of three columns: i = 0 to 2 give the first row at y - 6, and i = 3
    // and 4 give the second at y + 4, with x running over 56, 66 and 76.
    for (int i = 0; i < 5; ++i)
      k.Paint(C(56.0f + (i % 3) * 10, y - 6 + (i / 3) * 10, 3), WithAlpha(Lighter(L.eye, 0.4f), 0.7f));
  }
  k.Limb({Point{60, 150}, Point{46, 166}, Point{40, 184}}, 5, 3, Dark(), 0);
  k.Part(E(40, 188, 7, 5), Dark(), 0);
  if (L.boss) k.Crown(92, 96, 40, 28, Gold(), Blood());
}

// The lid is designed closed and then turned about the hinge, so its planks and bands are written
// in upright coordinates and share one transform. The mouth, teeth and eyes are painted before the
// body of the chest, whose top edge closes the picture in front of them.
void TreasureChest(Kit& k, const Look& L) {
  // The boss turns the metal fittings gold through this one colour, so later parts should use band
  // and not L.second.
  Color wood = L.main, band = L.boss ? Gold() : L.second;
  Color mouth = Hex(0x5A1630);
  // Lid opened backwards on its hinge at the right.
  const float open = 0.42f;
  Affine lid = Affine::RotateAbout(open, 224, 138);
  // Follows the lower left corner of the lid to its opened place. A turn of 0.42 moves (30, 138)
  // to about (47, 59), and the mouth and the upper teeth are built from this point, so they keep
  // up with a change of `open`.
  Point lidLow = lid.Apply(Point{30, 138}), hinge{224, 138};
  // Fills the wedge between the lid's edge and the chest. It lies under both, so their outlines
  // cover its rough border.
  k.Flat(Poly({Point{32, 142}, lidLow, Point{hinge.x, hinge.y - 6}, Point{hinge.x, hinge.y + 4}}), mouth);
  k.Part(Path().RoundRect(30, 92, 194, 46, 18).Transformed(lid), wood);
  k.Paint(Path().RoundRect(30, 112, 194, 3, 1).Transformed(lid), WithAlpha(Darker(wood, 0.5f), 0.6f));
  k.Part(Path().RoundRect(48, 90, 20, 48, 5).Transformed(lid), band, 0.3f);
  k.Part(Path().RoundRect(186, 90, 20, 48, 5).Transformed(lid), band, 0.3f);
  k.Part(Path().RoundRect(28, 126, 198, 12, 4).Transformed(lid), band, 0.2f);
  for (int i = 0; i < 7; ++i) {
    // Dividing by 7.5 and not 7 stops the teeth short of the hinge: u runs from about 0.07 to
    // 0.87.
    float u = (i + 0.5f) / 7.5f;
    // The upper teeth are spaced along the slanted edge from the lid's corner to the hinge, while
    // the lower ones below use the same u along the flat rim at y 140.
    Point top{lidLow.x + (hinge.x - lidLow.x) * u, lidLow.y + (hinge.y - lidLow.y) * u};
    // The teeth shrink towards the hinge, where the mouth narrows, from about 17.5 for the first
    // to 11 for the last.
    float size = 18 - u * 8;
    k.Fang(top.x, top.y - 2, 12, size, false);
    k.Fang(36 + (hinge.x - 36) * u, 140, 12, size * 0.9f, true);
  }
  k.Part(Path().Tapered(Path::Smooth({Point{120, 140}, Point{76, 148}, Point{44, 172}, Point{30, 196}}), 17, 10),
         Hex(0xE0587A), 0.4f);
  // The eyes look out of the dark gap. At x 92 the opened lid's edge is near y 79 and the chest
  // starts at 136, so y 110 lies between them; a smaller `open` would close the gap over them.
  k.Eye(92, 110, 10, L.eye, -0.6f, 0.2f, 4, 0.2f);
  k.Eye(126, 114, 9, L.eye, -0.6f, 0.2f, 4, 0.2f, -0.45f);
  // Body of the chest.
  k.Part(Path().RoundRect(30, 136, 196, 104, 14), wood, 0.35f, 0.1f);
  // Plank seams at y 160, 184 and 208. The metal bands are painted afterwards so that they cross
  // over the seams.
  for (int i = 0; i < 3; ++i)
    k.Paint(Path().RoundRect(30, 160.0f + i * 24, 196, 3, 1), WithAlpha(Darker(wood, 0.5f), 0.6f), Blend::Atop);
  k.Part(Path().RoundRect(48, 134, 20, 108, 5), band, 0.4f);
  k.Part(Path().RoundRect(186, 134, 20, 108, 5), band, 0.4f);
  k.Part(Path().RoundRect(28, 134, 200, 16, 6), band, 0.4f);
  k.Part(Path().RoundRect(104, 146, 36, 42, 8), band, 0.5f);
  k.Flat(Path().RoundRect(118, 160, 8, 16, 3), Dark(), false);
  // The rivets sit on the centre lines of the side bands, x 58 and 196, which are 20 wide and
  // start at 48 and 186.
  if (L.Has(2))
    for (float x : {58.0f, 196.0f})
      for (float y : {170.0f, 214.0f}) k.Flat(C(x, y, 4.5f), Lighter(band, 0.5f));
  if (L.Has(3)) {
    // The links of the chain alternate between a tilt of 0 and 0.5 while climbing 3 for each 12 to
    // the right.
    for (int i = 0; i < 6; ++i) k.Part(E(150.0f + i * 12, 218.0f - i * 3, 7, 5, 0.5f * (i % 2)), Steel(), 0.3f);
  }
  if (L.Has(1)) {
    k.Part(Path().RoundRect(40, 236, 22, 10, 4), Darker(wood, 0.3f), 0);
    k.Part(Path().RoundRect(194, 236, 22, 10, 4), Darker(wood, 0.3f), 0);
  }
  if (L.boss) {
    for (int i = 0; i < 5; ++i) k.Part(E(28.0f + i * 16, 240.0f - (i % 2) * 4, 9, 5), Gold(), 0.5f);
    // The crown's anchor goes through the lid's transform so that it stays on the opened lid.
    // (120, 92) lands at about (148, 54), and the crown is set 4 lower to sink into the wood. The
    // crown itself stays upright.
    Point top = lid.Apply(Point{120, 92});
    k.Crown(top.x, top.y + 4, 44, 30, Gold(), Hex(0x42D36B));
  }
}

// Feet, far arm and antenna are attached by painting the body over their inner ends. The near arm
// comes after the mouth and crosses in front of the body.
void FiveEyesAlien(Kit& k, const Look& L) {
  Color skin = L.main;
  for (int i = 0; i < 4; ++i) {
    float x = 84.0f + i * 30;
    // The two left feet curl left and the two right ones right. For x 84 the points run 84, 76, 62
    // and 54, and the last one rises from y 238 to 230 to lift the tip.
    float dir = i < 2 ? -1.0f : 1.0f;
    k.Limb({Point{x, 200}, Point{x + dir * 8, 222}, Point{x + dir * 22, 238}, Point{x + dir * 30, 230}}, 13, 4,
           Darker(skin, 0.15f), 0.2f);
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
  // The positions and sizes are read with the same index, so the two arrays must stay in step.
  // Entry 0 is the main eye, and it alone gets 5 as its last argument.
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

// One wing is painted before the body and one near the end, which puts the pig between them. Far
// legs, body, near legs, ears and head follow the same order from back to front.
void WingPig(Kit& k, const Look& L) {
  Color pink = L.main, hoof = Darker(pink, 0.7f);
  // Tier 3 replaces the feathers with bat wings. The near wing further down makes the same test,
  // and the two must agree or the pig gets one wing of each kind.
  if (L.Has(3))
    BatWing(k, Point{170, 110}, 78, -0.3f, Hex(0x5A3A6A), Hex(0x3A2440));
  else
    FeatherWing(k, Point{172, 110}, 78, -0.25f, Darker(L.second, 0.15f));
  for (float x : {112.0f, 170.0f}) k.Limb({Point{x, 170}, Point{x + 4, 196}}, 11, 9, Darker(pink, 0.3f), 0);
  k.Limb({Point{206, 126}, Point{226, 112}, Point{224, 98}, Point{214, 104}}, 4, 2, pink, 0);
  k.Part(E(150, 140, 66, 50), pink);
  if (L.Has(2))
    for (Point p : {Point{170, 122}, Point{190, 148}, Point{148, 168}})
      k.Paint(E(p.x, p.y, 12, 9), WithAlpha(Darker(pink, 0.4f), 0.6f), Blend::Atop);
  // The near legs come after the body and carry hooves; each hoof spans x - 13 to x + 11 and
  // covers the end of its leg.
  for (float x : {96.0f, 148.0f}) {
    k.Limb({Point{x, 172}, Point{x - 2, 198}}, 12, 10, pink, 0);
    k.Part(Path().RoundRect(x - 13, 194, 24, 12, 5), hoof, 0.2f);
  }
  // Both ears, and the horns of tier 1, are placed before the round head so that it covers their
  // bases.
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
  if (L.Has(3))
    BatWing(k, Point{136, 104}, 88, -0.5f, Hex(0x7A4A8A), Hex(0x4A2A56));
  else
    FeatherWing(k, Point{140, 108}, 88, -0.35f, L.second);
  if (L.boss) k.Crown(92, 92, 40, 28, Gold(), Blood());
}

// The worm is a row of overlapping discs along a smooth curve that starts in the ground and ends
// at the head. Painting from the tail forwards lets each disc cover part of the one before it,
// which forms the rings.
void GiantWorm(Kit& k, const Look& L) {
  Color skin = L.main;
  k.Part(E(150, 238, 84, 16), Hex(0x8A5A3A), 0.2f);
  Pts spine = Path::Smooth({Point{186, 234}, Point{204, 190}, Point{168, 150}, Point{120, 132}, Point{96, 96}}, 10);
  // Every fourth point of the curve carries a segment, so i / 4 is the segment's number. The
  // shading, the spikes and the boss's plates are chosen from that number.
  for (size_t i = 0; i < spine.size(); i += 4) {
    // u starts at 0 and stays below 1, so the radius grows from 38 towards 46 at the head end.
    float u = static_cast<float>(i) / spine.size();
    float r = 38 + 8 * u;
    k.Part(C(spine[i].x, spine[i].y, r), i / 4 % 2 ? skin : Darker(skin, 0.1f), 0.2f, 0.12f);
    // Spikes grow on the even segments, which are also the darker ones. Being part of the loop,
    // they can be covered at the foot by the next segment.
    if (L.Has(1) && i / 4 % 2 == 0)
      k.Spikes({Point{spine[i].x - r * 0.3f, spine[i].y - r}, Point{spine[i].x + r * 0.5f, spine[i].y - r * 0.8f}}, 1,
               14, 12, L.second);
    // The boss has a steel plate on one segment in three, beginning with segment 1 and followed by
    // 4 and 7 where the curve is long enough.
    if (L.boss && i / 4 % 3 == 1)
      k.Part(Path().RoundRect(spine[i].x - r * 0.7f, spine[i].y - r * 1.02f, r * 1.4f, r * 0.5f, 6), Steel(), 0.5f);
  }
  for (int i = 0; i < 6; ++i) {
    // The spots climb the flank from (188, 214) to (128, 124) in a straight line. They are placed
    // separately from the curve and do not follow it if it is reshaped.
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
    // Ten teeth stand 36 degrees apart round the mouth. Their bases lie on an ellipse of 26 by 30
    // and their tips on one of 14 by 16, so they point inwards.
    float t = i * 2 * Pi / 10;
    float x = 60 + std::cos(t) * 26, y = 98 + std::sin(t) * 30;
    float ix = 60 + std::cos(t) * 14, iy = 98 + std::sin(t) * 16;
    // The offset of 5 along (-sin, cos) and its opposite spreads the base across the tooth's
    // direction. At t = 0 the base corners are (86, 103) and (86, 93) and the tip is (74, 98).
    k.Flat(Poly({Point{x - std::sin(t) * 5, y + std::cos(t) * 5}, Point{ix, iy},
                 Point{x + std::sin(t) * 5, y - std::cos(t) * 5}}),
           Hex(0xFFF6E6), false);
  }
  k.Eye(96, 52, 9, L.eye, -0.5f, 0, 4);
  k.Eye(118, 60, 8, L.eye, -0.5f, 0, 4, 0, -0.4f);
  if (L.boss) k.Crown(116, 38, 40, 28, Gold(), Blood());
}

// The tentacles, eye stalks and spikes come before the big ball, which hides their roots. The
// large eye then goes on the ball, and the eyelid over the eye.
void BigEyes(Kit& k, const Look& L) {
  Color skin = L.main;
  for (int i = 0; i < 5; ++i) {
    float x = 80.0f + i * 24;
    // Neighbouring tentacles sway in opposite directions. For i = 0, x is 80 and sw is -14, so the
    // points run 80, 66, 87 and 71.6.
    float sw = (i % 2 ? 1.0f : -1.0f) * 14;
    k.Limb({Point{x, 180}, Point{x + sw, 206}, Point{x - sw * 0.5f, 230}, Point{x + sw * 0.6f, 242}}, 11, 2.5f,
           Darker(skin, 0.15f), 0.2f);
  }
  // Tier 1 adds a fourth stalk on the right. The stalks stand 30 apart from x 86, with tops
  // alternating between y 40 and 28.
  int stalks = L.Has(1) ? 4 : 3;
  for (int i = 0; i < stalks; ++i) {
    float x = 86.0f + i * 30, top = 40.0f - (i % 2) * 12;
    k.Limb({Point{x + 10, 70}, Point{x, top + 20}, Point{x - 4, top}}, 5, 4, skin, 0);
    k.Eye(x - 4, top - 6, 9, L.eye, -0.5f);
  }
  if (L.Has(2))
    k.Spikes({Point{60, 100}, Point{90, 64}, Point{140, 52}, Point{190, 72}, Point{214, 110}}, 6, 16, 14, L.second);
  k.Part(C(130, 130, 82), skin, 0.45f, 0.1f);
  k.Eye(112, 124, 50, L.eye, -0.5f, 0.05f, 0, 0.18f);
  // The lid has to follow the big eye because its lower curve is what gives the eye its
  // half-closed look.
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
  // The point (128, 244) is the fixed centre of the scaling. It lies at ground level, so a smaller
  // skeleton still stands on the ground instead of floating.
  float sx = 128, base = 244;
  // Scales a position about that centre. At scale 1 it changes nothing; at 0.5 the hip (140, 196)
  // becomes (134, 220). Widths and sizes do not pass through here, so they are multiplied by scale
  // separately.
  auto p = [&](float x, float y) { return Point{sx + (x - sx) * scale, base + (y - base) * scale}; };
  Bone(k, p(140, 196), p(150, 238), 10 * scale, Darker(bone, 0.15f));
  Bone(k, p(118, 196), p(104, 238), 10 * scale, bone);
  // The pelvis is painted after the legs and before the ribs, covering the tops of both thigh
  // bones.
  k.Part(E(p(129, 194).x, p(129, 194).y, 20 * scale, 10 * scale), bone, 0.3f);
  RibCage(k, p(128, 132).x, p(128, 132).y, 62 * scale, 58 * scale, bone);
}

// The shared body is placed between the two arms: sword arm first, then body, skull and helmet,
// then the shield arm. The shield comes near the end because it covers both that arm and part of
// the ribs.
void ShieldSkeleton(Kit& k, const Look& L) {
  Color bone = Bone();
  Bone(k, Point{148, 136}, Point{176, 112}, 9, Darker(bone, 0.15f));
  Sword(k, Point{182, 104}, -2.1f, 104, Steel(), L.boss ? Gold() : L.second);
  SkeletonBody(k, 1.0f, bone);
  if (L.Has(2)) ShoulderPad(k, 152, 134, 18, L.second);
  Skull(k, 124, 96, 30, bone, L.boss ? Blood() : Hex(0x6CF0FF));
  if (L.Has(1)) Helmet(k, 124, 84, 30, L.boss ? Hex(0x5A5E78) : Steel(), L.Has(3), Bone());
  Bone(k, Point{106, 136}, Point{84, 162}, 9, bone);
  // The last argument cycles with the variant through 1, 2, 3, 1, 2, so variants 0 and 3 share a
  // value, as do 1 and the boss.
  Shield(k, 72, 160, 40, 54, L.main, L.boss ? Gold() : Darker(L.main, 0.45f), L.v % 3 + 1);
  if (L.boss) k.Crown(126, 60, 42, 28, Gold(), Blood());
}

// The far limbs come first and the outstretched near arm comes after the head, so that it reaches
// forward across the picture. The trousers keep a fixed colour while skin and shirt vary.
void UglyZombie(Kit& k, const Look& L) {
  Color skin = L.main, shirt = L.second, pants = Hex(0x4A4E7A);
  Leg(k, Point{142, 186}, Point{150, 212}, Point{148, 236}, 15, Darker(pants, 0.2f), Hex(0x3A2A2A));
  Arm(k, Point{156, 118}, Point{172, 150}, Point{168, 178}, 12, Darker(skin, 0.2f), Darker(skin, 0.2f), 10);
  Leg(k, Point{116, 186}, Point{108, 212}, Point{100, 238}, 16, pants, Hex(0x3A2A2A));
  // Hunched torso in a torn shirt.
  Path shirtP;
  // The run of straight lines between y 182 and 196 forms the torn hem. The outline starts and
  // ends at (94, 116), so that point has to change in both places.
  shirtP.MoveTo(94, 116)
      .CubicTo(100, 96, 150, 92, 162, 112)
      .CubicTo(170, 140, 172, 170, 170, 190)
      .LineTo(156, 182)
      .LineTo(146, 196)
      .LineTo(134, 184)
      .LineTo(120, 196)
      .LineTo(110, 184)
      .LineTo(98, 192)
      .CubicTo(92, 170, 90, 140, 94, 116)
      .Close();
  k.Part(shirtP, shirt, 0.35f);
  k.Part(E(128, 104, 14, 8), Darker(skin, 0.1f), 0.1f);
  if (L.Has(1)) k.Ink({Point{104, 128}, Point{124, 164}}, 6, WithAlpha(Hex(0xFFFFFF), 0.8f), false);
  // A hole in the shirt is imitated by painting skin colour over it, with a dark stitch across. It
  // must follow the shirt.
  k.Paint(C(140, 150, 10), WithAlpha(skin, 1), Blend::Atop);
  k.Ink({Point{134, 146}, Point{146, 154}}, 2, Dark(), false);
  // Head, lopsided, with stitches and one big eye.
  k.Part(Path().Blob(98, 80, 42, 38, 5, 0.06f, 0.4f), skin, 0.45f);
  k.Paint(E(112, 48, 18, 10, 0.3f), WithAlpha(Hex(0xE88AA8), 1), Blend::Atop);
  k.Ink({Point{114, 58}, Point{132, 74}}, 3, Dark(), false);
  // The three stitches step 6 right and 6 down at a time, which keeps them across the scar that
  // runs from (114, 58) to (132, 74).
  for (int i = 0; i < 3; ++i)
    k.Ink({Point{118.0f + i * 6, 60.0f + i * 6 - 5}, Point{122.0f + i * 6, 60.0f + i * 6 + 3}}, 2.5f, Dark(), false);
  k.Eye(76, 78, 14, L.eye, -0.5f, 0.1f, 0, 0.25f);
  k.Eye(104, 72, 8, L.eye, -0.2f, 0.4f);
  k.Mouth({Point{66, 102}, Point{78, 112}, Point{96, 112}, Point{108, 102}}, 3, 8);
  if (L.Has(2)) {
    // Blade and handle share this turn about (120, 44), a point on the blade's lower edge, so they
    // stay joined and the cleaver tilts about the spot where it bites into the head.
    Affine cleave = Affine::RotateAbout(0.5f, 120, 44);
    k.Part(Path().RoundRect(106, 18, 30, 26, 4).Transformed(cleave), Steel(), 0.5f);
    k.Part(Path().RoundRect(132, 24, 22, 8, 3).Transformed(cleave), Hex(0x6B4226), 0.2f);
  }
  Arm(k, Point{104, 118}, Point{70, 130}, Point{40, 124}, 13, skin, skin, 11);
  // The ragged sleeve goes over the top of the near arm and hides the place where it meets the
  // shirt.
  k.Part(Poly({Point{92, 108}, Point{114, 112}, Point{110, 134}, Point{100, 128}, Point{90, 136}, Point{84, 124}}),
         shirt, 0.2f);
  for (int i = 0; i < 3; ++i) k.Limb({Point{34, 120.0f + i * 5}, Point{22, 116.0f + i * 7}}, 3.5f, 2.5f, skin, 0);
  if (L.Has(3)) k.Part(Path().RoundRect(56, 124, 16, 12, 3), Hex(0xF4EEDD), 0.2f);
  if (L.boss) k.Crown(102, 48, 40, 28, Gold(), Hex(0x42D36B));
}

// The snowman is stacked from the ground up, and each ball overlaps the one below it. Scarf, hat
// and face follow the head, and the near arm with its icicle comes last before the boss's extras.
void AncientSnowman(Kit& k, const Look& L) {
  // The snow takes 18 percent of the main colour, so a variant's hue shows as a faint tint while
  // the body still reads as white.
  Color snow = Mix(Hex(0xF2F8FF), L.main, 0.18f), ice = Hex(0x9ED8F5), scarf = L.second, wood = Hex(0x7A4A2A);
  // Far arm: a branch with twigs.
  k.Limb({Point{150, 132}, Point{184, 110}, Point{206, 84}}, 5, 3, wood, 0);
  k.Limb({Point{190, 104}, Point{206, 102}}, 3, 1.5f, wood, 0);
  k.Part(Path().Blob(132, 198, 56, 46, 5, 0.03f), snow, 0.45f, 0.1f);
  k.Part(Path().Blob(126, 136, 42, 36, 5, 0.03f, 1), snow, 0.45f, 0.1f);
  if (L.Has(2))
    for (float x : {96.0f, 126.0f, 156.0f})
      k.Part(Path().Tapered({Point{x, 170}, Point{x + 2, 190}}, 6, 0.5f, false), ice, 0.3f);
  // The first two buttons fall on the middle ball and the third on the lowest one.
  for (float y : {128.0f, 146.0f, 198.0f}) k.Flat(C(104, y, 5), Dark(), false);
  k.Part(Path().Blob(118, 82, 32, 30, 4, 0.03f), snow, 0.5f, 0.1f);
  k.Part(Path().RoundRect(86, 100, 66, 14, 7), scarf, 0.3f);
  k.Part(Path().RoundRect(134, 106, 14, 34, 6), Darker(scarf, 0.1f), 0.2f);
  if (L.Has(3)) {
    k.Horn(Point{104, 60}, Point{88, 24}, 8, 6, ice);
    k.Horn(Point{134, 60}, Point{150, 22}, 8, -6, ice);
  }
  // The boss would pass tier 1 as well, so it is excluded here to leave the head free for the
  // crown. The hat therefore appears on variants 1 to 3.
  if (L.Has(1) && !L.boss) {
    k.Part(Path().RoundRect(94, 52, 48, 10, 4), Hex(0x3A2E4A), 0.2f);
    k.Part(Path().RoundRect(102, 18, 32, 38, 5), Hex(0x3A2E4A), 0.3f);
    k.Paint(Path().RoundRect(102, 44, 32, 6, 0), scarf);
  }
  k.Part(Path().Tapered({Point{100, 86}, Point{64, 92}}, 6, 0.8f, false), Hex(0xFF8A2A), 0.4f);
  k.Flat(C(106, 74, 5.5f), Dark(), false);
  k.Flat(C(126, 74, 5), Dark(), false);
  k.Paint(C(105, 73, 2), Hex(0xFF4A4A));
  k.Paint(C(125, 73, 2), Hex(0xFF4A4A));
  k.Ink({Point{96, 64}, Point{112, 68}}, 4, Dark(), false);
  k.Ink({Point{120, 68}, Point{134, 64}}, 4, Dark(), false);
  // The two middle stones of the mouth lie 2 lower than the outer ones, at y 96 against 94, which
  // bends the row into a smile.
  for (int i = 0; i < 4; ++i) k.Flat(C(104.0f + i * 8, 94.0f + (i == 1 || i == 2 ? 2 : 0), 2.6f), Dark(), false);
  // Near arm holding an icicle club.
  k.Limb({Point{100, 132}, Point{70, 120}, Point{52, 96}}, 5, 3, wood, 0);
  k.Part(Path().Tapered({Point{54, 100}, Point{40, 40}}, 12, 3), ice, 0.5f, 0.2f);
  if (L.boss) {
    ShoulderPad(k, 150, 118, 20, ice);
    k.Crown(118, 54, 44, 30, Hex(0xBDEBFF), Hex(0x3A8CFF));
  }
}

// Tail, far leg and far arm use the darker fur and lie behind the torso. The head follows the
// mane, and the near arm goes over everything painted before it.
void FallenWerewolf(Kit& k, const Look& L) {
  Color fur = L.main, dark = Darker(fur, 0.35f), pants = L.second;
  k.Limb({Point{168, 170}, Point{204, 160}, Point{226, 130}, Point{222, 110}}, 14, 5, dark, 0.1f);
  Leg(k, Point{150, 174}, Point{170, 206}, Point{160, 238}, 16, dark, dark);
  Arm(k, Point{150, 108}, Point{176, 140}, Point{164, 166}, 13, dark, dark, 11);
  Leg(k, Point{124, 176}, Point{110, 206}, Point{100, 238}, 17, pants, fur);
  k.Part(Path().Blob(138, 132, 44, 52, 5, 0.05f, 0.3f), fur);
  k.Paint(E(126, 146, 24, 30), WithAlpha(Lighter(fur, 0.3f), 0.9f), Blend::Atop);
  // The waist of the trousers is painted over the torso and the top of the near leg, so the ragged
  // edge hides both joints.
  k.Part(Poly({Point{108, 164}, Point{170, 160}, Point{174, 192}, Point{160, 184}, Point{146, 196}, Point{130, 186},
               Point{114, 196}}),
         pants, 0.2f);
  Tuft(k, Point{116, 86}, Point{176, 110}, 5, L.Has(3) ? 22.0f : 14.0f, dark);
  if (L.Has(2)) k.Ink({Point{140, 118}, Point{156, 142}}, 3, Blood(), false);
  // Head with a long snout towards the wizard.
  k.Part(Poly({Point{104, 60}, Point{114, 26}, Point{126, 62}}), dark, 0);
  k.Part(Poly({Point{124, 64}, Point{142, 32}, Point{146, 72}}), dark, 0);
  k.Part(Path().Blob(114, 82, 32, 28, 4, 0.04f), fur);
  // The upper snout comes before the narrower lower jaw, and the fangs after both. The fang at y
  // 106 has the extra flag and stands on the lower jaw.
  k.Part(Path().RoundRect(56, 80, 56, 26, 12), fur, 0.3f);
  k.Part(Path().RoundRect(62, 100, 44, 12, 6), Darker(fur, 0.15f), 0.1f);
  k.Fang(70, 100, 6, 9);
  k.Fang(90, 100, 6, 8);
  k.Fang(78, 106, 5, 7, true);
  k.Flat(E(58, 84, 7, 6), Dark(), false);
  k.Eye(100, 76, 8, L.eye, -0.5f, 0, 4.5f);
  Arm(k, Point{112, 110}, Point{82, 136}, Point{58, 128}, 14, fur, fur, 12);
  for (int i = 0; i < 3; ++i)
    k.Part(Path().Tapered({Point{50, 124.0f + i * 6}, Point{38, 128.0f + i * 8}}, 3.5f, 0.5f), Bone(), 0);
  // A steel cuff at the wrist with three links hanging from it, at y 150, 162 and 174. It must
  // come after the near arm it encloses.
  if (L.Has(1)) {
    k.Part(Path().RoundRect(74, 128, 18, 14, 4), Steel(), 0.4f);
    for (int i = 0; i < 3; ++i) k.Part(E(82.0f + i * 2, 150.0f + i * 12, 5, 7), Steel(), 0.3f);
  }
  if (L.boss) {
    ShoulderPad(k, 160, 104, 24, Hex(0x5A5E78));
    k.Crown(118, 58, 40, 28, Gold(), Blood());
  }
}

// Both hands hold a sword, one behind the shared body and one in front, so the far arm and blade
// have to come before SkeletonBody and the near pair after it.
void TwinHandSkeleton(Kit& k, const Look& L) {
  Color bone = Bone(), blade = L.boss ? Hex(0xFF6A4A) : Steel();
  // The cape is painted before anything else in this figure, because it hangs behind the far arm
  // as well.
  if (L.boss) {
    Path cape;
    cape.MoveTo(104, 100).LineTo(164, 100).LineTo(196, 228).LineTo(150, 214).LineTo(120, 232).LineTo(90, 214).Close();
    k.Part(cape, Hex(0xA8203A), 0.2f);
  }
  Bone(k, Point{150, 134}, Point{178, 150}, 9, Darker(bone, 0.15f));
  Sword(k, Point{176, 150}, -2.6f, 110, blade, L.second);
  SkeletonBody(k, 1.0f, bone);
  Skull(k, 124, 94, 30, bone, L.boss ? Blood() : Hex(0xFF5AE0));
  Helmet(k, 124, 82, 30, L.main, L.Has(1), Bone());
  // The near shoulder gets its pad at tier 2 and the far one at tier 3. The near arm bone comes
  // later and crosses over its pad.
  if (L.Has(2)) ShoulderPad(k, 100, 130, 18, L.main);
  if (L.Has(3)) ShoulderPad(k, 156, 130, 18, L.main);
  Bone(k, Point{104, 134}, Point{80, 150}, 9, bone);
  Sword(k, Point{78, 150}, -2.2f, 110, blade, L.second);
  if (L.boss) k.Crown(124, 50, 40, 28, Gold(), Blood());
}

// Small legs and a short robe stand under a very large head, which is painted after them and
// covers the collar of the robe and the near shoulder.
void BigheadTatters(Kit& k, const Look& L) {
  Color cloak = L.second, sack = L.main;
  Leg(k, Point{138, 200}, Point{142, 222}, Point{140, 240}, 10, Darker(cloak, 0.3f), Hex(0x3A2A2A));
  Leg(k, Point{118, 200}, Point{112, 222}, Point{106, 240}, 10, Darker(cloak, 0.2f), Hex(0x3A2A2A));
  Path robe;
  // The lower edge zigzags between y 206 and 222 to look torn. The legs were painted before it, so
  // they show only below the hem.
  robe.MoveTo(100, 150)
      .LineTo(160, 150)
      .LineTo(176, 214)
      .LineTo(162, 206)
      .LineTo(150, 220)
      .LineTo(136, 206)
      .LineTo(122, 222)
      .LineTo(108, 206)
      .LineTo(92, 216)
      .Close();
  k.Part(robe, cloak, 0.2f);
  for (Point p : {Point{116, 180}, Point{150, 192}})
    k.Part(Path().RoundRect(p.x, p.y, 14, 12, 2), Lighter(cloak, 0.3f), 0);
  Arm(k, Point{104, 162}, Point{80, 178}, Point{62, 170}, 9, cloak, Darker(sack, 0.1f), 8);
  // The big burlap head.
  k.Part(Path().Blob(124, 92, 78, 70, 6, 0.04f, 0.5f), sack, 0.35f, 0.1f);
  for (int i = 0; i < 5; ++i)
    k.Paint(Path().RoundRect(50, 44.0f + i * 20, 160, 2.5f, 1), WithAlpha(Darker(sack, 0.4f), 0.35f), Blend::Atop);
  k.Part(Path().RoundRect(150, 50, 36, 30, 4), Lighter(L.second, 0.2f), 0.2f);
  for (int i = 0; i < 4; ++i) k.Ink({Point{152.0f + i * 9, 50}, Point{152.0f + i * 9, 46}}, 2, Dark(), false);
  // Button eye and a glowing eye.
  k.Part(C(78, 86, 16), Hex(0x3A2A4A), 0.5f);
  // The two loops give the four holes of the button at 5 to each side of its centre (78, 86).
  for (float dx : {-5.0f, 5.0f})
    for (float dy : {-5.0f, 5.0f}) k.Flat(C(78 + dx, 86 + dy, 2.5f), Hex(0xC8B8D8), false);
  k.Flat(C(122, 82, 14), Dark(), false);
  k.Paint(C(120, 82, 8), L.eye);
  k.Paint(C(117, 79, 3), Hex(0xFFFFFF));
  // Stitched grin.
  k.Ink({Point{62, 122}, Point{90, 134}, Point{124, 132}, Point{146, 118}}, 4, Dark());
  for (int i = 0; i < 7; ++i) {
    // The stitches follow the sag of the grin: y goes 126, 128.5, 131, 133.5 and then back through
    // 132 and 129 to 126.
    float x = 68.0f + i * 12, y = 126.0f + (i < 4 ? i * 2.5f : (6 - i) * 3.0f);
    k.Ink({Point{x - 2, y - 7}, Point{x + 2, y + 7}}, 2.6f, Dark(), false);
  }
  k.Ink({Point{64, 48}, Point{74, 60}, Point{68, 72}}, 2.5f, Dark());
  if (L.Has(1)) k.Part(Path().Tapered({Point{176, 40}, Point{200, 16}}, 6, 1), Hex(0xC89A5A), 0);
  // Tier 2 adds two more straws to the one from tier 1, so a higher variant looks more worn and
  // not just different.
  if (L.Has(2)) {
    k.Part(Path().Tapered({Point{90, 28}, Point{80, 2}}, 7, 1), Hex(0xC89A5A), 0);
    k.Part(Path().Tapered({Point{112, 24}, Point{116, 0}}, 6, 1), Hex(0xC89A5A), 0);
  }
  if (L.Has(3)) k.Horn(Point{176, 66}, Point{220, 46}, 10, -8, Bone());
  Arm(k, Point{150, 162}, Point{172, 180}, Point{186, 170}, 9, Darker(cloak, 0.15f), Darker(sack, 0.1f), 8);
  if (L.boss) k.Crown(128, 30, 50, 32, Gold(), Hex(0xB04CFF));
}

// The lower body is one tapered curve that starts thin at the tail's tip and is 24 thick at its
// end, where the torso takes over. The chest is painted on that end to hide the change.
void SnakeWarrior(Kit& k, const Look& L) {
  Color scale = L.main, belly = Mix(L.main, Hex(0xFFF0B0), 0.6f);
  // Coiled tail on the ground rising into the torso.
  k.Part(Path().Tapered(Path::Smooth({Point{226, 222}, Point{196, 240}, Point{140, 238}, Point{104, 222},
                                      Point{120, 196}, Point{150, 180}, Point{138, 140}}),
                        6, 24),
         scale, 0.3f, 0.15f);
  for (int i = 0; i < 5; ++i) k.Paint(E(128.0f + i * 18, 232, 7, 4), WithAlpha(belly, 0.9f), Blend::Atop);
  // The spear's position (168, 150) is also the end point of the far arm. The arm follows, so the
  // hand closes over the shaft; the two points have to be moved together.
  Spear(k, Point{168, 150}, -1.75f, 160, Steel(), Hex(0x8A5A3A));
  Arm(k, Point{146, 108}, Point{166, 132}, Point{168, 150}, 11, Darker(scale, 0.2f), Darker(scale, 0.2f), 9);
  k.Part(Path().Blob(132, 126, 30, 40, 3, 0.04f), scale, 0.4f);
  k.Paint(E(120, 136, 14, 30), belly, Blend::Atop);
  for (int i = 0; i < 4; ++i)
    k.Ink({Point{108, 118.0f + i * 12}, Point{132, 118.0f + i * 12}}, 2, WithAlpha(Darker(belly, 0.5f), 0.6f), false);
  if (L.Has(2)) ShoulderPad(k, 148, 100, 18, L.second);
  // Cobra hood and head.
  k.Part(Path().Blob(126, 72, 34, 38, 3, 0.05f, 0.5f), Darker(scale, 0.1f), 0.3f);
  k.Paint(E(124, 80, 18, 26), WithAlpha(belly, 0.6f), Blend::Atop);
  // The snout is painted over the hood and its lighter centre, so the hood appears to spread
  // behind the head.
  k.Part(Path().RoundRect(76, 58, 58, 34, 16), scale, 0.4f);
  k.Flat(E(82, 72, 3, 2), Dark(), false);
  k.Ink({Point{80, 84}, Point{100, 86}, Point{114, 82}}, 3, Dark());
  k.Part(Path().Tapered({Point{82, 88}, Point{70, 96}, Point{64, 92}}, 2.5f, 1.0f), Blood(), 0);
  k.Fang(96, 86, 5, 8);
  k.Eye(104, 66, 8, L.eye, -0.5f, 0, 4);
  if (L.Has(1)) k.Spikes({Point{100, 50}, Point{128, 40}, Point{152, 56}}, 3, 12, 12, L.second);
  Arm(k, Point{112, 108}, Point{88, 128}, Point{70, 128}, 11, scale, scale, 9);
  // The shield comes after the near arm, whose hand it covers.
  if (L.Has(3)) Shield(k, 70, 140, 22, 30, L.second, Darker(L.second, 0.4f), 2);
  if (L.boss) k.Crown(108, 50, 40, 28, Gold(), Hex(0x42D36B));
}

// The glass dome is painted after the creature inside it and before the collar, so the figure can
// be seen through the glass and the collar closes the lower end.
void SpaceMonster(Kit& k, const Look& L) {
  Color skin = L.main;
  for (int i = 0; i < 6; ++i) {
    // Tentacles alternate in sway and in shade: the even ones bend left first and are darker, the
    // odd ones bend right first in the plain skin colour.
    float x = 78.0f + i * 20, sw = (i % 2 ? 16.0f : -16.0f);
    k.Limb({Point{x, 168}, Point{x + sw, 196}, Point{x - sw * 0.4f, 222}, Point{x + sw * 0.8f, 240}}, 12, 3,
           i % 2 ? skin : Darker(skin, 0.15f), 0.2f);
  }
  k.Part(Path().Blob(128, 128, 70, 62, 5, 0.04f), skin, 0.45f);
  for (Point p : {Point{170, 108}, Point{180, 140}, Point{92, 160}, Point{150, 166}})
    k.Paint(C(p.x, p.y, 7), WithAlpha(L.second, 0.9f), Blend::Atop);
  k.Eye(110, 118, 28, L.eye, -0.5f, 0, 0, 0.1f);
  k.Mouth({Point{92, 158}, Point{106, 170}, Point{126, 170}, Point{140, 160}}, 4, 8);
  if (L.Has(1)) {
    k.Limb({Point{104, 70}, Point{96, 44}, Point{86, 30}}, 3.5f, 2.5f, Darker(skin, 0.3f), 0);
    k.Part(C(84, 28, 7), L.second, 0.5f);
    k.Limb({Point{150, 72}, Point{160, 44}, Point{170, 32}}, 3.5f, 2.5f, Darker(skin, 0.3f), 0);
    k.Part(C(172, 30, 7), L.second, 0.5f);
  }
  if (L.Has(3)) {
    // The gun is laid out around its own origin and moved as a whole by this one translation. Its
    // glowing muzzle at (-22, -1) ends up at (32, 131).
    Affine a = Affine::Translate(54, 132);
    k.Part(Path().RoundRect(-4, -10, 34, 18, 6).Transformed(a), Hex(0x8A93B8), 0.4f);
    k.Part(Path().RoundRect(-20, -6, 20, 10, 4).Transformed(a), Hex(0x5A607A), 0.2f);
    k.Paint(C(-22, -1, 5).Transformed(a), Hex(0x6CF0FF));
  }
  // Glass dome over the head.
  Path dome = Path().Ellipse(128, 110, 84, 80);
  // The rim is painted at 0.9 opacity. The glass that follows has just 0.18, so the face and eye
  // below stay visible.
  k.canvas.Fill(k.T(dome).Stroked(5 * k.s), WithAlpha(Hex(0xCFEFFF), 0.9f));
  k.Paint(dome, WithAlpha(Hex(0xBFE8FF), 0.18f));
  k.Paint(E(86, 62, 26, 12, -0.7f), WithAlpha(Hex(0xFFFFFF), 0.7f));
  k.Paint(C(170, 152, 6), WithAlpha(Hex(0xFFFFFF), 0.6f));
  // The collar spans y 176 to 194 and so covers the bottom of the dome, which reaches y 190 (110 +
  // 80). From tier 2 on it takes the second colour.
  k.Part(Path().RoundRect(58, 176, 140, 18, 9), L.Has(2) ? L.second : Hex(0x8A93B8), 0.5f);
  if (L.boss) k.Crown(128, 36, 44, 28, Gold(), Hex(0x6CF0FF));
}

// The same pair of wings is painted twice with the dress and legs in between, which gives a far
// pair and a near pair from one description.
void WingFairy(Kit& k, const Look& L) {
  Color wingA = L.second, wingB = Lighter(L.second, 0.3f), skin = L.main;
  // dx moves the pair sideways and scale changes the size of the shapes, but their centres do not
  // scale, so a smaller pair keeps its spacing.
  auto wings = [&](float dx, float scale, float alpha) {
    k.Part(E(150 + dx, 70, 54 * scale, 36 * scale, -0.8f), WithAlpha(wingA, alpha), 0.4f, 0.1f);
    k.Part(E(146 + dx, 128, 40 * scale, 26 * scale, 0.6f), WithAlpha(wingB, alpha), 0.4f, 0.1f);
    k.Paint(C(162 + dx, 62, 10 * scale), WithAlpha(Hex(0xFFFFFF), 0.5f));
    k.Paint(C(152 + dx, 134, 7 * scale), WithAlpha(Hex(0xFFFFFF), 0.5f));
  };
  // The far pair is set 22 to the right, a little smaller and more transparent than the near one,
  // which is added after the dress.
  wings(22, 0.9f, 0.85f);
  k.Limb({Point{128, 150}, Point{132, 184}, Point{126, 206}}, 6, 4, skin, 0);
  k.Limb({Point{118, 150}, Point{108, 182}, Point{96, 200}}, 6, 4, skin, 0);
  Path dress;
  dress.MoveTo(108, 110)
      .LineTo(138, 108)
      .LineTo(156, 162)
      .LineTo(140, 154)
      .LineTo(128, 166)
      .LineTo(114, 154)
      .LineTo(96, 164)
      .Close();
  k.Part(dress, Darker(L.second, 0.3f), 0.3f);
  wings(0, 1.0f, 0.92f);
  k.Part(Path().RoundRect(112, 96, 24, 20, 8), skin, 0.2f);
  // Head with pointed ears and wild hair.
  k.Part(Poly({Point{88, 74}, Point{66, 60}, Point{92, 86}}), skin, 0);
  // The strands behind the head and the fringe painted after the face pick their colour by the
  // same test, and both must be changed together.
  Tuft(k, Point{90, 62}, Point{150, 70}, 5, 20, L.Has(2) ? Hex(0xFF5AA8) : Hex(0x5A2A7A));
  k.Part(C(116, 76, 28), skin, 0.45f);
  k.Part(Path().Blob(124, 58, 30, 16, 4, 0.1f), L.Has(2) ? Hex(0xFF5AA8) : Hex(0x5A2A7A), 0.3f);
  if (L.Has(1)) {
    k.Horn(Point{104, 52}, Point{92, 26}, 6, 5, Hex(0x3A2440));
    k.Horn(Point{128, 50}, Point{136, 22}, 6, -5, Hex(0x3A2440));
  }
  k.Eye(100, 78, 9, L.eye, -0.5f, 0, 3.5f);
  k.Eye(122, 78, 8, L.eye, -0.5f, 0, 3.5f, 0, -0.45f);
  k.Ink({Point{98, 96}, Point{108, 100}, Point{116, 96}}, 3, Dark());
  k.Fang(106, 98, 4, 6);
  Arm(k, Point{112, 112}, Point{88, 120}, Point{70, 110}, 6, skin, skin, 5.5f);
  k.Limb({Point{72, 118}, Point{58, 76}}, 3, 2.5f, Hex(0x5A3A2A), 0);
  k.Flat(Path().Star(58, 70, 14, 6, 5), Gold());
  // The glow is added before the boss's crown, so the crown is painted on top of it.
  if (L.Has(3)) k.canvas.Glow(6, WithAlpha(L.second, 0.6f), 1.2f);
  if (L.boss) k.Crown(118, 50, 34, 22, Gold(), Hex(0x39C2E0));
}

// Four arms are painted as two pairs. The far pair goes before the upright thorax, which hides its
// shoulders, and the near pair after the head.
void FourhandEarwig(Kit& k, const Look& L) {
  Color shell = L.main, dark = Darker(shell, 0.35f);
  // Abdomen curling to the pincers at the back.
  k.Part(Path().Tapered(Path::Smooth({Point{132, 150}, Point{170, 176}, Point{202, 170}, Point{218, 144}}), 30, 16),
         Darker(shell, 0.1f), 0.3f);
  // Rings across the abdomen at x 146, 162, 178 and 194. They are longer than it is tall and
  // depend on Atop to stay off the background.
  for (int i = 0; i < 4; ++i)
    k.Paint(Path().RoundRect(146.0f + i * 16, 120, 4, 90, 2), WithAlpha(dark, 0.6f), Blend::Atop);
  k.Part(Path().Tapered(Path::Smooth({Point{216, 146}, Point{236, 110}, Point{222, 80}}), 9, 1.5f), dark, 0.2f);
  k.Part(Path().Tapered(Path::Smooth({Point{218, 148}, Point{246, 128}, Point{244, 96}}), 8, 1.5f), dark, 0.2f);
  Leg(k, Point{138, 176}, Point{150, 208}, Point{144, 238}, 9, dark, dark);
  Leg(k, Point{118, 176}, Point{106, 206}, Point{96, 238}, 9, shell, dark);
  Arm(k, Point{128, 104}, Point{152, 120}, Point{150, 146}, 7, dark, dark, 6);
  Arm(k, Point{126, 128}, Point{150, 146}, Point{142, 168}, 7, dark, dark, 6);
  // Upright thorax and head.
  k.Part(Path().RoundRect(104, 96, 40, 86, 18), shell, 0.45f);
  k.Paint(Path().RoundRect(104, 128, 40, 3, 1), WithAlpha(dark, 0.6f), Blend::Atop);
  k.Paint(Path().RoundRect(104, 154, 40, 3, 1), WithAlpha(dark, 0.6f), Blend::Atop);
  k.Limb({Point{96, 58}, Point{72, 26}, Point{48, 20}}, 2.5f, 1.5f, dark, 0);
  k.Limb({Point{106, 56}, Point{100, 24}, Point{84, 8}}, 2.5f, 1.5f, dark, 0);
  k.Part(E(100, 76, 30, 24), shell, 0.5f);
  k.Part(Path().Tapered(Path::Smooth({Point{76, 86}, Point{60, 96}, Point{62, 108}}), 5, 1), dark, 0);
  k.Part(Path().Tapered(Path::Smooth({Point{82, 92}, Point{72, 106}, Point{78, 114}}), 5, 1), dark, 0);
  k.Eye(88, 70, 9, L.eye, -0.5f, 0, 4);
  if (L.Has(1)) k.Eye(108, 66, 6, L.eye, -0.5f);
  if (L.Has(2)) k.Spikes({Point{110, 96}, Point{140, 100}}, 3, 12, 10, L.second);
  Arm(k, Point{110, 110}, Point{82, 124}, Point{62, 116}, 8, shell, shell, 7);
  Arm(k, Point{110, 136}, Point{84, 152}, Point{62, 148}, 8, shell, shell, 7);
  // The sword is held at (62, 116), the end point of the upper near arm. It is painted after that
  // arm, so here the hilt lies over the hand.
  if (L.Has(3)) Sword(k, Point{62, 116}, -2.4f, 70, Steel(), Gold());
  if (L.boss) {
    ShoulderPad(k, 124, 100, 18, Hex(0x5A5E78));
    k.Crown(102, 56, 34, 24, Gold(), Blood());
  }
}

// Heavy limbs and armour are built from back to front, with the horns placed before the head so
// that it covers their roots. The club is painted just before the near arm that holds it.
void HornedGatekeeper(Kit& k, const Look& L) {
  Color skin = L.main, armour = L.boss ? Hex(0x4A4E68) : L.second;
  Leg(k, Point{150, 182}, Point{160, 210}, Point{158, 238}, 20, Darker(skin, 0.3f), Hex(0x3A2A3A));
  Arm(k, Point{174, 104}, Point{196, 140}, Point{188, 168}, 18, Darker(skin, 0.25f), Darker(skin, 0.25f), 14);
  Leg(k, Point{116, 184}, Point{104, 210}, Point{96, 238}, 21, skin, Hex(0x3A2A3A));
  k.Part(Path().Blob(142, 136, 56, 62, 4, 0.04f), skin);
  k.Part(Path().RoundRect(96, 160, 92, 34, 10), armour, 0.4f);
  k.Part(Path().RoundRect(130, 164, 24, 26, 6), Gold(), 0.5f);
  k.Paint(E(130, 120, 30, 26), WithAlpha(Lighter(skin, 0.25f), 0.8f), Blend::Atop);
  ShoulderPad(k, 168, 96, 26, armour);
  // The club's position (70, 156) matches the end of the near arm on the next line, which makes
  // the hand close round the handle.
  Club(k, Point{70, 156}, -2.0f, 120, L.Has(3) ? Hex(0x6A6E88) : Hex(0x8A5A3A), L.Has(3) || L.boss);
  Arm(k, Point{110, 110}, Point{84, 136}, Point{70, 156}, 18, skin, skin, 14);
  ShoulderPad(k, 114, 110, 22, armour);
  // Head with the great horns.
  float hs = L.Has(1) ? 1.2f : 1.0f;
  k.Horn(Point{132, 66}, Point{150 + 10 * hs, 10 - 6 * hs}, 14 * hs, -18, Bone());
  k.Horn(Point{98, 66}, Point{62 - 10 * hs, 20 - 8 * hs}, 14 * hs, 16, Bone());
  k.Part(Path().Blob(112, 84, 34, 32, 4, 0.04f), skin);
  k.Part(Path().RoundRect(76, 90, 40, 26, 10), Lighter(skin, 0.1f), 0.3f);
  k.Flat(E(82, 98, 3.5f, 4.5f), Dark(), false);
  k.Flat(E(96, 98, 3.5f, 4.5f), Dark(), false);
  if (L.Has(2)) k.Part(Path().Ellipse(88, 112, 8, 6), Gold(), 0.5f);
  k.Fang(84, 112, 6, 8, true);
  k.Fang(104, 112, 6, 8, true);
  k.Eye(98, 76, 9, L.eye, -0.5f, 0, 5.5f);
  k.Eye(122, 76, 8, L.eye, -0.5f, 0, 5.5f, 0, -0.45f);
  if (L.boss) k.Crown(112, 56, 40, 28, Gold(), Blood());
}

// An upright warrior is set on a spider's body. The far legs, the body, the near legs and the
// torso are painted in that order so that the legs seem to come from both sides.
void SpiderLegWarrior(Kit& k, const Look& L) {
  Color chitin = L.main, armour = L.second, skin = Mix(L.main, Hex(0xD8C8E8), 0.45f);
  // Spider abdomen behind, with a marking.
  k.Part(E(178, 168, 52, 40, -0.15f), Darker(chitin, 0.1f), 0.5f);
  k.Paint(Poly({Point{176, 146}, Point{190, 164}, Point{176, 190}, Point{162, 164}}), WithAlpha(Blood(), 0.95f),
          Blend::Atop);
  // Eight jointed legs from the body, the far ones darker.
  for (int side = 0; side < 2; ++side) {
    Color c = side ? chitin : Darker(chitin, 0.3f);
    for (int j = 0; j < 4; ++j) {
      // The far hips are moved 4 right and the near ones 4 left, so the two rows do not hide each
      // other: 122, 136, 150, 164 against 114, 128, 142, 156.
      float hip = 118.0f + j * 14 + (side ? -4 : 4);
      // The first two legs go left and the last two right, and the outer ones reach further. The
      // first near leg has its hip at 114, its knee at about 80 and its foot at 52.
      float dir = j < 2 ? -1.0f : 1.0f, reach = (j == 0 || j == 3) ? 62.0f : 42.0f;
      float knee = hip + dir * reach * 0.55f, foot = hip + dir * reach;
      k.Limb({Point{hip, 182}, Point{knee, 140.0f + (j % 3) * 6 + side * 6}, Point{foot, 240.0f - side * 2}}, 6.5f, 2,
             c, 0.1f);
    }
    // The body is painted inside the loop, after the first pass, so that it lies over the far legs
    // and under the near ones.
    if (side == 0) k.Part(E(128, 182, 30, 20), chitin, 0.4f);
  }
  // Armoured warrior torso rising from the spider body.
  Arm(k, Point{140, 112}, Point{160, 130}, Point{158, 150}, 9, Darker(skin, 0.25f), Darker(skin, 0.25f), 8);
  k.Part(Path().RoundRect(100, 104, 46, 70, 16), armour, 0.5f);
  k.Paint(Poly({Point{106, 112}, Point{140, 112}, Point{123, 146}}), WithAlpha(Lighter(armour, 0.35f), 0.8f),
          Blend::Atop);
  k.Part(Path().RoundRect(100, 156, 46, 12, 5), Darker(armour, 0.35f), 0.2f);
  // Head: a pale face with a row of spider eyes and fangs.
  k.Part(C(118, 80, 25), skin, 0.45f);
  // Eyes are laid out three to a row. Four give a full row and one eye below it; six fill both
  // rows. The middle column is raised by 2.
  int eyes = L.Has(1) ? 6 : 4;
  for (int i = 0; i < eyes; ++i) {
    float x = 102.0f + (i % 3) * 10, y = 80.0f + (i / 3) * 9 - (i % 3 == 1 ? 2 : 0);
    // Socket, coloured eye and white glint must stay in this order, since each is smaller than the
    // one before and would vanish under it.
    k.Flat(C(x, y, 4.5f), Hex(0x1A1020), false);
    k.canvas.Fill(k.T(C(x, y, 3)), L.eye);
    k.canvas.Fill(k.T(C(x - 1, y - 1.2f, 1.1f)), Hex(0xFFFFFF));
  }
  k.Ink({Point{92, 66}, Point{112, 70}}, 3.5f, Dark(), false);
  k.Part(Path().Tapered({Point{102, 96}, Point{98, 110}}, 4, 1), Bone(), 0);
  k.Part(Path().Tapered({Point{114, 98}, Point{112, 112}}, 4, 1), Bone(), 0);
  if (L.Has(2)) Helmet(k, 118, 64, 26, Steel(), L.Has(3), Bone());
  ShoulderPad(k, 142, 118, 13, Lighter(armour, 0.1f));
  // The grip (80, 140) is also the hand's end point on the next line, and the shoulder pad then
  // covers the top of that arm.
  Sword(k, Point{80, 140}, -2.0f, 100, Steel(), Gold());
  Arm(k, Point{106, 112}, Point{88, 132}, Point{80, 140}, 9, skin, skin, 8);
  ShoulderPad(k, 102, 120, 13, Lighter(armour, 0.1f));
  if (L.boss) k.Crown(118, 50, 36, 24, Gold(), Hex(0x42D36B));
}

// Tail, wing and the far pair of legs lie behind the body, then come neck and head, and the near
// legs are added over the finished trunk.
void WhipTailDragon(Kit& k, const Look& L) {
  Color scale = L.main, belly = Mix(L.main, Hex(0xFFE8A0), 0.55f), wing = Darker(L.second, 0.1f);
  // The whip tail sweeps behind and up, ending in a barb.
  Pts tail = Path::Smooth(
      {Point{176, 180}, Point{222, 200}, Point{244, 160}, Point{226, 112}, Point{236, 70}, Point{222, 40}}, 10);
  k.Part(Path().Tapered(tail, 16, 3), Darker(scale, 0.1f), 0.2f, 0.2f);
  // The barb is built from the last point of the smoothed curve, so it stays attached when the
  // tail is reshaped.
  Point tip = tail.back();
  k.Part(Poly({Point{tip.x - 14, tip.y + 8}, Point{tip.x - 4, tip.y - 24}, Point{tip.x + 14, tip.y + 4},
               Point{tip.x, tip.y}}),
         L.second, 0.3f);
  BatWing(k, Point{150, 110}, 84, -0.9f, wing, Darker(wing, 0.45f), 0.9f);
  Leg(k, Point{168, 186}, Point{184, 210}, Point{176, 238}, 16, Darker(scale, 0.3f), Darker(scale, 0.5f));
  Leg(k, Point{104, 190}, Point{96, 214}, Point{90, 238}, 14, Darker(scale, 0.3f), Darker(scale, 0.5f));
  k.Part(E(144, 168, 58, 40, -0.1f), scale);
  k.Paint(E(134, 196, 44, 18), WithAlpha(belly, 0.95f), Blend::Atop);
  if (L.Has(1)) k.Spikes({Point{96, 128}, Point{140, 126}, Point{190, 144}}, 4, 16, 14, L.second);
  // Neck and head.
  k.Part(Path().Tapered(Path::Smooth({Point{110, 160}, Point{92, 120}, Point{86, 92}}), 24, 18), scale, 0.3f);
  // A lighter strip runs down the front of the neck. Its points lie 10 to 12 left of the neck's
  // own, so the two curves have to be changed together.
  k.Paint(Path().Tapered(Path::Smooth({Point{98, 164}, Point{80, 124}, Point{76, 98}}), 10, 8), WithAlpha(belly, 0.9f),
          Blend::Atop);
  k.Horn(Point{102, 62}, Point{132, 30}, 9, -6, Bone());
  if (L.Has(2)) k.Horn(Point{90, 62}, Point{100, 26}, 7, -4, Bone());
  k.Part(Path().Blob(92, 76, 30, 24, 3, 0.05f), scale, 0.45f);
  k.Part(Path().RoundRect(42, 72, 56, 24, 11), scale, 0.3f);
  k.Part(Path().RoundRect(46, 90, 46, 10, 5), Darker(scale, 0.2f), 0.1f);
  k.Fang(56, 92, 6, 8);
  k.Fang(72, 92, 5, 7);
  k.Flat(E(48, 78, 3, 3.5f), Dark(), false);
  k.Eye(88, 68, 9, L.eye, -0.5f, 0, 5);
  Leg(k, Point{132, 192}, Point{140, 216}, Point{132, 240}, 17, scale, Darker(scale, 0.45f));
  // This front leg is raised: it ends at y 200, while the others reach 238 or 240.
  Leg(k, Point{90, 150}, Point{72, 172}, Point{66, 200}, 11, scale, Darker(scale, 0.45f));
  if (L.Has(3)) {
    // The fire starts at (40, 86), just in front of the muzzle that begins at x 42. The shorter
    // yellow core is painted over the orange flame and shares its starting point.
    Path fire = Path().Tapered(Path::Smooth({Point{40, 86}, Point{24, 96}, Point{8, 88}}), 10, 4);
    k.canvas.Fill(k.T(fire), Hex(0xFF9A2E));
    k.canvas.Fill(k.T(Path().Tapered({Point{40, 86}, Point{20, 90}}, 5, 2)), Hex(0xFFE27A));
  }
  if (L.boss) {
    ShoulderPad(k, 150, 140, 24, Hex(0x4A4E68));
    k.Crown(96, 52, 36, 24, Gold(), Blood());
  }
}

// The bat faces the viewer almost squarely, so both wings are mirror images behind the body: the
// same angle, with lengths of 100 and -100.
void MonsterBat(Kit& k, const Look& L) {
  Color fur = L.main, wing = L.second;
  BatWing(k, Point{146, 120}, 100, -0.35f, Darker(wing, 0.15f), Darker(fur, 0.4f), 1.1f);
  BatWing(k, Point{110, 120}, -100, -0.35f, wing, Darker(fur, 0.4f), 1.1f);
  k.Limb({Point{118, 168}, Point{112, 194}}, 6, 4, Darker(fur, 0.3f), 0);
  k.Limb({Point{138, 168}, Point{144, 194}}, 6, 4, Darker(fur, 0.3f), 0);
  k.Part(E(128, 146, 32, 36), fur, 0.35f);
  k.Paint(E(122, 160, 18, 20), WithAlpha(Lighter(fur, 0.3f), 0.9f), Blend::Atop);
  // The factor raises the ear tips while their bases stay on the head. The left tip goes from y 50
  // to 47, and the pink inside rises with it from 60 to 57.6.
  float ear = L.Has(1) ? 1.3f : 1.0f;
  k.Part(Poly({Point{96, 96}, Point{84, 60 - 10 * ear}, Point{114, 86}}), fur, 0);
  k.Part(Poly({Point{138, 86}, Point{164, 56 - 10 * ear}, Point{160, 98}}), fur, 0);
  k.Paint(Poly({Point{98, 90}, Point{90, 68 - 8 * ear}, Point{108, 86}}), WithAlpha(Hex(0xF2A7C0), 0.9f));
  k.Part(C(124, 104, 30), fur, 0.45f);
  if (L.Has(2)) Tuft(k, Point{104, 82}, Point{144, 80}, 4, 10, Darker(fur, 0.3f));
  k.Eye(110, 100, 10, L.eye, -0.5f, 0.1f, 4.5f);
  k.Eye(134, 100, 9, L.eye, -0.5f, 0.1f, 4.5f, 0, -0.45f);
  k.Flat(E(118, 116, 7, 4), Darker(fur, 0.6f), false);
  k.Ink({Point{106, 124}, Point{118, 128}, Point{132, 124}}, 3, Dark());
  k.Fang(110, 125, 5, 9);
  k.Fang(128, 125, 5, 9);
  if (L.Has(3)) k.Spikes({Point{112, 176}, Point{128, 184}, Point{144, 176}}, 3, 10, 9, Bone());
  if (L.boss) k.Crown(124, 78, 36, 24, Gold(), Blood());
}

// The robot uses the eye colour as its energy colour for the core, visor, antenna tip, aura and
// the boss's crown, so the boss's red eye recolours them together.
void Destroyer(Kit& k, const Look& L) {
  Color metal = L.main, dark = Darker(metal, 0.4f), glow = L.eye;
  Leg(k, Point{150, 184}, Point{158, 212}, Point{156, 236}, 22, dark, Darker(metal, 0.55f));
  Arm(k, Point{178, 104}, Point{200, 140}, Point{196, 170}, 18, dark, dark, 20);
  Leg(k, Point{112, 184}, Point{104, 212}, Point{98, 238}, 22, metal, Darker(metal, 0.35f));
  k.Part(Path().RoundRect(84, 90, 108, 100, 22), metal, 0.5f, 0.1f);
  k.Part(Path().RoundRect(98, 176, 80, 22, 8), dark, 0.2f);
  // Reactor core.
  k.Part(C(138, 138, 22), Darker(metal, 0.3f), 0.0f);
  // The gradient is centred 4 left and 4 above the middle of the disc, which puts the bright spot
  // off centre and makes the core look round.
  k.canvas.Fill(k.T(C(138, 138, 15)), Paint::Radial(k.P(134, 134), 15 * k.s, Lighter(glow, 0.7f), glow));
  for (Point p : {Point{96, 104}, Point{180, 104}, Point{96, 176}, Point{180, 176}})
    k.Flat(C(p.x, p.y, 3.5f), Lighter(metal, 0.5f), false);
  // The cannon is painted after the trunk but before the far shoulder pad and the head, which
  // cover its ends.
  if (L.Has(1)) {
    k.Part(Path().RoundRect(150, 54, 44, 24, 6), dark, 0.3f);
    k.Part(Path().RoundRect(120, 58, 40, 14, 5), Darker(metal, 0.2f), 0.3f);
  }
  ShoulderPad(k, 178, 94, 26, Darker(metal, 0.15f));
  // Small head with a visor.
  k.Part(Path().RoundRect(98, 50, 54, 46, 14), metal, 0.5f);
  k.Flat(Path().RoundRect(100, 64, 40, 14, 7), Hex(0x1A1020), false);
  k.canvas.Fill(k.T(Path().RoundRect(104, 67, 22, 8, 4)), glow);
  k.Limb({Point{140, 50}, Point{146, 30}}, 3, 2, dark, 0);
  k.Part(C(146, 28, 5), glow, 0.4f);
  if (L.Has(2)) k.Spikes({Point{86, 110}, Point{84, 150}}, 3, 12, 12, Steel());
  Arm(k, Point{96, 104}, Point{70, 136}, Point{60, 164}, 18, metal, Darker(metal, 0.1f), 22);
  // Three short lines mark the fingers on the near fist. They follow the arm, whose hand ends at
  // (60, 164).
  for (int i = 0; i < 3; ++i)
    k.Ink({Point{50.0f + i * 8, 156}, Point{52.0f + i * 8, 170}}, 2.5f, Kit::OutlineOf(metal), false);
  ShoulderPad(k, 96, 96, 26, Darker(metal, 0.15f));
  if (L.Has(3)) k.canvas.Glow(8, WithAlpha(glow, 0.5f), 1.0f);
  if (L.boss) k.Crown(124, 52, 40, 26, Gold(), glow);
}

// The staff comes first, and the near arm ends at (66, 132) on its shaft, so the hand appears to
// hold it. The mask goes over the face and leaves the ears and feathers sticking out behind.
void PoorShaman(Kit& k, const Look& L) {
  Color skin = L.main, robe = L.second, wood = Hex(0x8A5A3A);
  // Staff with a skull and a glowing orb.
  k.Part(Path().RoundRect(58, 60, 9, 180, 4), wood, 0.2f);
  Skull(k, 62, 52, 16, Bone(), L.eye, false);
  k.canvas.Fill(k.T(C(62, 30, 8)), Paint::Radial(k.P(62, 30), 8 * k.s, Lighter(L.eye, 0.7f), L.eye));
  // Three ribbons hang from the staff, in blue, red and blue, each starting 4 lower and reaching
  // further down than the last.
  for (int i = 0; i < 3; ++i)
    k.Part(Path().Tapered({Point{56, 72.0f + i * 4}, Point{44.0f - i * 2, 92.0f + i * 8}}, 3, 1),
           i % 2 ? Hex(0xE0344A) : Hex(0x42A8E0), 0);
  Leg(k, Point{142, 196}, Point{148, 220}, Point{146, 238}, 10, Darker(skin, 0.3f), Darker(skin, 0.3f));
  Leg(k, Point{118, 196}, Point{112, 220}, Point{104, 240}, 10, skin, Darker(skin, 0.2f));
  Path rag;
  rag.MoveTo(104, 112)
      .LineTo(152, 110)
      .LineTo(172, 206)
      .LineTo(158, 198)
      .LineTo(148, 212)
      .LineTo(134, 200)
      .LineTo(120, 214)
      .LineTo(108, 200)
      .LineTo(92, 208)
      .Close();
  k.Part(rag, robe, 0.2f);
  k.Part(Path().RoundRect(140, 150, 18, 16, 3), Lighter(robe, 0.3f), 0);
  // The patch is the robe's colour turned by 60 degrees of hue, so it stands out against the robe
  // whichever colour the variant gives it.
  k.Part(Path().RoundRect(110, 176, 16, 14, 3), HueShift(robe, 60), 0);
  for (int i = 0; i < 5; ++i) k.Part(C(110.0f + i * 9, 118.0f + (i % 2) * 3, 4.5f), i == 2 ? Bone() : Hex(0xD8A03A), 0);
  // Head: big ears, a wooden mask and a few feathers.
  k.Part(Poly({Point{100, 82}, Point{70, 66}, Point{102, 96}}), skin, 0);
  k.Part(Poly({Point{146, 80}, Point{176, 62}, Point{150, 96}}), Darker(skin, 0.15f), 0);
  // Tier 1 raises the number of feathers from three to five. The tips shift by 3 more for each
  // feather, from 6 left of the root to 6 right of it, which opens the fan.
  for (int i = 0; i < (L.Has(1) ? 5 : 3); ++i) {
    float x = 108.0f + i * 9;
    k.Part(Path().Tapered({Point{x, 62}, Point{x - 6 + i * 3, 24.0f + (i % 2) * 8}}, 4.5f, 1),
           i % 2 ? Hex(0xE0344A) : Hex(0xFFD23C), 0.1f);
  }
  k.Part(C(124, 84, 26), skin, 0.4f);
  k.Part(Path().RoundRect(98, 70, 44, 40, 14), Hex(0xC89A5A), 0.45f);
  k.Paint(Path().RoundRect(98, 86, 44, 4, 0), Hex(0xE0344A));
  k.Flat(E(110, 82, 6, 5), Dark(), false);
  k.Flat(E(130, 82, 6, 5), Dark(), false);
  k.Paint(C(110, 82, 2.5f), L.eye);
  k.Paint(C(130, 82, 2.5f), L.eye);
  k.Ink({Point{108, 100}, Point{120, 96}, Point{132, 100}}, 3, Dark());
  if (L.Has(2)) k.Horn(Point{102, 68}, Point{84, 44}, 6, 4, Bone());
  Arm(k, Point{108, 124}, Point{84, 140}, Point{66, 132}, 8, robe, skin, 7);
  if (L.Has(3)) k.canvas.Glow(6, WithAlpha(L.eye, 0.55f), 1.0f);
  if (L.boss) k.Crown(122, 56, 34, 22, Gold(), L.eye);
}

// The fire is the main colour, so the hue steps give each ordinary variant its own flame, and the
// inner flame, skull eyes and glow are derived from it.
void FireHeadWarrior(Kit& k, const Look& L) {
  Color armour = L.boss ? Hex(0x4A3A5A) : L.second, fire = L.main;
  Color flameInner = Lighter(fire, 0.7f);
  Leg(k, Point{146, 184}, Point{154, 212}, Point{152, 238}, 16, Darker(armour, 0.3f), Hex(0x3A2A3A));
  Arm(k, Point{162, 110}, Point{180, 142}, Point{176, 166}, 13, Darker(armour, 0.3f), Darker(armour, 0.3f), 10);
  Leg(k, Point{116, 184}, Point{108, 212}, Point{100, 238}, 17, armour, Hex(0x3A2A3A));
  k.Part(Path().RoundRect(96, 102, 70, 90, 18), armour, 0.5f);
  k.Part(Path().RoundRect(100, 168, 62, 16, 6), Darker(armour, 0.35f), 0.2f);
  k.Part(Path().RoundRect(122, 166, 18, 20, 4), Gold(), 0.4f);
  k.Paint(Path().Polygon({Point{110, 112}, Point{152, 112}, Point{131, 150}}), WithAlpha(Lighter(armour, 0.3f), 0.8f),
          Blend::Atop);
  // The head is a flame around a dark skull.
  Flame(k, 124, 112, 84, L.Has(1) ? 136.0f : 116.0f, fire, flameInner, 5, 17 + L.v);
  // The skull is painted over the flame, so the fire seems to burn all round it. Its eyes take the
  // bright inner colour.
  Skull(k, 120, 84, 18, Hex(0x3A2A3A), flameInner);
  ShoulderPad(k, 160, 104, 20, Darker(armour, 0.1f));
  if (L.Has(2)) k.Spikes({Point{150, 90}, Point{172, 98}}, 2, 12, 10, Bone());
  // From tier 3 the blade takes a light shade of the fire instead of steel. The grip is also the
  // end point of the near arm painted next.
  Sword(k, Point{76, 150}, -2.2f, 112, L.Has(3) ? Lighter(fire, 0.3f) : Steel(), Gold());
  Arm(k, Point{104, 112}, Point{84, 138}, Point{76, 150}, 13, armour, Darker(armour, 0.2f), 10);
  ShoulderPad(k, 104, 104, 21, Darker(armour, 0.1f));
  // This glow has no tier test, since the fire should shine in all five variants.
  k.canvas.Glow(8, WithAlpha(fire, 0.5f), 0.8f);
  if (L.boss) k.Crown(122, 48, 38, 26, Gold(), Blood());
}

// Horse body with four legs and a tail; the rider's torso joins at its front (left).
void HorseBody(Kit& k, Color body, Color legs, Color hoof, Color tail, bool armoured, Color plate) {
  // The tail and the far legs go first, then the trunk and its armour, then the near legs in
  // front. Callers paint the horse before the rider, whose torso covers the joint.
  k.Part(Path().Tapered(Path::Smooth({Point{204, 150}, Point{230, 170}, Point{236, 206}}), 12, 5), tail, 0.2f);
  Leg(k, Point{190, 176}, Point{200, 208}, Point{196, 238}, 14, Darker(legs, 0.3f), hoof);
  Leg(k, Point{118, 178}, Point{108, 208}, Point{104, 238}, 14, Darker(legs, 0.3f), hoof);
  k.Part(E(156, 164, 60, 32), body, 0.5f, 0.12f);
  if (armoured) {
    // The plate lies between the trunk and the near legs. Its rivets at x 122 to 194 stay within
    // its span from 112 to 204.
    k.Part(Path().RoundRect(112, 138, 92, 30, 12), plate, 0.5f);
    for (int i = 0; i < 4; ++i) k.Flat(C(122.0f + i * 24, 152, 3.5f), Lighter(plate, 0.5f), false);
  }
  Leg(k, Point{180, 180}, Point{186, 210}, Point{180, 240}, 15, legs, hoof);
  Leg(k, Point{130, 182}, Point{122, 210}, Point{116, 240}, 15, legs, hoof);
}

// The horse is painted first, then the spear with the far arm, then the rider's torso, which hides
// both the shoulder and the joint with the horse.
void SpaceKentauros(Kit& k, const Look& L) {
  Color body = L.main, suit = L.second, glow = L.eye;
  HorseBody(k, body, Darker(body, 0.1f), Hex(0x3A3A5A), glow, true, Hex(0x8A93B8));
  for (Point p : {Point{150, 178}, Point{186, 170}}) k.Paint(C(p.x, p.y, 5), glow, Blend::Atop);
  Spear(k, Point{150, 110}, -2.7f, 170, glow, Hex(0x5A607A));
  Arm(k, Point{122, 100}, Point{142, 116}, Point{150, 110}, 10, Darker(suit, 0.25f), Hex(0x8A93B8), 8);
  k.Part(Path().RoundRect(90, 88, 44, 72, 16), suit, 0.5f);
  k.Part(Path().RoundRect(96, 110, 32, 12, 5), Hex(0x5A607A), 0.2f);
  k.canvas.Fill(k.T(C(112, 116, 4)), glow);
  // Space helmet.
  k.Part(C(108, 62, 26), Hex(0xE8ECF8), 0.6f);
  k.Flat(Path().RoundRect(84, 52, 36, 20, 10), Hex(0x1A2040), false);
  // The light inside the visor and the reflection after it need the dark visor under them.
  k.canvas.Fill(k.T(Path().RoundRect(88, 56, 16, 6, 3)), WithAlpha(glow, 0.9f));
  k.Paint(E(96, 56, 7, 3, -0.4f), WithAlpha(Hex(0xFFFFFF), 0.7f));
  k.Limb({Point{120, 40}, Point{128, 20}}, 3, 2, Hex(0x8A93B8), 0);
  k.Part(C(128, 18, 5), glow, 0.4f);
  if (L.Has(1)) k.Part(Path().RoundRect(126, 96, 22, 38, 6), Hex(0x8A93B8), 0.4f);
  if (L.Has(2)) ShoulderPad(k, 96, 92, 16, Hex(0x8A93B8));
  if (L.Has(3)) k.canvas.Glow(6, WithAlpha(glow, 0.45f), 1.0f);
  if (L.boss) k.Crown(108, 38, 34, 22, Gold(), glow);
}

// This skeleton is drawn with its own, larger bones and does not use SkeletonBody, so changes to
// the shared body do not reach it.
void GiantSkeleton(Kit& k, const Look& L) {
  Color bone = Mix(Bone(), L.main, 0.15f);
  Bone(k, Point{154, 124}, Point{180, 150}, 12, Darker(bone, 0.15f));
  Axe(k, Point{182, 156}, -1.75f, 130, L.Has(3) ? Hex(0xFF6A4A) : Steel(), Hex(0x6B4226));
  Bone(k, Point{140, 200}, Point{156, 240}, 14, Darker(bone, 0.15f));
  Bone(k, Point{114, 200}, Point{100, 240}, 14, bone);
  k.Part(E(128, 198, 26, 12), bone, 0.3f);
  RibCage(k, 128, 110, 84, 78, bone);
  ShoulderPad(k, 158, 112, 22, Mix(Steel(), L.second, 0.25f));
  if (L.Has(1)) k.Spikes({Point{140, 102}, Point{176, 108}}, 3, 14, 10, Bone());
  Skull(k, 120, 74, 36, bone, L.boss ? Blood() : Hex(0x6CF0FF));
  if (L.Has(2)) {
    k.Horn(Point{100, 50}, Point{80, 16}, 9, 6, Darker(bone, 0.2f));
    k.Horn(Point{138, 48}, Point{160, 14}, 9, -6, Darker(bone, 0.2f));
  }
  Bone(k, Point{98, 124}, Point{74, 156}, 12, bone);
  // The forearm starts at the elbow (74, 156), where the upper arm on the line above ends, and
  // goes back up to y 132. Both lines need the same elbow.
  Bone(k, Point{74, 156}, Point{60, 132}, 11, bone);
  ShoulderPad(k, 96, 114, 22, Mix(Steel(), L.second, 0.25f));
  if (L.Has(1)) k.Spikes({Point{78, 108}, Point{114, 102}}, 3, 14, 10, Bone());
  if (L.boss) k.Crown(120, 38, 48, 30, Gold(), Blood());
}

// One wing and the long hair lie behind the figure and the other wing sweeps in front, after the
// head is finished.
void PrincessHarpy(Kit& k, const Look& L) {
  Color feather = L.main, skin = Hex(0xF8D6C0), hair = L.second;
  FeatherWing(k, Point{150, 96}, 92, -0.3f, Darker(feather, 0.15f), 6);
  k.Part(Path().Tapered(Path::Smooth({Point{148, 70}, Point{170, 110}, Point{160, 150}}), 18, 6), Darker(hair, 0.15f),
         0.2f);
  // Bird legs with talons.
  if (L.Has(2))
    for (int i = 0; i < 3; ++i)
      k.Part(Path().Tapered({Point{140, 156}, Point{176.0f + i * 8, 190.0f - i * 14}}, 7, 2),
             i % 2 ? feather : Darker(feather, 0.2f), 0.1f);
  for (float x : {118.0f, 138.0f}) {
    k.Limb({Point{x, 160}, Point{x - 6, 188}, Point{x - 2, 210}}, 6, 4, Hex(0xF0B040), 0);
    // Three claws spread from each foot. Their tips are at x - 14, x - 6 and x + 2, so the whole
    // foot leans towards the left, the way she faces.
    for (int t = -1; t <= 1; ++t)
      k.Part(Path().Tapered({Point{x - 2, 208}, Point{x - 2 + t * 8 - 4, 222}}, 3, 0.8f), Dark(), 0);
  }
  k.Part(Path().Blob(128, 150, 26, 22, 5, 0.08f), feather, 0.2f);
  k.Part(Path().RoundRect(110, 96, 34, 52, 14), skin, 0.4f);
  k.Part(Path().RoundRect(108, 112, 38, 30, 10), Darker(feather, 0.05f), 0.3f);
  k.Part(Path().Blob(126, 72, 28, 28, 5, 0.06f), hair, 0.3f);
  k.Part(C(118, 74, 22), skin, 0.45f);
  // The hair is painted in two parts, one before the face as a backdrop and this one after it as a
  // fringe. Both must keep the same colour.
  k.Part(Path().Blob(124, 58, 26, 14, 4, 0.08f), hair, 0.4f);
  k.Eye(108, 76, 8, L.eye, -0.5f, 0, 3, 0.1f, -0.2f);
  k.Eye(126, 76, 7, L.eye, -0.5f, 0, 3, 0.1f, 0.2f);
  k.Ink({Point{106, 92}, Point{114, 94}, Point{120, 92}}, 2.5f, Hex(0xB03A5A));
  // Each variant wears this small tiara. The boss's turns gold and gets the large crown above it
  // as well.
  k.Flat(Path().Polygon({Point{104, 54}, Point{108, 40}, Point{116, 50}, Point{122, 36}, Point{128, 50}, Point{136, 40},
                         Point{138, 56}}),
         L.boss ? Gold() : Hex(0xE8ECF8));
  k.Flat(C(122, 48, 3), Blood(), false);
  FeatherWing(k, Point{110, 120}, -100, 0.55f, feather, 6);
  if (L.Has(1)) k.Part(C(126, 104, 5), Hex(0x39C2E0), 0.5f);
  if (L.Has(3)) k.canvas.Glow(5, WithAlpha(L.main, 0.5f), 1.0f);
  if (L.boss) k.Crown(122, 44, 36, 24, Gold(), Hex(0xB04CFF));
}

// A knight on the shared horse body. The horse comes first, then the spear and the far arm, and
// the breastplate hides the place where rider and horse meet.
void SteelKentauros(Kit& k, const Look& L) {
  // A quarter of the main colour is mixed into the steel, so the armour follows the variant while
  // still looking like metal.
  Color steel = Mix(Steel(), L.main, 0.25f), horse = L.second, plume = L.main;
  HorseBody(k, horse, Darker(horse, 0.1f), Hex(0x3A2A2A), Darker(horse, 0.4f), true, steel);
  Spear(k, Point{146, 122}, -2.9f, 180, Steel(), Hex(0x6B4226));
  Arm(k, Point{126, 100}, Point{146, 118}, Point{146, 122}, 11, Darker(steel, 0.2f), Darker(steel, 0.2f), 8);
  k.Part(Path().RoundRect(90, 86, 46, 76, 16), steel, 0.55f);
  k.Paint(Path().Polygon({Point{96, 94}, Point{130, 94}, Point{113, 130}}), WithAlpha(Lighter(steel, 0.4f), 0.8f),
          Blend::Atop);
  // Knight helm with a plume.
  k.Part(Path().Tapered(Path::Smooth({Point{118, 40}, Point{140, 30}, Point{156, 46}}), 10, 4), plume, 0.3f);
  // The helm covers the root of the plume painted before it. The slit, the vents and the gleaming
  // eye then go on top, the eye at y 59 within the slit from 56 to 62.
  k.Part(Path().RoundRect(88, 38, 42, 48, 16), steel, 0.6f);
  k.Flat(Path().RoundRect(88, 56, 30, 6, 3), Hex(0x1A1020), false);
  for (int i = 0; i < 3; ++i) k.Flat(Path().RoundRect(94.0f + i * 8, 66, 3, 10, 1.5f), Hex(0x1A1020), false);
  k.canvas.Fill(k.T(C(96, 59, 2.5f)), L.eye);
  ShoulderPad(k, 96, 94, 17, Lighter(steel, 0.1f));
  if (L.Has(1)) Shield(k, 84, 132, 22, 32, plume, steel, 1);
  if (L.Has(2)) k.Spikes({Point{100, 40}, Point{126, 36}}, 2, 10, 8, steel);
  if (L.boss) k.Crown(110, 38, 34, 22, Gold(), Blood());
}

// Coils, wing and snakes are painted before the head so that it hides the roots of the mane. The
// arm and claws come after the face.
void MedusaDragon(Kit& k, const Look& L) {
  Color scale = L.main, belly = Mix(L.main, Hex(0xFFF0B0), 0.55f), snake = L.second;
  // Serpent coils on the ground.
  k.Part(Path().Tapered(Path::Smooth({Point{238, 200}, Point{210, 240}, Point{150, 240}, Point{120, 214},
                                      Point{150, 186}, Point{170, 150}, Point{140, 110}}),
                        6, 30),
         scale, 0.3f, 0.15f);
  for (int i = 0; i < 5; ++i) k.Paint(E(140.0f + i * 16, 236, 7, 4), WithAlpha(belly, 0.9f), Blend::Atop);
  BatWing(k, Point{160, 120}, 76, -0.8f, Darker(snake, 0.2f), Darker(scale, 0.4f), 0.9f);
  // Snakes for a mane, behind the head.
  Rng rng(5 + L.v);
  // Six snakes fan out over the top of the head, at angles from -2.6 to -0.5. The generator is
  // seeded from the variant, so a variant keeps the same mane each time it is drawn.
  for (int i = 0; i < 6; ++i) {
    float a = -2.6f + i * 0.42f;
    Point base{124 + std::cos(a) * 18, 82 + std::sin(a) * 18};
    // One random number per snake moves the middle of its neck by up to 6 sideways. Another draw
    // inside the loop would change the snakes after it.
    Point mid{124 + std::cos(a) * 40 + rng.Uniform(-6, 6), 82 + std::sin(a) * 40};
    // The snake's head is turned 0.25 further than its root, and it lies 58 from the centre
    // against 18 for the root, so the necks bend the same way round.
    Point head{124 + std::cos(a + 0.25f) * 58, 82 + std::sin(a + 0.25f) * 58};
    k.Limb({base, mid, head}, 7, 5, i % 2 ? snake : Darker(snake, 0.15f), 0.2f);
    k.Part(E(head.x, head.y, 8, 6, a), snake, 0.3f);
    k.Flat(C(head.x - 2, head.y - 2, 2), Blood(), false);
  }
  k.Part(Path().Blob(120, 86, 32, 28, 4, 0.05f), scale, 0.45f);
  k.Part(Path().RoundRect(70, 84, 52, 26, 12), scale, 0.3f);
  k.Part(Path().RoundRect(74, 102, 44, 10, 5), Darker(scale, 0.2f), 0.1f);
  k.Fang(84, 104, 6, 9);
  k.Fang(100, 104, 5, 8);
  k.Flat(E(76, 90, 3, 3.5f), Dark(), false);
  // The petrifying gaze.
  k.Eye(112, 80, 11, L.eye, -0.5f, 0, 5.5f);
  k.canvas.Fill(k.T(C(108, 80, 4)), WithAlpha(Lighter(L.eye, 0.6f), 0.9f));
  k.Limb({Point{124, 140}, Point{98, 156}, Point{84, 146}}, 10, 7, scale, 0.2f);
  for (int i = 0; i < 3; ++i)
    k.Part(Path().Tapered({Point{80, 142.0f + i * 5}, Point{68, 146.0f + i * 7}}, 3, 0.5f), Bone(), 0);
  if (L.Has(1)) k.Horn(Point{120, 62}, Point{150, 40}, 8, -5, Bone());
  if (L.Has(2)) k.Spikes({Point{150, 130}, Point{172, 160}, Point{170, 196}}, 4, 12, 10, snake);
  if (L.Has(3)) k.canvas.Glow(6, WithAlpha(L.eye, 0.45f), 1.0f);
  if (L.boss) k.Crown(118, 58, 36, 24, Gold(), Hex(0x42D36B));
}

// One row per family: how to paint it, its colours before the variant's shift, and how it stands
// in the picture.
struct FamilyInfo {
  FamilyDraw draw;
  // Plain 0xRRGGBB values. DrawMonster turns them into the colours of a Look, so a change here
  // reaches all five variants; the boss replaces just the eye.
  uint32_t main, second, eye;
  // Chooses the fixed point for scaling, the middle of a flier or the feet of a walker, and
  // whether FitAbout must also keep the lower edge clear.
  bool flying;
};

// The order is the numbering: row i serves numbers 5i + 1 to 5i + 5, so moving a row renumbers its
// monsters. A missing row would still compile and leave a null draw pointer, which DrawMonster
// would call. A change of the row count needs the same change to the limit of 150.
const FamilyInfo Families[30] = {
    {GiantWildBoar, 0x8B5A3C, 0xC9B28A, 0xFFB020, false},    {WildCrab, 0xE8553A, 0xF3C06A, 0x3A2A4A, false},
    {MonsterFly, 0x3E6E8C, 0x5BB37A, 0xE0344A, true},        {TreasureChest, 0xA8693A, 0x8A93A8, 0xFFD23C, false},
    {FiveEyesAlien, 0x7ED957, 0xB04CFF, 0xFF5A7A, false},    {WingPig, 0xF5A3B5, 0xFFF4FA, 0x4A2A6A, true},
    {GiantWorm, 0xD98A6A, 0xFFD23C, 0xFFD23C, false},        {BigEyes, 0x8A5AD8, 0xFF8A3C, 0x42D36B, true},
    {ShieldSkeleton, 0xC8463C, 0x6A7BA8, 0x6CF0FF, false},   {UglyZombie, 0x9ACB6A, 0x8A5AA8, 0xFFE14A, false},
    {AncientSnowman, 0xBFD8FF, 0xE0344A, 0x222222, false},   {FallenWerewolf, 0x7A7A9A, 0x5A4A7A, 0xFFD23C, false},
    {TwinHandSkeleton, 0x7A7F9A, 0xC84A3C, 0xFF5AE0, false}, {BigheadTatters, 0xD8B47A, 0x6A4A8A, 0x6CFF8A, false},
    {SnakeWarrior, 0x4AA85A, 0xD8A03A, 0xFFD23C, false},     {SpaceMonster, 0x9A5AE8, 0x42D3C8, 0xFFB020, true},
    {WingFairy, 0xF8D0B8, 0xFF7AC8, 0x8A2AC8, true},         {FourhandEarwig, 0xA8543A, 0xE0B04A, 0xFFE14A, false},
    {HornedGatekeeper, 0xC84A3C, 0x6A7BA8, 0xFFE14A, false}, {SpiderLegWarrior, 0x7A5AB8, 0x8A93B8, 0xFF3A5A, false},
    {WhipTailDragon, 0x5AB85A, 0xC84A8A, 0xFFD23C, false},   {MonsterBat, 0x6A4A8A, 0x9A6AC8, 0xFF3A5A, true},
    {Destroyer, 0x8A93B8, 0x5A607A, 0xFF5A3A, false},        {PoorShaman, 0x8ABF5A, 0x9A7A5A, 0x6CF0FF, false},
    {FireHeadWarrior, 0xFF7A2A, 0x5A6A9A, 0xFFE14A, false},  {SpaceKentauros, 0x7A5AC8, 0xE8ECF8, 0x6CF0FF, false},
    {GiantSkeleton, 0xC8B898, 0x8A5A3A, 0x6CF0FF, false},    {PrincessHarpy, 0x7AB8E8, 0xB04C8A, 0x42D36B, true},
    {SteelKentauros, 0xC84A5A, 0x8A6A5A, 0x6CF0FF, false},   {MedusaDragon, 0x4A9A8A, 0x8ABF3A, 0xFFD23C, false},
};

// Hue turn in degrees for variants 0 to 3. There is no entry for the boss, so index 4 must not be
// read.
const float HueSteps[4] = {0, 40, -45, 150};

// Room on every side of a monster while it is drawn.
constexpr int Room = 64;
// Pixels kept clear inside the picture's edge.
constexpr float Inset = 2;

// The 256x256 picture of a monster drawn in `room` (256 + 2 x Room square): copied as it is
// when it fits, otherwise shrunk about its pivot (the feet of a walker, the middle of a flier)
// until it does. A walker may reach past the bottom edge: that is the ground it stands in.
Canvas FitAbout(const Canvas& room, Point pivot, bool flying) {
  // The bounds are in room coordinates and cover what was really painted, not what the drawing
  // function meant to paint.
  const Rect r = room.Bounds(1.0f / 255);
  Canvas canvas(256, 256);
  // An empty room has no extent to fit, so the blank picture is returned before the bounds are
  // used in any calculation.
  if (r.x1 <= r.x0) return canvas;
  // Taking off the margin gives picture coordinates, where a value below 0 or above 256 lies
  // outside the picture.
  const float x0 = r.x0 - Room, x1 = r.x1 - Room, y0 = r.y0 - Room, y1 = r.y1 - Room;
  // Starts at 1 and is only lowered below, so a small monster is not enlarged. The tightest side
  // decides.
  float s = 1;
  // Solves for the scale that brings the left edge to Inset while the pivot stays put. With
  // pivot.x 128 and x0 -12 that is 126 / 140 = 0.9. The test also guarantees a positive divisor,
  // since the pivot lies inside the inset.
  if (x0 < Inset) s = std::min(s, (pivot.x - Inset) / (pivot.x - x0));
  if (x1 > 256 - Inset) s = std::min(s, (256 - Inset - pivot.x) / (x1 - pivot.x));
  if (y0 < Inset) s = std::min(s, (pivot.y - Inset) / (pivot.y - y0));
  // Walkers are left out because their pivot is only 8 above the inset edge: reaching y 262 would
  // give 8 / 16 and halve the whole monster.
  if (flying && y1 > 256 - Inset) s = std::min(s, (256 - Inset - pivot.y) / (y1 - pivot.y));
  // At full size the pixels are copied with a whole-number offset, which keeps them sharp. Scaling
  // is used only when something would be cut off.
  if (s >= 1) {
    canvas.Draw(room, -Room, -Room);
  } else {
    // The whole room is scaled, margin included, because the offset on the next line is worked out
    // for the full canvas.
    const float size = static_cast<float>(room.Width()) * s;
    // In the room the pivot lies at pivot + Room, so this offset puts it back on the same picture
    // point after scaling. For pivot.x 128 and s 0.9 it is 128 - 192 * 0.9 = -44.8, with a size of
    // 345.6.
    canvas.DrawScaled(room, pivot.x - (pivot.x + Room) * s, pivot.y - (pivot.y + Room) * s, size, size);
  }
  return canvas;
}

}  // namespace

// Returns the finished picture for numbers 1 to 150 and an empty optional for others. The steps
// depend on each other: the Look must be complete before the family's function runs, and fitting
// needs the finished drawing.
std::optional<Picture> DrawMonster(int number) {
  // Keeps both table lookups in range. Without it, 0 would give variant -1 and 151 would give
  // family 30, one past the end.
  if (number < 1 || number > 150) return std::nullopt;
  // Numbers count from 1, so one is taken off first. Number 23 gives family 4 and variant 2, the
  // third FiveEyesAlien.
  int family = (number - 1) / 5, v = (number - 1) % 5;
  const FamilyInfo& f = Families[family];
  Look L;
  L.v = v;
  L.boss = v == 4;
  // The boss keeps the family's own hue, and the test also stops v = 4 from reading past the four
  // hue steps.
  float hue = L.boss ? 0 : HueSteps[v];
  // The three colours turn by different amounts so that they do not all move together. For variant
  // 3 the main colour turns by 150, the second by 75 and the eye by -75.
  L.main = HueShift(Hex(f.main), hue);
  L.second = HueShift(Hex(f.second), hue * 0.5f);
  L.eye = L.boss ? Hex(0xFF3A3A) : HueShift(Hex(f.eye), -hue * 0.5f);
  // The boss is set apart by mixing a dark purple into its colours, more strongly into the main
  // one. Its eye was given a fixed red above.
  if (L.boss) {
    L.main = Mix(L.main, Hex(0x3A1A4A), 0.28f);
    L.second = Mix(L.second, Hex(0x3A1A4A), 0.2f);
  }
  L.accent = Gold();
  // Monsters grow with the variant, from 0.8 to full size for the boss.
  const float scales[5] = {0.8f, 0.84f, 0.88f, 0.92f, 1.0f};
  float sc = scales[v];
  // Drawn with room around it, then fitted into the picture, so a raised claw or a horn
  // that reaches past the edge is never cut off straight.
  Canvas room(256 + 2 * Room, 256 + 2 * Room);
  // The scale leaves this point where it is, so small walkers stand at the same height as large
  // ones and small fliers hover round the same middle.
  Point pivot = f.flying ? Point{128, 140} : Point{128, 246};
  // The figure is first scaled about the pivot in picture coordinates and then moved into the
  // room. FitAbout relies on that, taking Room off again and using the same pivot. Anything
  // painted more than 64 outside the picture is lost before fitting.
  Kit k(room, Affine::Translate(Room, Room) * Affine::ScaleAbout(sc, sc, pivot.x, pivot.y), sc);
  f.draw(k, L);
  Canvas canvas = FitAbout(room, pivot, f.flying);
  // The boss's aura is added after fitting, so it does not count towards the bounds and make the
  // boss smaller. Glows added inside a drawing function are already in the room when it is
  // measured.
  if (L.boss) canvas.Glow(10, Hex(0xB0102A, 0.55f), 1.3f);
  return canvas.ToPicture();
}

}  // namespace art
