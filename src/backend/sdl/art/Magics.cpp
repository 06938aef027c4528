/*
 * Builds the 128x128 picture for one magic number in two layers. The number first selects the
 * colour and richness of a glowing aura, then a switch paints an emblem on a separate canvas,
 * which gets a pale rim before it is laid over the glow. Emblems are painted back to front, so the
 * order of calls inside a case decides what hides what. The head helpers share one centre line and
 * default size, and ears and face only fit together when their radius and height are chosen to
 * match.
 */
#include <cmath>

#include "backend/sdl/art/Drawings.h"
#include "backend/sdl/art/Icons.h"

namespace art {

namespace {

// Every magic look is a glowing aura around a small emblem of the magic's namesake, drawn
// about (64, 66) within a radius of ~34. Later looks get a richer aura.
constexpr float X = 64, Y = 66;

const Color White = Hex(0xFFFFFF);
// A dark violet rather than pure black, so large dark areas such as the penguin's body can still
// show a darker shadow tone.
const Color Black = Hex(0x2A2236);

// w is half the width. The middle point lies 0.6w lower than the ends, and since y grows downward
// and Ink smooths by default, this gives an upturned curve.
void Smile(Kit& k, float cx, float cy, float w) {
  k.Ink({Point{cx - w, cy}, Point{cx, cy + w * 0.6f}, Point{cx + w, cy}}, 2.5f, Dark());
}

// gap is the distance from the middle to each eye, not between the eyes. A CuteEye is 0.72r wide
// on each side, so a gap below that makes the two overlap.
void Eyes(Kit& k, float cx, float cy, float gap, float r) {
  k.CuteEye(cx - gap, cy, r);
  k.CuteEye(cx + gap, cy, r);
}

// The cheeks have a fixed size of 4 by 2.5 whatever the face size, and they are not clipped to the
// face, so the caller's gap has to keep them on it.
void Blush(Kit& k, float cx, float cy, float gap) {
  k.Paint(E(cx - gap, cy, 4, 2.5f), WithAlpha(Hex(0xFF6A8A), 0.55f));
  k.Paint(E(cx + gap, cy, 4, 2.5f), WithAlpha(Hex(0xFF6A8A), 0.55f));
}

// A round animal or person face with its eyes and smile; ears and hats are added around it.
void Face(Kit& k, Color skin, float r = 26, float cy = Y + 2) {
  // The features scale with r. For the defaults r = 26 and cy = 68 the eyes sit 9.4 to each side
  // with radius 5.2, and the smile lies at y 78.4 with half width 4.7. Cases that add glasses,
  // patches or muzzles use fixed numbers chosen to match these results, so changing a factor here
  // shifts those pictures apart.
  k.Part(C(X, cy, r), skin, 0.45f, 0.1f);
  Eyes(k, X, cy - r * 0.05f, r * 0.36f, r * 0.2f);
  Blush(k, X, cy + r * 0.28f, r * 0.55f);
  Smile(k, X, cy + r * 0.4f, r * 0.18f);
}

// Call this before the head is drawn, with the same r and cy. Ear centres lie about 1.06r from the
// head's centre, just outside its edge, so the head then hides the inner part of each ear and the
// join disappears.
void RoundEars(Kit& k, Color c, Color inner, float r = 26, float cy = Y + 2, float er = 10) {
  // s is the side, -1 for left and 1 for right; multiplying only the x offsets by it mirrors the
  // shape about X.
  for (float s : {-1.0f, 1.0f}) {
    k.Part(C(X + s * r * 0.75f, cy - r * 0.75f, er), c, 0.3f);
    k.Paint(C(X + s * r * 0.75f, cy - r * 0.72f, er * 0.55f), inner);
  }
}

// As with the round ears, the head is drawn afterwards and covers the lower corners. With r = 26,
// cy = 68 and h = 20 the tips reach y 27.2 at 22.1 to each side of the middle.
void PointEars(Kit& k, Color c, Color inner, float r = 26, float cy = Y + 2, float h = 20) {
  for (float s : {-1.0f, 1.0f}) {
    k.Part(Poly({Point{X + s * r * 0.25f, cy - r * 0.8f}, Point{X + s * r * 0.85f, cy - r * 0.8f - h},
                 Point{X + s * r * 0.95f, cy - r * 0.2f}}),
           c, 0.2f);
    k.Paint(Poly({Point{X + s * r * 0.42f, cy - r * 0.75f}, Point{X + s * r * 0.8f, cy - r * 0.75f - h * 0.7f},
                  Point{X + s * r * 0.85f, cy - r * 0.35f}}),
            inner);
  }
}

// Drawn after Face this covers the smile: at cy = Y + 14 it spans y 71 to 89, while the smile sits
// around y 78 to 81. The nose is placed 0.35h above the muzzle's centre.
void Muzzle(Kit& k, Color c, float cy, float w = 13, float h = 9) {
  k.Part(E(X, cy, w, h), c, 0.4f);
  k.Flat(E(X, cy - h * 0.35f, w * 0.35f, h * 0.3f), Black, false);
}

// w is the half width of the brim. The crown is 1.1w wide in total and runs from top to brimY, so
// top must be the smaller value; the brim goes on second to cover the crown's lower edge.
void Hat(Kit& k, Color c, float top, float brimY, float w) {
  k.Part(Path().RoundRect(X - w * 0.55f, top, w * 1.1f, brimY - top, 6), c, 0.4f);
  k.Part(E(X, brimY, w, 5), Darker(c, 0.15f), 0.3f);
}

// Two strokes on the same circle, 7 wide and then 4, leave a dark edge of 1.5 on both sides of the
// tyre. The wheel stays open between tyre and hub, so whatever lies behind shows through.
void Wheel(Kit& k, float cx, float cy, float r) {
  k.canvas.Fill(k.T(C(cx, cy, r)).Stroked(7), Kit::OutlineOf(Black));
  k.canvas.Fill(k.T(C(cx, cy, r)).Stroked(4), Hex(0x4A4A5A));
  k.Flat(C(cx, cy, 3), Steel());
}

// Expects n from 1 to 110, which DrawMagic checks; any value without its own case would get the
// last drawing. The braces give each case its own scope, so short names can be reused with other
// types.
void Draw(Kit& k, int n) {
  switch (n) {
    case 1: {  // Little ghost
      Path g;
      // The hem runs back from right to left in four curves whose control points lie at y 84,
      // above the ends at 92, so the cloth arches up between its tips.
      g.MoveTo(38, 92)
          .CubicTo(34, 44, 42, 30, 64, 30)
          .CubicTo(86, 30, 94, 44, 90, 92)
          .QuadTo(84, 84, 78, 92)
          .QuadTo(71, 84, 64, 92)
          .QuadTo(57, 84, 50, 92)
          .QuadTo(44, 84, 38, 92)
          .Close();
      k.Part(g, Hex(0xF4F6FF), 0.6f, 0.1f);
      Eyes(k, 64, 56, 10, 6);
      Blush(k, 64, 66, 16);
      k.Flat(E(64, 70, 4, 5), Dark(), false);
      break;
    }
    case 2: {  // Wooden chair
      Color w = Hex(0xB07A4A);
      // The far post comes first and the near post last: the slats in between cover part of the
      // far post, and the near one then hides their left ends. The seat likewise hides the tops of
      // the legs.
      k.Part(Path().RoundRect(76, 28, 10, 70, 4), Darker(w, 0.1f));
      k.Part(Path().RoundRect(44, 70, 8, 28, 3), w);
      k.Part(Path().RoundRect(70, 70, 8, 28, 3), w);
      k.Part(Path().RoundRect(40, 62, 46, 12, 4), Lighter(w, 0.1f));
      for (float y : {36.0f, 48.0f}) k.Part(Path().RoundRect(58, y, 28, 6, 3), w, 0.2f);
      k.Part(Path().RoundRect(56, 28, 8, 40, 3), Darker(w, 0.1f));
      break;
    }
    case 3: {  // Paper cup
      k.Part(Poly({Point{44, 38}, Point{84, 38}, Point{78, 96}, Point{50, 96}}), Hex(0xFAF6F0), 0.3f, 0.15f);
      // The band's slanted ends follow the cup's narrowing sides: at y 56 the cup's left edge is
      // at x 45.9 and the band starts at 46.
      k.Paint(Poly({Point{46, 56}, Point{82, 56}, Point{80, 72}, Point{48, 72}}), Hex(0xE0445A), Blend::Atop);
      k.Part(Path().RoundRect(40, 32, 48, 9, 4), Hex(0xE8E2DA), 0.3f);
      k.Part(Path().Tapered({Point{70, 34}, Point{80, 14}}, 3, 3, false), Hex(0x3AA8F0), 0.2f);
      break;
    }
    case 4: {  // Corn
      Color husk = Hex(0x6AC04A);
      k.Part(E(64, 62, 16, 30), Hex(0xFFD23C), 0.4f);
      // Six rows of three dots at a step of 8 cover x 56 to 72 and y 40 to 80. Atop keeps the
      // outer ones on the cob, which narrows towards its top and bottom.
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
          k.Paint(C(56.0f + c * 8, 40.0f + r * 8, 2.6f), WithAlpha(Hex(0xE8A020), 0.9f), Blend::Atop);
      // The leaves follow the kernels so that they wrap over the cob's sides.
      k.Part(Path().Tapered(Path::Smooth({Point{62, 96}, Point{44, 78}, Point{40, 50}}), 9, 1), husk, 0.2f);
      k.Part(Path().Tapered(Path::Smooth({Point{66, 96}, Point{84, 78}, Point{88, 50}}), 9, 1), Darker(husk, 0.1f),
             0.2f);
      break;
    }
    case 5: {  // Roll of toilet paper
      k.Part(Path().RoundRect(42, 36, 44, 54, 6), White, 0.3f, 0.12f);
      k.Part(E(64, 36, 22, 9), Hex(0xF0F0F8), 0.2f);
      k.Flat(E(64, 36, 7, 3.5f), Hex(0xC89A6A));
      // The loose sheet goes last, with its upper and right corners inside the roll, so it seems
      // to come off the front.
      k.Part(Poly({Point{42, 80}, Point{26, 96}, Point{40, 100}, Point{54, 88}}), White, 0.1f);
      break;
    }
    case 6: {  // Jumbo eraser
      // The pieces are laid out level and share one rotation, so they stay aligned; a new piece
      // needs the same transform.
      Affine a = Affine::RotateAbout(-0.4f, 64, 64);
      k.Part(Path().RoundRect(30, 46, 68, 36, 8).Transformed(a), Hex(0xFF9AB0), 0.4f);
      // The sleeve is 40 tall against 36 for the rubber, so it stands out by 2 units above and
      // below and looks wrapped around it.
      k.Part(Path().RoundRect(52, 44, 30, 40, 3).Transformed(a), Hex(0x3A7AE0), 0.3f);
      k.Paint(Path().RoundRect(56, 58, 22, 4, 2).Transformed(a), White);
      break;
    }
    case 7: {  // Rubber duck
      Color y = Hex(0xFFD23C);
      // Body, tail, head and bill overlap in that order. The wing comes last because it lies
      // wholly inside the body and would otherwise be painted over.
      k.Part(E(66, 78, 28, 18), y, 0.4f);
      k.Part(Poly({Point{90, 70}, Point{98, 60}, Point{94, 76}}), y, 0);
      k.Part(C(54, 50, 16), y, 0.5f);
      k.Part(E(36, 54, 9, 5), Hex(0xFF8A2A), 0.4f);
      k.CuteEye(56, 46, 4);
      k.Part(E(70, 78, 12, 7, 0.3f), Darker(y, 0.1f), 0.2f);
      break;
    }
    case 8: {  // Sock
      Path s;
      s.MoveTo(52, 28)
          .LineTo(76, 28)
          .LineTo(76, 70)
          .QuadTo(78, 84, 90, 88)
          .QuadTo(98, 96, 88, 100)
          .LineTo(60, 100)
          .QuadTo(50, 100, 52, 84)
          .Close();
      k.Part(s, Hex(0xFFFFFF), 0.3f);
      // The stripes run from x 48 to 80, wider than the leg at 52 to 76, and Atop trims them to
      // the sock. The toe patch relies on the same clipping.
      for (int i = 0; i < 3; ++i) k.Paint(Path().RoundRect(48, 36.0f + i * 12, 32, 5, 0), Hex(0xE0445A), Blend::Atop);
      k.Paint(E(90, 94, 10, 8), Hex(0x3AA8F0), Blend::Atop);
      break;
    }
    case 9: {  // Banana
      Path b;
      b.MoveTo(34, 40).QuadTo(40, 88, 92, 84).QuadTo(94, 92, 86, 94).QuadTo(30, 96, 30, 44).Close();
      k.Part(b, Hex(0xFFE14A), 0.4f);
      // The stem covers the blunt end of the fruit, where the outer and the inner curve start 4
      // units apart.
      k.Part(Path().RoundRect(28, 34, 8, 10, 3), Hex(0x6A4A2A), 0);
      k.Ink({Point{38, 56}, Point{48, 76}, Point{70, 86}}, 2, WithAlpha(Hex(0xC8A020), 0.8f));
      break;
    }
    case 10: {  // Toothbrush
      Affine a = Affine::RotateAbout(-0.6f, 64, 64);
      k.Part(Path().RoundRect(20, 60, 70, 10, 5).Transformed(a), Hex(0x3AA8F0), 0.4f);
      // Before rotation the bristles stand on the handle's top edge at y 60, and the paste at y 42
      // overlaps their tips, so it has to come last.
      k.Part(Path().RoundRect(74, 46, 26, 14, 3).Transformed(a), White, 0.2f);
      k.Part(Path().Blob(88, 42, 14, 6, 3, 0.2f).Transformed(a), Hex(0x6AE0C8), 0.4f);
      break;
    }
    case 11: {  // Coffee mug
      // The handle is a full ring, stroked 9 wide and then 5, which leaves an edge of 2 on each
      // side. The mug body is drawn next and hides the ring's left half, so only a loop remains.
      k.canvas.Fill(k.T(E(86, 66, 11, 14)).Stroked(9), Kit::OutlineOf(Hex(0xE0445A)));
      k.canvas.Fill(k.T(E(86, 66, 11, 14)).Stroked(5), Hex(0xE0445A));
      k.Part(Path().RoundRect(38, 44, 48, 50, 10), Hex(0xE0445A), 0.4f);
      k.Flat(E(62, 46, 22, 5), Hex(0x6A3A2A), false);
      for (float x : {52.0f, 66.0f})
        k.Ink({Point{x, 38}, Point{x + 4, 30}, Point{x - 2, 22}}, 3, WithAlpha(White, 0.9f));
      break;
    }
    case 12: {  // Pencil
      Affine a = Affine::RotateAbout(-0.7f, 64, 64);
      k.Part(Path().RoundRect(26, 56, 60, 16, 2).Transformed(a), Hex(0xFFC93C), 0.3f);
      k.Part(Path().RoundRect(18, 56, 10, 16, 4).Transformed(a), Hex(0xFF8AA8), 0.3f);
      // The metal ring covers the join between the eraser, which ends at x 28, and the shaft,
      // which starts at x 26, so it has to follow both.
      k.Part(Path().RoundRect(26, 56, 6, 16, 1).Transformed(a), Steel(), 0.2f);
      k.Part(Poly({Point{86, 56}, Point{104, 64}, Point{86, 72}}).Transformed(a), Hex(0xF0C898), 0);
      // The lead shares its tip (104, 64) with the wooden cone; moving one tip means moving the
      // other.
      k.Flat(Poly({Point{98, 61}, Point{104, 64}, Point{98, 67}}).Transformed(a), Black, false);
      break;
    }
    case 13: {  // Tin can
      k.Part(Path().RoundRect(42, 36, 44, 58, 6), Steel(), 0.4f);
      k.Paint(Path().RoundRect(42, 50, 44, 30, 0), Hex(0xE0445A), Blend::Atop);
      k.Paint(Path().Star(64, 65, 8, 3.5f, 5), Hex(0xFFD23C), Blend::Atop);
      // The lid straddles the body's top edge at y 36, so it follows the body and hides that edge.
      k.Part(E(64, 36, 22, 6), Lighter(Steel(), 0.2f), 0.2f);
      break;
    }
    case 14: {  // Slipper
      k.Part(E(64, 74, 34, 16, -0.2f), Hex(0xF8D0E0), 0.3f);
      Path top;
      top.MoveTo(34, 76).CubicTo(34, 50, 66, 48, 72, 66).LineTo(64, 80).Close();
      k.Part(top, Hex(0xFF7AA8), 0.4f);
      k.Part(C(52, 56, 8), White, 0.4f);
      break;
    }
    case 15: {  // Alarm clock
      // The bells precede the case, which hides their inner edge: each bell's centre is 35 from
      // the case's centre, so with radius 10 it reaches 3 units under the case's radius of 28.
      k.Part(C(46, 36, 10), Hex(0xFFD23C), 0.4f);
      k.Part(C(82, 36, 10), Hex(0xFFD23C), 0.4f);
      k.Part(Path().RoundRect(38, 90, 8, 8, 2), Black, 0);
      k.Part(Path().RoundRect(82, 90, 8, 8, 2), Black, 0);
      k.Part(C(64, 66, 28), Hex(0xE0445A), 0.4f);
      k.Part(C(64, 66, 21), White, 0.3f);
      // Both hands start at the dial's centre. Smoothing is off since two points already give a
      // straight line.
      k.Ink({Point{64, 66}, Point{64, 52}}, 3, Black, false);
      k.Ink({Point{64, 66}, Point{74, 70}}, 3, Black, false);
      break;
    }
    case 16: {  // Light bulb
      // The glow is the backmost layer. It is filled directly on the canvas, not through
      // Kit::Paint, so its centre has to be mapped with k.P.
      k.canvas.Fill(k.T(C(64, 54, 32)), Paint::Radial(k.P(64, 54), 32, Hex(0xFFF6A0, 0.8f), Hex(0xFFF6A0, 0)));
      k.Part(Path().RoundRect(54, 74, 20, 22, 4), Steel(), 0.3f);
      for (int i = 0; i < 3; ++i)
        k.Paint(Path().RoundRect(54, 78.0f + i * 6, 20, 2, 1), Darker(Steel(), 0.4f), Blend::Atop);
      // The glass reaches down to about y 78 and covers the top of the socket at y 74; the
      // filament goes on after it, or the opaque glass would hide it.
      k.Part(Path().Blob(64, 52, 24, 26, 3, 0.02f), Hex(0xFFF08A), 0.6f, 0.08f);
      k.Ink({Point{58, 72}, Point{58, 60}, Point{64, 56}, Point{70, 60}, Point{70, 72}}, 2, Hex(0xE0A020));
      break;
    }
    case 17: {  // Baby chick
      Color y = Hex(0xFFE14A);
      k.Part(C(64, 66, 26), y, 0.5f);
      k.Part(Poly({Point{62, 70}, Point{72, 70}, Point{67, 77}}), Hex(0xFF8A2A), 0);
      // The face is centred on x 67, three units right of the body, so the chick seems to look to
      // one side; beak, eyes and cheeks share that offset.
      Eyes(k, 67, 60, 8, 4.5f);
      Blush(k, 67, 70, 14);
      // The shell goes last and hides the lower body. Its upper edge zigzags between y 70 and 80
      // to look cracked.
      k.Part(Poly({Point{38, 80}, Point{46, 70}, Point{54, 80}, Point{64, 72}, Point{74, 80}, Point{82, 70},
                   Point{90, 80}, Point{86, 96}, Point{42, 96}}),
             White, 0.3f);
      break;
    }
    case 18: {  // Goldfish
      Color o = Hex(0xFF8A2A);
      // The fish faces left, so the tail is at the right and goes down first; the body, which ends
      // at x 88, covers its root.
      k.Part(Path().Blob(92, 66, 16, 22, 3, 0.15f), Lighter(o, 0.2f), 0.2f);
      k.Part(E(60, 66, 28, 20), o, 0.5f);
      k.Part(Poly({Point{56, 48}, Point{70, 36}, Point{74, 50}}), Lighter(o, 0.2f), 0);
      k.CuteEye(44, 62, 5);
      k.Ink({Point{36, 72}, Point{40, 74}}, 2.5f, Dark(), false);
      for (Point b : {Point{26, 44}, Point{32, 32}})
        k.canvas.Fill(k.T(C(b.x, b.y, 4)).Stroked(2), WithAlpha(White, 0.9f));
      break;
    }
    case 19: {  // Snail
      k.Part(Path().RoundRect(24, 80, 80, 14, 7), Hex(0xB8E070), 0.3f);
      k.Limb({Point{32, 84}, Point{28, 66}}, 3, 2, Hex(0xB8E070), 0);
      k.Part(C(28, 64, 4), Hex(0xB8E070), 0);
      k.Part(C(66, 62, 26), Hex(0xE8946A), 0.5f);
      Pts sp;
      // Angle and radius grow together: 31 points make about two turns (30 * 0.42 = 12.6 radians)
      // while the radius goes from 2 to 23, which stays inside the shell's 26. The points are
      // dense enough to join without smoothing.
      for (int i = 0; i <= 30; ++i) {
        float t = i * 0.42f, r = 2 + i * 0.7f;
        sp.push_back(Point{66 + std::cos(t) * r, 62 + std::sin(t) * r});
      }
      k.Ink(sp, 3, Darker(Hex(0xE8946A), 0.5f), false);
      break;
    }
    case 20: {  // Frog
      Color g = Hex(0x5AC85A);
      k.Part(C(46, 44, 12), g, 0.3f);
      k.Part(C(82, 44, 12), g, 0.3f);
      k.Part(E(64, 70, 34, 24), g, 0.45f);
      // A gap of 18 puts the eyes at x 46 and 82, the centres of the two bumps that were drawn
      // before the head.
      Eyes(k, 64, 44, 18, 6);
      k.Ink({Point{42, 74}, Point{64, 86}, Point{86, 74}}, 3, Dark());
      Blush(k, 64, 78, 26);
      break;
    }
    case 21: {  // Carrot
      // Sine for x and minus cosine for y make angle 0 point straight up, with the other two
      // leaves fanned out evenly. The root is drawn afterwards and covers their common foot at
      // (70, 40).
      for (float a : {-0.5f, 0.0f, 0.5f})
        k.Part(Path().Tapered({Point{70, 40}, Point{70 + std::sin(a) * 24, 40 - std::cos(a) * 24}}, 5, 1),
               Hex(0x5AC85A), 0.1f);
      k.Part(Path().Tapered({Point{70, 38}, Point{52, 100}}, 14, 2), Hex(0xFF8A2A), 0.4f);
      for (int i = 0; i < 3; ++i)
        k.Ink({Point{62.0f - i * 3, 52.0f + i * 14}, Point{70.0f - i * 3, 54.0f + i * 14}}, 2,
              Darker(Hex(0xFF8A2A), 0.4f), false);
      break;
    }
    case 22: {  // Watermelon slice
      Path rind;
      rind.MoveTo(26, 56).CubicTo(26, 96, 102, 96, 102, 56).Close();
      k.Part(rind, Hex(0x3AA84A), 0.2f);
      Path red;
      // Both curves share the flat top at y 56, but the middle of the rind reaches y 86 and that
      // of the red only 80, which leaves a rind 6 units thick at the bottom.
      red.MoveTo(32, 56).CubicTo(32, 88, 96, 88, 96, 56).Close();
      k.Flat(red, Hex(0xF04A5A), false);
      k.Paint(Path().RoundRect(32, 56, 64, 3, 0), Hex(0xFFB0B8));
      for (Point p : {Point{48, 64}, Point{64, 72}, Point{80, 64}, Point{56, 78}, Point{72, 78}})
        k.Flat(E(p.x, p.y, 2, 3), Black, false);
      break;
    }
    case 23: {  // Donut
      Path d = Path().Circle(64, 66, 30);
      // The second circle becomes a hole only because the fill uses the even-odd rule; with a
      // plain overlap fill the centre could be covered. Part has no such option, so outline and
      // fill are done by hand, with the stroke first.
      d.Append(Path().Circle(64, 66, 10));
      k.canvas.Fill(k.T(d).Stroked(6), Kit::OutlineOf(Hex(0xD8A060)));
      k.canvas.Fill(k.T(d), Hex(0xD8A060), Blend::Normal, FillRule::EvenOdd);
      Path icing = Path().Blob(64, 63, 27, 25, 6, 0.06f);
      icing.Append(Path().Circle(64, 64, 13));
      k.canvas.Fill(k.T(icing), Hex(0xFF8AC0), Blend::Normal, FillRule::EvenOdd);
      // A fixed seed keeps the sprinkles in place from run to run. Radii of 16 to 24 hold their
      // starting points between the icing's hole of 13 and its outer edge near 25.
      Rng rng(3);
      const Color sp[3] = {White, Hex(0x6AD8FF), Hex(0xFFE14A)};
      for (int i = 0; i < 12; ++i) {
        float a = rng.Uniform(0, 2 * Pi), r = rng.Uniform(16, 24);
        k.Ink({Point{64 + std::cos(a) * r, 64 + std::sin(a) * r}, Point{66 + std::cos(a) * r, 67 + std::sin(a) * r}},
              2.5f, sp[i % 3], false);
      }
      break;
    }
    case 24: {  // Hamburger
      // Stacked from the bottom up, each layer overlapping the one before it. The cheese's lower
      // corners reach y 76 and so hang over the patty, which starts at y 68.
      k.Part(Path().RoundRect(34, 78, 60, 16, 8), Hex(0xE8A050), 0.3f);
      k.Part(Path().RoundRect(32, 68, 64, 12, 6), Hex(0x7A3A2A), 0.3f);
      k.Part(Poly({Point{32, 66}, Point{96, 66}, Point{88, 74}, Point{80, 68}, Point{70, 76}, Point{60, 68},
                   Point{48, 76}, Point{40, 68}}),
             Hex(0xFFD23C), 0);
      k.Part(Path().Blob(64, 64, 34, 5, 8, 0.3f), Hex(0x6AC84A), 0);
      Path bun;
      bun.MoveTo(32, 62).CubicTo(32, 30, 96, 30, 96, 62).Close();
      k.Part(bun, Hex(0xF0A850), 0.5f);
      for (Point p : {Point{52, 46}, Point{66, 42}, Point{78, 50}})
        k.Flat(E(p.x, p.y, 2.5f, 1.5f), Hex(0xFFF4D8), false);
      break;
    }
    case 25: {  // Pizza slice
      k.Part(Poly({Point{30, 40}, Point{98, 40}, Point{64, 100}}), Hex(0xFFD86A), 0.3f);
      // The crust spans y 34 to 46 and hides the cheese's straight upper edge at y 40.
      k.Part(Path().RoundRect(28, 34, 72, 12, 6), Hex(0xD8883A), 0.3f);
      for (Point p : {Point{50, 56}, Point{74, 56}, Point{62, 76}}) k.Part(C(p.x, p.y, 6), Hex(0xD83A3A), 0.3f);
      break;
    }
    case 26: {  // Cupcake
      k.Part(Poly({Point{40, 70}, Point{88, 70}, Point{80, 98}, Point{48, 98}}), Hex(0x6AB8F0), 0.2f);
      // The pleats start 9 apart at the top but end 8 apart at the bottom, so they lean inward
      // with the narrowing wrapper: the first runs from x 50 to 52, the last from 77 to 76.
      for (int i = 0; i < 4; ++i)
        k.Ink({Point{50.0f + i * 9, 72}, Point{52.0f + i * 8, 96}}, 2, WithAlpha(Darker(Hex(0x6AB8F0), 0.4f), 0.7f),
              false);
      Path f;
      f.Circle(52, 64, 12).Circle(76, 64, 12).Circle(64, 52, 14).Circle(64, 66, 12);
      // The four circles form one path and so one Part, which gives the icing a single shade and
      // gloss; separate Parts would each show their own outline.
      k.Part(f.Normalize(), Hex(0xFFB0D0), 0.5f);
      k.Part(C(66, 34, 7), Hex(0xE0344A), 0.6f);
      break;
    }
    case 27: {  // Ice cream cone
      k.Part(Poly({Point{44, 58}, Point{84, 58}, Point{64, 104}}), Hex(0xE0A858), 0.2f);
      k.Ink({Point{52, 62}, Point{72, 94}}, 1.8f, WithAlpha(Darker(Hex(0xE0A858), 0.4f), 0.8f), false);
      k.Ink({Point{76, 62}, Point{56, 94}}, 1.8f, WithAlpha(Darker(Hex(0xE0A858), 0.4f), 0.8f), false);
      // The lower scoop covers the cone's flat top at y 58 and the upper ends of the waffle lines,
      // and the second scoop then overlaps the first.
      k.Part(Path().Blob(64, 54, 22, 16, 6, 0.06f), Hex(0xFFB0D0), 0.5f);
      k.Part(Path().Blob(64, 36, 16, 13, 5, 0.06f), Hex(0xFFF4D8), 0.5f);
      break;
    }
    case 28: {  // Hot dog
      Affine a = Affine::RotateAbout(-0.3f, 64, 64);
      k.Part(Path().RoundRect(28, 62, 72, 20, 10).Transformed(a), Hex(0xF0B060), 0.3f);
      k.Part(Path().RoundRect(22, 54, 84, 14, 7).Transformed(a), Hex(0xD8583A), 0.5f);
      Pts z;
      // Ink takes points rather than a path, so each one is rotated here. Odd points sit at y 58
      // and even ones at 64, which makes the zigzag.
      for (int i = 0; i <= 8; ++i) z.push_back(a.Apply(Point{30.0f + i * 8.5f, i % 2 ? 58.0f : 64.0f}));
      k.Ink(z, 2.5f, Hex(0xFFD23C), false);
      // The front half of the bun comes last and covers the sausage's lower edge, so the sausage
      // seems to lie between two halves.
      k.Part(Path().RoundRect(28, 66, 72, 16, 8).Transformed(a), Hex(0xF4B868), 0.3f);
      break;
    }
    case 29: {  // Tennis ball
      k.Part(C(64, 66, 30), Hex(0xD8F04A), 0.5f);
      // The seams mirror each other about x 64 (40 and 88, 54 and 74); smoothing turns the three
      // points into an arc.
      k.Ink({Point{40, 46}, Point{54, 66}, Point{40, 86}}, 3, White);
      k.Ink({Point{88, 46}, Point{74, 66}, Point{88, 86}}, 3, White);
      break;
    }
    case 30: {  // Soccer ball
      k.Part(C(64, 66, 30), White, 0.5f);
      Pts pent;
      for (int i = 0; i < 5; ++i)
        pent.push_back(Point{64 + std::cos(i * 2 * Pi / 5 - Pi / 2) * 10, 66 + std::sin(i * 2 * Pi / 5 - Pi / 2) * 10});
      k.Flat(Path().Polygon(pent), Black, false);
      for (int i = 0; i < 5; ++i) {
        float a = i * 2 * Pi / 5 + Pi / 2;
        // The outer patches face the middles of the pentagon's sides. Their centres are 27 from
        // the middle with radius 7, so they reach 34, past the ball's 30, and Atop trims what
        // falls outside the drawn ball.
        k.Paint(C(64 + std::cos(a) * 27, 66 + std::sin(a) * 27, 7), Black, Blend::Atop);
        // Index (i + 3) % 5 picks the corner 36 degrees further round than the patch: for i = 0
        // the patch is at 90 degrees and corner 3 at 126.
        k.Ink({pent[(i + 3) % 5], Point{64 + std::cos(a) * 22, 66 + std::sin(a) * 22}}, 2, Black, false);
      }
      break;
    }
    case 31: {  // Bowling ball
      k.Part(C(64, 66, 30), Hex(0x3A4AA8), 0.6f);
      for (Point p : {Point{58, 52}, Point{70, 50}, Point{64, 62}}) k.Flat(C(p.x, p.y, 4), Black, false);
      break;
    }
    case 32: {  // Teddy bear
      Color b = Hex(0xB07A4A);
      // Usual order for an animal head: ears, then the face that hides their roots, then the
      // muzzle that replaces the smile.
      RoundEars(k, b, Hex(0xE8B88A));
      Face(k, b);
      Muzzle(k, Hex(0xE8C8A0), Y + 14);
      break;
    }
    case 33: {  // Paper plane
      // The three sheets share the fold from (60, 76) to (104, 34); stepping from white to darker
      // greys is what sets the wings apart.
      k.Part(Poly({Point{24, 64}, Point{104, 34}, Point{60, 76}}), White, 0.2f);
      k.Part(Poly({Point{60, 76}, Point{104, 34}, Point{72, 96}}), Hex(0xD8E0F0), 0.1f);
      k.Part(Poly({Point{60, 76}, Point{104, 34}, Point{64, 90}}), Hex(0xB8C4E0), 0);
      for (int i = 0; i < 3; ++i)
        k.Ink({Point{30.0f - i * 4, 78.0f + i * 8}, Point{14.0f - i * 4, 84.0f + i * 8}}, 2.5f, WithAlpha(White, 0.8f),
              false);
      break;
    }
    case 34: {  // Umbrella
      // The shaft starts at y 40, inside the canopy, and goes first so that the canopy hides its
      // top. The last two points bend it into the hook.
      k.Limb({Point{64, 40}, Point{64, 92}, Point{74, 96}, Point{78, 88}}, 2.5f, 2.5f, Hex(0x6A4A3A), 0);
      Path c;
      c.MoveTo(24, 62)
          .CubicTo(24, 20, 104, 20, 104, 62)
          .QuadTo(94, 54, 84, 62)
          .QuadTo(74, 54, 64, 62)
          .QuadTo(54, 54, 44, 62)
          .QuadTo(34, 54, 24, 62)
          .Close();
      k.Part(c, Hex(0xE0445A), 0.5f);
      k.Paint(Poly({Point{64, 28}, Point{54, 60}, Point{74, 60}}), Hex(0xFFD23C), Blend::Atop);
      break;
    }
    case 35: {  // Hair dryer
      k.Part(Path().RoundRect(52, 66, 14, 32, 6), Hex(0xB04CC8), 0.3f);
      // The body reaches down to y 70 and so covers the top of the handle at y 66.
      k.Part(Path().RoundRect(30, 42, 60, 28, 14), Hex(0xE07AE8), 0.5f);
      k.Part(Path().RoundRect(84, 46, 14, 20, 4), Hex(0xB04CC8), 0.3f);
      k.Flat(C(44, 56, 7), Hex(0x7A2A8A), false);
      // The air lines start 8 apart and end 9 apart, so they spread slightly as they leave the
      // nozzle.
      for (int i = 0; i < 3; ++i)
        k.Ink({Point{104, 48.0f + i * 8}, Point{116, 46.0f + i * 9}}, 2.5f, WithAlpha(White, 0.9f), false);
      break;
    }
    case 36: {  // Tea kettle
      // The path is left open so that stroking gives an arch instead of a closed loop. Widths of 8
      // and 4 leave an edge of 2 on each side, and the body later covers both feet.
      k.canvas.Fill(k.T(Path().MoveTo(44, 50).CubicTo(44, 24, 84, 24, 84, 50)).Stroked(8),
                    Kit::OutlineOf(Hex(0x4AB8A8)));
      k.canvas.Fill(k.T(Path().MoveTo(44, 50).CubicTo(44, 24, 84, 24, 84, 50)).Stroked(4), Hex(0x3A3A4A));
      k.Part(Path().Tapered({Point{40, 78}, Point{22, 58}}, 7, 4), Hex(0x4AB8A8), 0.2f);
      k.Part(Path().Blob(64, 74, 28, 22, 4, 0.02f), Hex(0x4AB8A8), 0.5f);
      k.Part(C(64, 52, 5), Hex(0x3A3A4A), 0.3f);
      break;
    }
    case 37: {  // Sneaker
      Path s;
      s.MoveTo(28, 84).LineTo(30, 56).QuadTo(44, 50, 56, 58).LineTo(74, 70).QuadTo(100, 72, 100, 84).Close();
      k.Part(s, Hex(0x3A8AF0), 0.4f);
      // The sole spans y 82 to 94 and hides the upper's bottom edge at y 84.
      k.Part(Path().RoundRect(26, 82, 76, 12, 5), White, 0.2f);
      for (int i = 0; i < 3; ++i)
        k.Ink({Point{46.0f + i * 7, 58.0f + i * 4}, Point{54.0f + i * 7, 54.0f + i * 4}}, 2.5f, White, false);
      k.Paint(Path().Tapered({Point{60, 78}, Point{90, 76}}, 2.5f, 2.5f, false), Hex(0xFFD23C));
      break;
    }
    case 38: {  // Backpack
      k.Part(Path().RoundRect(38, 36, 52, 60, 16), Hex(0xE8643A), 0.4f);
      k.Part(Path().RoundRect(46, 66, 36, 24, 8), Darker(Hex(0xE8643A), 0.15f), 0.2f);
      // The buckle spans y 62 to 68, across the pocket's top edge at 66, so it needs both bag and
      // pocket beneath it.
      k.Part(Path().RoundRect(60, 62, 8, 6, 2), Hex(0xFFD23C), 0);
      k.canvas.Fill(k.T(Path().MoveTo(54, 38).CubicTo(54, 24, 74, 24, 74, 38)).Stroked(5),
                    Kit::OutlineOf(Hex(0xE8643A)));
      break;
    }
    case 39: {  // Old TV
      // The aerials start on the case's top edge at y 40 and come first, so the case covers their
      // lower ends.
      k.Ink({Point{64, 40}, Point{48, 22}}, 2.5f, Black, false);
      k.Ink({Point{64, 40}, Point{80, 22}}, 2.5f, Black, false);
      k.Part(Path().RoundRect(30, 40, 68, 52, 10), Hex(0xB07A4A), 0.4f);
      k.Part(Path().RoundRect(36, 46, 44, 40, 8), Hex(0x6AC8E8), 0.6f);
      k.Flat(C(88, 56, 4), Black, false);
      k.Flat(C(88, 70, 4), Black, false);
      break;
    }
    case 40: {  // Mobile phone
      k.Part(Path().RoundRect(44, 28, 40, 72, 9), Hex(0x3A3A5A), 0.4f);
      k.Flat(Path().RoundRect(48, 36, 32, 52, 4), Hex(0x6AA8F0), false);
      k.Paint(Poly({Point{48, 36}, Point{66, 36}, Point{48, 60}}), WithAlpha(White, 0.35f));
      k.Flat(C(64, 93, 3), Hex(0x8A8AAA), false);
      break;
    }
    case 41: {  // Game controller
      Path p;
      p.Circle(44, 70, 18).Circle(84, 70, 18).RoundRect(40, 52, 48, 28, 10);
      // One normalized path joins the two grips and the middle, so the outline and shade run round
      // the whole pad rather than each piece.
      k.Part(p.Normalize(), Hex(0x5A5A7A), 0.4f);
      // Two bars centred on (44, 69) form the cross. They have no outline, since the second one's
      // outline would cut through the first.
      k.Flat(Path().RoundRect(36, 66, 16, 6, 2), Black, false);
      k.Flat(Path().RoundRect(41, 61, 6, 16, 2), Black, false);
      k.Flat(C(84, 64, 4), Hex(0xE0445A), false);
      k.Flat(C(92, 72, 4), Hex(0x3AC86A), false);
      k.Flat(C(76, 72, 4), Hex(0x3A8AF0), false);
      break;
    }
    case 42: {  // Electric fan
      k.Part(Path().RoundRect(60, 70, 8, 22, 3), Hex(0xD8D8E8), 0.2f);
      k.Part(E(64, 94, 20, 6), Hex(0xD8D8E8), 0.3f);
      k.Part(C(64, 52, 26), Hex(0xBFE8FF), 0.3f);
      for (int i = 0; i < 3; ++i) {
        float a = i * 2 * Pi / 3;
        // The same angle places the blade 12 units from the hub and turns it, so its long axis
        // points outward. It reaches 23 units, inside the cage's 26, and the hub hides the inner
        // ends.
        k.Part(E(64 + std::cos(a) * 12, 52 + std::sin(a) * 12, 11, 6, a), Hex(0x3AA8F0), 0.2f);
      }
      k.Flat(C(64, 52, 5), Hex(0xE0445A));
      break;
    }
    case 43: {  // Piggy bank
      Color p = Hex(0xFF9AB8);
      k.Part(Path().RoundRect(44, 86, 10, 10, 3), Darker(p, 0.2f), 0);
      k.Part(Path().RoundRect(74, 86, 10, 10, 3), Darker(p, 0.2f), 0);
      k.Part(Poly({Point{70, 42}, Point{80, 28}, Point{84, 46}}), p, 0);
      k.Part(E(66, 66, 34, 26), p, 0.5f);
      k.Part(E(34, 68, 9, 8), Lighter(p, 0.2f), 0.3f);
      k.Flat(C(31, 68, 2), Darker(p, 0.6f), false);
      k.Flat(C(37, 68, 2), Darker(p, 0.6f), false);
      k.CuteEye(48, 58, 4);
      // The slot runs from x 62 to 78, centred under the coin at x 70, whose lower edge at y 38
      // hovers just above it.
      k.Flat(Path().RoundRect(62, 42, 16, 4, 2), Darker(p, 0.6f), false);
      Coin(k, 70, 30, 8);
      break;
    }
    case 44: {  // Fire extinguisher
      // The hose goes first because the cylinder and the valve both cover its upper end, which
      // makes it look attached.
      k.Limb({Point{56, 36}, Point{40, 40}, Point{34, 64}}, 3, 3, Black, 0);
      k.Part(Path().RoundRect(48, 40, 32, 58, 12), Hex(0xE0344A), 0.5f);
      k.Part(Path().RoundRect(56, 28, 16, 14, 3), Hex(0x3A3A4A), 0.3f);
      k.Part(Path().RoundRect(68, 26, 18, 5, 2), Hex(0x3A3A4A), 0.2f);
      k.Paint(Path().RoundRect(52, 60, 24, 16, 3), White, Blend::Atop);
      break;
    }
    case 45: {  // Traffic cone
      k.Part(Path().RoundRect(30, 88, 68, 10, 4), Hex(0xE8642A), 0.2f);
      k.Part(Poly({Point{56, 28}, Point{72, 28}, Point{88, 90}, Point{40, 90}}), Hex(0xFF7A2A), 0.4f);
      // The stripes are wider at the bottom so that they follow the cone's slanted sides.
      k.Paint(Poly({Point{50, 50}, Point{78, 50}, Point{82, 62}, Point{46, 62}}), White, Blend::Atop);
      k.Paint(Poly({Point{44, 72}, Point{84, 72}, Point{86, 80}, Point{42, 80}}), White, Blend::Atop);
      break;
    }
    case 46: {  // Mailbox
      // The post starts at y 70, 4 units above the box's lower edge, and goes first so that no gap
      // shows.
      k.Part(Path().RoundRect(58, 70, 12, 30, 2), Hex(0x8A5A3A), 0.2f);
      Path m;
      m.MoveTo(32, 74).LineTo(32, 50).CubicTo(32, 34, 96, 34, 96, 50).LineTo(96, 74).Close();
      k.Part(m, Hex(0x3A7AE0), 0.5f);
      k.Part(Path().RoundRect(86, 30, 6, 28, 2), Hex(0xE0344A), 0.2f);
      k.Part(Path().RoundRect(86, 30, 16, 10, 2), Hex(0xE0344A), 0.2f);
      k.Flat(Path().RoundRect(40, 56, 28, 5, 2), Darker(Hex(0x3A7AE0), 0.5f), false);
      break;
    }
    case 47: {  // Toy robot
      k.Ink({Point{64, 40}, Point{64, 26}}, 3, Black, false);
      // The ball has radius 5 around y 24 and covers the aerial's end at y 26.
      k.Part(C(64, 24, 5), Hex(0xE0344A), 0.5f);
      k.Part(Path().RoundRect(34, 40, 60, 52, 12), Steel(), 0.5f);
      k.Part(Path().RoundRect(28, 56, 8, 18, 3), Darker(Steel(), 0.2f), 0);
      k.Part(Path().RoundRect(92, 56, 8, 18, 3), Darker(Steel(), 0.2f), 0);
      k.Flat(Path().RoundRect(42, 52, 44, 20, 8), Hex(0x2A3A5A), false);
      k.Paint(C(54, 62, 5), Hex(0x6CF0FF));
      k.Paint(C(74, 62, 5), Hex(0x6CF0FF));
      for (int i = 0; i < 4; ++i) k.Flat(Path().RoundRect(46.0f + i * 10, 78, 6, 6, 1), Hex(0x8A93B8), false);
      break;
    }
    case 48: {  // Pufferfish
      Color y = Hex(0xFFD86A);
      Pts sp;
      for (int i = 0; i < 32; ++i) {
        // Odd points use 26 and even ones 34, so 32 points give 16 spikes. The valleys match the
        // body's radius of 26, so the body drawn next leaves just the tips visible.
        float a = i * 2 * Pi / 32, r = i % 2 ? 26.0f : 34.0f;
        sp.push_back(Point{64 + std::cos(a) * r, 66 + std::sin(a) * r});
      }
      k.Part(Path().Polygon(sp), Darker(y, 0.1f), 0.0f, 0.05f);
      k.Part(C(64, 66, 26), y, 0.5f);
      Eyes(k, 58, 60, 10, 5);
      k.Flat(C(58, 76, 4), Hex(0xE0647A), false);
      break;
    }
    case 49: {  // Penguin
      k.Part(E(64, 66, 26, 32), Black, 0.4f);
      k.Part(E(64, 72, 18, 24), White, 0.3f);
      Eyes(k, 64, 54, 8, 4.5f);
      k.Part(Poly({Point{58, 62}, Point{70, 62}, Point{64, 70}}), Hex(0xFF9A2A), 0);
      k.Part(E(54, 98, 8, 4), Hex(0xFF9A2A), 0);
      k.Part(E(74, 98, 8, 4), Hex(0xFF9A2A), 0);
      break;
    }
    case 50: {  // Hamster
      Color h = Hex(0xF0B870);
      // The ears are smaller here, but r and cy are the defaults that Face uses, so both still
      // meet.
      RoundEars(k, h, Hex(0xFFB0B8), 26, Y + 2, 8);
      Face(k, h);
      // Painted after Face, this pale patch spans y 68 to 92 and covers the smile; the nose then
      // goes on top of it.
      k.Paint(E(X, Y + 14, 18, 12), Hex(0xFFF4E0), Blend::Atop);
      k.Flat(E(X, Y + 9, 3, 2), Hex(0xE0647A), false);
      break;
    }
    case 51: {  // Puppy
      Color d = Hex(0xE8C08A);
      Face(k, d);
      // Unlike upright ears these follow Face, as they hang over its sides; the tilt is multiplied
      // by the side so they mirror each other.
      for (float s : {-1.0f, 1.0f}) k.Part(E(X + s * 26, Y + 4, 9, 18, s * 0.3f), Hex(0x8A5A3A), 0.2f);
      Muzzle(k, Hex(0xFFF4E0), Y + 14);
      break;
    }
    case 52: {  // Kitten
      Color c = Hex(0xB8B8C8);
      PointEars(k, c, Hex(0xFFB0C8));
      Face(k, c);
      k.Flat(Poly({Point{X - 3, Y + 8}, Point{X + 3, Y + 8}, Point{X, Y + 11}}), Hex(0xE0647A), false);
      for (float s : {-1.0f, 1.0f})
        for (float dy : {-2.0f, 3.0f})
          k.Ink({Point{X + s * 14, Y + 12 + dy}, Point{X + s * 30, Y + 10 + dy * 2}}, 1.5f, Dark(), false);
      break;
    }
    case 53: {  // Rabbit
      for (float s : {-1.0f, 1.0f}) {
        k.Part(E(X + s * 11, Y - 34, 7, 20, s * 0.1f), White, 0.2f);
        k.Paint(E(X + s * 11, Y - 33, 3.5f, 14, s * 0.1f), Hex(0xFFB0C8));
      }
      // The head is smaller and lower than the default to leave room for the ears. Its top at y 50
      // just covers their lower ends at y 52.
      Face(k, White, 24, Y + 8);
      break;
    }
    case 54: {  // Hedgehog
      Pts sp;
      for (int i = 0; i <= 16; ++i) {
        // Angles from Pi to 2 Pi give the upper half, as y grows downward, and closing the polygon
        // makes the flat underside. Both end points use the long radius, since i = 0 and 16 are
        // even.
        float a = Pi + i * Pi / 16, r = i % 2 ? 28.0f : 38.0f;
        sp.push_back(Point{70 + std::cos(a) * r, 74 + std::sin(a) * r * 0.9f});
      }
      k.Part(Path().Polygon(sp), Hex(0x8A5A3A), 0.0f);
      k.Part(E(52, 74, 22, 18), Hex(0xF0D0A8), 0.4f);
      k.CuteEye(48, 70, 4);
      k.Flat(C(32, 76, 4), Black, false);
      Blush(k, 46, 80, 6);
      break;
    }
    case 55: {  // Octopus
      Color o = Hex(0xE86AA8);
      for (int i = 0; i < 5; ++i) {
        float x = 38.0f + i * 13;
        // The bends alternate by parity so that neighbouring arms curl in opposite directions.
        // They start at y 72, behind the head that is drawn next.
        k.Limb({Point{x, 72}, Point{x + (i % 2 ? 6 : -6), 88}, Point{x + (i % 2 ? -2 : 2), 100}}, 6, 2.5f, o, 0);
      }
      k.Part(E(64, 56, 28, 26), o, 0.5f);
      Eyes(k, 64, 58, 10, 5);
      k.Flat(E(64, 70, 4, 3), Darker(o, 0.5f), false);
      break;
    }
    case 56: {  // Squid
      Color s = Hex(0xF0D0E8);
      for (int i = 0; i < 4; ++i)
        k.Limb({Point{52.0f + i * 8, 76}, Point{50.0f + i * 9, 92}, Point{54.0f + i * 8, 102}}, 4, 1.5f, s, 0);
      k.Part(Poly({Point{64, 22}, Point{88, 60}, Point{84, 80}, Point{44, 80}, Point{40, 60}}, true), s, 0.5f);
      k.Part(Poly({Point{64, 20}, Point{84, 40}, Point{44, 40}}), Darker(s, 0.1f), 0.2f);
      Eyes(k, 64, 66, 9, 4.5f);
      break;
    }
    case 57: {  // Starfish
      k.Part(Path().Star(64, 68, 34, 15, 5), Hex(0xFF8A4A), 0.5f);
      Eyes(k, 64, 64, 7, 4);
      Smile(k, 64, 74, 4);
      break;
    }
    case 58: {  // Turtle
      Color g = Hex(0x6AC85A);
      // Feet and head go before the shell, which then covers their inner edges.
      for (Point p : {Point{40, 84}, Point{84, 84}}) k.Part(E(p.x, p.y, 8, 6), g, 0.2f);
      k.Part(C(30, 66, 11), g, 0.4f);
      k.CuteEye(27, 63, 3.5f);
      Path shell;
      shell.MoveTo(36, 82).CubicTo(36, 40, 96, 40, 96, 82).Close();
      k.Part(shell, Hex(0x3A8A4A), 0.5f);
      for (Point p : {Point{52, 66}, Point{66, 58}, Point{80, 66}})
        k.Paint(Path().Star(p.x, p.y, 7, 6, 6), WithAlpha(Hex(0x8ACB5A), 0.9f), Blend::Atop);
      break;
    }
    case 59: {  // Parrot
      // The tail starts inside the body's outline and goes first, so only the part below the body
      // remains visible.
      k.Part(Path().Tapered({Point{64, 90}, Point{76, 108}}, 10, 3), Hex(0x3A8AF0), 0.2f);
      k.Part(E(64, 66, 22, 30), Hex(0xE0344A), 0.5f);
      k.Part(E(72, 76, 12, 18, 0.2f), Hex(0x3AC86A), 0.3f);
      k.CuteEye(58, 52, 5);
      Path beak;
      beak.MoveTo(44, 52).QuadTo(34, 54, 36, 66).QuadTo(42, 60, 48, 62).Close();
      k.Part(beak, Hex(0xFFD23C), 0.2f);
      break;
    }
    case 60: {  // Owl
      Color o = Hex(0xA8784A);
      // The body is an ellipse of its own rather than a Face, so the ears rely on its centre at y
      // 68 being equal to their cy of Y + 2.
      PointEars(k, o, Darker(o, 0.2f), 26, Y + 2, 12);
      k.Part(E(64, 68, 28, 30), o, 0.4f);
      k.Part(C(53, 60, 11), Hex(0xFFF4E0), 0.3f);
      k.Part(C(75, 60, 11), Hex(0xFFF4E0), 0.3f);
      k.CuteEye(53, 60, 6);
      k.CuteEye(75, 60, 6);
      k.Part(Poly({Point{60, 70}, Point{68, 70}, Point{64, 78}}), Hex(0xFFB020), 0);
      break;
    }
    case 61: {  // Monkey
      Color m = Hex(0x8A5A3A);
      for (float s : {-1.0f, 1.0f}) k.Part(C(X + s * 28, Y + 2, 9), Hex(0xE8B888), 0.3f);
      k.Part(C(X, Y + 2, 26), m, 0.4f);
      Path mask;
      // The two circles share their centres with the eyes drawn below, at 9 to each side and Y -
      // 2. Merged into one path, the pale area is painted once, without inner borders.
      mask.Circle(X - 9, Y - 2, 10).Circle(X + 9, Y - 2, 10).Ellipse(X, Y + 12, 16, 11);
      k.Paint(mask.Normalize(), Hex(0xF0C898), Blend::Atop);
      Eyes(k, X, Y - 2, 9, 4.5f);
      Smile(k, X, Y + 14, 5);
      break;
    }
    case 62: {  // Panda
      RoundEars(k, Black, Black);
      k.Part(C(X, Y + 2, 26), White, 0.45f);
      k.Flat(E(X - 10, Y, 8, 10, 0.5f), Black, false);
      k.Flat(E(X + 10, Y, 8, 10, -0.5f), Black, false);
      // The eyes are white instead of the default dark colour, which would vanish against the
      // black patches. Face is not used because these patches must lie between head and eyes.
      k.CuteEye(X - 9, Y, 3.5f, White);
      k.CuteEye(X + 9, Y, 3.5f, White);
      k.Flat(E(X, Y + 12, 4, 3), Black, false);
      Smile(k, X, Y + 16, 4);
      break;
    }
    case 63: {  // Koala
      Color g = Hex(0xA8A8B8);
      RoundEars(k, g, White, 26, Y + 2, 14);
      Face(k, g);
      // The nose spans y 66 to 82 and comes after Face, so it also covers the smile.
      k.Part(E(X, Y + 8, 6, 8), Black, 0.4f);
      break;
    }
    case 64: {  // Sheep
      Path wool;
      for (int i = 0; i < 10; ++i) {
        float a = i * 2 * Pi / 10;
        wool.Circle(X + std::cos(a) * 24, Y + std::sin(a) * 22, 11);
      }
      // The ring of ten circles reaches inward only to about 13 units from the middle; this larger
      // circle fills the hole that would remain.
      wool.Circle(X, Y, 24);
      k.Part(wool.Normalize(), Hex(0xFAF6F0), 0.3f);
      k.Part(E(X, Y + 6, 15, 18), Hex(0x4A3A4A), 0.3f);
      Eyes(k, X, Y + 2, 6, 3.5f);
      break;
    }
    case 65: {  // Cow
      // The horns go before Face so that the head hides their bases. Their bend has opposite signs
      // because a horn's sideways direction follows from its own slope.
      k.Horn(Point{X - 16, Y - 20}, Point{X - 26, Y - 34}, 4, 3, Hex(0xF0E0C0));
      k.Horn(Point{X + 16, Y - 20}, Point{X + 26, Y - 34}, 4, -3, Hex(0xF0E0C0));
      Face(k, White);
      k.Paint(E(X + 14, Y - 12, 10, 8), Black, Blend::Atop);
      k.Paint(E(X - 20, Y + 10, 6, 8), Black, Blend::Atop);
      k.Part(E(X, Y + 16, 16, 10), Hex(0xFFB0C0), 0.4f);
      k.Flat(E(X - 6, Y + 16, 2.5f, 3), Darker(Hex(0xFFB0C0), 0.5f), false);
      k.Flat(E(X + 6, Y + 16, 2.5f, 3), Darker(Hex(0xFFB0C0), 0.5f), false);
      break;
    }
    case 66: {  // Pony
      Color p = Hex(0xF0C8E8);
      // Part of the mane goes behind the head and a second strand over its right side at the end,
      // so the head seems to sit within the hair.
      k.Part(Path().Blob(72, 40, 18, 14, 4, 0.15f), Hex(0xB07AE8), 0.3f);
      k.Part(Poly({Point{56, 34}, Point{60, 18}, Point{68, 34}}), p, 0);
      k.Part(Path().RoundRect(44, 30, 36, 64, 18), p, 0.45f);
      k.Part(E(62, 84, 18, 12), Lighter(p, 0.3f), 0.3f);
      Eyes(k, 62, 52, 9, 4.5f);
      k.Part(Path().Tapered(Path::Smooth({Point{80, 36}, Point{88, 56}, Point{84, 80}}), 8, 3), Hex(0xB07AE8), 0.2f);
      break;
    }
    case 67: {  // Camel
      Color c = Hex(0xE0B070);
      for (float x : {44.0f, 54.0f, 76.0f, 86.0f}) k.Part(Path().RoundRect(x - 3, 70, 6, 26, 3), Darker(c, 0.2f), 0);
      Path body;
      // Two curves dip to y 60 between and behind the humps. The neck and head follow the body so
      // that they overlap its front.
      body.MoveTo(36, 78)
          .CubicTo(36, 44, 52, 44, 58, 60)
          .CubicTo(62, 44, 80, 44, 86, 60)
          .CubicTo(94, 62, 96, 78, 90, 80)
          .Close();
      k.Part(body, c, 0.4f);
      k.Limb({Point{40, 68}, Point{30, 52}, Point{30, 40}}, 6, 5, c, 0);
      k.Part(E(24, 40, 10, 7), c, 0.4f);
      k.CuteEye(24, 37, 3);
      break;
    }
    case 68: {  // Kangaroo
      // Named k2 because k is already the Kit in this function.
      Color k2 = Hex(0xC8884A);
      // Ears and face both get radius 22 and centre Y here; changing one alone would detach them.
      PointEars(k, k2, Hex(0xF0C0A0), 22, Y, 18);
      Face(k, k2, 22, Y);
      k.Paint(E(X, Y + 10, 10, 7), Hex(0xF0D0B0), Blend::Atop);
      k.Flat(E(X, Y + 6, 3, 2), Black, false);
      break;
    }
    case 69: {  // Crocodile
      Color g = Hex(0x4AA85A);
      k.Part(Path().RoundRect(20, 56, 76, 26, 12), g, 0.4f);
      // The fangs hang from y 80 to 86 while the jaw ends at 82, so they have to follow the jaw in
      // order to show in full.
      for (int i = 0; i < 5; ++i) k.Fang(30.0f + i * 12, 80, 5, 6);
      k.Part(C(84, 52, 14), g, 0.4f);
      k.CuteEye(86, 48, 5);
      k.Flat(C(26, 60, 2), Black, false);
      for (int i = 0; i < 3; ++i) k.Paint(C(50.0f + i * 12, 60, 3), Darker(g, 0.3f), Blend::Atop);
      break;
    }
    case 70: {  // Hippo
      Color h = Hex(0xA89AC8);
      RoundEars(k, h, Hex(0xE0A0C0), 24, Y - 6, 7);
      k.Part(C(X, Y - 4, 24), h, 0.4f);
      // The snout is wider than the head (26 against 24) and overlaps its lower half, so it
      // follows the head.
      k.Part(E(X, Y + 14, 26, 16), Lighter(h, 0.1f), 0.4f);
      Eyes(k, X, Y - 10, 8, 4);
      k.Flat(E(X - 8, Y + 10, 3, 4), Darker(h, 0.5f), false);
      k.Flat(E(X + 8, Y + 10, 3, 4), Darker(h, 0.5f), false);
      break;
    }
    case 71: {  // Giraffe
      Color g = Hex(0xFFC850);
      k.Part(Path().RoundRect(56, 50, 16, 52, 6), g, 0.3f);
      // The spots go on before the head, which is drawn last over the neck and the feet of the
      // horns.
      k.Paint(C(62, 72, 4), Hex(0xC8783A), Blend::Atop);
      k.Paint(C(68, 88, 4), Hex(0xC8783A), Blend::Atop);
      for (float s : {-1.0f, 1.0f}) {
        k.Limb({Point{X + s * 6, 30}, Point{X + s * 8, 18}}, 2.5f, 2.5f, Hex(0xC8783A), 0);
        k.Part(C(X + s * 8, 16, 4), Hex(0xC8783A), 0);
      }
      k.Part(E(X, 40, 18, 16), g, 0.4f);
      k.Part(E(X - 2, 50, 12, 8), Hex(0xF0D8A0), 0.3f);
      Eyes(k, X, 36, 7, 3.5f);
      break;
    }
    case 72: {  // Elephant
      Color e = Hex(0x9AA8C8);
      for (float s : {-1.0f, 1.0f}) k.Part(E(X + s * 26, Y, 16, 20), Lighter(e, 0.1f), 0.2f);
      k.Part(C(X, Y - 2, 24), e, 0.4f);
      // The trunk follows ears and head because it starts in the middle of the face.
      k.Part(Path().Tapered(Path::Smooth({Point{X, Y + 6}, Point{X - 2, Y + 24}, Point{X + 8, Y + 34}}), 8, 5), e,
             0.3f);
      Eyes(k, X, Y - 6, 10, 4);
      Blush(k, X, Y + 4, 15);
      break;
    }
    case 73: {  // Polar bear
      RoundEars(k, White, Hex(0xD8E0F0));
      Face(k, White);
      Muzzle(k, Hex(0xF4F4FA), Y + 14);
      break;
    }
    case 74: {  // Lion
      Path mane;
      for (int i = 0; i < 12; ++i) {
        float a = i * 2 * Pi / 12;
        // No filling circle is needed here: the tufts reach inward to 14 units from the centre and
        // the face, with radius 24, covers that gap.
        mane.Circle(X + std::cos(a) * 26, Y + 2 + std::sin(a) * 26, 12);
      }
      k.Part(mane.Normalize(), Hex(0xC8682A), 0.2f);
      RoundEars(k, Hex(0xFFC850), Hex(0xE8A04A), 24, Y + 2, 7);
      Face(k, Hex(0xFFC850), 24);
      Muzzle(k, Hex(0xFFF0C8), Y + 14, 11, 8);
      break;
    }
    case 75: {  // Tiger
      Color t = Hex(0xFF9A3A);
      RoundEars(k, t, White);
      Face(k, t);
      for (float s : {-1.0f, 1.0f}) {
        // The side stripes start at the head's edge, 26 from the middle, and point inward. They
        // come after Face, which would hide them, and before the muzzle.
        k.Paint(Poly({Point{X + s * 26, Y - 4}, Point{X + s * 14, Y}, Point{X + s * 26, Y + 4}}), Black, Blend::Atop);
        k.Paint(Poly({Point{X + s * 4, Y - 24}, Point{X + s * 8, Y - 14}, Point{X + s * 12, Y - 22}}), Black,
                Blend::Atop);
      }
      Muzzle(k, White, Y + 14);
      break;
    }
    case 76: {  // Shark
      Color s = Hex(0x7A9AC8);
      k.Part(Poly({Point{90, 62}, Point{106, 44}, Point{104, 84}}), s, 0.1f);
      k.Part(Poly({Point{60, 52}, Point{72, 30}, Point{78, 54}}), s, 0.1f);
      k.Part(E(62, 66, 36, 16), s, 0.45f);
      // The belly ends at y 82 exactly like the body, and Atop trims it where the body curves away
      // faster. The fangs come after it to stay visible.
      k.Paint(E(60, 74, 30, 8), White, Blend::Atop);
      k.CuteEye(40, 62, 3.5f);
      for (int i = 0; i < 4; ++i) k.Fang(32.0f + i * 6, 72, 4, 5);
      break;
    }
    case 77: {  // Whale
      Color w = Hex(0x3A8AE0);
      for (float dx : {-8.0f, 0.0f, 8.0f})
        k.Part(Path().Tapered({Point{54, 40}, Point{54 + dx, 24}}, 3, 2, false), Hex(0x9AE0FF), 0.3f);
      k.Part(Poly({Point{92, 66}, Point{108, 50}, Point{104, 64}, Point{110, 78}}), w, 0.1f);
      Path body;
      body.MoveTo(24, 66).CubicTo(24, 38, 94, 38, 96, 68).CubicTo(90, 88, 30, 90, 24, 66).Close();
      k.Part(body, w, 0.45f);
      k.Paint(E(56, 80, 30, 8), Hex(0xC8E8FF), Blend::Atop);
      k.CuteEye(40, 62, 4);
      // Only one cheek shows in profile, so the gap of 0.1 lets both ellipses nearly coincide. Two
      // layers of alpha 0.55 add up to about 0.80, a stronger blush than on other faces.
      Blush(k, 40, 70, 0.1f);
      break;
    }
    case 78: {  // Scarecrow
      Face(k, Hex(0xE8C890));
      k.Part(Poly({Point{X + 6, Y + 20}, Point{X + 12, Y + 24}, Point{X + 6, Y + 28}}), Hex(0xFF8A2A), 0);
      // This gives a crown 44 wide and 22 tall above a brim from x 24 to 104; the straw strands
      // follow so that they hang over the face from under it.
      Hat(k, Hex(0xD8A850), Y - 40, Y - 18, 40);
      for (int i = 0; i < 4; ++i)
        k.Ink({Point{X - 24.0f + i * 4, Y - 18}, Point{X - 32.0f + i * 3, Y - 6}}, 2.5f, Hex(0xE8C850), false);
      break;
    }
    case 79: {  // Clown
      Path hair;
      hair.Circle(X - 26, Y - 4, 12).Circle(X + 26, Y - 4, 12);
      // The hair tufts go behind the face, so only their outer parts stick out at its sides.
      k.Part(hair.Normalize(), Hex(0x3AA8F0), 0.3f);
      Face(k, White);
      k.Part(C(X, Y + 8, 6), Hex(0xF0344A), 0.6f);
      k.Part(Poly({Point{X - 10, Y - 22}, Point{X, Y - 48}, Point{X + 10, Y - 22}}), Hex(0xFFD23C), 0.3f);
      k.Part(C(X, Y - 48, 4), Hex(0xF0344A), 0.3f);
      break;
    }
    case 80: {  // Pirate
      Face(k, Hex(0xF8D0B0));
      // Face has already drawn the right eye near (73.4, 66.7) with radius 5.2, and this disc of
      // radius 6 covers it.
      k.Flat(C(X + 9, Y, 6), Black, false);
      k.Ink({Point{X - 24, Y - 14}, Point{X + 24, Y + 4}}, 2, Black, false);
      Path hat;
      hat.MoveTo(X - 38, Y - 14)
          .QuadTo(X, Y - 22, X + 38, Y - 14)
          .QuadTo(X + 24, Y - 46, X, Y - 40)
          .QuadTo(X - 24, Y - 46, X - 38, Y - 14)
          .Close();
      k.Part(hat, Hex(0x3A3040), 0.3f);
      k.Part(C(X, Y - 30, 5), White, 0);
      break;
    }
    case 81: {  // Ninja
      k.Part(C(X, Y + 2, 26), Hex(0x2A2A3A), 0.4f);
      k.Flat(Path().RoundRect(X - 20, Y - 8, 40, 14, 7), Hex(0xF8D0B0), false);
      k.CuteEye(X - 8, Y - 1, 3.5f);
      k.CuteEye(X + 8, Y - 1, 3.5f);
      // The loose end goes before the headband, which then covers the point where it starts.
      k.Part(Path().Tapered({Point{X + 22, Y - 12}, Point{X + 40, Y - 20}}, 4, 2), Hex(0xE0344A), 0);
      k.Part(Path().RoundRect(X - 26, Y - 16, 52, 6, 3), Hex(0xE0344A), 0.2f);
      break;
    }
    case 82: {  // Cowboy
      Face(k, Hex(0xF8D0B0));
      Path hat;
      // The lower curve passes Y - 10 in the middle and the upper one Y - 20, so the brim is 10
      // units thick there and runs to a point at both ends. It hides the crown's lower edge at Y -
      // 16.
      hat.MoveTo(X - 40, Y - 16).QuadTo(X, Y - 4, X + 40, Y - 16).QuadTo(X, Y - 24, X - 40, Y - 16).Close();
      k.Part(Path().RoundRect(X - 18, Y - 46, 36, 30, 10), Hex(0xB07A4A), 0.4f);
      k.Part(hat, Hex(0xB07A4A), 0.3f);
      k.Paint(Path().RoundRect(X - 18, Y - 24, 36, 5, 0), Hex(0x6A3A2A));
      break;
    }
    case 83: {  // Chef
      Face(k, Hex(0xF8D0B0));
      k.Part(Path().Tapered({Point{X - 12, Y + 12}, Point{X + 12, Y + 12}}, 4, 4), Hex(0x6A4A3A), 0);
      Path hat;
      // Three puffs and the straight band form one path, which gives the hat one unbroken outline.
      hat.Circle(X - 14, Y - 38, 12)
          .Circle(X + 14, Y - 38, 12)
          .Circle(X, Y - 46, 14)
          .RoundRect(X - 20, Y - 40, 40, 22, 4);
      k.Part(hat.Normalize(), White, 0.4f);
      break;
    }
    case 84: {  // Mailman
      Face(k, Hex(0xF8D0B0));
      k.Part(Path().RoundRect(X - 26, Y - 34, 52, 16, 8), Hex(0x3A6AD8), 0.4f);
      k.Part(E(X - 18, Y - 18, 18, 5), Hex(0x2A4AA8), 0.2f);
      k.Part(Path().RoundRect(X + 14, Y + 16, 26, 18, 3), White, 0.2f);
      // The fold runs from corner to corner of the letter through its middle at X + 27; smoothing
      // is off to keep the point sharp.
      k.Ink({Point{X + 14, Y + 17}, Point{X + 27, Y + 26}, Point{X + 40, Y + 17}}, 2, Hex(0xE0344A), false);
      break;
    }
    case 85: {  // Police officer
      Face(k, Hex(0xF8D0B0));
      k.Part(Poly({Point{X - 30, Y - 22}, Point{X - 24, Y - 44}, Point{X + 24, Y - 44}, Point{X + 30, Y - 22}}),
             Hex(0x2A3A7A), 0.4f);
      k.Part(E(X, Y - 20, 28, 6), Black, 0.2f);
      k.Flat(Path().Star(X, Y - 32, 7, 3.5f, 5), Gold());
      break;
    }
    case 86: {  // Grandma
      k.Part(C(X, Y - 30, 12), Hex(0xD8D8E8), 0.4f);
      k.Part(Path().Blob(X, Y - 4, 30, 26, 5, 0.05f), Hex(0xD8D8E8), 0.4f);
      // The face is smaller and lower than the default so that a border of the hair behind it
      // stays visible.
      Face(k, Hex(0xF8D8C0), 23, Y + 6);
      // The glasses match the eyes that this Face produces: radius 23 at Y + 6 puts them 8.3 to
      // each side at about Y + 4.9.
      for (float s : {-1.0f, 1.0f}) k.canvas.Fill(k.T(C(X + s * 8, Y + 5, 6)).Stroked(2), Hex(0x8A5AD8));
      break;
    }
    case 87: {  // Grandpa
      Face(k, Hex(0xF8D8C0));
      for (float s : {-1.0f, 1.0f}) k.Part(E(X + s * 24, Y - 6, 6, 10), Hex(0xE8E8F0), 0.2f);
      // The beard covers the smile, which lies near Y + 12.4 for a default face.
      k.Part(Path().Blob(X, Y + 12, 16, 6, 4, 0.2f), Hex(0xE8E8F0), 0.3f);
      for (float s : {-1.0f, 1.0f}) k.canvas.Fill(k.T(C(X + s * 9, Y + 1, 7)).Stroked(2.2f), Hex(0x3A3A4A));
      break;
    }
    case 88: {  // Baby
      Face(k, Hex(0xFFDCC8));
      k.Ink({Point{X - 2, Y - 24}, Point{X + 4, Y - 30}, Point{X + 8, Y - 24}}, 3, Hex(0xC8884A));
      k.Part(C(X, Y + 16, 6), Hex(0x6AD8FF), 0.4f);
      // The shield lies over the dummy's knob, and together they take the place of the smile.
      k.Flat(E(X, Y + 16, 11, 4), Hex(0xFF8AB0));
      break;
    }
    case 89: {  // Teacher
      k.Part(Path().Blob(X, Y - 2, 30, 28, 5, 0.05f), Hex(0x6A3A2A), 0.3f);
      Face(k, Hex(0xF8D0B0), 23, Y + 4);
      for (float s : {-1.0f, 1.0f})
        k.canvas.Fill(k.T(Path().RoundRect(X + s * 8 - 7, Y - 2, 14, 10, 3)).Stroked(2.2f), Hex(0xE0344A));
      k.Part(Poly({Point{X - 34, Y - 28}, Point{X, Y - 42}, Point{X + 34, Y - 28}, Point{X, Y - 16}}), Hex(0x2A2A3A),
             0.2f);
      k.Limb({Point{X + 20, Y - 26}, Point{X + 22, Y - 10}}, 1.5f, 1.5f, Gold(), 0);
      break;
    }
    case 90: {  // Astronaut
      k.Part(C(X, Y, 32), White, 0.5f);
      k.Part(Path().RoundRect(X - 22, Y - 14, 44, 30, 14), Hex(0x2A3A6A), 0.6f);
      k.Paint(E(X - 10, Y - 6, 8, 4, -0.4f), WithAlpha(White, 0.7f));
      k.Part(Path().RoundRect(X + 28, Y - 6, 8, 14, 3), Hex(0xE0344A), 0.2f);
      break;
    }
    case 91: {  // Knight
      // The plume goes first so that the helmet covers its root.
      k.Part(Path().Tapered(Path::Smooth({Point{X, Y - 28}, Point{X + 16, Y - 42}, Point{X + 30, Y - 36}}), 7, 3),
             Hex(0xE0344A), 0.2f);
      k.Part(Path().RoundRect(X - 24, Y - 30, 48, 60, 20), Steel(), 0.5f);
      k.Flat(Path().RoundRect(X - 18, Y - 6, 36, 6, 3), Black, false);
      for (int i = 0; i < 3; ++i) k.Flat(Path().RoundRect(X - 10.0f + i * 8, Y + 4, 3, 12, 1.5f), Black, false);
      break;
    }
    case 92: {  // Queen
      k.Part(Path().Blob(X, Y + 4, 32, 30, 5, 0.05f), Hex(0xE8B040), 0.3f);
      Face(k, Hex(0xF8D8C8), 23, Y + 6);
      k.Flat(Poly({Point{X - 16, Y - 16}, Point{X - 14, Y - 30}, Point{X - 6, Y - 22}, Point{X, Y - 34},
                   Point{X + 6, Y - 22}, Point{X + 14, Y - 30}, Point{X + 16, Y - 16}}),
             Gold());
      k.Flat(C(X, Y - 22, 3), Hex(0x3AA8F0), false);
      break;
    }
    case 93: {  // King
      Face(k, Hex(0xF8D0B0), 24, Y + 4);
      k.Part(Path().Blob(X, Y + 26, 20, 10, 5, 0.15f), Hex(0xB07A4A), 0.3f);
      // The crown's base at Y - 14 lies 6 units below the top of the head at Y - 20, so it sits on
      // the head instead of floating above it.
      k.Crown(X, Y - 14, 40, 26, Gold(), Hex(0xE0344A));
      break;
    }
    case 94: {  // Robot vacuum
      k.Part(E(64, 74, 38, 18), Hex(0x3A3A4A), 0.4f);
      // The upper ellipse is smaller and 6 units higher, so the darker one below shows as the
      // machine's side.
      k.Part(E(64, 68, 34, 15), Hex(0x5A5A7A), 0.5f);
      k.Flat(C(64, 64, 6), Hex(0x3AC86A), false);
      k.Paint(E(64, 64, 10, 4), WithAlpha(Hex(0x6AFF9A), 0.5f));
      break;
    }
    case 95: {  // Washing machine
      k.Part(Path().RoundRect(36, 30, 56, 68, 8), White, 0.4f);
      k.Part(Path().RoundRect(36, 30, 56, 14, 6), Hex(0xD8E0F0), 0.2f);
      k.Flat(C(80, 37, 3), Hex(0x3AA8F0), false);
      k.Part(C(64, 70, 18), Steel(), 0.3f);
      k.Flat(C(64, 70, 13), Hex(0x6AC8F0), false);
      k.Paint(E(60, 74, 9, 5), WithAlpha(White, 0.7f));
      break;
    }
    case 96: {  // Refrigerator
      k.Part(Path().RoundRect(40, 24, 48, 78, 8), Hex(0xE8F4FF), 0.4f);
      // The line between the doors uses the outline colour that Part derives from the same base,
      // so it matches the border.
      k.Ink({Point{40, 50}, Point{88, 50}}, 2.5f, Kit::OutlineOf(Hex(0xE8F4FF)), false);
      k.Part(Path().RoundRect(78, 32, 5, 12, 2), Steel(), 0);
      k.Part(Path().RoundRect(78, 58, 5, 18, 2), Steel(), 0);
      k.Flat(C(54, 66, 5), Hex(0xE0344A));
      break;
    }
    case 97: {  // Piano
      k.Part(Path().RoundRect(26, 36, 76, 56, 6), Black, 0.4f);
      k.Part(Path().RoundRect(30, 66, 68, 18, 2), White, 0.1f);
      // Six lines at a step of 9.7 divide the 68 units into seven white keys.
      for (int i = 1; i < 7; ++i)
        k.Ink({Point{30.0f + i * 9.7f, 66}, Point{30.0f + i * 9.7f, 84}}, 1.2f, Hex(0x8A8AAA), false);
      // Index 3 is left out, which gives the groups of two and three black keys found on a real
      // keyboard.
      for (int i : {1, 2, 4, 5, 6}) k.Flat(Path().RoundRect(27.0f + i * 9.7f, 66, 5, 11, 1), Black, false);
      k.Flat(Path().RoundRect(40, 40, 48, 16, 3), Hex(0x5A4A6A), false);
      break;
    }
    case 98: {  // Drum
      k.Part(Path().RoundRect(34, 56, 60, 36, 6), Hex(0xE0344A), 0.4f);
      for (int i = 0; i < 5; ++i) k.Ink({Point{36.0f + i * 14, 58}, Point{44.0f + i * 14, 90}}, 2, Gold(), false);
      // The skin follows the cords and covers their upper ends at y 58.
      k.Part(E(64, 56, 30, 9), Hex(0xFAF6F0), 0.4f);
      // Both sticks are the same upright bar turned by opposite angles about a point on its own
      // axis, so they cross there.
      k.Part(Path().RoundRect(60, 22, 6, 36, 3).Transformed(Affine::RotateAbout(-0.5f, 63, 50)), Hex(0xD8A060), 0.2f);
      k.Part(Path().RoundRect(60, 22, 6, 36, 3).Transformed(Affine::RotateAbout(0.5f, 63, 50)), Hex(0xD8A060), 0.2f);
      break;
    }
    case 99: {  // Guitar
      Affine a = Affine::RotateAbout(0.6f, 64, 64);
      k.Part(Path().RoundRect(60, 14, 8, 50, 2).Transformed(a), Hex(0x8A5A3A), 0.2f);
      k.Part(Path().RoundRect(56, 8, 16, 12, 3).Transformed(a), Hex(0x6A3A2A), 0.2f);
      Path body;
      body.Circle(64, 72, 14).Circle(64, 92, 18);
      // The two circles are joined into one outline first and then turned with the neck, whose
      // lower end the body covers.
      k.Part(body.Normalize().Transformed(a), Hex(0xF08A3A), 0.45f);
      k.Flat(C(64, 78, 5).Transformed(a), Hex(0x3A2A2A), false);
      break;
    }
    case 100: {  // Trumpet
      k.Part(Path().RoundRect(30, 60, 50, 8, 4), Gold(), 0.4f);
      k.Part(Poly({Point{76, 56}, Point{104, 44}, Point{104, 84}, Point{76, 72}}), Gold(), 0.4f);
      for (float x : {44.0f, 52.0f, 60.0f}) k.Part(Path().RoundRect(x - 2.5f, 48, 5, 14, 2), GoldDark(), 0.2f);
      k.canvas.Fill(k.T(Path().MoveTo(36, 68).QuadTo(48, 86, 66, 68)).Stroked(4), GoldDark());
      k.Part(Path().RoundRect(22, 58, 10, 12, 3), GoldDark(), 0.2f);
      break;
    }
    case 101: {  // Bicycle
      Wheel(k, 38, 80, 16);
      Wheel(k, 90, 80, 16);
      // The frame's ends are the wheel centres, (38, 80) and (90, 80), so moving a wheel means
      // editing these points too. Smoothing is off to keep the tubes straight.
      k.Ink({Point{38, 80}, Point{56, 54}, Point{80, 54}, Point{90, 80}}, 3.5f, Hex(0xE0344A), false);
      k.Ink({Point{56, 54}, Point{64, 80}, Point{80, 54}}, 3.5f, Hex(0xE0344A), false);
      k.Ink({Point{54, 48}, Point{62, 48}}, 4, Black, false);
      k.Ink({Point{80, 54}, Point{78, 44}, Point{86, 42}}, 3, Black, false);
      break;
    }
    case 102: {  // Scooter
      Wheel(k, 36, 88, 10);
      Wheel(k, 92, 88, 10);
      // The deck follows the wheels and covers their upper parts.
      k.Part(Path().RoundRect(36, 80, 56, 8, 4), Hex(0x3AC8A8), 0.3f);
      k.Limb({Point{88, 84}, Point{80, 34}}, 3.5f, 3.5f, Steel(), 0);
      k.Part(Path().RoundRect(70, 30, 22, 6, 3), Black, 0);
      break;
    }
    case 103: {  // Shopping cart
      k.Part(Poly({Point{32, 40}, Point{98, 40}, Point{90, 76}, Point{42, 76}}), Hex(0xD8E0F0), 0.2f);
      // The bars are 13 apart at the top and 10 at the bottom, in step with the basket's narrowing
      // sides.
      for (int i = 1; i < 5; ++i)
        k.Ink({Point{32.0f + i * 13, 42}, Point{40.0f + i * 10, 74}}, 2, Hex(0x8A93B8), false);
      k.Ink({Point{36, 58}, Point{94, 58}}, 2, Hex(0x8A93B8), false);
      k.Ink({Point{20, 32}, Point{32, 40}}, 4, Hex(0xE0344A), false);
      Wheel(k, 48, 90, 6);
      Wheel(k, 84, 90, 6);
      break;
    }
    case 104: {  // Bathtub
      // The bubbles come first so that tub and rim can cover any that reach below the edge.
      for (Point p : {Point{46, 40}, Point{60, 32}, Point{76, 38}, Point{88, 46}})
        k.canvas.Fill(k.T(C(p.x, p.y, 6)).Stroked(2), WithAlpha(Hex(0xBFE8FF), 0.95f));
      Path b;
      b.MoveTo(24, 54).LineTo(104, 54).CubicTo(104, 86, 88, 90, 64, 90).CubicTo(40, 90, 24, 86, 24, 54).Close();
      k.Part(b, White, 0.4f);
      k.Part(Path().RoundRect(20, 50, 88, 8, 4), Hex(0xE8ECF8), 0.2f);
      k.Part(Path().RoundRect(38, 88, 6, 10, 3), Gold(), 0);
      k.Part(Path().RoundRect(84, 88, 6, 10, 3), Gold(), 0);
      break;
    }
    case 105: {  // Toilet
      k.Part(Path().RoundRect(70, 30, 22, 40, 6), White, 0.4f);
      k.Part(Path().RoundRect(48, 84, 26, 14, 4), White, 0.2f);
      // The bowl goes last of the three white parts and overlaps both tank and foot, leaving one
      // continuous front edge.
      k.Part(E(60, 72, 30, 14), White, 0.4f);
      k.Flat(E(56, 70, 20, 7), Hex(0xBFE8FF), false);
      k.Part(Path().RoundRect(80, 36, 8, 4, 2), Steel(), 0);
      break;
    }
    case 106: {  // Rocket
      Affine a = Affine::RotateAbout(0.6f, 64, 64);
      // Fins and flame go under the hull, which hides their inner edges. The shared rotation tilts
      // the upright layout, so each piece needs it.
      k.Part(Poly({Point{52, 74}, Point{40, 94}, Point{56, 88}}).Transformed(a), Hex(0xE0344A), 0.1f);
      k.Part(Poly({Point{76, 74}, Point{88, 94}, Point{72, 88}}).Transformed(a), Hex(0xE0344A), 0.1f);
      k.Part(Path().Tapered({Point{64, 92}, Point{64, 100}}, 8, 3, false).Transformed(a), Hex(0xFFB020), 0);
      Path body;
      body.MoveTo(52, 90).CubicTo(48, 56, 56, 34, 64, 22).CubicTo(72, 34, 80, 56, 76, 90).Close();
      k.Part(body.Transformed(a), White, 0.5f);
      k.Part(C(64, 54, 7).Transformed(a), Hex(0x3AA8F0), 0.5f);
      break;
    }
    case 107: {  // Hot air balloon
      k.Ink({Point{50, 72}, Point{56, 88}}, 1.5f, Dark(), false);
      k.Ink({Point{78, 72}, Point{72, 88}}, 1.5f, Dark(), false);
      k.Part(Path().RoundRect(54, 86, 20, 14, 3), Hex(0xB07A4A), 0.3f);
      Path b;
      b.MoveTo(64, 82)
          .CubicTo(40, 70, 32, 54, 32, 46)
          .CubicTo(32, 28, 46, 18, 64, 18)
          .CubicTo(82, 18, 96, 28, 96, 46)
          .CubicTo(96, 54, 88, 70, 64, 82)
          .Close();
      k.Part(b, Hex(0xE0344A), 0.5f);
      // The stripe's top at y 12 lies above the balloon's at 18, and Atop trims what sticks out.
      k.Paint(E(64, 46, 11, 34), Hex(0xFFD23C), Blend::Atop);
      break;
    }
    case 108: {  // Frying pan
      Affine a = Affine::RotateAbout(-0.35f, 64, 64);
      k.Part(Path().RoundRect(80, 58, 36, 10, 5).Transformed(a), Hex(0x6A3A2A), 0.3f);
      // Turning a round pan does not change its shape, but the transform also moves its centre, so
      // pan, egg and handle need the same one.
      k.Part(C(54, 64, 32).Transformed(a), Hex(0x3A3A4A), 0.4f);
      k.Flat(C(54, 64, 26).Transformed(a), Hex(0x2A2A36), false);
      k.Part(Path().Blob(52, 62, 16, 13, 5, 0.1f).Transformed(a), White, 0.3f);
      k.Part(C(54, 62, 7).Transformed(a), Hex(0xFFC23C), 0.5f);
      break;
    }
    case 109: {  // Smiley
      k.Part(C(64, 66, 32), Hex(0xFFD23C), 0.5f);
      for (float s : {-1.0f, 1.0f})
        k.Ink({Point{64 + s * 18, 60}, Point{64 + s * 12, 54}, Point{64 + s * 6, 60}}, 3.5f, Dark());
      Path m;
      m.MoveTo(46, 72).QuadTo(64, 98, 82, 72).Close();
      k.Flat(m, Hex(0x7A2A3A));
      Blush(k, 64, 74, 22);
      break;
    }
    // Reached for number 110 when called through DrawMagic.
    default: {  // Laughing with tears
      k.Part(C(64, 66, 32), Hex(0xFFC83C), 0.5f);
      for (float s : {-1.0f, 1.0f}) {
        // The corner of each eye points inward to the nose; without smoothing off it would be
        // rounded away.
        k.Ink({Point{64 + s * 20, 52}, Point{64 + s * 10, 58}, Point{64 + s * 20, 64}}, 3.5f, Dark(), false);
        k.Part(Path().Blob(64 + s * 30, 70, 6, 9, 3, 0.1f), Hex(0x6AC8FF), 0.5f);
      }
      Path m;
      m.MoveTo(42, 72).LineTo(86, 72).QuadTo(82, 96, 64, 96).QuadTo(46, 96, 42, 72).Close();
      k.Flat(m, Hex(0x7A2A3A));
      k.Paint(E(64, 90, 12, 5), Hex(0xFF6A8A));
      k.Paint(Path().RoundRect(44, 72, 40, 6, 2), White);
      break;
    }
  }
}

const uint32_t AuraColors[8] = {0x6CE0FF, 0xFF8AD8, 0xFFD23C, 0x8AFF8A, 0xB08AFF, 0xFF9A5A, 0x5AB8FF, 0xFF6A8A};

void Aura(Canvas& c, int n) {
  // Since 3 and 8 share no factor, eight numbers in a row get eight different colours: 1 takes
  // entry 3, 2 takes 6 and 3 takes 1.
  Color col = Hex(AuraColors[(n * 3) % 8]);
  // Integer division makes steps of 22: numbers 1 to 22 give tier 0, 23 gives 1 and 110 gives 4.
  int tier = (n - 1) / 22;  // 0..4: later magics shine brighter
  Paint glow = Paint::Radial(Point{64, 64}, 64, WithAlpha(Lighter(col, 0.5f), 0.95f), WithAlpha(col, 0));
  glow.AddStop(0.45f, WithAlpha(col, 0.7f));
  glow.AddStop(0.75f, WithAlpha(col, 0.22f));
  c.FillAll(glow);
  Kit k(c);
  if (tier >= 1) {
    // The rays are drawn apart so that the blur softens them without touching the glow, and Add
    // then brightens what lies beneath. Tiers 1 to 4 get 8, 10, 12 and 14 rays.
    Canvas rays(128, 128);
    int count = 6 + tier * 2;
    for (int i = 0; i < count; ++i) {
      // The offset by n turns the rays a little from one number to the next, so neighbours do not
      // look alike.
      float a = i * 2 * Pi / count + n * 0.37f;
      rays.Fill(Path().Tapered({Point{64 + std::cos(a) * 30, 64 + std::sin(a) * 30},
                                Point{64 + std::cos(a) * 62, 64 + std::sin(a) * 62}},
                               4, 0.5f),
                WithAlpha(Lighter(col, 0.6f), 0.5f));
    }
    rays.Blur(1);
    c.Draw(rays, 0, 0, Blend::Add);
  }
  if (tier >= 2) c.Fill(Path().Circle(64, 64, 52).Stroked(2.5f), WithAlpha(Lighter(col, 0.7f), 0.7f));
  if (tier >= 4) c.Fill(Path().Circle(64, 64, 58).Stroked(1.5f), WithAlpha(Lighter(col, 0.7f), 0.5f));
  if (tier >= 3) {
    // Seeding with the number gives each of these magics its own pattern, which stays the same on
    // each run.
    Rng rng(static_cast<uint32_t>(n));
    for (int i = 0; i < 2 + tier; ++i) {
      // A distance of at most 56 plus a size of at most 7 gives 63, so a star stays within the
      // canvas's half width of 64.
      float a = rng.Uniform(0, 2 * Pi), r = rng.Uniform(44, 56);
      k.Twinkle(64 + std::cos(a) * r, 64 + std::sin(a) * r, rng.Uniform(4, 7), WithAlpha(Hex(0xFFFFFF), 0.95f));
    }
  }
}

}  // namespace

std::optional<Picture> DrawMagic(int number) {
  // Numbers outside 1 to 110 give no picture; this also keeps n - 1 and the colour index in Aura
  // from going negative.
  if (number < 1 || number > 110) return std::nullopt;
  Canvas c(128, 128);
  Aura(c, number);
  // The emblem needs its own canvas because the rim must follow the emblem's shape alone, not the
  // aura around it.
  Canvas emblem(128, 128);
  // The matrix scales shapes and the last argument scales widths, so both must be 0.92. Shrinking
  // about the centre leaves room for outline and rim: x 104 lands at 100.8.
  Kit k(emblem, Affine::ScaleAbout(0.92f, 0.92f, 64, 64), 0.92f);
  k.ow = 3.2f;
  Draw(k, number);
  // A light rim lifts the emblem off its own aura.
  emblem.Outline(2, WithAlpha(Hex(0xFFFFFF), 0.85f));
  c.Draw(emblem, 0, 0);
  return c.ToPicture();
}

}  // namespace art
