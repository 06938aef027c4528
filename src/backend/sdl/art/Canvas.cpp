#include "backend/sdl/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace art {

namespace {

constexpr int SubScanlines = 8;

struct Edge {
  float x0, y0, y1, dxdy;
  int dir;
};

void AddSpan(std::vector<float>& acc, float xa, float xb, float w, int width) {
  xa = std::clamp(xa, 0.0f, static_cast<float>(width));
  xb = std::clamp(xb, 0.0f, static_cast<float>(width));
  if (xb <= xa) return;
  int i = static_cast<int>(xa);
  float f = xa - i;
  acc[i] += w * (1 - f);
  acc[i + 1] += w * f;
  int j = static_cast<int>(xb);
  float g = xb - j;
  acc[j] -= w * (1 - g);
  acc[j + 1] -= w * g;
}

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void DistanceTransform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  auto meet = [&](int q, int p) {
    return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
  };
  for (int q = 1; q < n; ++q) {
    float s = meet(q, v[k]);
    while (s <= z[k]) {
      --k;
      s = meet(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

void BoxBlur(std::vector<float>& data, int w, int h, int channels, int radius) {
  if (radius <= 0) return;
  std::vector<float> line(static_cast<size_t>(std::max(w, h)) * channels);
  float inv = 1.0f / (2 * radius + 1);
  auto pass = [&](int count, int len, int stride, int step) {
    for (int c0 = 0; c0 < count; ++c0) {
      float* base = data.data() + static_cast<size_t>(c0) * stride;
      for (int i = 0; i < len; ++i)
        for (int ch = 0; ch < channels; ++ch) line[static_cast<size_t>(i) * channels + ch] = base[static_cast<size_t>(i) * step + ch];
      for (int ch = 0; ch < channels; ++ch) {
        float sum = 0;
        for (int i = 0; i <= std::min(radius, len - 1); ++i) sum += line[static_cast<size_t>(i) * channels + ch];
        for (int i = 0; i < len; ++i) {
          base[static_cast<size_t>(i) * step + ch] = sum * inv;
          int add = i + radius + 1, sub = i - radius;
          if (add < len) sum += line[static_cast<size_t>(add) * channels + ch];
          if (sub >= 0) sum -= line[static_cast<size_t>(sub) * channels + ch];
        }
      }
    }
  };
  for (int it = 0; it < 3; ++it) {
    pass(h, w, w * channels, channels);   // rows
    pass(w, h, channels, w * channels);   // columns
  }
}

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

float Noise(float x, float y, uint32_t seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto v = [&](int a, int b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0f; };
  float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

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
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = std::max(dx * dx + dy * dy, 1e-6f);
    t = ((x - p0.x) * dx + (y - p0.y) * dy) / l2;
  } else {
    t = std::hypot(x - p0.x, y - p0.y) / radius;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  for (int i = 1; i < count; ++i) {
    if (t <= stops[i]) {
      float span = std::max(stops[i] - stops[i - 1], 1e-6f);
      return Mix(colors[i - 1], colors[i], (t - stops[i - 1]) / span);
    }
  }
  return colors[count - 1];
}

void Mask::Intersect(const Mask& o) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<size_t>(y) * w + x] *= o.At(x + x0, y + y0);
}

void Mask::Subtract(const Mask& o) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<size_t>(y) * w + x] *= 1 - o.At(x + x0, y + y0);
}

Canvas::Canvas(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h * 4, 0.0f) {}

Mask Canvas::Rasterize(const Path& path, FillRule rule) const {
  Mask m;
  std::vector<Edge> edges;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& k : path.contours) {
    size_t n = k.pts.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      Point a = k.pts[i], b = k.pts[(i + 1) % n];
      minX = std::min(minX, a.x);
      maxX = std::max(maxX, a.x);
      minY = std::min(minY, a.y);
      maxY = std::max(maxY, a.y);
      if (a.y == b.y) continue;
      int dir = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        dir = -1;
      }
      edges.push_back(Edge{a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
    }
  }
  if (edges.empty()) return m;
  int ix0 = std::max(0, static_cast<int>(std::floor(minX))), ix1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(minY))), iy1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
  if (ix1 <= ix0 || iy1 <= iy0) return m;
  m.x0 = ix0;
  m.y0 = iy0;
  m.w = ix1 - ix0;
  m.h = iy1 - iy0;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0.0f);

  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::vector<const Edge*> active;
  std::vector<std::pair<float, int>> cross;
  std::vector<float> acc(static_cast<size_t>(m.w) + 2);
  size_t next = 0;
  // Edges starting above the clipped area still matter.
  const float weight = 1.0f / SubScanlines;
  for (int y = iy0; y < iy1; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < SubScanlines; ++s) {
      float sy = y + (s + 0.5f) / SubScanlines;
      while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
      for (size_t i = 0; i < active.size();) {
        if (active[i]->y1 <= sy) {
          active[i] = active.back();
          active.pop_back();
        } else {
          ++i;
        }
      }
      if (active.empty()) continue;
      cross.clear();
      for (const Edge* e : active) cross.emplace_back(e->x0 + (sy - e->y0) * e->dxdy, e->dir);
      std::sort(cross.begin(), cross.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      int wind = 0;
      float start = 0;
      for (const auto& [x, dir] : cross) {
        bool was = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
        wind += dir;
        bool now = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
        if (!was && now) start = x;
        if (was && !now) {
          AddSpan(acc, start - ix0, x - ix0, weight, m.w);
          any = true;
        }
      }
    }
    if (!any) continue;
    float sum = 0;
    float* row = m.a.data() + static_cast<size_t>(y - iy0) * m.w;
    for (int x = 0; x < m.w; ++x) {
      sum += acc[x];
      row[x] = std::clamp(sum, 0.0f, 1.0f);
    }
  }
  return m;
}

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
    case Blend::Add:
      p[0] += sr;
      p[1] += sg;
      p[2] += sb;
      p[3] = std::min(1.0f, p[3] + sa);
      break;
    case Blend::Atop: {
      float da = p[3], k = 1 - sa;
      p[0] = sr * da + p[0] * k;
      p[1] = sg * da + p[1] * k;
      p[2] = sb * da + p[2] * k;
      break;
    }
    case Blend::Behind: {
      float k = 1 - p[3];
      p[0] += sr * k;
      p[1] += sg * k;
      p[2] += sb * k;
      p[3] += sa * k;
      break;
    }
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
  bool solid = paint.kind == Paint::Kind::Solid;
  Color c = paint.colors[0];
  for (int y = 0; y < m.h; ++y) {
    const float* row = m.a.data() + static_cast<size_t>(y) * m.w;
    float* dst = px.data() + (static_cast<size_t>(y + m.y0) * width + m.x0) * 4;
    for (int x = 0; x < m.w; ++x, dst += 4) {
      float cov = row[x];
      if (cov <= 0.0f) continue;
      if (!solid) c = paint.At(x + m.x0 + 0.5f, y + m.y0 + 0.5f);
      float a = c.a * cov * opacity;
      BlendPixel(dst, c.r * a, c.g * a, c.b * a, a, blend);
    }
  }
}

void Canvas::Fill(const Path& path, const Paint& paint, Blend blend, FillRule rule) {
  FillMask(Rasterize(path, rule), paint, blend);
}

void Canvas::Stroke(const Path& path, float w, const Paint& paint, Blend blend) {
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
  Color c = paint.colors[0];
  for (int y = 0; y < height; ++y) {
    float* dst = px.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, dst += 4) {
      if (!solid) c = paint.At(x + 0.5f, y + 0.5f);
      BlendPixel(dst, c.r * c.a, c.g * c.a, c.b * c.a, c.a, blend);
    }
  }
}

void Canvas::Draw(const Canvas& src, float x, float y, Blend blend, float opacity) {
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
      if (s[3] <= 0.0f && blend != Blend::Add) continue;
      BlendPixel(px.data() + (static_cast<size_t>(dy) * width + dx) * 4, s[0] * opacity, s[1] * opacity,
                 s[2] * opacity, s[3] * opacity, blend);
    }
  }
}

void Canvas::DrawScaled(const Canvas& src, float x, float y, float w, float h, Blend blend, float opacity) {
  int dx0 = std::max(0, static_cast<int>(std::floor(x))), dx1 = std::min(width, static_cast<int>(std::ceil(x + w)));
  int dy0 = std::max(0, static_cast<int>(std::floor(y))), dy1 = std::min(height, static_cast<int>(std::ceil(y + h)));
  float kx = src.width / w, ky = src.height / h;
  auto texel = [&](int tx, int ty, int ch) {
    if (tx < 0 || ty < 0 || tx >= src.width || ty >= src.height) return 0.0f;
    return src.px[(static_cast<size_t>(ty) * src.width + tx) * 4 + ch];
  };
  for (int dy = dy0; dy < dy1; ++dy) {
    float sy = (dy + 0.5f - y) * ky - 0.5f;
    int ty = static_cast<int>(std::floor(sy));
    float fy = sy - ty;
    for (int dx = dx0; dx < dx1; ++dx) {
      float sx = (dx + 0.5f - x) * kx - 0.5f;
      int tx = static_cast<int>(std::floor(sx));
      float fx = sx - tx;
      float v[4];
      for (int ch = 0; ch < 4; ++ch) {
        float a = texel(tx, ty, ch), b = texel(tx + 1, ty, ch), c = texel(tx, ty + 1, ch), d = texel(tx + 1, ty + 1, ch);
        v[ch] = ((a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy) * opacity;
      }
      if (v[3] <= 0.0f && blend != Blend::Add) continue;
      BlendPixel(px.data() + (static_cast<size_t>(dy) * width + dx) * 4, v[0], v[1], v[2], v[3], blend);
    }
  }
}

void Canvas::Outline(float radius, Color color) {
  const float inf = 1e20f;
  size_t n = static_cast<size_t>(width) * height;
  std::vector<float> f(n), col(std::max(width, height)), out(std::max(width, height));
  std::vector<int> v(std::max(width, height));
  std::vector<float> z(std::max(width, height) + 1);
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
    float cov = std::clamp(radius + 1 - d, 0.0f, 1.0f);
    if (cov <= 0) continue;
    float a = color.a * cov;
    BlendPixel(px.data() + i * 4, color.r * a, color.g * a, color.b * a, a, Blend::Behind);
  }
}

void Canvas::Glow(float radius, Color color, float strength) {
  std::vector<float> alpha(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = px[i * 4 + 3];
  BoxBlur(alpha, width, height, 1, std::max(1, static_cast<int>(radius / 2)));
  for (size_t i = 0; i < alpha.size(); ++i) {
    float a = std::min(1.0f, alpha[i] * strength) * color.a;
    if (a <= 0) continue;
    BlendPixel(px.data() + i * 4, color.r * a, color.g * a, color.b * a, a, Blend::Behind);
  }
}

void Canvas::Blur(int radius) { BoxBlur(px, width, height, 4, radius); }

void Canvas::Fade(float opacity) {
  for (float& v : px) v *= opacity;
}

Picture Canvas::ToPicture() const {
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.rgba.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pic.rgba.size(); ++i) {
    const float* p = px.data() + i * 4;
    float a = std::clamp(p[3], 0.0f, 1.0f);
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (a > 0.0f) {
      for (int ch = 0; ch < 3; ++ch)
        bytes[ch] = static_cast<uint8_t>(std::lround(std::clamp(p[ch] / a, 0.0f, 1.0f) * 255.0f));
      bytes[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
    std::memcpy(&pic.rgba[i], bytes, 4);
  }
  return pic;
}

}  // namespace art
