#pragma once

#include <vector>

namespace art {

struct Point {
  float x = 0, y = 0;
};

// Affine map x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point Apply(Point p) const { return Point{a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // this after other.
  Affine operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  static Affine Translate(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
  static Affine Rotate(float radians);
  // Rotation/scale about a pivot point.
  static Affine RotateAbout(float radians, float px, float py);
  static Affine ScaleAbout(float sx, float sy, float px, float py);
};

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

// A set of closed polygons; curves are flattened as they are added.
class Path {
 public:
  Path& MoveTo(float x, float y);
  Path& LineTo(float x, float y);
  Path& QuadTo(float cx, float cy, float x, float y);
  Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  Path& Close();

  Path& Circle(float cx, float cy, float r);
  Path& Ellipse(float cx, float cy, float rx, float ry, float rotation = 0);
  Path& RoundRect(float x, float y, float w, float h, float r);
  Path& Polygon(const std::vector<Point>& pts);
  Path& Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
  // Wobbly closed shape: radius r modulated by a few sine lobes.
  Path& Blob(float cx, float cy, float rx, float ry, int lobes, float amount, float phase = 0);
  // Polygon around a centre line whose half width goes from w0 to w1 (tapering tails, horns).
  Path& Tapered(const std::vector<Point>& line, float w0, float w1, bool roundStart = true);
  // Smooth centre line through control points (Catmull-Rom), for Tapered and strokes.
  static std::vector<Point> Smooth(const std::vector<Point>& pts, int stepsPerSegment = 8);

  Path& Append(const Path& other);
  // Orients every contour the same way so that a non-zero fill paints their union.
  Path& Normalize();
  Path& Transform(const Affine& m);
  Path Transformed(const Affine& m) const;

  // Outline of this path's contours as a fillable union (round joins and caps); closed
  // contours are stroked closed, open ones (MoveTo/LineTo without Close) open.
  Path Stroked(float width) const;

  Rect Bounds() const;
  bool Empty() const { return contours.empty(); }

  struct Contour {
    std::vector<Point> pts;
    bool closed = true;
  };
  std::vector<Contour> contours;

 private:
  void Begin();
  Point last{};
  bool open = false;
};

}  // namespace art
