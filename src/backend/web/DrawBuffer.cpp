#include "backend/web/DrawBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

namespace backend {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;

engine::Vector2 ToPixel(const draw::Letterbox& view, const draw::Place& p, float lx, float ly) {
  const float x = lx * p.sx, y = ly * p.sy;
  return view.WorldToPixel({p.x + x * p.cosine - y * p.sine, p.y + x * p.sine + y * p.cosine});
}

uint32_t PointerWord(const void* pointer) {
  // The module's memory is 32-bit: a pointer is its own offset into it.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace

uint32_t DrawBuffer::PremultipliedTint(draw::Rgba c) {
  const auto times = [](uint32_t v, uint32_t a) { return (v * a + 127) / 255; };
  return times(c.r, c.a) | (times(c.g, c.a) << 8) | (times(c.b, c.a) << 16) | (uint32_t{c.a} << 24);
}

void DrawBuffer::Begin(int w, int h) {
  width = w;
  height = h;
  words.clear();
  vertices.clear();
  words.insert(words.end(), {Frame, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
  clip = {0, 0, -1, -1};
  mode = 0;
  openDraw = SIZE_MAX;
  draws = 0;
}

void DrawBuffer::SetMode(uint32_t flags) {
  if (flags == mode) return;
  mode = flags;
  words.insert(words.end(), {Mode, flags});
  openDraw = SIZE_MAX;
}

size_t DrawBuffer::AddUpload(uint32_t texture, int w, int h, const void* pixels, Format format) {
  words.insert(words.end(), {Upload, texture, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                             PointerWord(pixels), format});
  openDraw = SIZE_MAX;
  return words.size() - 2;
}

void DrawBuffer::PatchPointer(size_t word, const void* pixels) { words[word] = PointerWord(pixels); }

void DrawBuffer::AddDrop(uint32_t texture) {
  words.insert(words.end(), {Drop, texture});
  openDraw = SIZE_MAX;
}

void DrawBuffer::AddFill(const draw::ClipRect& r, draw::Rgba c) {
  const uint32_t rgba = c.r | (uint32_t{c.g} << 8) | (uint32_t{c.b} << 16) | (uint32_t{255} << 24);
  words.insert(words.end(), {Fill, static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y), static_cast<uint32_t>(r.w),
                             static_cast<uint32_t>(r.h), rgba});
  openDraw = SIZE_MAX;
}

void DrawBuffer::SetClip(const draw::ClipRect& r) {
  if (r.x == clip.x && r.y == clip.y && r.w == clip.w && r.h == clip.h) return;
  clip = r;
  words.insert(words.end(), {Clip, static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y),
                             static_cast<uint32_t>(std::max(r.w, 0)), static_cast<uint32_t>(std::max(r.h, 0))});
  openDraw = SIZE_MAX;
}

void DrawBuffer::AddTriangles(uint32_t texture, size_t first, size_t count) {
  if (openDraw != SIZE_MAX && words[openDraw + 1] == texture) {
    words[openDraw + 3] += static_cast<uint32_t>(count);
    return;
  }
  openDraw = words.size();
  words.insert(words.end(), {Draw, texture, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
  ++draws;
}

void DrawBuffer::AddPolygon(uint32_t texture, const Corner* c, int count, draw::Rgba tint) {
  if (count < 3) return;
  const uint32_t t = PremultipliedTint(tint);
  const size_t first = vertices.size();
  for (int i = 1; i + 1 < count; ++i) {
    for (const Corner* p : {&c[0], &c[i], &c[i + 1]}) vertices.push_back({p->x, p->y, p->u, p->v, t});
  }
  AddTriangles(texture, first, vertices.size() - first);
}

void DrawBuffer::AddRect(uint32_t texture, float left, float top, float right, float bottom, float u0, float v0,
                         float u1, float v1, draw::Rgba tint) {
  const Corner corners[4] = {{left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1},
                             {left, bottom, u0, v1}};
  AddPolygon(texture, corners, 4, tint);
}

int PlaceImage(const draw::Letterbox& view, const draw::ImageItem& image, bool textured,
               Corners& out) {
  const draw::Place& place = image.place;
  const float x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
  const bool upright = place.Upright();
  const bool mirrored = place.sx < 0 || place.sy < 0;
  const auto rect = [&out](float l, float t, float r, float b, float u0, float v0, float u1, float v1) {
    out[0] = {l, t, u0, v0};
    out[1] = {r, t, u1, v0};
    out[2] = {r, b, u1, v1};
    out[3] = {l, b, u0, v1};
    return 4;
  };

  if (!textured && !image.filled && upright && place.sx > 0 && place.sy > 0) {
    const engine::Vector2 tl = ToPixel(view, place, x0, y0 + h), br = ToPixel(view, place, x0 + w, y0);
    const float l = static_cast<float>(static_cast<int>(tl.x)), t = static_cast<float>(static_cast<int>(tl.y));
    const float r = l + static_cast<float>(std::max(static_cast<int>(br.x - tl.x), 1));
    const float b = t + static_cast<float>(std::max(static_cast<int>(br.y - tl.y), 1));
    return rect(l, t, r, b, 0, 0, 1, 1);
  }

  const bool cutFill = image.filled && (image.fillMethod == engine::Image::FillMethod::Horizontal ||
                                        image.fillMethod == engine::Image::FillMethod::Vertical);
  if (textured && (!image.filled || (upright && !mirrored && cutFill))) {
    const float unitX = std::fabs(place.sx) * Units * view.scale, unitY = std::fabs(place.sy) * Units * view.scale;
    const float fw = std::fabs(w) * unitX, fh = std::fabs(h) * unitY;
    if (fw < 0.5f || fh < 0.5f) return 0;  // thinner than a pixel: nothing shows
    if (upright) {
      const engine::Vector2 centre = ToPixel(view, place, x0 + w / 2, y0 + h / 2);
      const float pw = static_cast<float>(std::lround(fw)), ph = static_cast<float>(std::lround(fh));
      float l = static_cast<float>(std::lround(centre.x - pw / 2)), t = static_cast<float>(std::lround(centre.y - ph / 2));
      float r = l + pw, b = t + ph;
      float u0 = place.sx < 0 ? 1 : 0, u1 = 1 - u0, v0 = place.sy < 0 ? 1 : 0, v1 = 1 - v0;
      if (image.filled) {
        if (image.fillMethod == engine::Image::FillMethod::Horizontal) {
          const float shown = static_cast<float>(std::lround(image.fillAmount * pw));
          if (shown <= 0) return 0;
          r = l + shown;
          u1 = shown / pw;
        } else {
          const float shown = static_cast<float>(std::lround(image.fillAmount * ph));
          if (shown <= 0) return 0;
          t = b - shown;
          v0 = 1 - shown / ph;
        }
      }
      return rect(l, t, r, b, u0, v0, u1, v1);
    }
    // Turned: its corners as they fall (a mirror is in the place's scale).
    const engine::Vector2 a = ToPixel(view, place, x0, y0 + h), b = ToPixel(view, place, x0 + w, y0 + h),
                          c = ToPixel(view, place, x0 + w, y0), d = ToPixel(view, place, x0, y0);
    out[0] = {a.x, a.y, 0, 0};
    out[1] = {b.x, b.y, 1, 0};
    out[2] = {c.x, c.y, 1, 1};
    out[3] = {d.x, d.y, 0, 1};
    return 4;
  }

  // The shown part as a polygon: the texture's top-left corner is the rectangle's top-left,
  // its rows run down the rectangle.
  const int count = std::clamp(image.shapeCount, 0, 8);
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 s = image.shape[static_cast<size_t>(i)];
    const engine::Vector2 p = ToPixel(view, place, x0 + s.x * w, y0 + s.y * h);
    out[static_cast<size_t>(i)] = {p.x, p.y, s.x, 1 - s.y};
  }
  return count >= 3 ? count : 0;
}

bool AtOwnSize(const Corners& c, int count, int width, int height) {
  if (count != 4) return false;
  const auto whole = [](float v) { return v == std::floor(v); };
  for (int i = 0; i < 4; ++i) {
    const DrawBuffer::Corner& a = c[static_cast<size_t>(i)];
    const DrawBuffer::Corner& b = c[static_cast<size_t>((i + 1) % 4)];
    if (!whole(a.x) || !whole(a.y)) return false;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float du = (b.u - a.u) * static_cast<float>(width), dv = (b.v - a.v) * static_cast<float>(height);
    // Each edge runs along one axis, texels and pixels alike, one texel a pixel.
    if (dx != 0 && dy != 0) return false;
    if (std::fabs(std::fabs(du) - std::fabs(dx)) > 1e-3f || std::fabs(std::fabs(dv) - std::fabs(dy)) > 1e-3f) return false;
    if ((dx == 0) != (std::fabs(du) < 1e-3f) || (dy == 0) != (std::fabs(dv) < 1e-3f)) return false;
  }
  // The texture's first texel on a pixel's corner: u and v start on a texel's edge.
  const float u = c[0].u * static_cast<float>(width), v = c[0].v * static_cast<float>(height);
  return std::fabs(u - std::round(u)) < 1e-3f && std::fabs(v - std::round(v)) < 1e-3f;
}

}  // namespace backend

namespace backend {

ShownHull FindShownHull(const uint32_t* pixels, int width, int height, int rowPixels) {
  ShownHull hull;
  int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  int minSum = INT32_MAX, maxSum = INT32_MIN, minDiff = INT32_MAX, maxDiff = INT32_MIN;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * (rowPixels > 0 ? rowPixels : width);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    // Only a row's outermost shown pixels can bound the hull.
    for (int x : {first, last}) {
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      minSum = std::min(minSum, x + y), maxSum = std::max(maxSum, x + y);
      minDiff = std::min(minDiff, x - y), maxDiff = std::max(maxDiff, x - y);
    }
  }
  if (minX > maxX) {
    hull.empty = true;
    return hull;
  }
  // In texels (a pixel covers [x, x + 1)), `Pad` texels outside the shown pixels, then in the
  // texture's 0..1 square: u = x / width, v = y / height.
  constexpr float Pad = 2;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto plane = [&](float a, float b, float c) { hull.planes[static_cast<size_t>(hull.count++)] = {a * w, b * h, c}; };
  plane(-1, 0, -(static_cast<float>(minX) - Pad));          // x >= minX - pad
  plane(1, 0, static_cast<float>(maxX) + 1 + Pad);          // x <= maxX + 1 + pad
  plane(0, -1, -(static_cast<float>(minY) - Pad));          // y >= minY - pad
  plane(0, 1, static_cast<float>(maxY) + 1 + Pad);          // y <= maxY + 1 + pad
  const float diagonalPad = Pad * 1.41421356f;
  plane(-1, -1, -(static_cast<float>(minSum) - diagonalPad));      // x + y >= minSum - pad
  plane(1, 1, static_cast<float>(maxSum) + 2 + diagonalPad);       // x + y <= maxSum + 2 + pad
  plane(-1, 1, -(static_cast<float>(minDiff) - 1 - diagonalPad));  // x - y >= minDiff - 1 - pad
  plane(1, -1, static_cast<float>(maxDiff) + 1 + diagonalPad);     // x - y <= maxDiff + 1 + pad
  return hull;
}

int CutToHull(const ShownHull& hull, Corners& corners, int count) {
  if (hull.empty) return 0;
  Corners other;
  Corners* in = &corners;
  Corners* out = &other;
  for (int p = 0; p < hull.count && count > 0; ++p) {
    const ShownHull::Plane& plane = hull.planes[static_cast<size_t>(p)];
    const auto outside = [&plane](const DrawBuffer::Corner& c) { return plane.a * c.u + plane.b * c.v - plane.c; };
    int n = 0;
    bool cut = false;
    for (int i = 0; i < count; ++i) {
      const DrawBuffer::Corner& a = (*in)[static_cast<size_t>(i)];
      const DrawBuffer::Corner& b = (*in)[static_cast<size_t>((i + 1) % count)];
      const float da = outside(a), db = outside(b);
      if (da <= 0 && n < MaxCorners) (*out)[static_cast<size_t>(n++)] = a;
      if ((da <= 0) != (db <= 0) && n < MaxCorners) {
        const float t = da / (da - db);
        (*out)[static_cast<size_t>(n++)] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                                            a.v + (b.v - a.v) * t};
      }
      cut = cut || da > 0;
    }
    if (!cut) continue;  // wholly inside this plane: kept as it was
    count = n;
    std::swap(in, out);
  }
  if (in != &corners) std::copy(in->begin(), in->begin() + count, corners.begin());
  return count >= 3 ? count : 0;
}

}  // namespace backend
