#include "backend/sdl/CompositorPictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/RectTransform.h"

namespace backend {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;
// The largest copy of a picture, upright and turned, on its longest side.
constexpr int MaxCopySide = 4096;
constexpr int MaxTurnedSide = 1600;

}  // namespace

void BeginFrame(Compositor& compositor, const draw::DrawList& list, int width, int height) {
  compositor.Begin(width, height);
  compositor.Fill(0, 0, width, height, {0, 0, 0, 255});
  const draw::ClipRect& v = list.Clips()[0];
  const draw::Rgba bg = list.Background();
  compositor.Fill(v.x, v.y, v.w, v.h, {bg.r, bg.g, bg.b, 255});
  compositor.SetClip(v.x, v.y, v.w, v.h);
}

CompositorPictures::Drawn CompositorPictures::Draw(const draw::ImageItem& image, const SpritePixels::Sprite* sprite,
                                                   const draw::ClipRect& clip, ScaledSprites& copies) {
  const draw::Place& place = image.place;
  const Tint color{image.color.r, image.color.g, image.color.b, image.color.a};
  const ScaledSprites::Copy* polygonCopy = nullptr;
  if (sprite) {
    bool drawn = false;
    if (DrawCopy(image, *sprite, clip, copies, color, drawn)) return drawn ? Drawn::Something : Drawn::Nothing;
    polygonCopy = UprightCopy(place, *sprite, image.w, image.h, copies);
    if (!polygonCopy) return Drawn::Nothing;
  }
  if (!image.filled && place.Upright() && place.sx > 0 && place.sy > 0 && !polygonCopy) {
    // A plain colour: whole pixels, as SDL's software renderer fills a rectangle.
    const engine::Vector2 topLeft = list.ToPixel(place, image.x0, image.y0 + image.h);
    const engine::Vector2 bottomRight = list.ToPixel(place, image.x0 + image.w, image.y0);
    compositor.Fill(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                    std::max(static_cast<int>(bottomRight.x - topLeft.x), 1),
                    std::max(static_cast<int>(bottomRight.y - topLeft.y), 1), color);
    return Drawn::Something;
  }
  DrawPolygon(image, color, polygonCopy ? &polygonCopy->image : nullptr);
  return Drawn::Something;
}

bool CompositorPictures::DrawCopy(const draw::ImageItem& image, const SpritePixels::Sprite& sprite,
                                  const draw::ClipRect& clip, ScaledSprites& copies, Tint color, bool& drawn) {
  drawn = false;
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
  if (fw < 0.5f || fh < 0.5f) return true;  // thinner than a pixel: nothing shows
  const int pw = static_cast<int>(std::lround(fw)), ph = static_cast<int>(std::lround(fh));
  const engine::Vector2 centre = list.ToPixel(place, x0 + w / 2, y0 + h / 2);

  // Nothing of it inside the clip: not drawn, and no copy made for it.
  if (list.OutsideClip(place, x0, y0, w, h, clip)) return true;

  // A picture blown up far past the frame is copied at a bounded size and stretched as it is
  // drawn (slowly, but in bounded memory); a turned one sooner, as its turns need more room.
  const int longest = std::max(pw, ph), bound = upright ? MaxCopySide : MaxTurnedSide;
  const float shrink = longest > bound ? static_cast<float>(bound) / static_cast<float>(longest) : 1;
  const int cw = std::max(1, static_cast<int>(std::lround(static_cast<float>(pw) * shrink)));
  const int ch = std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * shrink)));
  ScaledSprites::Copy* copy = upright ? copies.Upright(sprite, cw, ch, place.sx < 0, place.sy < 0)
                                      : copies.Turned(sprite, cw, ch, place.sx < 0, place.sy < 0, place.degrees);
  if (!copy || copy->empty) return true;
  drawn = true;
  if (copy->turnOnDraw) {
    compositor.Turned(copy->image, centre.x, centre.y, copy->degrees, color, 1 / shrink);
    return true;
  }
  const int dw = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->width) / shrink)) : copy->width;
  const int dh = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->height) / shrink)) : copy->height;
  struct Box {
    int x, y, w, h;
  };
  Box dst{static_cast<int>(std::lround(centre.x - static_cast<float>(dw) / 2)),
          static_cast<int>(std::lround(centre.y - static_cast<float>(dh) / 2)), dw, dh};
  Box src{0, 0, copy->width, copy->height};
  if (filled) {
    if (image.fillMethod == engine::Image::FillMethod::Horizontal) {
      src.w = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(copy->width)));
      dst.w = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(dw)));
    } else {
      src.h = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(copy->height)));
      src.y = copy->height - src.h;
      dst.h = static_cast<int>(std::lround(image.fillAmount * static_cast<float>(dh)));
      dst.y += dh - dst.h;
    }
    if (src.w <= 0 || src.h <= 0) return true;
  }
  compositor.Copy(copy->image, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, color);
  return true;
}

const ScaledSprites::Copy* CompositorPictures::UprightCopy(const draw::Place& place, const SpritePixels::Sprite& sprite,
                                                           float w, float h, ScaledSprites& copies) {
  const float scale = list.View().scale;
  const float unitX = std::fabs(place.sx) * Units * scale, unitY = std::fabs(place.sy) * Units * scale;
  const int pw = std::clamp(static_cast<int>(std::lround(std::fabs(w) * unitX)), 1, MaxCopySide);
  const int ph = std::clamp(static_cast<int>(std::lround(std::fabs(h) * unitY)), 1, MaxCopySide);
  return copies.Upright(sprite, pw, ph, false, false);
}

void CompositorPictures::DrawPolygon(const draw::ImageItem& item, Tint color, const PixelImage* image) {
  const draw::Place& place = item.place;
  const engine::Vector2* poly = item.shape.data();
  const int count = item.shapeCount;
  const float x0 = item.x0, y0 = item.y0, w = item.w, h = item.h;
  std::array<Compositor::Point, 8> points;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = list.ToPixel(place, x0 + poly[i].x * w, y0 + poly[i].y * h);
    points[static_cast<size_t>(i)] = {p.x, p.y};
  }
  float map[6] = {0, 0, 0, 0, 0, 0};
  if (image) {
    // From a pixel of the output to a pixel of the copy: the copy's top-left corner is the
    // rectangle's top-left, its rows run down the rectangle.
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

}  // namespace backend
