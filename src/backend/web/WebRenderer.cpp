#include "backend/web/WebRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"
#include "engine/Scene.h"

namespace backend {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;
// The largest copy of a picture, upright and turned, on its longest side (as on the desktop).
constexpr int MaxCopySide = 4096;
constexpr int MaxTurnedSide = 1600;

Tint TintOf(draw::Rgba c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

WebRenderer::WebRenderer(PictureSource pictures, PictureRelease forget, WebFonts& f)
    : source(std::move(pictures)), release(std::move(forget)), fonts(f) {
  compositor.SetThreads(1);
}

WebRenderer::~WebRenderer() = default;

draw::Picture WebRenderer::Find(std::string_view name) {
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    SpriteCache::Sprite sprite;
    sprite.id = ++lastId;
    const art::Picture* picture = source ? source(name) : nullptr;
    const size_t count = picture ? static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) : 0;
    if (picture && count > 0 && picture->rgba.size() >= count) {
      sprite.opaque = true;
      for (size_t i = 0; i < count && sprite.opaque; ++i) sprite.opaque = (picture->rgba[i] >> 24) == 0xFF;
      sprite.pixels.assign(picture->rgba.begin(), picture->rgba.begin() + static_cast<std::ptrdiff_t>(count));
      sprite.width = picture->width;
      sprite.height = picture->height;
      if (release) release(name);
    } else {
      core::LogWarning("WebRenderer.Find():: no picture named " + std::string(name) + "; drawing its colour instead");
    }
    it = sprites.emplace(std::string(name), std::move(sprite)).first;
  }
  return {&it->second, it->second.width, it->second.height};
}

void WebRenderer::Draw(const engine::Scene& scene, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  draw::DrawList::Options options;
  options.background = background;
  options.steppedTextZoom = true;
  list.Build(scene, width, height, *this, &fonts, options);

  compositor.Begin(width, height);
  compositor.Fill(0, 0, width, height, {0, 0, 0, 255});
  const draw::ClipRect& v = list.Clips()[0];
  const draw::Rgba bg = list.Background();
  compositor.Fill(v.x, v.y, v.w, v.h, {bg.r, bg.g, bg.b, 255});
  compositor.SetClip(v.x, v.y, v.w, v.h);
  clip = 0;
  copies.HoldEviction(true);
  fonts.HoldEviction(true);
  for (const draw::DrawList::Item& item : list.Items()) {
    SetClip(item.clip);
    if (item.kind == draw::DrawList::Kind::Image) DrawImage(list.ImageOf(item));
    else DrawText(list.TextOf(item));
  }
  compositor.Finish();
  copies.HoldEviction(false);
  fonts.HoldEviction(false);

  // ARGB words to the canvas's R, G, B, A bytes; the frame is opaque.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  output.resize(count);
  const uint32_t* in = compositor.Pixels();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = in[i];
    output[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
}

void WebRenderer::SetClip(uint32_t index) {
  if (index == clip) return;
  clip = index;
  const draw::ClipRect& c = list.Clips()[index];
  compositor.SetClip(c.x, c.y, c.w, c.h);
}

void WebRenderer::DrawImage(const draw::ImageItem& image) {
  const draw::Place& place = image.place;
  const Tint color = TintOf(image.color);
  const float x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
  const auto* sprite = static_cast<const SpriteCache::Sprite*>(image.picture.handle);
  const ScaledSprites::Copy* polygonCopy = nullptr;
  if (sprite && sprite->Exists()) {
    if (DrawCopy(image, *sprite, color)) return;
    polygonCopy = UprightCopy(place, *sprite, w, h);
    if (!polygonCopy) return;
  }
  if (!image.filled && place.Upright() && place.sx > 0 && place.sy > 0 && !polygonCopy) {
    const engine::Vector2 topLeft = list.ToPixel(place, x0, y0 + h), bottomRight = list.ToPixel(place, x0 + w, y0);
    compositor.Fill(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                    std::max(static_cast<int>(bottomRight.x - topLeft.x), 1),
                    std::max(static_cast<int>(bottomRight.y - topLeft.y), 1), color);
    return;
  }
  DrawPolygon(place, image.shape.data(), image.shapeCount, x0, y0, w, h, color,
              polygonCopy ? &polygonCopy->image : nullptr);
}

void WebRenderer::DrawPolygon(const draw::Place& place, const engine::Vector2* poly, int count, float x0, float y0,
                              float w, float h, Tint color, const PixelImage* image) {
  std::array<Compositor::Point, 8> points;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = list.ToPixel(place, x0 + poly[i].x * w, y0 + poly[i].y * h);
    points[static_cast<size_t>(i)] = {p.x, p.y};
  }
  float map[6] = {0, 0, 0, 0, 0, 0};
  if (image) {
    const engine::Vector2 a = list.ToPixel(place, x0, y0 + h), b = list.ToPixel(place, x0 + w, y0 + h),
                          c = list.ToPixel(place, x0, y0);
    const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    const float det = ex * fy - ey * fx;
    if (det == 0) return;
    const float iw = static_cast<float>(image->width) / det, ih = static_cast<float>(image->height) / det;
    map[0] = fy * iw;
    map[1] = -fx * iw;
    map[2] = -(a.x * fy - a.y * fx) * iw;
    map[3] = -ey * ih;
    map[4] = ex * ih;
    map[5] = -(ex * a.y - ey * a.x) * ih;
  }
  compositor.Polygon(points.data(), count, image, map, color);
}

bool WebRenderer::DrawCopy(const draw::ImageItem& image, const SpriteCache::Sprite& sprite, Tint color) {
  const draw::Place& place = image.place;
  const float x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
  const bool filled = image.filled;
  const bool upright = place.Upright();
  const bool mirrored = place.sx < 0 || place.sy < 0;
  if (filled && (!upright || mirrored || (image.fillMethod != engine::Image::FillMethod::Horizontal &&
                                          image.fillMethod != engine::Image::FillMethod::Vertical)))
    return false;
  const float scale = list.View().scale;
  const float unitX = std::fabs(place.sx) * Units * scale, unitY = std::fabs(place.sy) * Units * scale;
  const float fw = std::fabs(w) * unitX, fh = std::fabs(h) * unitY;
  if (fw < 0.5f || fh < 0.5f) return true;
  const int pw = static_cast<int>(std::lround(fw)), ph = static_cast<int>(std::lround(fh));
  const engine::Vector2 centre = list.ToPixel(place, x0 + w / 2, y0 + h / 2);
  if (list.OutsideClip(place, x0, y0, w, h, list.Clips()[clip])) return true;
  const int longest = std::max(pw, ph), bound = upright ? MaxCopySide : MaxTurnedSide;
  const float shrink = longest > bound ? static_cast<float>(bound) / static_cast<float>(longest) : 1;
  const int cw = std::max(1, static_cast<int>(std::lround(static_cast<float>(pw) * shrink)));
  const int ch = std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * shrink)));
  ScaledSprites::Copy* copy = upright ? copies.Upright(sprite, cw, ch, place.sx < 0, place.sy < 0)
                                      : copies.Turned(sprite, cw, ch, place.sx < 0, place.sy < 0, place.degrees);
  if (!copy || copy->empty) return true;
  if (copy->turnOnDraw) {
    compositor.Turned(copy->image, centre.x, centre.y, copy->degrees, color, 1 / shrink);
    return true;
  }
  const int dw = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->width) / shrink)) : copy->width;
  const int dh = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->height) / shrink)) : copy->height;
  int dx = static_cast<int>(std::lround(centre.x - static_cast<float>(dw) / 2));
  int dy = static_cast<int>(std::lround(centre.y - static_cast<float>(dh) / 2));
  int sx = 0, sy = 0, sw = copy->width, sh = copy->height, ddw = dw, ddh = dh;
  if (filled) {
    if (image.fillMethod == engine::Image::FillMethod::Horizontal) {
      sw = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(copy->width)));
      ddw = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(dw)));
    } else {
      sh = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(copy->height)));
      sy = copy->height - sh;
      ddh = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(dh)));
      dy += dh - ddh;
    }
    if (sw <= 0 || sh <= 0) return true;
  }
  compositor.Copy(copy->image, sx, sy, sw, sh, dx, dy, ddw, ddh, color);
  return true;
}

const ScaledSprites::Copy* WebRenderer::UprightCopy(const draw::Place& place, const SpriteCache::Sprite& sprite,
                                                    float w, float h) {
  const float scale = list.View().scale;
  const float unitX = std::fabs(place.sx) * Units * scale, unitY = std::fabs(place.sy) * Units * scale;
  const int pw = std::clamp(static_cast<int>(std::lround(std::fabs(w) * unitX)), 1, MaxCopySide);
  const int ph = std::clamp(static_cast<int>(std::lround(std::fabs(h) * unitY)), 1, MaxCopySide);
  return copies.Upright(sprite, pw, ph, false, false);
}

void WebRenderer::DrawText(const draw::TextItem& text) {
  const WebTextImage* image = fonts.Get(text.text, text.style, text.layout, list.Lines().data());
  if (!image) return;
  const draw::Place& place = text.place;
  const engine::Vector2 pivot = text.pivot;
  const Tint fade{255, 255, 255, text.alpha};
  if (text.zoom != 1) {
    const float contentW = static_cast<float>(image->width - 2 * image->pad) * text.zoom;
    const float contentH = static_cast<float>(image->height - 2 * image->pad) * text.zoom;
    const float dx = text.left + contentW / 2 - pivot.x, dy = text.top + contentH / 2 - pivot.y;
    const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
    compositor.Turned(image->pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade,
                      text.zoom);
    return;
  }
  const float left = std::round(text.left) - static_cast<float>(image->pad);
  const float top = std::round(text.top) - static_cast<float>(image->pad);
  if (place.Upright()) {
    compositor.Copy(image->pixels, 0, 0, image->width, image->height, static_cast<int>(left), static_cast<int>(top),
                    image->width, image->height, fade);
  } else {
    const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float dx = left + static_cast<float>(image->width) / 2 - pivot.x,
                dy = top + static_cast<float>(image->height) / 2 - pivot.y;
    compositor.Turned(image->pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade);
  }
}

}  // namespace backend
