/*
 * Paints the ten heroes in a 192x192 design space, in a resting or a shooting pose. DrawHero picks
 * a painter from a table; each painter fills a Style and hands it to the shared body functions,
 * adding its own gear between those calls. Depth comes purely from call order: what lies behind is
 * painted first, so moving a call changes what covers what. For an attack, DrawHero also tilts the
 * whole figure and lays a flash over the spot the shot leaves from.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Parts.h"

namespace art {

namespace {

// A chibi hero facing right: big head, small body, feet on y 184 of 192.
struct Style {
  // Defaults that a painter overrides before its first body call; the body functions only read
  // them.
  Color skin = Hex(0xFFD2B0), hair = Hex(0x5A3A2A), outfit = Hex(0x4A7AE0), outfit2 = Hex(0x2A3A7A),
        boots = Hex(0x5A3A2A);
  // Alpha 0 means no cape. Assigning an opaque Hex colour is enough to switch it on, provided the
  // painter also calls Cape.
  Color cape{0, 0, 0, 0};
  float width = 1;  // body width factor
  // Makes Head stop after the bare head shape, without eyes, cheeks or mouth.
  bool hideFace = false;
  // Within the body functions only Head reads this, for the mouth and brows. The lean and the
  // flash follow the argument of DrawHero instead.
  bool attack = false;  // the shooting pose: a shout and a flash at the hand
};

// Has to run before Legs and Torso, otherwise the cloth would hang in front of the body.
void Cape(Kit& k, const Style& s) {
  if (s.cape.a <= 0) return;
  Path p;
  p.MoveTo(80, 104).CubicTo(60, 130, 52, 160, 46, 178).QuadTo(70, 172, 84, 180).QuadTo(96, 168, 112, 104).Close();
  k.Part(p, s.cape, 0.3f, 0.15f);
}

void Legs(Kit& k, const Style& s) {
  // Width pushes the legs apart as well as thickening them: the near hip is at x = 108 for width 1
  // and 109 for 1.25. The boots end at y = 170 + 14 = 184 for any width, which keeps every hero on
  // the same ground line.
  float w = s.width;
  k.Limb({Point{104 + 4 * w, 150}, Point{108 + 4 * w, 176}}, 9 * w, 9 * w, s.outfit2, 0);
  k.Part(Path().RoundRect(100 + 4 * w, 170, 22, 14, 6), s.boots, 0.3f);
  // The far leg and its boot are darkened so they read as further away.
  k.Limb({Point{84 - 4 * w, 150}, Point{82 - 4 * w, 176}}, 9 * w, 9 * w, Darker(s.outfit2, 0.15f), 0);
  k.Part(Path().RoundRect(72 - 4 * w, 170, 22, 14, 6), Darker(s.boots, 0.1f), 0.3f);
}

void BackArm(Kit& k, const Style& s, Point hand) {
  // The elbow is the midpoint of shoulder and hand, nudged back and down. A hand at (64, 138) puts
  // it at (67, 130) for width 1.
  k.Limb({Point{78 - 6 * (s.width - 1) * 10, 118}, Point{(78 + hand.x) / 2 - 4, (118 + hand.y) / 2 + 2}, hand},
         7.5f * s.width, 7, Darker(s.outfit, 0.2f), 0);
  k.Part(C(hand.x, hand.y, 7.5f), Darker(s.skin, 0.1f), 0.3f);
}

void Torso(Kit& k, const Style& s) {
  // Width 1 spans x = 70 to 122. Several painters lay trim at exactly x = 70 with width 52, so
  // that trim fits only the default width.
  float hw = 26 * s.width;
  k.Part(Path().RoundRect(96 - hw, 108, hw * 2, 50, 16), s.outfit, 0.4f, 0.14f);
  k.Part(Path().RoundRect(96 - hw, 140, hw * 2, 9, 4), s.outfit2, 0.2f);
}

// The shout takes precedence over smile, so passing false only leaves out the mouth of the resting
// pose.
void Head(Kit& k, const Style& s, bool smile = true) {
  k.Part(Path().Blob(100, 74, 40, 38, 3, 0.02f), s.skin, 0.35f, 0.1f);
  if (s.hideFace) return;
  k.CuteEye(102, 80, 9);
  k.CuteEye(124, 80, 8.5f);
  k.Paint(E(94, 96, 7, 4), WithAlpha(Hex(0xFF7A8A), 0.5f));
  k.Paint(E(130, 95, 5, 3.5f), WithAlpha(Hex(0xFF7A8A), 0.5f));
  if (s.attack) {
    k.Flat(E(114, 100, 6, 5), Hex(0x7A2A3A));
    k.Paint(E(114, 103, 3.5f, 2), Hex(0xFF7A8A));
    // The inner ends of the brows are lower, since y grows downwards, and this gives the
    // determined frown.
    k.Ink({Point{94, 66}, Point{106, 69}}, 3, Dark(), false);
    k.Ink({Point{118, 69}, Point{130, 66}}, 3, Dark(), false);
  } else if (smile) {
    k.Ink({Point{108, 98}, Point{114, 102}, Point{121, 98}}, 3, Dark());
  }
}

void FrontArm(Kit& k, const Style& s, Point hand) {
  // Here the elbow bends forward and down by 3: a hand at (128, 138) puts it at (123, 131). It is
  // usually called after the held object, so that the fist closes over it.
  Point sh{112 + 10 * (s.width - 1), 118};
  k.Limb({sh, Point{(sh.x + hand.x) / 2 + 3, (sh.y + hand.y) / 2 + 3}, hand}, 8 * s.width, 7.5f, s.outfit, 0.1f);
  k.Part(C(hand.x, hand.y, 8), s.skin, 0.4f);
}

void Bomberman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0xF2F2FA);
  s.outfit2 = Hex(0x3A6AE0);
  s.boots = Hex(0xFF5AA0);
  s.hideFace = true;
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  // The antenna starts at y = 40, inside the area the helmet covers next, so its foot is hidden.
  k.Limb({Point{100, 40}, Point{104, 22}}, 3, 3, Dark(), 0);
  k.Part(C(104, 18, 8), Hex(0xFF5AA0), 0.5f);
  // This hero never calls Head; the helmet, visor and eyes here take its place.
  k.Part(C(100, 72, 40), Hex(0xF6F6FF), 0.5f);
  k.Flat(Path().RoundRect(78, 60, 52, 34, 16), Hex(0xF8CFB0));
  k.Flat(E(100, 76, 7, 11), Dark(), false);
  k.Flat(E(118, 76, 7, 11), Dark(), false);
  k.Paint(C(98, 71, 2.5f), Hex(0xFFFFFF));
  k.Paint(C(116, 71, 2.5f), Hex(0xFFFFFF));
  // The bomb in hand.
  k.Part(C(140, 128, 18), Hex(0x2A2A4A), 0.6f, 0.12f);
  k.Part(Path().RoundRect(134, 104, 12, 9, 3), Hex(0x6A6A8A), 0.2f);
  k.Ink({Point{140, 104}, Point{146, 94}, Point{152, 92}}, 3, Hex(0x8A5A3A));
  k.Twinkle(154, 90, 8, Hex(0xFFD23C));
  FrontArm(k, s, Point{128, 138});
}

void Fireman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0xE8452E);
  s.outfit2 = Hex(0x7A2A2A);
  s.boots = Hex(0x3A2A2A);
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  k.Paint(Path().RoundRect(70, 118, 52, 6, 2), Hex(0xFFD23C), Blend::Atop);
  // Painted before Head, so the big flame shows only around the skull. The fringe after Head then
  // covers the hairline.
  Flame(k, 96, 60, 80, 78, Hex(0xFF7A2A), Hex(0xFFD23C), 5, 11);
  Head(k, s);
  k.Part(Path().Blob(98, 44, 38, 14, 5, 0.1f), Hex(0xFF8A2A), 0.3f);
  // The outer gradient colour has alpha 0, which leaves a soft halo without an edge behind the
  // hand flame.
  k.canvas.Fill(k.T(C(148, 116, 18)), Paint::Radial(k.P(148, 116), 18, Hex(0xFFF2A0), Hex(0xFF6A2A, 0.0f)));
  Flame(k, 146, 126, 26, 34, Hex(0xFF6A2A), Hex(0xFFE27A), 3, 4);
  FrontArm(k, s, Point{134, 132});
}

void IronShield(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Steel();
  s.outfit2 = Hex(0x5A6A8A);
  s.boots = Hex(0x5A6A8A);
  Legs(k, s);
  BackArm(k, s, Point{64, 136});
  Torso(k, s);
  Head(k, s);
  Helmet(k, 102, 62, 40, Steel(), false, Bone());
  k.Part(Path().Tapered(Path::Smooth({Point{98, 26}, Point{80, 18}, Point{66, 30}}), 7, 3), Hex(0xE0344A), 0.2f);
  // The usual order is reversed here: the arm goes first because the shield is carried in front of
  // the hand.
  FrontArm(k, s, Point{130, 136});
  Shield(k, 142, 130, 30, 38, Hex(0x6A7BA8), Hex(0xB9C3D6), 1);
}

void Goliath(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.skin = Hex(0xD89A6A);
  s.outfit = Hex(0x8A5A3A);
  s.outfit2 = Hex(0x5A3A2A);
  // The only wide hero. It skips BackArm and FrontArm and draws both raised arms itself.
  s.width = 1.25f;
  Legs(k, s);
  Torso(k, s);
  k.Paint(E(96, 118, 24, 10), WithAlpha(s.skin, 1), Blend::Atop);
  // A boulder lifted over the head with both hands.
  k.Limb({Point{68, 118}, Point{60, 70}, Point{72, 34}}, 10, 9, s.skin, 0.1f);
  k.Limb({Point{124, 118}, Point{138, 70}, Point{126, 34}}, 10, 9, s.skin, 0.1f);
  Head(k, s);
  k.Part(Path().RoundRect(62, 50, 76, 12, 6), Hex(0xE0344A), 0.2f);
  k.Ink({Point{100, 70}, Point{112, 68}}, 4, Dark(), false);
  k.Ink({Point{118, 68}, Point{130, 70}}, 4, Dark(), false);
  k.Part(Path().Blob(100, 22, 44, 26, 5, 0.08f), Hex(0x9A8A7A), 0.4f, 0.18f);
  k.Paint(C(80, 18, 5), WithAlpha(Darker(Hex(0x9A8A7A), 0.5f), 0.8f));
  k.Paint(C(120, 28, 4), WithAlpha(Darker(Hex(0x9A8A7A), 0.5f), 0.8f));
  // The fists sit where the arm limbs end, at (72, 34) and (126, 34), and come after the boulder
  // so that they grip it from the front.
  k.Part(C(72, 34, 9), s.skin, 0.3f);
  k.Part(C(126, 34, 9), s.skin, 0.3f);
}

void Iceman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0x7AC8F0);
  s.outfit2 = Hex(0x3A7AB8);
  s.boots = Hex(0xE8F4FF);
  s.skin = Hex(0xFFE0CC);
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  k.Paint(Path().RoundRect(70, 108, 52, 8, 3), Hex(0xFFFFFF), Blend::Atop);
  Head(k, s);
  for (int i = 0; i < 5; ++i) {
    // Spikes alternate between tall and short and lean towards the middle: the first runs from x =
    // 70 to a tip at (74, 14), the second from 85 to (87, 26), the last from 130 to (126, 14).
    float x = 70.0f + i * 15;
    k.Part(Path().Tapered({Point{x, 48}, Point{x + 4 - i * 2, 14.0f + (i % 2) * 12}}, 8, 1),
           i % 2 ? Hex(0xBFEBFF) : Hex(0xE8F8FF), 0.4f);
  }
  // Covers the spike roots at y = 48 so they seem to grow out of one cap of ice.
  k.Part(Path().Blob(98, 46, 40, 14, 6, 0.08f), Hex(0xE8F8FF), 0.4f);
  k.Part(Poly({Point{140, 100}, Point{150, 126}, Point{140, 150}, Point{130, 126}}), Hex(0xBFEBFF), 0.7f, 0.2f);
  FrontArm(k, s, Point{128, 136});
}

void Thunderman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0xFFD23C);
  s.outfit2 = Hex(0x5A3AA8);
  s.boots = Hex(0x5A3AA8);
  s.cape = Hex(0x7A4AD8);
  // The cape goes down first and everything after it overlaps it.
  Cape(k, s);
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  k.Flat(Poly({Point{98, 112}, Point{88, 130}, Point{96, 130}, Point{90, 148}, Point{106, 124}, Point{98, 124},
               Point{104, 112}}),
         Hex(0x5A3AA8));
  Head(k, s);
  Tuft(k, Point{60, 62}, Point{138, 50}, 6, 22, Hex(0xFFE14A));
  k.Part(Path().Blob(100, 50, 40, 16, 5, 0.1f), Hex(0xFFE14A), 0.4f);
  k.Flat(Poly({Point{150, 92}, Point{136, 118}, Point{146, 118}, Point{136, 142}, Point{160, 110}, Point{150, 110},
               Point{158, 92}}),
         Hex(0xFFF08A));
  FrontArm(k, s, Point{134, 134});
}

void Supergirl(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0x3A6AE0);
  s.outfit2 = Hex(0xE0344A);
  s.boots = Hex(0xE0344A);
  s.cape = Hex(0xE0344A);
  // The back of the hair goes even before the cape; the fringe and the side lock follow after
  // Head. This split lets the hair wrap around the face.
  k.Part(Path().Blob(94, 96, 40, 44, 4, 0.06f), Hex(0xFFD23C), 0.3f);
  Cape(k, s);
  Legs(k, s);
  BackArm(k, s, Point{60, 126});
  Torso(k, s);
  k.Flat(Path().Star(96, 126, 12, 5.5f, 5), Hex(0xFFD23C));
  Head(k, s);
  k.Part(Path().Blob(104, 52, 40, 18, 5, 0.08f), Hex(0xFFD23C), 0.4f);
  k.Part(Path().Tapered(Path::Smooth({Point{66, 58}, Point{60, 88}, Point{66, 112}}), 12, 5), Hex(0xFFD23C), 0.2f);
  // This hand is above the shoulder height of 118, which gives the flying, outstretched punch.
  FrontArm(k, s, Point{140, 106});
  k.Twinkle(152, 96, 9, Hex(0xFFFFFF));
}

void Axeman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0x9A6A3A);
  s.outfit2 = Hex(0x5A3A2A);
  s.boots = Hex(0x4A3A3A);
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  k.Paint(Path().RoundRect(70, 108, 52, 10, 3), Hex(0xD8C8A8), Blend::Atop);
  // No smile is requested because the beard painted next would cover it; the mouth line is inked
  // again on top of the beard.
  Head(k, s, false);
  k.Part(Path().Blob(112, 106, 26, 20, 5, 0.08f), Hex(0xE07A2A), 0.3f);
  k.Ink({Point{108, 96}, Point{116, 98}, Point{122, 96}}, 3, Dark());
  Helmet(k, 100, 60, 40, Steel(), true, Bone());
  // The handle passes under the fist at (130, 140), so the axe must precede FrontArm.
  Axe(k, Point{130, 150}, -1.35f, 90, Steel(), Hex(0x7A4A2A));
  FrontArm(k, s, Point{130, 140});
}

void Waterman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0x2AA8C8);
  s.outfit2 = Hex(0x1A6A9A);
  s.boots = Hex(0x1A6A9A);
  Legs(k, s);
  BackArm(k, s, Point{64, 138});
  Torso(k, s);
  // Larger than the head and painted before it, so a rim of it remains visible as a hood.
  k.Part(Path().Blob(96, 70, 46, 46, 4, 0.03f), Hex(0x2AA8C8), 0.4f);
  Head(k, s);
  Path wave;
  // The lower edge runs back in scallops that stay above the eyes at y = 80, so the wave frames
  // the face without hiding it.
  wave.MoveTo(56, 70)
      .CubicTo(60, 24, 130, 14, 144, 64)
      .CubicTo(132, 50, 120, 60, 110, 48)
      .CubicTo(96, 60, 80, 46, 56, 70)
      .Close();
  k.Part(wave, Hex(0x3AC8E8), 0.5f);
  k.Paint(Path().Tapered(Path::Smooth({Point{70, 50}, Point{96, 34}, Point{124, 38}}), 3, 3), Hex(0xFFFFFF, 0.8f));
  // The gradient centre (142, 112) is offset from the ball centre (148, 118) to light it from the
  // upper left, where the highlight follows.
  k.canvas.Fill(k.T(C(148, 118, 17)), Paint::Radial(k.P(142, 112), 17, Hex(0xD8FAFF), Hex(0x2A9AE8)));
  k.Paint(E(143, 111, 6, 4, -0.6f), Hex(0xFFFFFF, 0.9f));
  FrontArm(k, s, Point{134, 134});
}

void Bowman(Kit& k, bool attack) {
  Style s;
  s.attack = attack;
  s.outfit = Hex(0x4AA85A);
  s.outfit2 = Hex(0x7A5A3A);
  s.boots = Hex(0x5A3A2A);
  // Quiver and arrows come before the body, which then hides their inner side and makes them hang
  // on the back.
  k.Part(Path().RoundRect(58, 92, 16, 50, 6), Hex(0x8A5A3A), 0.3f);
  for (int i = 0; i < 3; ++i)
    k.Part(Path().Tapered({Point{62.0f + i * 5, 94}, Point{58.0f + i * 6, 78}}, 3, 1), Hex(0xE8E8F0), 0);
  Legs(k, s);
  BackArm(k, s, Point{70, 136});
  Torso(k, s);
  Head(k, s);
  Path hood;
  // The outline returns along the brow from (146, 64) to (74, 70), leaving the face open.
  hood.MoveTo(58, 84)
      .CubicTo(50, 30, 110, 14, 142, 56)
      .LineTo(146, 64)
      .CubicTo(120, 46, 90, 50, 74, 70)
      .LineTo(70, 100)
      .Close();
  k.Part(hood, Hex(0x3A8A4A), 0.4f);
  k.Part(Path().Tapered(Path::Smooth({Point{80, 40}, Point{62, 22}, Point{50, 30}}), 4, 2), Hex(0xE0344A), 0.2f);
  // Bow drawn with an arrow.
  Path bow;
  bow.MoveTo(142, 82).QuadTo(170, 126, 142, 170);
  // Stroking the same curve at 7 and then at 4 leaves a rim of 1.5 on each side as the outline.
  k.canvas.Fill(k.T(bow).Stroked(7 * k.s), Kit::OutlineOf(Hex(0x9A6A3A)));
  k.canvas.Fill(k.T(bow).Stroked(4 * k.s), Hex(0xB07A3A));
  // The string meets both bow tips and is pulled back to x = 128. The arrow reaches from 118 to
  // 168, and its head continues to 178.
  k.Ink({Point{142, 82}, Point{128, 126}, Point{142, 170}}, 1.5f, Hex(0xF0F0F0), false);
  k.Part(Path().RoundRect(118, 123, 50, 5, 2), Hex(0x9A6A3A), 0);
  k.Part(Poly({Point{166, 118}, Point{178, 125}, Point{166, 133}}), Steel(), 0);
  FrontArm(k, s, Point{148, 126});
}

}  // namespace

std::optional<Picture> DrawHero(int number, bool attack) {
  // Both tables are indexed by number - 1 and must keep the same order. The points repeat the hand
  // passed to FrontArm, except for Goliath, whose shot leaves from the boulder centre (100, 22).
  // Moving a hand in a painter means changing its point here too.
  static void (*const heroes[10])(Kit&, bool) = {Bomberman,  Fireman,   IronShield, Goliath,  Iceman,
                                                 Thunderman, Supergirl, Axeman,     Waterman, Bowman};
  // Where each hero's shot leaves (design space).
  static const Point hands[10] = {{128, 138}, {134, 132}, {130, 136}, {100, 22},  {128, 136},
                                  {134, 134}, {140, 106}, {130, 140}, {134, 134}, {148, 126}};
  // Guards the table lookups below, which have no bounds check of their own.
  if (number < 1 || number > 10) return std::nullopt;
  Canvas c(192, 192);
  // The shooting pose leans forward from the feet.
  Affine m = Affine::ScaleAbout(0.94f, 0.94f, 96, 186);
  if (attack) m = m * Affine::RotateAbout(0.1f, 96, 184);
  Kit k(c, m, 0.94f);
  k.ow = 4;
  heroes[number - 1](k, attack);
  if (attack) {
    Point h = hands[number - 1];
    // The flash gets its own canvas so that its glow is made from the twinkle alone and not from
    // the hero.
    Canvas flash(192, 192);
    // Sharing the transform m makes the flash follow the lean and stay at the hand. For the first
    // hero the design point is (138, 132).
    Kit f(flash, m, 0.94f);
    f.Twinkle(h.x + 10, h.y - 6, 16, Hex(0xFFFFFF));
    flash.Glow(4, Hex(0xFFE27A, 0.9f), 1.5f);
    c.Draw(flash, 0, 0);
  }
  return c.ToPicture();
}

}  // namespace art
