/*
 * Builds outlines as lists of points and turns lines into fillable areas. Curves are flattened as
 * they are added, so transforms, strokes and bounds work on plain points. The pen calls share last
 * and open: Begin starts a contour when none is open, later calls extend it, and Close ends it.
 * Whole shapes such as ellipses end any open contour and add their own without moving last.
 */
#include "backend/sdl/art/Path.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float Pi = 3.14159265f;

// One segment per 3 units, within 4 to 48: a length of 30 gives 10, and anything from 144 up gives
// 48. Enlarging a path afterwards adds no detail.
int CurveSteps(float length) { return std::clamp(static_cast<int>(length / 3.0f), 4, 48); }

// A radius of 10 gives 9, raised to 12; a radius of 200 gives 180, cut to 120.
int CircleSteps(float r) { return std::clamp(static_cast<int>(r * 0.9f), 12, 120); }

float Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Shoelace sum. The square (0,0), (1,0), (1,1), (0,1) gives +1 and the reverse order -1. An empty
// list gives 0, because the loop ends before the wrapped j is used.
float SignedArea(const std::vector<Point>& p) {
  float s = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += (p[j].x * p[i].y - p[i].x * p[j].y);
  return s * 0.5f;
}

// Gives each piece the same winding, so overlapping pieces add up under a nonzero fill instead of
// cancelling. Fewer than three points enclose nothing and are dropped.
void AddOriented(Path& out, std::vector<Point> pts) {
  if (pts.size() < 3) return;
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  out.contours.push_back(Path::Contour{std::move(pts), true});
}

}  // namespace

Affine Affine::Rotate(float r) {
  float c = std::cos(r), s = std::sin(r);
  return Affine{c, s, -s, c, 0, 0};
}

// Read right to left: bring the pivot to the origin, rotate, then move it back.
Affine Affine::RotateAbout(float r, float px, float py) { return Translate(px, py) * Rotate(r) * Translate(-px, -py); }

Affine Affine::ScaleAbout(float sx, float sy, float px, float py) {
  return Translate(px, py) * Scale(sx, sy) * Translate(-px, -py);
}

// Seeds the new contour with last, so a line or curve can start without a MoveTo.
void Path::Begin() {
  if (!open) {
    contours.push_back(Contour{{last}, false});
    open = true;
  }
}

// Clearing open first forces a new contour. A MoveTo with nothing after it leaves a one-point
// contour, which Stroked turns into a dot.
Path& Path::MoveTo(float x, float y) {
  open = false;
  last = Point{x, y};
  Begin();
  return *this;
}

Path& Path::LineTo(float x, float y) {
  Begin();
  last = Point{x, y};
  contours.back().pts.push_back(last);
  return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
  Begin();
  Point p0 = last, c{cx, cy}, p1{x, y};
  // The control polygon is never shorter than the curve, so it is a cheap upper estimate for the
  // step count.
  int n = CurveSteps(Dist(p0, c) + Dist(c, p1));
  // Starts at 1 because p0 is already in the contour.
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    contours.back().pts.push_back(
        Point{u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
  }
  last = p1;
  return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  Begin();
  Point p0 = last, c1{c1x, c1y}, c2{c2x, c2y}, p1{x, y};
  int n = CurveSteps(Dist(p0, c1) + Dist(c1, c2) + Dist(c2, p1));
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    float a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
    contours.back().pts.push_back(
        Point{a * p0.x + b * c1.x + cc * c2.x + d * p1.x, a * p0.y + b * c1.y + cc * c2.y + d * p1.y});
  }
  last = p1;
  return *this;
}

// Sets a flag without repeating the first point. last stays at the final point drawn, so a
// following LineTo starts there, not at the contour's beginning.
Path& Path::Close() {
  if (open) {
    contours.back().closed = true;
    open = false;
  }
  return *this;
}

Path& Path::Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }

Path& Path::Ellipse(float cx, float cy, float rx, float ry, float rotation) {
  open = false;
  int n = CircleSteps(std::max(rx, ry));
  float c = std::cos(rotation), s = std::sin(rotation);
  Contour k;
  k.pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    float t = 2 * Pi * i / n;
    float x = std::cos(t) * rx, y = std::sin(t) * ry;
    k.pts.push_back(Point{cx + x * c - y * s, cy + x * s + y * c});
  }
  contours.push_back(std::move(k));
  return *this;
}

Path& Path::RoundRect(float x, float y, float w, float h, float r) {
  open = false;
  // Limits the radius to half the shorter side: 10 by 4 with r = 5 uses 2. w and h must not be
  // negative, or the clamp's bounds would be reversed.
  r = std::clamp(r, 0.0f, std::min(w, h) / 2);
  Contour k;
  int n = std::max(3, CircleSteps(r) / 4);
  const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
  const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
  // Corners go top right, bottom right, bottom left, top left with y pointing down. The straight
  // sides come from joining one arc's end to the next arc's start.
  for (int q = 0; q < 4; ++q) {
    float a0 = -Pi / 2 + q * Pi / 2;
    for (int i = 0; i <= n; ++i) {
      float t = a0 + (Pi / 2) * i / n;
      k.pts.push_back(Point{cx[q] + std::cos(t) * r, cy[q] + std::sin(t) * r});
    }
  }
  contours.push_back(std::move(k));
  return *this;
}

Path& Path::Polygon(const std::vector<Point>& pts) {
  open = false;
  if (pts.size() >= 3) contours.push_back(Contour{pts, true});
  return *this;
}

Path& Path::Star(float cx, float cy, float outer, float inner, int points, float rotation) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back puts the first outer point at the top when y points down. Five points
    // give ten vertices 36 degrees apart.
    float t = rotation - Pi / 2 + Pi * i / points;
    float r = (i % 2) ? inner : outer;
    p.push_back(Point{cx + std::cos(t) * r, cy + std::sin(t) * r});
  }
  return Polygon(p);
}

Path& Path::Blob(float cx, float cy, float rx, float ry, int lobes, float amount, float phase) {
  std::vector<Point> p;
  int n = CircleSteps(std::max(rx, ry)) * 2;
  for (int i = 0; i < n; ++i) {
    float t = 2 * Pi * i / n;
    // lobes is a whole number, so the wave meets itself after a full turn. An amount of 0.03
    // varies the radii between 0.97 and 1.03.
    float k = 1 + amount * std::sin(t * lobes + phase);
    p.push_back(Point{cx + std::cos(t) * rx * k, cy + std::sin(t) * ry * k});
  }
  return Polygon(p);
}

// Catmull-Rom curve through the given points, with the end points doubled as their own missing
// neighbours. n points give (n - 1) * steps + 1 samples, a count that Poly's trimming depends on.
std::vector<Point> Path::Smooth(const std::vector<Point>& pts, int steps) {
  if (pts.size() < 3) return pts;
  std::vector<Point> out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Point p0 = pts[i ? i - 1 : 0], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
    for (int s = 0; s < steps; ++s) {
      float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
      auto cr = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back(Point{cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(pts.back());
  return out;
}

// w0 and w1 are half-widths, measured from the line to either side.
Path& Path::Tapered(const std::vector<Point>& line, float w0, float w1, bool roundStart) {
  open = false;
  size_t n = line.size();
  if (n < 2) return *this;
  std::vector<float> len(n, 0);
  for (size_t i = 1; i < n; ++i) len[i] = len[i - 1] + Dist(line[i - 1], line[i]);
  float total = std::max(len.back(), 1e-3f);
  std::vector<Point> left, right;
  for (size_t i = 0; i < n; ++i) {
    Point a = line[i ? i - 1 : 0], b = line[std::min(i + 1, n - 1)];
    float dx = b.x - a.x, dy = b.y - a.y, l = std::max(std::hypot(dx, dy), 1e-4f);
    float nx = -dy / l, ny = dx / l;
    // Interpolates by distance travelled, so unevenly spaced points still taper evenly.
    float w = w0 + (w1 - w0) * (len[i] / total);
    left.push_back(Point{line[i].x + nx * w, line[i].y + ny * w});
    right.push_back(Point{line[i].x - nx * w, line[i].y - ny * w});
  }
  // Goes out along the left side and back along the right, forming one ring.
  std::vector<Point> poly(left.begin(), left.end());
  poly.insert(poly.end(), right.rbegin(), right.rend());
  if (roundStart && w0 > 0.5f) {
    // Half disc closing the wide end.
    Point a = line[0], b = line[1];
    float ang = std::atan2(b.y - a.y, b.x - a.x);
    int steps = std::max(6, CircleSteps(w0) / 2);
    for (int s = 1; s < steps; ++s) {
      // Continues from the right side's first point, half a turn around the back to the left
      // side's first point. Both ends are skipped because they are already in the ring.
      float t = ang - Pi / 2 - Pi * s / steps;
      poly.push_back(Point{a.x + std::cos(t) * w0, a.y + std::sin(t) * w0});
    }
  }
  contours.push_back(Contour{std::move(poly), true});
  return *this;
}

Path& Path::Append(const Path& o) {
  open = false;
  contours.insert(contours.end(), o.contours.begin(), o.contours.end());
  return *this;
}

// Overlapping contours then merge under a nonzero fill. A contour wound the other way to cut a
// hole would be filled as well.
Path& Path::Normalize() {
  for (auto& k : contours)
    if (k.pts.size() >= 3 && SignedArea(k.pts) < 0) std::reverse(k.pts.begin(), k.pts.end());
  return *this;
}

Path& Path::Transform(const Affine& m) {
  for (auto& k : contours)
    for (auto& p : k.pts) p = m.Apply(p);
  // Keeps the pen in step, so drawing can go on from the transformed end point.
  last = m.Apply(last);
  return *this;
}

Path Path::Transformed(const Affine& m) const {
  Path p = *this;
  p.Transform(m);
  return p;
}

// Covers the line with a quad per segment plus a patch per joint. The pieces overlap, so the
// result is meant for a nonzero fill, not even-odd.
Path Path::Stroked(float width) const {
  Path out;
  float h = width / 2;
  for (const auto& k : contours) {
    std::vector<Point> pts;
    for (const auto& p : k.pts)
      if (pts.empty() || Dist(pts.back(), p) > 0.05f) pts.push_back(p);
    // A closed contour may repeat its first point; keeping it would add a near-zero segment with
    // an unreliable normal.
    if (k.closed && pts.size() > 2 && Dist(pts.front(), pts.back()) < 0.05f) pts.pop_back();
    size_t n = pts.size();
    if (n == 0) continue;
    if (n == 1) {
      out.Circle(pts[0].x, pts[0].y, h);
      continue;
    }
    size_t segs = k.closed ? n : n - 1;
    std::vector<Point> normals(segs);
    for (size_t i = 0; i < segs; ++i) {
      Point a = pts[i], b = pts[(i + 1) % n];
      float l = std::max(Dist(a, b), 1e-4f);
      normals[i] = Point{-(b.y - a.y) / l, (b.x - a.x) / l};
      Point nn = normals[i];
      AddOriented(out, {Point{a.x + nn.x * h, a.y + nn.y * h}, Point{b.x + nn.x * h, b.y + nn.y * h},
                        Point{b.x - nn.x * h, b.y - nn.y * h}, Point{a.x - nn.x * h, a.y - nn.y * h}});
    }
    for (size_t i = 0; i < n; ++i) {
      bool end = !k.closed && (i == 0 || i == n - 1);
      if (end) {
        out.Circle(pts[i].x, pts[i].y, h);
        continue;
      }
      // The modulo lets the first corner of a closed contour use the last segment's normal.
      Point n1 = normals[(i + segs - 1) % segs], n2 = normals[i % segs];
      float cosT = n1.x * n2.x + n1.y * n2.y;
      // Turns sharper than about 26 degrees get a round joint. Below that, two triangles are
      // cheaper, and adding both avoids working out which side has the gap.
      if (cosT < 0.9f) {
        out.Circle(pts[i].x, pts[i].y, h);
      } else {
        // Gentle turn: fill the wedges on both sides.
        Point p = pts[i];
        AddOriented(out, {p, Point{p.x + n1.x * h, p.y + n1.y * h}, Point{p.x + n2.x * h, p.y + n2.y * h}});
        AddOriented(out, {p, Point{p.x - n1.x * h, p.y - n1.y * h}, Point{p.x - n2.x * h, p.y - n2.y * h}});
      }
    }
  }
  return out;
}

Rect Path::Bounds() const {
  // Starts inside out so the first point replaces all four edges. If no point was seen, x0 is
  // still above x1 and a default Rect is returned.
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& k : contours)
    for (const auto& p : k.pts) {
      r.x0 = std::min(r.x0, p.x);
      r.y0 = std::min(r.y0, p.y);
      r.x1 = std::max(r.x1, p.x);
      r.y1 = std::max(r.y1, p.y);
    }
  if (r.x0 > r.x1) return Rect{};
  return r;
}

}  // namespace art
