#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "backend/sdl/art/Color.h"
#include "backend/sdl/art/Path.h"
#include "backend/sdl/art/Picture.h"

namespace art {

enum class FillRule { NonZero, EvenOdd };

enum class Blend {
  Normal,  // source over
  Add,     // additive light
  Atop,    // source over, only where the destination already has alpha
  Behind,  // destination over: paints under what is there
  Erase,   // destination out
};

// Solid colour or a linear/radial gradient of up to four stops.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  std::array<Color, 4> colors{};
  std::array<float, 4> stops{};
  int count = 1;
  Point p0{}, p1{};
  float radius = 1;

  Paint() = default;
  Paint(Color c) { colors[0] = c; }  // NOLINT: a colour is a paint
  static Paint Linear(Point from, Color c0, Point to, Color c1);
  static Paint Radial(Point centre, float radius, Color inner, Color outer);
  Paint& AddStop(float at, Color c);  // stops must be added in increasing order
  Color At(float x, float y) const;
};

// Coverage 0..1 over a rectangle of the canvas.
struct Mask {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> a;
  float At(int x, int y) const {
    x -= x0;
    y -= y0;
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[static_cast<size_t>(y) * w + x];
  }
  void Intersect(const Mask& other);  // multiply
  void Subtract(const Mask& other);   // this * (1 - other)
};

// Deterministic small random source for the drawings.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * ((Next() >> 8) / 16777216.0f); }
};

// Smooth value noise 0..1, deterministic.
float Noise(float x, float y, uint32_t seed);
float Fractal(float x, float y, uint32_t seed, int octaves);

// Anti-aliased software canvas; pixels are premultiplied floats until ToPicture.
class Canvas {
 public:
  Canvas(int width, int height);
  // A canvas holding a finished picture, to compose pictures into larger ones.
  static Canvas FromPicture(const Picture& picture);

  int Width() const { return width; }
  int Height() const { return height; }

  Mask Rasterize(const Path& path, FillRule rule = FillRule::NonZero) const;
  void FillMask(const Mask& mask, const Paint& paint, Blend blend = Blend::Normal, float opacity = 1);
  // Paints `full` in `dark`, lightened to `base` where `lit` covers it (lit inside full), in one pass.
  void FillShaded(const Mask& full, const Mask& lit, Color dark, Color base);
  void Fill(const Path& path, const Paint& paint, Blend blend = Blend::Normal, FillRule rule = FillRule::NonZero);
  void Stroke(const Path& path, float width, const Paint& paint, Blend blend = Blend::Normal);
  void Line(float x0, float y0, float x1, float y1, float width, const Paint& paint, Blend blend = Blend::Normal);
  void Circle(float cx, float cy, float r, const Paint& paint, Blend blend = Blend::Normal);
  void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint, float rotation = 0,
               Blend blend = Blend::Normal);
  void RoundRect(float x, float y, float w, float h, float r, const Paint& paint, Blend blend = Blend::Normal);
  // Paints the whole canvas (backgrounds, tinting with Atop).
  void FillAll(const Paint& paint, Blend blend = Blend::Normal);

  // Composites another canvas at an offset, optionally scaled with bilinear filtering.
  void Draw(const Canvas& src, float x, float y, Blend blend = Blend::Normal, float opacity = 1);
  void DrawScaled(const Canvas& src, float x, float y, float w, float h, Blend blend = Blend::Normal,
                  float opacity = 1);

  // A ring of `radius` pixels around everything drawn so far, painted behind it.
  void Outline(float radius, Color color);
  // Soft shadow/glow of the current contents, behind them.
  void Glow(float radius, Color color, float strength = 1);
  // Separable box blur (three passes approximate a gaussian).
  void Blur(int radius);
  // Multiplies every pixel's alpha.
  void Fade(float opacity);
  // Mirrors the contents left to right.
  void FlipHorizontally();
  // The smallest rectangle holding every pixel whose alpha is at least `minAlpha` (empty
  // when there is none).
  Rect Bounds(float minAlpha) const;

  Picture ToPicture() const;

 private:
  void BlendPixel(float* px, float sr, float sg, float sb, float sa, Blend blend) const;

  int width, height;
  std::vector<float> px;  // premultiplied RGBA
};

}  // namespace art
