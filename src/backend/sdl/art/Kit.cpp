/*
 * Turns shapes given in design units into filled and outlined pixels on a borrowed canvas. Part is
 * the base for larger helpers such as Limb, Horn, Spikes and Crown, while Flat, Paint and Ink
 * cover plain fills, markings and lines. Paths pass through m, whereas widths applied after that
 * mapping are multiplied by s, so the two must describe the same scale. The methods change nothing
 * but the canvas, where later calls cover earlier ones.
 */
#include "backend/sdl/art/Kit.h"

#include <algorithm>
#include <cmath>

namespace art {

Color Gold() { return Hex(0xFFC93C); }
Color GoldDark() { return Hex(0xD98E1F); }

Kit::Kit(Canvas& c, Affine mm, float lineScale) : canvas(c), m(mm), s(lineScale) {}

Color Kit::OutlineOf(Color base) {
  // A darkened base is blended with one fixed deep purple, so outlines keep a hint of the part's
  // hue but still look related across a picture.
  Color deep = Hex(0x2A1733);
  Color d{base.r * 0.32f, base.g * 0.28f, base.b * 0.36f, 1};
  return Mix(d, deep, 0.55f);
}

void Kit::Part(const Path& p, Color base, float gloss, float shadow) {
  Path t = T(p);
  Rect b = t.Bounds();
  // The stroke is centred on the edge and twice the wanted width; the body painted next covers its
  // inner half. With ow 3 and s 1, a 6 pixel stroke leaves 3 visible.
  if (ow > 0) canvas.Fill(t.Stroked(ow * 2 * s), OutlineOf(base));
  Mask full = canvas.Rasterize(t);
  float size = std::min(b.Width(), b.Height());
  // The lit area is the same shape moved up and left; what it leaves uncovered at the lower right
  // takes the shadow colour. A 60 by 40 pixel part with shadow 0.14 moves 5.6 up and 3.9 left. The
  // cap stops large parts from getting a broad band.
  float shift = std::min(size * shadow, 16.0f * s);
  Mask lit = canvas.Rasterize(t.Transformed(Affine::Translate(-shift * 0.7f, -shift)));
  canvas.FillShaded(full, lit, Darker(base, 0.5f), base);
  if (gloss > 0 && size > 6 * s) {
    float gx = b.x0 + b.Width() * 0.3f, gy = b.y0 + b.Height() * 0.24f;
    // b is already in pixels, so this ellipse must not go through T. The two intersections keep
    // the gloss inside the part and off its shadow.
    Mask g = canvas.Rasterize(Path().Ellipse(gx, gy, b.Width() * 0.16f, b.Height() * 0.09f, -0.6f));
    g.Intersect(full);
    g.Intersect(lit);
    canvas.FillMask(g, WithAlpha(Lighter(base, 0.75f), gloss));
  }
}

void Kit::Flat(const Path& p, Color c, bool outline) {
  Path t = T(p);
  if (outline && ow > 0) canvas.Fill(t.Stroked(ow * 2 * s), OutlineOf(c));
  canvas.Fill(t, c);
}

void Kit::Paint(const Path& p, const art::Paint& c, Blend blend) {
  art::Paint q = c;
  // Gradient points and radius are in design units like the path, so they need the same mapping or
  // the gradient would drift from the shape.
  q.p0 = m.Apply(c.p0);
  q.p1 = m.Apply(c.p1);
  q.radius = c.radius * s;
  canvas.Fill(T(p), q, blend);
}

void Kit::Ink(const std::vector<Point>& pts, float width, Color c, bool smooth) {
  std::vector<Point> line = smooth ? Path::Smooth(pts) : pts;
  Path p;
  // At least one point is required, as line[0] is read at once.
  p.MoveTo(line[0].x, line[0].y);
  for (size_t i = 1; i < line.size(); ++i) p.LineTo(line[i].x, line[i].y);
  canvas.Fill(T(p).Stroked(width * s), c);
}

void Kit::Limb(const std::vector<Point>& line, float w0, float w1, Color c, float gloss) {
  Part(Path().Tapered(Path::Smooth(line), w0, w1), c, gloss, 0.18f);
}

void Kit::Eye(float cx, float cy, float r, Color iris, float lookX, float lookY, float brow, float lid,
              float browTilt) {
  Color white = Hex(0xFFFDF5);
  Flat(Path().Circle(cx, cy, r), white);
  // Slight shade in the lower half of the eyeball.
  Paint(Path().Circle(cx, cy, r),
        art::Paint::Linear(Point{cx, cy - r}, WithAlpha(Hex(0xD8D0E8), 0), Point{cx, cy + r},
                           WithAlpha(Hex(0xB8B0D0), 0.8f)),
        Blend::Atop);
  // At a look of 1 the iris offset of 0.38r plus its radius of 0.62r just reaches the rim;
  // diagonal looks go past it, hence the masks clipped to the eyeball.
  float ix = cx + lookX * r * 0.38f, iy = cy + lookY * r * 0.38f;
  Path clip = Path().Circle(cx, cy, r);
  Mask eyeMask = canvas.Rasterize(T(clip));
  Mask irisMask = canvas.Rasterize(T(Path().Circle(ix, iy, r * 0.62f)));
  irisMask.Intersect(eyeMask);
  canvas.FillMask(irisMask, Mix(iris, Hex(0x000000), 0.15f));
  Mask inner = canvas.Rasterize(T(Path().Circle(ix - r * 0.06f, iy - r * 0.08f, r * 0.5f)));
  inner.Intersect(eyeMask);
  canvas.FillMask(inner, iris);
  Mask pupil = canvas.Rasterize(T(Path().Circle(ix, iy, r * 0.3f)));
  pupil.Intersect(eyeMask);
  canvas.FillMask(pupil, Hex(0x1A1020));
  canvas.Fill(T(Path().Circle(ix - r * 0.22f, iy - r * 0.24f, r * 0.17f)), Hex(0xFFFFFF));
  if (lid > 0) {
    // The lid starts 1.3r above the centre and is 2.4r tall at lid 1, so it ends 1.1r below.
    // Values up to 0.125 stay above the eyeball and show nothing.
    Mask l = canvas.Rasterize(T(Path().RoundRect(cx - r * 1.2f, cy - r * 1.3f, r * 2.4f, r * 2.4f * lid, 1)));
    l.Intersect(eyeMask);
    canvas.FillMask(l, Hex(0x3A2440));
  }
  if (brow > 0) {
    float dx = r * 1.05f, t = browTilt * r;
    Ink({Point{cx - dx, cy - r * 1.05f - t}, Point{cx + dx, cy - r * 1.05f + t}}, brow, Hex(0x24142C), false);
  }
}

void Kit::CuteEye(float cx, float cy, float r, Color c) {
  canvas.Fill(T(Path().Ellipse(cx, cy, r * 0.72f, r)), c);
  Mask eye = canvas.Rasterize(T(Path().Ellipse(cx, cy, r * 0.72f, r)));
  Mask low = canvas.Rasterize(T(Path().Ellipse(cx, cy + r * 0.7f, r * 0.7f, r * 0.5f)));
  low.Intersect(eye);
  canvas.FillMask(low, WithAlpha(Lighter(Hex(0x4A6AE0), 0.2f), 0.55f));
  canvas.Fill(T(Path().Circle(cx + r * 0.2f, cy - r * 0.38f, r * 0.3f)), Hex(0xFFFFFF));
  canvas.Fill(T(Path().Circle(cx - r * 0.25f, cy + r * 0.35f, r * 0.14f)), Hex(0xFFFFFF, 0.9f));
}

void Kit::Fang(float x, float y, float w, float h, bool up) {
  float d = up ? -h : h;
  Path p;
  p.MoveTo(x - w / 2, y)
      .QuadTo(x - w * 0.1f, y + d * 0.6f, x, y + d)
      .QuadTo(x + w * 0.2f, y + d * 0.5f, x + w / 2, y)
      .Close();
  Flat(p, Hex(0xFFF8E8), false);
  canvas.Fill(T(p).Stroked(1.6f * s), WithAlpha(Hex(0x5A3A40), 0.7f));
  canvas.Fill(T(p), Hex(0xFFF8E8));
}

void Kit::Mouth(const std::vector<Point>& outline, int fangs, float fangSize) {
  std::vector<Point> sm = Path::Smooth(outline, 6);
  Path p = Path().Polygon(sm);
  Flat(p, Hex(0x4A1A2A));
  // Tongue hint in the lower part.
  Rect b = T(p).Bounds();
  Mask full = canvas.Rasterize(T(p));
  // Built from pixel bounds, so not mapped again. It is centred on the bottom edge, so only its
  // top half shows.
  Mask t = canvas.Rasterize(Path().Ellipse((b.x0 + b.x1) / 2, b.y1, b.Width() * 0.35f, b.Height() * 0.45f));
  t.Intersect(full);
  canvas.FillMask(t, Hex(0xC84A5E));
  if (fangs <= 0) return;
  // Fangs along the top edge of the mouth: the first and last outline points span it.
  Point a = outline.front(), z = outline.back();
  for (int i = 0; i < fangs; ++i) {
    // Half a step is left at each end: three fangs sit at 1/6, 1/2 and 5/6 of the edge.
    float u = (i + 0.5f) / fangs;
    float x = a.x + (z.x - a.x) * u, y = a.y + (z.y - a.y) * u;
    Path f;
    float w = fangSize * 0.8f, h = fangSize * (i % 2 ? 0.8f : 1.1f);
    f.MoveTo(x - w / 2, y - 1).LineTo(x + w / 2, y - 1).LineTo(x, y + h).Close();
    Mask fm = canvas.Rasterize(T(f));
    fm.Intersect(full);
    canvas.FillMask(fm, Hex(0xFFF6E6));
  }
}

void Kit::Horn(Point base, Point tip, float width, float bend, Color c) {
  float mx = (base.x + tip.x) / 2, my = (base.y + tip.y) / 2;
  float dx = tip.x - base.x, dy = tip.y - base.y, l = std::max(std::hypot(dx, dy), 1e-3f);
  // The middle point is pushed along the normal (-dy, dx). For a horn pointing straight up a
  // positive bend goes right, so mirrored horns need opposite signs.
  Point mid{mx - dy / l * bend, my + dx / l * bend};
  Part(Path().Tapered(Path::Smooth({base, mid, tip}), width, 0.8f), c, 0.35f, 0.2f);
  // Ridges.
  for (int i = 1; i <= 2; ++i) {
    float u = i * 0.28f;
    Point q{base.x + (mid.x - base.x) * u * 2, base.y + (mid.y - base.y) * u * 2};
    float w = width * (1 - u * 0.8f);
    Ink({Point{q.x - dy / l * w * 0.9f, q.y + dx / l * w * 0.9f},
         Point{q.x + dy / l * w * 0.9f, q.y - dx / l * w * 0.9f}},
        2.0f, WithAlpha(OutlineOf(c), 0.6f), false);
  }
}

void Kit::Spikes(const std::vector<Point>& line, int count, float height, float width, Color c) {
  std::vector<Point> sm = Path::Smooth(line, 12);
  std::vector<float> len(sm.size(), 0);
  for (size_t i = 1; i < sm.size(); ++i) len[i] = len[i - 1] + std::hypot(sm[i].x - sm[i - 1].x, sm[i].y - sm[i - 1].y);
  for (int k = 0; k < count; ++k) {
    // Spikes are spaced by length along the curve, not by point index: four on a length of 80
    // stand at 10, 30, 50 and 70. The line must smooth to at least two points.
    float target = len.back() * (k + 0.5f) / count;
    size_t i = 1;
    while (i + 1 < sm.size() && len[i] < target) ++i;
    Point a = sm[i - 1], b = sm[i];
    float dx = b.x - a.x, dy = b.y - a.y, l = std::max(std::hypot(dx, dy), 1e-3f);
    // With y growing downward, a line running left to right gets spikes that point up.
    float nx = dy / l, ny = -dx / l;
    float u = (target - len[i - 1]) / std::max(len[i] - len[i - 1], 1e-3f);
    Point p{a.x + dx * u, a.y + dy * u};
    float hw = width / 2;
    Path sp;
    sp.MoveTo(p.x - dx / l * hw, p.y - dy / l * hw)
        .QuadTo(p.x + nx * height * 0.5f - dx / l * hw * 0.2f, p.y + ny * height * 0.5f - dy / l * hw * 0.2f,
                p.x + nx * height - dx / l * hw * 0.5f, p.y + ny * height - dy / l * hw * 0.5f)
        .QuadTo(p.x + nx * height * 0.4f + dx / l * hw * 0.6f, p.y + ny * height * 0.4f + dy / l * hw * 0.6f,
                p.x + dx / l * hw, p.y + dy / l * hw)
        .Close();
    Part(sp, c, 0.0f, 0.2f);
  }
}

void Kit::Crown(float cx, float bottom, float w, float h, Color gold, Color gem) {
  float x0 = cx - w / 2, x1 = cx + w / 2;
  Path p;
  p.MoveTo(x0, bottom)
      .LineTo(x0 - w * 0.04f, bottom - h)
      .LineTo(x0 + w * 0.25f, bottom - h * 0.55f)
      .LineTo(cx, bottom - h * 1.15f)
      .LineTo(x1 - w * 0.25f, bottom - h * 0.55f)
      .LineTo(x1 + w * 0.04f, bottom - h)
      .LineTo(x1, bottom)
      .Close();
  Part(p, gold, 0.5f, 0.12f);
  Paint(Path().RoundRect(x0, bottom - h * 0.28f, w, h * 0.28f, h * 0.08f), WithAlpha(GoldDark(), 0.9f));
  Flat(Path().Circle(cx, bottom - h * 0.5f, h * 0.17f), gem);
  canvas.Fill(T(Path().Circle(cx - h * 0.05f, bottom - h * 0.56f, h * 0.06f)), Hex(0xFFFFFF, 0.9f));
  for (float u : {-1.0f, 1.0f}) {
    Flat(Path().Circle(cx + u * w * 0.52f, bottom - h * 1.0f, h * 0.1f), Lighter(gold, 0.4f));
  }
  Flat(Path().Circle(cx, bottom - h * 1.17f, h * 0.11f), Lighter(gold, 0.4f));
}

void Kit::Twinkle(float cx, float cy, float r, Color c) {
  Path p;
  // Using the centre as control point of each curve pulls the sides inward and leaves four thin
  // points.
  p.MoveTo(cx, cy - r)
      .QuadTo(cx, cy, cx + r, cy)
      .QuadTo(cx, cy, cx, cy + r)
      .QuadTo(cx, cy, cx - r, cy)
      .QuadTo(cx, cy, cx, cy - r)
      .Close();
  canvas.Fill(T(p), c);
}

}  // namespace art
