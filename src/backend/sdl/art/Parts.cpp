/*
 * Draws reusable body parts, weapons, shields, wings, headgear, fur and fire onto a Kit supplied
 * by the caller. The functions scale their outlines and joint lists from a few size arguments and
 * hand them over back to front, so the order of the calls decides what covers what. Weapons and
 * wings are laid out in a local frame with the grip or root at the origin, then moved into place
 * by one Affine. No state is kept here between calls; the Kit carries whatever persists.
 */
#include "backend/sdl/art/Parts.h"

#include <cmath>

namespace art {

namespace {

// The rightmost factor applies first: mirror across the local x axis, turn, then move. Moving
// before turning would swing the grip away from its point. With angle 0 and at (50, 80), a local
// tip at (100, 0) lands on (150, 80).
Affine Place(Point at, float angle, float flip = 1) {
  return Affine::Translate(at.x, at.y) * Affine::Rotate(angle) * Affine::Scale(1, flip);
}

}  // namespace

// Shares its name with the drawing function Bone further down; the empty argument list selects the
// colour.
Color Bone() { return Hex(0xF1E6CF); }
Color Steel() { return Hex(0xB9C3D6); }
Color Dark() { return Hex(0x2A1733); }
Color Blood() { return Hex(0xE0344A); }

Path E(float cx, float cy, float rx, float ry, float rotation) { return Path().Ellipse(cx, cy, rx, ry, rotation); }

Path C(float cx, float cy, float r) { return Path().Circle(cx, cy, r); }

// With smooth set, pts must not be empty, because the wrap-around reads its first and last
// elements and takes a remainder by its size.
Path Poly(const Pts& pts, bool smooth) {
  if (!smooth) return Path().Polygon(pts);
  // Closed Catmull-Rom through the points.
  Pts loop = pts;
  // Wrapping one point in front and two behind gives the curve proper neighbours across the seam.
  // The remainder keeps the index valid when there is a single point.
  loop.insert(loop.begin(), pts.back());
  loop.push_back(pts.front());
  loop.push_back(pts[1 % pts.size()]);
  // Five points have become eight here, giving 7 * 8 + 1 = 57 samples. Trimming 8 from each end
  // leaves 41: eight per side plus a repeat of the first point. The trim must match the step count
  // passed here.
  Pts sm = Path::Smooth(loop, 8);
  // Drop the lead-in and lead-out segments.
  Pts core(sm.begin() + 8, sm.end() - 8);
  return Path().Polygon(core);
}

// The foot is drawn last to cover the end of the limb, and sits 0.3 w towards negative x, so the
// toes point left.
void Leg(Kit& k, Point hip, Point knee, Point foot, float w, Color c, Color footColor) {
  k.Limb({hip, knee, foot}, w, w * 0.82f, c);
  k.Part(E(foot.x - w * 0.3f, foot.y - w * 0.25f, w * 1.05f, w * 0.62f), footColor, 0.3f);
}

void Arm(Kit& k, Point shoulder, Point elbow, Point hand, float w, Color c, Color handColor, float handR) {
  k.Limb({shoulder, elbow, hand}, w, w * 0.8f, c);
  k.Part(C(hand.x, hand.y, handR), handColor, 0.35f);
}

// w is not the shaft thickness. Tapered takes half-widths, so w = 10 gives a shaft 8.4 thick,
// while the paired knobs (radius 5.5, offset 4.5 to each side) make the ends 20 across. The floor
// on l avoids a division by zero when a equals b.
void Bone(Kit& k, Point a, Point b, float w, Color c) {
  float dx = b.x - a.x, dy = b.y - a.y, l = std::max(std::hypot(dx, dy), 1e-3f);
  float nx = -dy / l * w * 0.45f, ny = dx / l * w * 0.45f;
  for (Point p : {a, b}) {
    k.Part(C(p.x + nx, p.y + ny, w * 0.55f), c, 0.0f);
    k.Part(C(p.x - nx, p.y - ny, w * 0.55f), c, 0.0f);
  }
  // Drawn after the knobs to cover their inner halves; the square ends need no rounding because
  // the knobs surround them.
  k.Part(Path().Tapered({a, b}, w * 0.42f, w * 0.42f, false), c, 0.2f, 0.25f);
}

// The eye sockets lie at -0.5 r and +0.12 r from the centre, which turns the face towards negative
// x. The jaw goes down before the cranium so that its top edge is hidden.
void Skull(Kit& k, float cx, float cy, float r, Color bone, Color eyeGlow, bool jaw) {
  if (jaw)
    k.Part(Path().RoundRect(cx - r * 0.72f, cy + r * 0.35f, r * 1.15f, r * 0.72f, r * 0.25f), Darker(bone, 0.15f),
           0.0f);
  k.Part(Path().Blob(cx, cy - r * 0.05f, r, r * 0.92f, 3, 0.03f, 1.0f), bone, 0.5f, 0.12f);
  Color hole = Hex(0x2A1830);
  k.Flat(E(cx - r * 0.5f, cy + r * 0.08f, r * 0.28f, r * 0.32f, 0.2f), hole, false);
  k.Flat(E(cx + r * 0.12f, cy + r * 0.08f, r * 0.25f, r * 0.3f, -0.1f), hole, false);
  k.Paint(C(cx - r * 0.5f, cy + r * 0.12f, r * 0.2f), eyeGlow);
  k.Paint(C(cx + r * 0.12f, cy + r * 0.12f, r * 0.18f), eyeGlow);
  k.Paint(C(cx - r * 0.55f, cy + r * 0.05f, r * 0.07f), Hex(0xFFFFFF, 0.9f));
  k.Paint(C(cx + r * 0.08f, cy + r * 0.05f, r * 0.06f), Hex(0xFFFFFF, 0.9f));
  k.Flat(Poly({Point{cx - r * 0.2f, cy + r * 0.38f}, Point{cx - r * 0.08f, cy + r * 0.5f},
               Point{cx - r * 0.3f, cy + r * 0.5f}}),
         hole, false);
  // Tooth lines wait until the cranium is painted. They run from -0.58 r to +0.2 r, inside the
  // jaw's span of -0.72 r to +0.43 r.
  if (jaw) {
    for (int i = 0; i < 4; ++i) {
      float x = cx - r * 0.58f + i * r * 0.26f;
      k.Ink({Point{x, cy + r * 0.62f}, Point{x, cy + r * 0.92f}}, 2.2f, Kit::OutlineOf(bone), false);
    }
  }
}

void RibCage(Kit& k, float cx, float top, float w, float h, Color bone) {
  k.Limb({Point{cx, top}, Point{cx + 2, top + h * 0.5f}, Point{cx, top + h}}, w * 0.09f, w * 0.08f, Darker(bone, 0.25f),
         0);
  // Ribs shrink downwards: half-widths go 0.5, 0.44, 0.38, 0.32 of w at heights 0.15, 0.37, 0.59,
  // 0.81 of h. Their tips hang 0.1 h lower, so the last pair ends at 0.91 h, above the end of the
  // spine.
  for (int i = 0; i < 4; ++i) {
    float y = top + h * (0.15f + i * 0.22f), ww = w * (0.5f - i * 0.06f);
    k.Limb({Point{cx - ww, y + h * 0.1f}, Point{cx - ww * 0.6f, y - h * 0.04f}, Point{cx, y},
            Point{cx + ww * 0.6f, y - h * 0.04f}, Point{cx + ww, y + h * 0.1f}},
           w * 0.06f, w * 0.05f, bone, 0);
  }
}

// The hilt point is the local origin and the blade runs along local +x to len. For len = 100 the
// half-width bw is 8.5.
void Sword(Kit& k, Point hilt, float angle, float len, Color blade, Color guard) {
  Affine a = Place(hilt, angle);
  float bw = len * 0.085f;
  Path b = Poly({Point{len * 0.08f, -bw}, Point{len * 0.85f, -bw}, Point{len, 0}, Point{len * 0.85f, bw},
                 Point{len * 0.08f, bw}});
  k.Part(b.Transformed(a), blade, 0.0f, 0.25f);
  k.Paint(Path()
              .Polygon({Point{len * 0.1f, -bw * 0.15f}, Point{len * 0.88f, -bw * 0.15f}, Point{len * 0.97f, 0},
                        Point{len * 0.88f, -bw * 0.75f}, Point{len * 0.1f, -bw * 0.75f}})
              .Transformed(a),
          WithAlpha(Lighter(blade, 0.6f), 0.85f));
  k.Part(Path().RoundRect(-len * 0.2f, -bw * 0.45f, len * 0.24f, bw * 0.9f, bw * 0.3f).Transformed(a), Hex(0x6B4226),
         0.0f);
  // The guard spans 0.03 to 0.1 of len, so it hides both the grip's end at 0.04 and the blade's
  // start at 0.08. It has to follow both.
  k.Part(Path().RoundRect(len * 0.03f, -bw * 2.2f, len * 0.07f, bw * 4.4f, bw * 0.4f).Transformed(a), guard, 0.3f);
  k.Part(C(-len * 0.22f, 0, bw * 0.7f).Transformed(a), guard, 0.4f);
}

// The hand holds the handle a quarter of len from its butt. The handle stops at 0.85 len and the
// head, drawn over it, carries on to about len.
void Axe(Kit& k, Point hand, float angle, float len, Color head, Color handle) {
  Affine a = Place(hand, angle);
  k.Part(Path().RoundRect(-len * 0.25f, -len * 0.035f, len * 1.1f, len * 0.07f, len * 0.03f).Transformed(a), handle,
         0.2f);
  Path h;
  h.MoveTo(len * 0.62f, -len * 0.05f)
      .QuadTo(len * 0.7f, -len * 0.3f, len * 0.95f, -len * 0.38f)
      .QuadTo(len * 1.02f, -len * 0.1f, len * 0.98f, len * 0.1f)
      .QuadTo(len * 0.92f, len * 0.32f, len * 0.9f, len * 0.36f)
      .QuadTo(len * 0.72f, len * 0.28f, len * 0.62f, len * 0.05f)
      .Close();
  k.Part(h.Transformed(a), head, 0.4f, 0.15f);
  k.Paint(Poly({Point{len * 0.93f, -len * 0.3f}, Point{len * 0.99f, -len * 0.05f}, Point{len * 0.96f, len * 0.25f},
                Point{len * 0.9f, len * 0.2f}, Point{len * 0.92f, -len * 0.2f}})
              .Transformed(a),
          WithAlpha(Lighter(head, 0.7f), 0.8f));
}

void Spear(Kit& k, Point hand, float angle, float len, Color tip, Color shaft) {
  Affine a = Place(hand, angle);
  k.Part(Path().RoundRect(-len * 0.3f, -len * 0.025f, len * 1.05f, len * 0.05f, len * 0.02f).Transformed(a), shaft,
         0.1f);
  Path t;
  // Each side bulges only half as far as its control point, so the tip is 0.045 len from the axis
  // at its widest, matching the half-height of the collar drawn over its base.
  t.MoveTo(len * 0.7f, 0)
      .QuadTo(len * 0.78f, -len * 0.09f, len * 1.0f, 0)
      .QuadTo(len * 0.78f, len * 0.09f, len * 0.7f, 0)
      .Close();
  k.Part(t.Transformed(a), tip, 0.4f, 0.2f);
  k.Part(Path().RoundRect(len * 0.66f, -len * 0.045f, len * 0.06f, len * 0.09f, 2).Transformed(a), Darker(tip, 0.2f),
         0.0f);
}

void Club(Kit& k, Point hand, float angle, float len, Color c, bool spiked) {
  Affine a = Place(hand, angle);
  if (spiked) {
    // Spikes precede the club so its body can cover their bases: the first pair starts 0.09 len
    // from the axis, where the taper is already about 0.11 len. w grows with i to follow the
    // thickening body.
    for (int i = 0; i < 4; ++i) {
      float x = len * (0.5f + i * 0.14f), w = len * (0.09f + i * 0.025f);
      k.Part(Poly({Point{x - len * 0.03f, -w}, Point{x, -w - len * 0.1f}, Point{x + len * 0.03f, -w}}).Transformed(a),
             Hex(0xD8D8E0), 0);
      k.Part(Poly({Point{x - len * 0.03f, w}, Point{x, w + len * 0.1f}, Point{x + len * 0.03f, w}}).Transformed(a),
             Hex(0xD8D8E0), 0);
    }
  }
  k.Part(Path()
             .Tapered({Point{-len * 0.15f, 0}, Point{len * 0.4f, 0}, Point{len, 0}}, len * 0.05f, len * 0.16f)
             .Transformed(a),
         c, 0.3f, 0.2f);
  // Rounds off the thick end, since Tapered can round only its start. The club therefore reaches
  // 1.16 len from the hand.
  k.Part(C(len, 0, len * 0.16f).Transformed(a), c, 0.3f);
}

void Shield(Kit& k, float cx, float cy, float rx, float ry, Color face, Color rim, int emblem) {
  k.Part(E(cx, cy, rx, ry), rim, 0.5f, 0.1f);
  k.Part(E(cx, cy, rx * 0.8f, ry * 0.8f), face, 0.45f, 0.12f);
  Color em = Lighter(rim, 0.2f);
  // 1 draws a cross, 2 a star and 3 a raised boss; other values leave the face plain.
  switch (emblem) {
    case 1:
      k.Flat(Path().RoundRect(cx - rx * 0.12f, cy - ry * 0.55f, rx * 0.24f, ry * 1.1f, 3), em);
      k.Flat(Path().RoundRect(cx - rx * 0.45f, cy - ry * 0.15f, rx * 0.9f, ry * 0.24f, 3), em);
      break;
    case 2:
      k.Flat(Path().Star(cx, cy, rx * 0.45f, rx * 0.2f, 5), em);
      break;
    case 3:
      k.Part(C(cx, cy, rx * 0.3f), em, 0.4f);
      break;
    default:
      break;
  }
  // The face covers 0.8 of the radii, so studs at 0.9 sit in the middle of the visible rim, 60
  // degrees apart.
  for (int i = 0; i < 6; ++i) {
    float t = i * Pi / 3 + 0.3f;
    k.Flat(C(cx + std::cos(t) * rx * 0.9f, cy + std::sin(t) * ry * 0.9f, rx * 0.06f), Lighter(rim, 0.5f), false);
  }
}

void BatWing(Kit& k, Point root, float span, float angle, Color membrane, Color bone, float spread) {
  float flip = span < 0 ? -1.0f : 1.0f;
  span = std::fabs(span);
  // The mirror is applied after the rotation, unlike in Place, so spans of 100 and -100 with the
  // same angle give a matching left and right pair about root.x.
  Affine a = Affine::Translate(root.x, root.y) * Affine::Scale(flip, 1) * Affine::Rotate(angle);
  Point wrist{span * 0.42f, -span * 0.42f};
  // spread raises the first tip and lowers the last, while the middle one stays fixed. The
  // membrane corners and the finger bones share these points, so they stay aligned.
  Point tips[3] = {
      {span * 1.0f, -span * 0.55f * spread}, {span * 0.98f, -span * 0.05f}, {span * 0.7f, span * 0.32f * spread}};
  Path m;
  m.MoveTo(0, -span * 0.08f).LineTo(wrist.x, wrist.y).LineTo(tips[0].x, tips[0].y);
  m.QuadTo(span * 0.8f, -span * 0.2f, tips[1].x, tips[1].y);
  m.QuadTo(span * 0.7f, span * 0.08f, tips[2].x, tips[2].y);
  m.QuadTo(span * 0.4f, span * 0.1f, span * 0.05f, span * 0.18f);
  m.Close();
  k.Part(m.Transformed(a), membrane, 0.15f, 0.06f);
  k.Limb({a.Apply(Point{0, -span * 0.05f}), a.Apply(Point{wrist.x * 0.6f, wrist.y * 0.8f}), a.Apply(wrist)},
         span * 0.05f, span * 0.035f, bone, 0);
  for (Point t : tips) k.Limb({a.Apply(wrist), a.Apply(t)}, span * 0.028f, span * 0.01f, bone, 0);
  k.Part(Path().Tapered({a.Apply(wrist), a.Apply(Point{wrist.x - span * 0.05f, wrist.y - span * 0.14f})}, span * 0.03f,
                        0.5f),
         bone, 0);
}

void FeatherWing(Kit& k, Point root, float span, float angle, Color c, int feathers) {
  float flip = span < 0 ? -1.0f : 1.0f;
  span = std::fabs(span);
  // As with the bat wing, a negative span mirrors the finished, already rotated wing.
  Affine a = Affine::Translate(root.x, root.y) * Affine::Scale(flip, 1) * Affine::Rotate(angle);
  // A fan of long rounded feathers, the upper ones longest, overlapped from the back.
  for (int i = feathers - 1; i >= 0; --i) {
    // t runs from 0 for the top feather to 1 for the lowest. With five feathers the angles step by
    // about 0.26 from -1.05 to 0 and the lengths fall from span to 0.62 span. The divisor's floor
    // keeps a single feather from dividing by zero.
    float t = static_cast<float>(i) / std::max(1, feathers - 1);
    float ang = -1.05f + t * 1.05f;
    float len = span * (1.0f - t * 0.38f);
    // The centre lies half a length out and the long radius is also half a length, so one end of
    // each feather touches the root.
    Point mid{std::cos(ang) * len * 0.5f, std::sin(ang) * len * 0.5f};
    k.Part(E(mid.x, mid.y, len * 0.5f, span * 0.12f, ang).Transformed(a), i % 2 ? Darker(c, 0.12f) : c, 0.1f, 0.2f);
  }
  k.Part(E(span * 0.2f, -span * 0.22f, span * 0.3f, span * 0.2f, -0.6f).Transformed(a), Lighter(c, 0.1f), 0.4f, 0.15f);
}

void InsectWing(Kit& k, Point root, float length, float width, float angle, Color c) {
  Affine a = Place(root, angle);
  Path w = E(length * 0.5f, 0, length * 0.5f, width * 0.5f).Transformed(a);
  // ow is kit state that later parts would inherit, so it is put back straight after the one call
  // that needs the thinner value.
  float oldOw = k.ow;
  k.ow = 2.5f;
  k.Flat(w, WithAlpha(c, 0.55f));
  k.ow = oldOw;
  k.Paint(E(length * 0.35f, -width * 0.15f, length * 0.22f, width * 0.12f).Transformed(a), Hex(0xFFFFFF, 0.45f));
  // Veins fan out but stay inside the wing: at 0.92 of the length the outer ones are 0.25 width
  // from the axis, where the ellipse is still about 0.27 width deep.
  for (float v : {-0.25f, 0.0f, 0.25f})
    k.Ink({a.Apply(Point{length * 0.05f, 0}), a.Apply(Point{length * 0.5f, width * v * 0.8f}),
           a.Apply(Point{length * 0.92f, width * v})},
          1.6f, WithAlpha(Kit::OutlineOf(c), 0.55f));
}

// Horns come first so the dome covers their roots; the bend changes sign to mirror the curve on
// the other side.
void Helmet(Kit& k, float cx, float cy, float r, Color metal, bool horns, Color hornColor) {
  if (horns) {
    k.Horn(Point{cx - r * 0.7f, cy - r * 0.3f}, Point{cx - r * 1.5f, cy - r * 1.3f}, r * 0.28f, r * 0.35f, hornColor);
    k.Horn(Point{cx + r * 0.7f, cy - r * 0.3f}, Point{cx + r * 1.45f, cy - r * 1.35f}, r * 0.28f, -r * 0.35f,
           hornColor);
  }
  Path dome;
  // The curve does not reach its control points: the dome peaks at 0.875 r above cy, just under
  // the top of the central ridge.
  dome.MoveTo(cx - r * 1.05f, cy + r * 0.1f)
      .CubicTo(cx - r * 1.05f, cy - r * 1.2f, cx + r * 1.05f, cy - r * 1.2f, cx + r * 1.05f, cy + r * 0.1f)
      .Close();
  k.Part(dome, metal, 0.55f, 0.15f);
  k.Part(Path().RoundRect(cx - r * 1.12f, cy - r * 0.05f, r * 2.24f, r * 0.3f, r * 0.12f), Darker(metal, 0.25f), 0.3f);
  k.Part(Path().RoundRect(cx - r * 0.1f, cy - r * 0.95f, r * 0.2f, r * 0.9f, r * 0.08f), Darker(metal, 0.15f), 0.0f);
}

void ShoulderPad(Kit& k, float cx, float cy, float r, Color metal) {
  Path p;
  p.MoveTo(cx - r, cy + r * 0.35f)
      .CubicTo(cx - r, cy - r * 0.9f, cx + r, cy - r * 0.9f, cx + r, cy + r * 0.35f)
      .Close();
  k.Part(p, metal, 0.55f, 0.15f);
  k.Flat(C(cx, cy - r * 0.15f, r * 0.14f), Lighter(metal, 0.4f), false);
}

// Spikes stand to the left when walking from a to b with y pointing down, so a left-to-right edge
// grows upwards and swapping the ends flips it. spikes must be at least 1 because it is a divisor.
void Tuft(Kit& k, Point a, Point b, int spikes, float h, Color c) {
  float dx = b.x - a.x, dy = b.y - a.y, l = std::max(std::hypot(dx, dy), 1e-3f);
  float nx = dy / l, ny = -dx / l;
  Pts p;
  // Even points lie on the base line and odd ones are tips, pulled back towards a by a quarter of
  // the spacing. From (0, 0) to (40, 0) with 4 spikes and h = 10, the first tip is (2.5, -10)
  // instead of (5, -10).
  for (int i = 0; i <= spikes * 2; ++i) {
    float u = static_cast<float>(i) / (spikes * 2);
    float off = (i % 2) ? h : 0.0f;
    float sway = (i % 2) ? -l / spikes * 0.25f : 0.0f;
    p.push_back(Point{a.x + dx * u + nx * off + dx / l * sway, a.y + dy * u + ny * off + dy / l * sway});
  }
  // Extends the root 0.4 h behind the base line, from b back to a so that the ring does not cross
  // itself.
  p.push_back(Point{b.x - nx * h * 0.4f, b.y - ny * h * 0.4f});
  p.push_back(Point{a.x - nx * h * 0.4f, a.y - ny * h * 0.4f});
  k.Part(Path().Polygon(p), c, 0.0f, 0.15f);
}

void Flame(Kit& k, float cx, float bottom, float w, float h, Color outer, Color inner, int tongues, uint32_t seed) {
  Rng rng(seed);
  // Both layers draw from the same generator, so the inner flame gets different tongues from the
  // outer one. A seed repeats the same picture only while the order and number of Uniform calls
  // stay unchanged.
  auto shape = [&](float scale) {
    Path p;
    for (int i = 0; i < tongues; ++i) {
      // u runs from -0.5 to 0.5, and a lone tongue is centred to avoid 0 / 0. Three tongues get
      // 0.55, 1 and 0.55 of the height before the random factor.
      float u = tongues == 1 ? 0.0f : (static_cast<float>(i) / (tongues - 1) - 0.5f);
      float th = h * scale * (1 - std::fabs(u) * 0.9f) * rng.Uniform(0.8f, 1.0f);
      float bx = cx + u * w * 0.7f * scale;
      float lean = rng.Uniform(-0.25f, 0.25f) * w;
      p.Append(
          Path().Tapered(Path::Smooth({Point{bx, bottom - w * 0.3f * scale},
                                       Point{bx + lean * 0.3f, bottom - th * 0.5f}, Point{bx + lean, bottom - th}}),
                         w * 0.32f * scale, 0.6f));
    }
    p.Append(E(cx, bottom - w * 0.32f * scale, w * 0.5f * scale, w * 0.36f * scale));
    return p.Normalize();
  };
  Path o = shape(1.0f);
  // Stroking happens after k.T, so the width has to be multiplied by k.s here. The fill that
  // follows hides the inner half of the stroke.
  k.canvas.Fill(k.T(o).Stroked(k.ow * 1.4f * k.s), WithAlpha(Darker(outer, 0.6f), 0.9f));
  k.canvas.Fill(k.T(o), outer);
  Path i = shape(0.62f);
  k.canvas.Fill(k.T(i), inner);
}

}  // namespace art
