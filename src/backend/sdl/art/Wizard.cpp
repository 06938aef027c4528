/*
 * Paints the wizard's pictures in code on 256 by 256 canvases and hands them out by name through
 * DrawWizard. The aura and the energy ball are painted straight in canvas pixels, while the idle
 * and attack poses share one figure drawn through a scaled Kit. That figure is layered back to
 * front, later parts covering earlier ones, so the order of calls is part of the drawing. Nested
 * transforms carry the pose: head on body, hat on head, staff on the hand's position.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Parts.h"

namespace art {

namespace {

const Color Robe = Hex(0x4B5BD6);
const Color RobeDark = Hex(0x3A3FA0);
const Color Trim = Hex(0xFFC93C);
const Color Skin = Hex(0xFFD2B0);
const Color Beard = Hex(0xF4F1FF);
const Color Wood = Hex(0x9A6234);
const Color Gem = Hex(0x5CE8FF);

// Staff with its crystal; local frame: hand at the origin, staff pointing up (-y).
void Staff(Kit& k, const Affine& a) {
  k.Part(Path().RoundRect(-5, -98, 10, 190, 5).Transformed(a), Wood, 0.3f, 0.3f);
  k.Part(Path()
             .Tapered(Path::Smooth({Point{0, -92}, Point{-16, -108}, Point{-8, -130}, Point{6, -128}}), 7, 3)
             .Transformed(a),
         Wood, 0.2f);
  k.Part(Path()
             .Tapered(Path::Smooth({Point{0, -92}, Point{16, -108}, Point{10, -128}, Point{-2, -126}}), 7, 3)
             .Transformed(a),
         Wood, 0.2f);
  // The glow's centre is the gem's widest row, (0, -112), taken through the staff's transform so
  // it follows the tilt. The glow goes down before the gem, which then sits on top of its own
  // light.
  Point c = a.Apply(Point{0, -112});
  Canvas glow(k.canvas.Width(), k.canvas.Height());
  glow.Circle(k.P(c.x, c.y).x, k.P(c.x, c.y).y, 22 * k.s,
              Paint::Radial(k.P(c.x, c.y), 22 * k.s, WithAlpha(Gem, 0.7f), WithAlpha(Gem, 0)));
  k.canvas.Draw(glow, 0, 0, Blend::Normal);
  Path gem = Poly({Point{0, -126}, Point{10, -112}, Point{0, -96}, Point{-10, -112}}).Transformed(a);
  k.Part(gem, Gem, 0.7f, 0.2f);
  k.Twinkle(c.x + 10, c.y - 14, 6, Hex(0xFFFFFF));
  // Drawn last because this collar, from y -94 to -86, covers where both prongs start at y -92.
  k.Part(Path().RoundRect(-8, -94, 16, 8, 3).Transformed(a), Trim, 0.4f);
}

void Hat(Kit& k, const Affine& a) {
  Path cone;
  cone.MoveTo(-44, 0)
      .CubicTo(-30, -40, -20, -70, -2, -92)
      .CubicTo(8, -104, 24, -110, 30, -100)
      .CubicTo(20, -96, 14, -86, 14, -70)
      .CubicTo(18, -44, 30, -20, 44, 0)
      .Close();
  k.Part(cone.Transformed(a), Robe, 0.4f, 0.12f);
  // The band and stars use Atop, which keeps them to pixels already painted, so the cone must come
  // first.
  k.Paint(Path().Tapered({Point{-36, -16}, Point{38, -16}}, 7, 7, false).Transformed(a), Trim, Blend::Atop);
  k.Paint(Path().Star(-4, -46, 9, 4, 5).Transformed(a), WithAlpha(Trim, 0.95f), Blend::Atop);
  k.Paint(Path().Star(14, -70, 5, 2.2f, 5).Transformed(a), WithAlpha(Trim, 0.9f), Blend::Atop);
  k.Part(E(0, 0, 58, 13).Transformed(a), RobeDark, 0.3f, 0.25f);
  k.Part(C(30, -100, 7).Transformed(a), Trim, 0.5f);
}

void Wizard(Kit& k, bool attack) {
  float lean = attack ? 0.08f : 0;
  // The pivot lies at shoe height, so the attacking body tips over its feet; the shoes are left
  // out of this transform and stay planted.
  Affine body = Affine::RotateAbout(lean, 120, 240);
  // Back arm.
  Point sh = body.Apply(Point{104, 132});
  k.Limb({sh, body.Apply(Point{88, 164}), body.Apply(Point{94, 186})}, 11, 10, RobeDark, 0.1f);
  k.Part(C(body.Apply(Point{95, 188}).x, body.Apply(Point{95, 188}).y, 8), Skin, 0.3f);
  // Shoes and robe.
  k.Part(E(104, 240, 16, 8), Hex(0x6B3A2A), 0.4f);
  k.Part(E(144, 240, 16, 8), Hex(0x6B3A2A), 0.4f);
  Path robe;
  robe.MoveTo(96, 118)
      .CubicTo(84, 160, 70, 200, 68, 232)
      .QuadTo(92, 244, 120, 238)
      .QuadTo(148, 244, 174, 232)
      .CubicTo(170, 200, 156, 160, 146, 118)
      .Close();
  // This changes the path in place, so the robe is passed on as it is; transforming it again would
  // double the lean.
  robe.Transform(body);
  k.Part(robe, Robe, 0.35f, 0.12f);
  k.Paint(Path().Tapered({Point{60, 232}, Point{180, 232}}, 6, 6, false).Transformed(body), Trim, Blend::Atop);
  k.Paint(Path().RoundRect(116, 120, 10, 120, 4).Transformed(body), WithAlpha(Trim, 0.9f), Blend::Atop);
  k.Part(Path().RoundRect(90, 168, 62, 12, 6).Transformed(body), Hex(0x7A3FB0), 0.3f);
  k.Part(Path().RoundRect(114, 164, 16, 20, 4).Transformed(body), Trim, 0.5f);
  // Head with a big friendly beard.
  Affine head = body * Affine::RotateAbout(attack ? 0.1f : 0, 122, 100);
  auto H = [&](float x, float y) { return head.Apply(Point{x, y}); };
  k.Part(Path().Blob(122, 96, 34, 33, 3, 0.02f).Transformed(head), Skin, 0.35f);
  k.Part(E(100, 102, 8, 10).Transformed(head), Skin, 0.2f);
  Path beard;
  beard.MoveTo(94, 104)
      .CubicTo(92, 136, 112, 160, 130, 158)
      .CubicTo(150, 156, 160, 134, 156, 104)
      .CubicTo(146, 118, 104, 118, 94, 104)
      .Close();
  k.Part(beard.Transformed(head), Beard, 0.5f, 0.15f);
  k.Part(E(142, 106, 14, 7, -0.2f).Transformed(head), Beard, 0.3f);
  k.Part(E(122, 108, 14, 7, 0.2f).Transformed(head), Beard, 0.3f);
  k.Part(C(145, 101, 7.5f).Transformed(head), Hex(0xFFB08A), 0.6f);
  if (attack) {
    k.Flat(E(138, 122, 8, 6).Transformed(head), Hex(0x7A2A3A));
  }
  k.Paint(C(116, 98, 6).Transformed(head), WithAlpha(Hex(0xFF8A9A), 0.45f));
  Point e1 = H(126, 85), e2 = H(148, 84);
  if (attack) {
    k.Ink({Point{e1.x - 6, e1.y - 3}, Point{e1.x + 5, e1.y}, Point{e1.x - 6, e1.y + 4}}, 3.5f, Dark(), false);
    k.Ink({Point{e2.x - 5, e2.y - 3}, Point{e2.x + 5, e2.y}, Point{e2.x - 5, e2.y + 4}}, 3.5f, Dark(), false);
  } else {
    k.CuteEye(e1.x, e1.y + 1, 8.5f);
    k.CuteEye(e2.x + 1, e2.y + 1, 8);
  }
  k.Ink({H(118, 74), H(131, 71)}, 4.5f, Hex(0xDCD8EC), false);
  k.Ink({H(142, 71), H(154, 73)}, 4.5f, Hex(0xDCD8EC), false);
  Hat(k, head * Affine::Translate(118, 63) * Affine::Rotate(attack ? 0.12f : -0.05f));
  // Front arm and the staff.
  Point hand = attack ? body.Apply(Point{178, 136}) : body.Apply(Point{170, 168});
  // The rotation applies first, about the staff's own origin, and the move then puts that origin
  // in the hand, so the grip holds at either angle.
  Affine staff = Affine::Translate(hand.x, hand.y) * Affine::Rotate(attack ? 0.85f : 0.06f);
  Staff(k, staff);
  Point fs = body.Apply(Point{140, 132});
  Point elbow = attack ? body.Apply(Point{160, 134}) : body.Apply(Point{158, 158});
  k.Limb({fs, elbow, hand}, 12, 11, Robe, 0.2f);
  // The cuff sits 70% of the way from elbow to hand: idle, elbow (158, 158) and hand (170, 168)
  // give (166.4, 165).
  k.Part(E(elbow.x + (hand.x - elbow.x) * 0.7f, elbow.y + (hand.y - elbow.y) * 0.7f, 11, 9), Robe, 0.2f);
  k.Part(C(hand.x, hand.y, 9), Skin, 0.4f);
}

Picture Aura() {
  Canvas c(256, 256);
  // Both ends of the gradient are transparent and only the stops are lit. The strongest, at 0.78
  // of 126, lies about 98 pixels out, which leaves a ring with a clear middle.
  Paint ring = Paint::Radial(Point{128, 128}, 126, WithAlpha(Hex(0xFFE27A), 0), WithAlpha(Hex(0xFFB020), 0));
  ring.AddStop(0.55f, WithAlpha(Hex(0xFFF0A0), 0.15f));
  ring.AddStop(0.78f, WithAlpha(Hex(0xFFD23C), 0.85f));
  c.FillAll(ring);
  Canvas rays(256, 256);
  // Sixteen steps of Pi / 8 make one full turn. The rays have their own canvas so the blur softens
  // them without touching the ring.
  for (int i = 0; i < 16; ++i) {
    float a = i * Pi / 8;
    rays.Fill(Path().Tapered({Point{128 + std::cos(a) * 60, 128 + std::sin(a) * 60},
                              Point{128 + std::cos(a) * 124, 128 + std::sin(a) * 124}},
                             7, 1),
              WithAlpha(Hex(0xFFFFFF), 0.35f));
  }
  rays.Blur(2);
  c.Draw(rays, 0, 0, Blend::Add);
  Kit k(c);
  for (int i = 0; i < 8; ++i) {
    float a = i * Pi / 4 + 0.3f;
    k.Twinkle(128 + std::cos(a) * 100, 128 + std::sin(a) * 100, i % 2 ? 7.0f : 11.0f, Hex(0xFFFFFF, 0.95f));
  }
  return c.ToPicture();
}

Picture EnergyBall() {
  Canvas c(256, 256);
  Paint glow = Paint::Radial(Point{128, 128}, 128, WithAlpha(Hex(0xBFF8FF), 1), WithAlpha(Hex(0x5CE8FF), 0));
  glow.AddStop(0.35f, WithAlpha(Hex(0x7AF0FF), 0.9f));
  glow.AddStop(0.6f, WithAlpha(Hex(0x4AA8FF), 0.35f));
  c.FillAll(glow);
  Canvas swirl(256, 256);
  for (int i = 0; i < 3; ++i) {
    // The arms start a third of a turn apart. Each has 13 points and turns 2.64 radians while its
    // radius grows from 40 to 76, starting outside the 34-pixel core painted later.
    float a0 = i * 2 * Pi / 3;
    Pts arc;
    for (int s = 0; s <= 12; ++s) {
      float t = a0 + s * 0.22f, r = 40 + s * 3.0f;
      arc.push_back(Point{128 + std::cos(t) * r, 128 + std::sin(t) * r});
    }
    swirl.Fill(Path().Tapered(arc, 6, 1), WithAlpha(Hex(0xFFFFFF), 0.8f));
  }
  swirl.Blur(1);
  c.Draw(swirl, 0, 0, Blend::Normal);
  c.Circle(128, 128, 34, Paint::Radial(Point{120, 120}, 34, Hex(0xFFFFFF), Hex(0xC8FAFF)));
  Kit k(c);
  k.Twinkle(100, 98, 12, Hex(0xFFFFFF));
  return c.ToPicture();
}

}  // namespace

std::optional<Picture> DrawWizard(std::string_view name) {
  if (name == "Wizard_Aura") return Aura();
  if (name == "Wizard_EnergyBall") return EnergyBall();
  if (name != "Wizard_Idle" && name != "Wizard_Attack") return std::nullopt;
  Canvas c(256, 256);
  // Design space is taller than the picture (hat tip, staff); feet land at y 246.
  Kit k(c, Affine::Translate(-10, 0) * Affine::ScaleAbout(0.8f, 0.8f, 128, 246), 0.8f);
  Wizard(k, name == "Wizard_Attack");
  return c.ToPicture();
}

}  // namespace art
