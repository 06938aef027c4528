/*
 * Draws vector shapes into a premultiplied float RGBA buffer and converts the result to 8-bit
 * pictures. A path is turned into a coverage mask clipped to the canvas, the mask is coloured by a
 * paint, and the pixels are combined with the buffer by the blend rules; the shape helpers are
 * thin routes into that chain. Masks can be multiplied or cut by one another before they are
 * painted. Outline and glow read the alpha present at the moment of the call and paint behind it,
 * so they belong after the shapes they surround. Colours are divided by alpha again just in the
 * final conversion.
 */
#include "backend/sdl/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace art {

namespace {

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void DistanceTransform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  // Keeps the lower envelope of the parabolas f[p] + (x - p)^2: v holds their centres from left to
  // right, and parabola k is lowest between z[k] and z[k + 1]. The caller supplies v with at least
  // n entries and z with at least n + 1, and d must not alias f, which is still read while d is
  // written.
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  // Position where the parabolas centred at q and p cross. q is to the right of p in both uses, so
  // the divisor is positive.
  auto meet = [&](int q, int p) {
    return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
  };
  for (int q = 1; q < n; ++q) {
    float s = meet(q, v[k]);
    // A new parabola that crosses the last one at or before that one's start hides it completely,
    // so it is dropped. The loop stops at k = 0 because z[0] is minus infinity. For f = {0, 1e20,
    // 1e20}, q = 2 removes centre 1, and the result is 0, 1, 4 from centre 0 alone.
    while (s <= z[k]) {
      --k;
      s = meet(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  // The second sweep moves k forward without going back, since q grows; the whole transform
  // therefore takes linear time.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Box blur of interleaved channels; three passes approximate a gaussian. The vertical pass
// keeps running column sums so it walks memory row by row.
void BoxBlur(std::vector<float>& data, int w, int h, int channels, int radius) {
  if (radius <= 0 || w <= 0 || h <= 0) return;
  // The divisor is the full window even at the borders, so outside values count as zero and the
  // data fades there. With radius 1, a row of ones gets 2/3 in its first cell after one row pass.
  const float inv = 1.0f / (2 * radius + 1);
  const size_t rowLen = static_cast<size_t>(w) * channels;
  std::vector<float> tmp(data.size());
  std::vector<float> sums(rowLen);
  for (int it = 0; it < 3; ++it) {
    // Rows: data -> tmp.
    for (int y = 0; y < h; ++y) {
      const float* src = data.data() + y * rowLen;
      float* dst = tmp.data() + y * rowLen;
      for (int ch = 0; ch < channels; ++ch) {
        float sum = 0;
        // Preloads the window of x = 0, which is cells 0 to radius, cut off at the row's end.
        for (int x = 0; x <= std::min(radius, w - 1); ++x) sum += src[static_cast<size_t>(x) * channels + ch];
        for (int x = 0; x < w; ++x) {
          dst[static_cast<size_t>(x) * channels + ch] = sum * inv;
          // Having written x, the window slides to x + 1: it gains cell x + radius + 1 and loses
          // cell x - radius, each skipped when outside the row. The cost thus does not depend on
          // the radius.
          int add = x + radius + 1, sub = x - radius;
          if (add < w) sum += src[static_cast<size_t>(add) * channels + ch];
          if (sub >= 0) sum -= src[static_cast<size_t>(sub) * channels + ch];
        }
      }
    }
    // Columns: tmp -> data.
    std::fill(sums.begin(), sums.end(), 0.0f);
    // The same sliding window as for the rows, held as one sum per column and channel. The sums
    // are cleared for each of the three passes, or the previous pass would leak in.
    for (int y = 0; y <= std::min(radius, h - 1); ++y) {
      const float* src = tmp.data() + y * rowLen;
      for (size_t i = 0; i < rowLen; ++i) sums[i] += src[i];
    }
    for (int y = 0; y < h; ++y) {
      float* dst = data.data() + y * rowLen;
      for (size_t i = 0; i < rowLen; ++i) dst[i] = sums[i] * inv;
      int add = y + radius + 1, sub = y - radius;
      if (add < h) {
        const float* src = tmp.data() + add * rowLen;
        for (size_t i = 0; i < rowLen; ++i) sums[i] += src[i];
      }
      if (sub >= 0) {
        const float* src = tmp.data() + sub * rowLen;
        for (size_t i = 0; i < rowLen; ++i) sums[i] -= src[i];
      }
    }
  }
}

// Mixes lattice coordinates and seed in unsigned arithmetic, where negative coordinates and
// overflow wrap in a defined way, so the same input gives the same value.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

// Blends the hashed values of the four surrounding lattice points. Floor rather than truncation
// keeps the fractions in 0..1 for negative coordinates: -0.25 lies in cell -1 with fraction 0.75.
// The cubic easing has zero slope at both ends, which hides the cell borders.
float Noise(float x, float y, uint32_t seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto v = [&](int a, int b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0f; };
  float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums octaves of halving weight and roughly doubling frequency, each with its own seed. Dividing
// by the weights used keeps the result in 0..1; two octaves weigh 0.5 and 0.25, so the sum is
// divided by 0.75. octaves must be at least 1, or norm stays 0.
float Fractal(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + i * 17) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

Paint Paint::Linear(Point from, Color c0, Point to, Color c1) {
  Paint p;
  p.kind = Kind::Linear;
  p.p0 = from;
  p.p1 = to;
  p.colors[0] = c0;
  p.colors[1] = c1;
  p.stops[0] = 0;
  p.stops[1] = 1;
  p.count = 2;
  return p;
}

Paint Paint::Radial(Point centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.p0 = centre;
  // The lower limit keeps the division by the radius in At finite for a zero or negative radius.
  p.radius = std::max(radius, 1e-3f);
  p.colors[0] = inner;
  p.colors[1] = outer;
  p.stops[0] = 0;
  p.stops[1] = 1;
  p.count = 2;
  return p;
}

Paint& Paint::AddStop(float at, Color c) {
  // The last stop stays at 1; new stops go before it.
  if (count < 4) {
    // Copies the end stop one place up and writes the new stop into its old slot: stops 0, 1
    // become 0, 0.5, 1 after adding 0.5. With four stops present the call changes nothing.
    colors[count] = colors[count - 1];
    stops[count] = stops[count - 1];
    colors[count - 1] = c;
    stops[count - 1] = at;
    ++count;
  }
  return *this;
}

Color Paint::At(float x, float y) const {
  if (kind == Kind::Solid) return colors[0];
  float t;
  if (kind == Kind::Linear) {
    // t is the point's projection onto the line from p0 to p1, 0 at p0 and 1 at p1. The minimum
    // length avoids a division by zero when both points coincide.
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = std::max(dx * dx + dy * dy, 1e-6f);
    t = ((x - p0.x) * dx + (y - p0.y) * dy) / l2;
  } else {
    float dx = x - p0.x, dy = y - p0.y;
    t = std::sqrt(dx * dx + dy * dy) / radius;
  }
  // Points beyond either end take the end colour.
  t = std::clamp(t, 0.0f, 1.0f);
  for (int i = 1; i < count; ++i) {
    // The first stop at or past t closes the interval to mix in. With stops 0, 0.5, 1 and t =
    // 0.75, the second interval is used at fraction 0.5. The minimum span covers two stops at the
    // same position.
    if (t <= stops[i]) {
      float span = std::max(stops[i] - stops[i - 1], 1e-6f);
      return Mix(colors[i - 1], colors[i], (t - stops[i - 1]) / span);
    }
  }
  return colors[count - 1];
}

namespace {

// Multiplies `m` by f(other) over their overlap; outside it `other` counts as zero.
template <typename F>
void Combine(Mask& m, const Mask& o, F f) {
  for (int y = 0; y < m.h; ++y) {
    float* row = m.a.data() + static_cast<size_t>(y) * m.w;
    // Both masks have their own origin, so the row goes through canvas coordinates: mask row 2
    // with y0 = 10 is row 4 of a mask starting at 8.
    int oy = y + m.y0 - o.y0;
    bool inRow = oy >= 0 && oy < o.h;
    const float* orow = inRow ? o.a.data() + static_cast<size_t>(oy) * o.w : nullptr;
    for (int x = 0; x < m.w; ++x) {
      int ox = x + m.x0 - o.x0;
      float v = (orow && ox >= 0 && ox < o.w) ? orow[ox] : 0.0f;
      row[x] *= f(v);
    }
  }
}

}  // namespace

// Pixels beyond the other mask become 0, but this mask's rectangle keeps its size.
void Mask::Intersect(const Mask& o) {
  Combine(*this, o, [](float v) { return v; });
}

// Pixels beyond the other mask are multiplied by 1 and stay as they are.
void Mask::Subtract(const Mask& o) {
  Combine(*this, o, [](float v) { return 1 - v; });
}

Canvas::Canvas(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h * 4, 0.0f) {}

// Exact-area coverage: each edge adds its signed area to the cells it crosses; a running
// sum along each row then gives the winding-weighted coverage of every pixel.
Mask Canvas::Rasterize(const Path& path, FillRule rule) const {
  Mask m;
  // The bounds take in just the contours with three points or more, the same ones the edge loop
  // below accepts.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& k : path.contours) {
    if (k.pts.size() < 3) continue;
    for (const Point& p : k.pts) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // Without a usable contour the mask stays empty with w and h at 0, and painting it does nothing.
  if (minX > maxX) return m;
  // The rectangle is clipped to the canvas, which FillMask and FillShaded rely on because they
  // index the pixels unchecked. An x range of 2.3 to 5.0 on a wide canvas gives columns 2 to 5, so
  // w = 4.
  int ix0 = std::max(0, static_cast<int>(std::floor(minX))),
      ix1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(minY))),
      iy1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
  if (ix1 <= ix0 || iy1 <= iy0) return m;
  m.x0 = ix0;
  m.y0 = iy0;
  m.w = ix1 - ix0;
  m.h = iy1 - iy0;
  // Two spare cells per row: a segment pressed onto the right edge at x = w writes to cells w and
  // w + 1.
  const int stride = m.w + 2;
  std::vector<float> acc(static_cast<size_t>(stride) * m.h, 0.0f);
  const float fw = static_cast<float>(m.w);
  // One segment lying within 0 <= x <= w (mask-local coordinates).
  auto inside = [&](float x0, float y0, float x1, float y1) {
    // A horizontal edge covers no height and so adds no winding; it would also divide by zero
    // below.
    if (y0 == y1) return;
    float dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      // The direction becomes the sign of the area, so edges going down and up cancel once the
      // running sum has passed both.
      dir = -1;
    }
    float dxdy = (x1 - x0) / (y1 - y0);
    int ys = std::max(0, static_cast<int>(std::floor(y0))), ye = std::min(m.h, static_cast<int>(std::ceil(y1)));
    for (int y = ys; y < ye; ++y) {
      float top = std::max(static_cast<float>(y), y0), bottom = std::min(static_cast<float>(y + 1), y1);
      float dy = bottom - top;
      if (dy <= 0) continue;
      float xa = std::clamp(x0 + (top - y0) * dxdy, 0.0f, fw),
            xb = std::clamp(x0 + (bottom - y0) * dxdy, 0.0f, fw);  // rounding only
      // Signed height of the edge within this row. The cells written below receive shares that add
      // up to d, so the pixels to the right see the full winding.
      float d = dy * dir;
      float* row = acc.data() + static_cast<size_t>(y) * stride;
      float lo = std::min(xa, xb), hi = std::max(xa, xb);
      float loFloor = std::floor(lo);
      int li = static_cast<int>(loFloor), hiCeil = static_cast<int>(std::ceil(hi));
      if (hiCeil <= li + 1) {
        // The edge stays within one column: mid is its mean distance from the column's left side,
        // and the part right of it is covered. A full-height edge at x = 2.25 adds 0.75 to cell 2
        // and 0.25 to cell 3, giving running sums of 0.75 and then 1.
        float mid = 0.5f * (xa + xb) - loFloor;
        row[li] += d - d * mid;
        row[li + 1] += d * mid;
      } else {
        // The edge crosses several columns: a0 is the triangle covered in the first, am the one
        // left over in the last, and the columns between rise by sInv each. From x = 0.5 to 2.5
        // over a full row the cells get 0.0625, 0.4375, 0.4375 and 0.0625, which sum to 1.
        float sInv = 1.0f / (hi - lo);
        float f0 = lo - loFloor;
        float a0 = 0.5f * sInv * (1 - f0) * (1 - f0);
        float f1 = hi - hiCeil + 1;
        float am = 0.5f * sInv * f1 * f1;
        row[li] += d * a0;
        if (hiCeil == li + 2) {
          row[li + 1] += d * (1 - a0 - am);
        } else {
          float a1 = sInv * (1.5f - f0);
          row[li + 1] += d * (a1 - a0);
          for (int xi = li + 2; xi < hiCeil - 1; ++xi) row[xi] += d * sInv;
          float a2 = a1 + (hiCeil - li - 3) * sInv;
          row[hiCeil - 1] += d * (1 - a2 - am);
        }
        row[hiCeil] += d * am;
      }
    }
  };
  // Parts of a segment left or right of the mask are pressed onto its edge: they still
  // change the winding of the pixels beside them, but cover none.
  auto line = [&](Point p0, Point p1) {
    float x0 = p0.x - ix0, y0 = p0.y - iy0, x1 = p1.x - ix0, y1 = p1.y - iy0;
    float cuts[2];
    int n = 0;
    for (float edge : {0.0f, fw}) {
      // Finds where the segment crosses the mask's left and right edges, as fractions of its
      // length. The strict comparisons mean that merely touching an edge does not split it, and x1
      // - x0 cannot be 0 here.
      if ((x0 < edge && x1 > edge) || (x0 > edge && x1 < edge)) cuts[n++] = (edge - x0) / (x1 - x0);
    }
    // A segment running right to left meets the right edge first, so its cuts come out in reverse
    // and must be sorted.
    if (n == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
    float t0 = 0;
    for (int i = 0; i <= n; ++i) {
      float t1 = i < n ? cuts[i] : 1.0f;
      float ax = x0 + (x1 - x0) * t0, ay = y0 + (y1 - y0) * t0, bx = x0 + (x1 - x0) * t1, by = y0 + (y1 - y0) * t1;
      // The middle of a piece decides its side, since its ends may lie on an edge or miss it
      // slightly through rounding.
      float mid = (ax + bx) * 0.5f;
      if (mid <= 0)
        ax = bx = 0;
      else if (mid >= fw)
        ax = bx = fw;
      inside(std::clamp(ax, 0.0f, fw), ay, std::clamp(bx, 0.0f, fw), by);
      t0 = t1;
    }
  };
  for (const auto& k : path.contours) {
    size_t n = k.pts.size();
    if (n < 3) continue;
    // The modulo joins the last point to the first, so open contours are filled as if closed.
    for (size_t i = 0; i < n; ++i) line(k.pts[i], k.pts[(i + 1) % n]);
  }
  // Running sums in place: row y moves from offset y * stride down to y * w, which never
  // overtakes a value still to be read.
  for (int y = 0; y < m.h; ++y) {
    const float* src = acc.data() + static_cast<size_t>(y) * stride;
    float* dst = acc.data() + static_cast<size_t>(y) * m.w;
    float sum = 0;
    if (rule == FillRule::NonZero) {
      for (int x = 0; x < m.w; ++x) {
        sum += src[x];
        dst[x] = std::min(1.0f, std::fabs(sum));
      }
    } else {
      for (int x = 0; x < m.w; ++x) {
        sum += src[x];
        float v = std::fabs(sum);
        // Folds the winding into a wave that is 1 at odd and 0 at even values, with partial
        // coverage kept: 1.25 becomes 0.75, and 2.25 becomes 0.25.
        v -= 2.0f * std::floor(v * 0.5f);
        dst[x] = v > 1.0f ? 2.0f - v : v;
      }
    }
  }
  // Cuts off what remains of the spare cells, leaving exactly w * h values as Mask::At indexes
  // them.
  acc.resize(static_cast<size_t>(m.w) * m.h);
  m.a = std::move(acc);
  return m;
}

// Blends one premultiplied source colour into the four floats at p. Callers must have multiplied
// sr, sg and sb by sa already.
void Canvas::BlendPixel(float* p, float sr, float sg, float sb, float sa, Blend blend) const {
  switch (blend) {
    case Blend::Normal: {
      float k = 1 - sa;
      p[0] = sr + p[0] * k;
      p[1] = sg + p[1] * k;
      p[2] = sb + p[2] * k;
      p[3] = sa + p[3] * k;
      break;
    }
    // Colour sums may pass 1 here and are limited only in ToPicture; alpha is capped at once.
    case Blend::Add:
      p[0] += sr;
      p[1] += sg;
      p[2] += sb;
      p[3] = std::min(1.0f, p[3] + sa);
      break;
    // Alpha is left alone because sa * da + da * (1 - sa) is da again.
    case Blend::Atop: {
      float da = p[3], k = 1 - sa;
      p[0] = sr * da + p[0] * k;
      p[1] = sg * da + p[1] * k;
      p[2] = sb * da + p[2] * k;
      break;
    }
    // The source shows through just as far as the destination is transparent; an opaque pixel
    // gives k = 0 and does not change.
    case Blend::Behind: {
      float k = 1 - p[3];
      p[0] += sr * k;
      p[1] += sg * k;
      p[2] += sb * k;
      p[3] += sa * k;
      break;
    }
    // The source colour has no effect; its alpha alone scales down all four channels.
    case Blend::Erase: {
      float k = 1 - sa;
      p[0] *= k;
      p[1] *= k;
      p[2] *= k;
      p[3] *= k;
      break;
    }
  }
}

void Canvas::FillMask(const Mask& m, const Paint& paint, Blend blend, float opacity) {
  // Solid paints and vertical gradients need at most one colour lookup per row; other paints are
  // evaluated for each covered pixel.
  bool solid = paint.kind == Paint::Kind::Solid;
  // A vertical linear gradient has one colour per row.
  bool perRow = paint.kind == Paint::Kind::Linear && paint.p0.x == paint.p1.x;
  Color c = paint.colors[0];
  for (int y = 0; y < m.h; ++y) {
    const float* row = m.a.data() + static_cast<size_t>(y) * m.w;
    // There is no bounds check here, so the mask must lie wholly on this canvas.
    float* dst = px.data() + (static_cast<size_t>(y + m.y0) * width + m.x0) * 4;
    // Gradients are sampled at pixel centres, hence the half.
    if (perRow) c = paint.At(paint.p0.x, y + m.y0 + 0.5f);
    bool varying = !solid && !perRow;
    if (!varying && blend == Blend::Normal) {
      for (int x = 0; x < m.w; ++x, dst += 4) {
        float cov = row[x];
        if (cov <= 0.0f) continue;
        float a = c.a * cov * opacity, k = 1 - a;
        dst[0] = c.r * a + dst[0] * k;
        dst[1] = c.g * a + dst[1] * k;
        dst[2] = c.b * a + dst[2] * k;
        dst[3] = a + dst[3] * k;
      }
      continue;
    }
    for (int x = 0; x < m.w; ++x, dst += 4) {
      float cov = row[x];
      if (cov <= 0.0f) continue;
      if (varying) c = paint.At(x + m.x0 + 0.5f, y + m.y0 + 0.5f);
      float a = c.a * cov * opacity;
      BlendPixel(dst, c.r * a, c.g * a, c.b * a, a, blend);
    }
  }
}

void Canvas::FillShaded(const Mask& m, const Mask& lit, Color dark, Color base) {
  for (int y = 0; y < m.h; ++y) {
    const float* row = m.a.data() + static_cast<size_t>(y) * m.w;
    int ly = y + m.y0 - lit.y0;
    const float* lrow = (ly >= 0 && ly < lit.h) ? lit.a.data() + static_cast<size_t>(ly) * lit.w : nullptr;
    float* dst = px.data() + (static_cast<size_t>(y + m.y0) * width + m.x0) * 4;
    for (int x = 0; x < m.w; ++x, dst += 4) {
      float cov = row[x];
      if (cov <= 0.0f) continue;
      int lx = x + m.x0 - lit.x0;
      float l = (lrow && lx >= 0 && lx < lit.w) ? lrow[lx] : 0.0f;
      // The lit share is taken relative to the coverage, so an edge pixel with cov 0.5 and l 0.5
      // gets pure base at half alpha. Painting dark and then base over it would leave a quarter of
      // dark as a fringe.
      float t = std::min(1.0f, l / cov);
      float r = dark.r + (base.r - dark.r) * t, g = dark.g + (base.g - dark.g) * t, b = dark.b + (base.b - dark.b) * t;
      float a = (dark.a + (base.a - dark.a) * t) * cov, k = 1 - a;
      dst[0] = r * a + dst[0] * k;
      dst[1] = g * a + dst[1] * k;
      dst[2] = b * a + dst[2] * k;
      dst[3] = a + dst[3] * k;
    }
  }
}

void Canvas::Fill(const Path& path, const Paint& paint, Blend blend, FillRule rule) {
  FillMask(Rasterize(path, rule), paint, blend);
}

void Canvas::Stroke(const Path& path, float w, const Paint& paint, Blend blend) {
  // Rasterize skips contours of fewer than three points, so a bare line becomes visible only
  // through the outline that Stroked returns.
  FillMask(Rasterize(path.Stroked(w)), paint, blend);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float w, const Paint& paint, Blend blend) {
  Path p;
  p.MoveTo(x0, y0).LineTo(x1, y1);
  Stroke(p, w, paint, blend);
}

void Canvas::Circle(float cx, float cy, float r, const Paint& paint, Blend blend) {
  Fill(Path().Circle(cx, cy, r), paint, blend);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint, float rotation, Blend blend) {
  Fill(Path().Ellipse(cx, cy, rx, ry, rotation), paint, blend);
}

void Canvas::RoundRect(float x, float y, float w, float h, float r, const Paint& paint, Blend blend) {
  Fill(Path().RoundRect(x, y, w, h, r), paint, blend);
}

void Canvas::FillAll(const Paint& paint, Blend blend) {
  bool solid = paint.kind == Paint::Kind::Solid;
  bool perRow = paint.kind == Paint::Kind::Linear && paint.p0.x == paint.p1.x;
  Color c = paint.colors[0];
  for (int y = 0; y < height; ++y) {
    float* dst = px.data() + static_cast<size_t>(y) * width * 4;
    if (perRow) c = paint.At(paint.p0.x, y + 0.5f);
    if ((solid || perRow) && blend == Blend::Normal) {
      // Premultiplied once per row, as the colour is constant along it.
      float r = c.r * c.a, g = c.g * c.a, b = c.b * c.a, a = c.a, k = 1 - a;
      for (int x = 0; x < width; ++x, dst += 4) {
        dst[0] = r + dst[0] * k;
        dst[1] = g + dst[1] * k;
        dst[2] = b + dst[2] * k;
        dst[3] = a + dst[3] * k;
      }
      continue;
    }
    for (int x = 0; x < width; ++x, dst += 4) {
      if (!solid && !perRow) c = paint.At(x + 0.5f, y + 0.5f);
      BlendPixel(dst, c.r * c.a, c.g * c.a, c.b * c.a, c.a, blend);
    }
  }
}

void Canvas::Draw(const Canvas& src, float x, float y, Blend blend, float opacity) {
  // A fractional offset needs resampling, so it goes through the scaled version at unchanged size;
  // whole offsets blend pixel for pixel.
  if (x != std::floor(x) || y != std::floor(y)) {
    DrawScaled(src, x, y, static_cast<float>(src.width), static_cast<float>(src.height), blend, opacity);
    return;
  }
  int ox = static_cast<int>(x), oy = static_cast<int>(y);
  for (int sy = 0; sy < src.height; ++sy) {
    int dy = sy + oy;
    if (dy < 0 || dy >= height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = sx + ox;
      if (dx < 0 || dx >= width) continue;
      const float* s = src.px.data() + (static_cast<size_t>(sy) * src.width + sx) * 4;
      // A source pixel without alpha is skipped, except with Add, where it may still carry light
      // in its colour channels.
      if (s[3] <= 0.0f && blend != Blend::Add) continue;
      BlendPixel(px.data() + (static_cast<size_t>(dy) * width + dx) * 4, s[0] * opacity, s[1] * opacity, s[2] * opacity,
                 s[3] * opacity, blend);
    }
  }
}

void Canvas::DrawScaled(const Canvas& src, float x, float y, float w, float h, Blend blend, float opacity) {
  int dx0 = std::max(0, static_cast<int>(std::floor(x))), dx1 = std::min(width, static_cast<int>(std::ceil(x + w)));
  int dy0 = std::max(0, static_cast<int>(std::floor(y))), dy1 = std::min(height, static_cast<int>(std::ceil(y + h)));
  if (dx1 <= dx0 || dy1 <= dy0) return;
  float kx = src.width / w, ky = src.height / h;
  // Column positions and fractions are the same for every row, so they are worked out once.
  std::vector<int> tx0(dx1 - dx0);
  std::vector<float> fxs(dx1 - dx0);
  for (int dx = dx0; dx < dx1; ++dx) {
    // Maps pixel centre to pixel centre. Two source pixels stretched to a width of 4 at x = 0 give
    // -0.25 for the first column, so t = -1 and the fraction is 0.75.
    float sx = (dx + 0.5f - x) * kx - 0.5f;
    int t = static_cast<int>(std::floor(sx));
    tx0[dx - dx0] = t;
    fxs[dx - dx0] = sx - t;
  }
  // Source pixels outside the picture read as transparent, which softens its borders instead of
  // repeating the edge.
  static const float zero[4] = {0, 0, 0, 0};
  auto texel = [&](const float* row, int t) -> const float* {
    return (row && t >= 0 && t < src.width) ? row + static_cast<size_t>(t) * 4 : zero;
  };
  for (int dy = dy0; dy < dy1; ++dy) {
    float sy = (dy + 0.5f - y) * ky - 0.5f;
    int ty = static_cast<int>(std::floor(sy));
    float fy = sy - ty;
    const float* r0 = (ty >= 0 && ty < src.height) ? src.px.data() + static_cast<size_t>(ty) * src.width * 4 : nullptr;
    const float* r1 =
        (ty + 1 >= 0 && ty + 1 < src.height) ? src.px.data() + static_cast<size_t>(ty + 1) * src.width * 4 : nullptr;
    float* dst = px.data() + (static_cast<size_t>(dy) * width + dx0) * 4;
    for (int i = 0; i < dx1 - dx0; ++i, dst += 4) {
      int t = tx0[i];
      float fx = fxs[i];
      const float *a = texel(r0, t), *b = texel(r0, t + 1), *c = texel(r1, t), *d = texel(r1, t + 1);
      float w00 = (1 - fx) * (1 - fy) * opacity, w10 = fx * (1 - fy) * opacity, w01 = (1 - fx) * fy * opacity,
            w11 = fx * fy * opacity;
      float v[4];
      // Mixing premultiplied values keeps the colour of transparent neighbours from bleeding in;
      // opacity is already part of the weights.
      for (int ch = 0; ch < 4; ++ch) v[ch] = a[ch] * w00 + b[ch] * w10 + c[ch] * w01 + d[ch] * w11;
      if (v[3] <= 0.0f && blend != Blend::Add) continue;
      BlendPixel(dst, v[0], v[1], v[2], v[3], blend);
    }
  }
}

void Canvas::Outline(float radius, Color color) {
  // A large finite number, because true infinities would subtract to NaN where two empty pixels
  // meet in the transform.
  const float inf = 1e20f;
  size_t n = static_cast<size_t>(width) * height;
  std::vector<float> f(n), col(std::max(width, height)), out(std::max(width, height));
  std::vector<int> v(std::max(width, height));
  std::vector<float> z(std::max(width, height) + 1);
  // Pixels of at least half alpha are the shape, at distance 0. The column pass and then the row
  // pass turn this into squared distances to the nearest of them.
  for (size_t i = 0; i < n; ++i) f[i] = px[i * 4 + 3] >= 0.5f ? 0.0f : inf;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) col[y] = f[static_cast<size_t>(y) * width + x];
    DistanceTransform1D(col.data(), out.data(), height, v, z);
    for (int y = 0; y < height; ++y) f[static_cast<size_t>(y) * width + x] = out[y];
  }
  for (int y = 0; y < height; ++y) {
    DistanceTransform1D(f.data() + static_cast<size_t>(y) * width, out.data(), width, v, z);
    std::copy(out.begin(), out.begin() + width, f.begin() + static_cast<size_t>(y) * width);
  }
  for (size_t i = 0; i < n; ++i) {
    float d = std::sqrt(f[i]);
    // Full colour up to the radius and then a fade over one pixel: for radius 3, distance 3 gives
    // 1, 3.5 gives 0.5 and 4 gives 0. If no pixel reached half alpha, the distances stay huge and
    // nothing is painted.
    float cov = std::clamp(radius + 1 - d, 0.0f, 1.0f);
    if (cov <= 0) continue;
    float a = color.a * cov;
    BlendPixel(px.data() + i * 4, color.r * a, color.g * a, color.b * a, a, Blend::Behind);
  }
}

void Canvas::Glow(float radius, Color color, float strength) {
  std::vector<float> alpha(static_cast<size_t>(width) * height);
  // Works on a copy of the alpha, so the contents themselves stay sharp.
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = px[i * 4 + 3];
  // Three passes of half the radius reach about one and a half times as far: radius 8 blurs by 4
  // and spreads up to 12 pixels.
  BoxBlur(alpha, width, height, 1, std::max(1, static_cast<int>(radius / 2)));
  for (size_t i = 0; i < alpha.size(); ++i) {
    float a = std::min(1.0f, alpha[i] * strength) * color.a;
    if (a <= 0) continue;
    BlendPixel(px.data() + i * 4, color.r * a, color.g * a, color.b * a, a, Blend::Behind);
  }
}

void Canvas::Blur(int radius) { BoxBlur(px, width, height, 4, radius); }

void Canvas::Fade(float opacity) {
  // Colours are scaled along with alpha because they are premultiplied.
  for (float& v : px) v *= opacity;
}

Canvas Canvas::FromPicture(const Picture& picture) {
  Canvas c(picture.width, picture.height);
  float* p = c.px.data();
  for (uint32_t v : picture.rgba) {
    uint8_t b[4];
    // The bytes are read in memory order R, G, B, A, whatever the machine's byte order. rgba must
    // hold no more than width * height pixels, since p advances unchecked.
    std::memcpy(b, &v, 4);
    const float a = b[3] / 255.0f;
    p[0] = b[0] / 255.0f * a;
    p[1] = b[1] / 255.0f * a;
    p[2] = b[2] / 255.0f * a;
    p[3] = a;
    p += 4;
  }
  return c;
}

void Canvas::FlipHorizontally() {
  for (int y = 0; y < height; ++y) {
    float* row = px.data() + static_cast<size_t>(y) * width * 4;
    // Swaps pairs from the outside inwards; the middle column of an odd width stays in place.
    for (int x = 0; x < width / 2; ++x)
      for (int k = 0; k < 4; ++k) std::swap(row[x * 4 + k], row[(width - 1 - x) * 4 + k]);
  }
}

Rect Canvas::Bounds(float minAlpha) const {
  // Starts inverted so that the first match sets all four sides. The far sides are exclusive: a
  // single match at (3, 5) gives 3, 5 to 4, 6, and no match leaves x0 at the width and x1 at 0.
  Rect r{static_cast<float>(width), static_cast<float>(height), 0, 0};
  for (int y = 0; y < height; ++y) {
    const float* row = px.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] >= minAlpha) {
        r.x0 = std::min(r.x0, static_cast<float>(x));
        r.x1 = std::max(r.x1, static_cast<float>(x + 1));
        r.y0 = std::min(r.y0, static_cast<float>(y));
        r.y1 = std::max(r.y1, static_cast<float>(y + 1));
      }
  }
  return r;
}

Picture Canvas::ToPicture() const {
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.rgba.resize(static_cast<size_t>(width) * height);
  const float* p = px.data();
  for (size_t i = 0; i < pic.rgba.size(); ++i, p += 4) {
    float a = p[3];
    // Division by alpha is impossible here, so the pixel becomes zero, including light added where
    // nothing was drawn.
    if (a <= 0.0f) {
      pic.rgba[i] = 0;
      continue;
    }
    if (a > 1.0f) a = 1.0f;
    // Undoes the premultiplication and scales to 255 in one step: a red of 0.25 at alpha 0.5 gives
    // 127.5, rounded to 128. Channels beyond the range, as Add can leave them, are clamped.
    float inv = a >= 1.0f ? 255.0f : 255.0f / a;
    auto channel = [&](float v) {
      v *= inv;
      return static_cast<uint32_t>(v < 0 ? 0.0f : (v > 255.0f ? 255.0f : v) + 0.5f);
    };
    uint8_t bytes[4] = {static_cast<uint8_t>(channel(p[0])), static_cast<uint8_t>(channel(p[1])),
                        static_cast<uint8_t>(channel(p[2])), static_cast<uint8_t>(a * 255.0f + 0.5f)};
    std::memcpy(&pic.rgba[i], bytes, 4);
  }
  return pic;
}

}  // namespace art
