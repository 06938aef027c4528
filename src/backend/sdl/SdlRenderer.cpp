#include "backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace backend {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;
// The largest copy of a picture, upright and turned, on its longest side.
constexpr int MaxCopySide = 4096;
constexpr int MaxTurnedSide = 1600;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
uint32_t Rgb(const engine::Color& c) {
  return (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) | Channel(c.b);
}

bool Upright(float degrees) {
  const float r = std::fmod(degrees, 360.0f);
  return std::fabs(r) < 1e-4f || std::fabs(std::fabs(r) - 360.0f) < 1e-4f;
}

// The point where a ray from the centre of the unit square, `degrees` clockwise from straight
// up, leaves the square.
engine::Vector2 RadialEdge(float degrees) {
  const float a = degrees * engine::Deg2Rad;
  const float dx = std::sin(a), dy = std::cos(a);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

TextStyle::Align HorizontalOf(engine::Text::Alignment a) {
  switch (a) {
    case engine::Text::Alignment::UpperLeft:
    case engine::Text::Alignment::MiddleLeft:
    case engine::Text::Alignment::LowerLeft: return TextStyle::Align::Left;
    case engine::Text::Alignment::UpperRight:
    case engine::Text::Alignment::MiddleRight:
    case engine::Text::Alignment::LowerRight: return TextStyle::Align::Right;
    default: return TextStyle::Align::Center;
  }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(engine::Text::Alignment a) {
  switch (a) {
    case engine::Text::Alignment::UpperLeft:
    case engine::Text::Alignment::UpperCenter:
    case engine::Text::Alignment::UpperRight: return 0;
    case engine::Text::Alignment::LowerLeft:
    case engine::Text::Alignment::LowerCenter:
    case engine::Text::Alignment::LowerRight: return 2;
    default: return 1;
  }
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SpriteCache::PictureSource pictures, const FontFiles& fonts,
                         SpriteCache::PictureRelease release)
    : renderer(r),
      sprites(std::make_unique<SpriteCache>(r, std::move(pictures), IsSoftwareRenderer(r), std::move(release))),
      // Texts drawn in software are kept in memory: a tighter bound, which the live texts of a
      // screen fit many times over (changing counters leave only stale texts behind).
      texts(std::make_unique<TextCache>(r, fonts, 512, IsSoftwareRenderer(r) ? size_t{8} << 20 : size_t{48} << 20,
                                        IsSoftwareRenderer(r))),
      software(IsSoftwareRenderer(r)) {
  if (software) copies = std::make_unique<ScaledSprites>(r);
  clips.reserve(16);
}

SdlRenderer::~SdlRenderer() {
  if (frame) SDL_DestroyTexture(frame);
}

namespace {

Tint TintOf(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

engine::Vector2 SdlRenderer::ToPixel(const Place& p, float lx, float ly) const {
  const float x = lx * p.sx, y = ly * p.sy;
  return letterbox.WorldToPixel({p.x + x * p.cosine - y * p.sine, p.y + x * p.sine + y * p.cosine});
}

void SdlRenderer::Draw(engine::Scene& scene, int width, int height) {
  letterbox = Letterbox::Fit(width, height);
  stats = {};
  if (software) {
    DrawInMemory(scene, width, height);
    sprites->EndFrame();
    return;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);

  const int vx = static_cast<int>(std::lround(letterbox.offsetX)), vy = static_cast<int>(std::lround(letterbox.offsetY));
  clips.clear();
  clips.push_back({vx, vy, static_cast<int>(std::lround(letterbox.offsetX + letterbox.ViewWidth())) - vx,
                   static_cast<int>(std::lround(letterbox.offsetY + letterbox.ViewHeight())) - vy});
  const SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
  const SDL_Rect view{clips[0].x, clips[0].y, clips[0].w, clips[0].h};
  SDL_RenderFillRect(renderer, &view);
  SDL_RenderSetClipRect(renderer, &view);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const Place root;
  for (size_t i = 0; i < scene.RootCount(); ++i) DrawObject(*scene.Root(i), root, false);
  SDL_RenderSetClipRect(renderer, nullptr);
  sprites->EndFrame();
}

void SdlRenderer::DrawInMemory(engine::Scene& scene, int width, int height) {
  compositor.Begin(width, height);
  compositor.Fill(0, 0, width, height, {0, 0, 0, 255});
  const int vx = static_cast<int>(std::lround(letterbox.offsetX)), vy = static_cast<int>(std::lround(letterbox.offsetY));
  clips.clear();
  clips.push_back({vx, vy, static_cast<int>(std::lround(letterbox.offsetX + letterbox.ViewWidth())) - vx,
                   static_cast<int>(std::lround(letterbox.offsetY + letterbox.ViewHeight())) - vy});
  const SDL_Color bg = ToSdl(background);
  compositor.Fill(clips[0].x, clips[0].y, clips[0].w, clips[0].h, {bg.r, bg.g, bg.b, 255});
  compositor.SetClip(clips[0].x, clips[0].y, clips[0].w, clips[0].h);
  const Place root;
  copies->HoldEviction(true);
  texts->HoldEviction(true);
  for (size_t i = 0; i < scene.RootCount(); ++i) DrawObject(*scene.Root(i), root, false);
  compositor.Finish();
  copies->HoldEviction(false);
  texts->HoldEviction(false);

  // The frame goes out as one opaque picture.
  if (!frame || frameWidth != width || frameHeight != height) {
    if (frame) SDL_DestroyTexture(frame);
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, std::max(1, width),
                              std::max(1, height));
    frameWidth = width;
    frameHeight = height;
    if (frame) SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  }
  if (!frame || width <= 0 || height <= 0) return;
  SDL_UpdateTexture(frame, nullptr, compositor.Pixels(), width * 4);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  SDL_RenderFlush(renderer);
}

SdlRenderer::Place SdlRenderer::Compose(const Place& parent, const engine::Transform& t, bool hasParent) {
  Place place;
  if (hasParent) {
    const float lx = t.LocalPosition().x * parent.sx, ly = t.LocalPosition().y * parent.sy;
    place.x = parent.x + lx * parent.cosine - ly * parent.sine;
    place.y = parent.y + lx * parent.sine + ly * parent.cosine;
    place.sx = parent.sx * t.LocalScale().x;
    place.sy = parent.sy * t.LocalScale().y;
    place.degrees = parent.degrees + t.LocalRotation();
  } else {
    place.x = t.LocalPosition().x;
    place.y = t.LocalPosition().y;
    place.sx = t.LocalScale().x;
    place.sy = t.LocalScale().y;
    place.degrees = t.LocalRotation();
  }
  if (place.degrees != 0) {
    place.cosine = std::cos(place.degrees * engine::Deg2Rad);
    place.sine = std::sin(place.degrees * engine::Deg2Rad);
  }
  return place;
}

SdlRenderer::Place SdlRenderer::PlaceOf(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.Parent();
  return parent ? Compose(PlaceOf(*parent), object.GetTransform(), true) : Compose(Place{}, object.GetTransform(), false);
}

bool SdlRenderer::LayOutText(const engine::SceneObject& object, TextLayout& out) {
  out = {};
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* text = object.GetComponent<engine::Text>();
  if (!rect || !text || text->text.empty()) return false;
  const TextStyle style = StyleOf(PlaceOf(object), *rect, *text, out.boxWidth, out.boxHeight);
  const TextImage* image = style.pixelSize >= 2 ? texts->Get(text->text, style) : nullptr;
  if (!image) return false;
  out.width = image->width - 2 * image->pad;
  out.height = image->height - 2 * image->pad;
  out.askedPixels = style.pixelSize;
  out.pixels = image->pixelSize;
  out.floorPixels = text->bestFit ? std::min(style.minPixelSize, style.pixelSize) : style.pixelSize;
  out.lines = image->lines;
  out.clipped = !text->wrap && static_cast<float>(out.width) > out.boxWidth + 1;
  return true;
}

void SdlRenderer::DrawObject(engine::SceneObject& object, const Place& parent, bool hasParent) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const Place place = Compose(parent, object.GetTransform(), hasParent);

  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect) {
    if (const auto* image = object.GetComponent<engine::Image>()) DrawImage(place, *rect, *image);
    if (const auto* text = object.GetComponent<engine::Text>()) DrawText(place, *rect, *text);
  }
  if (object.ChildCount() == 0) return;
  const bool clip = rect && object.GetComponent<engine::ScrollView>();
  if (clip) PushClip(place, *rect);
  for (size_t i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), place, true);
  if (clip) PopClip();
}

bool SdlRenderer::OutsideClip(const Place& place, float x0, float y0, float w, float h) const {
  const bool upright = Upright(place.degrees);
  const float fw = std::fabs(w * place.sx) * Units * letterbox.scale, fh = std::fabs(h * place.sy) * Units * letterbox.scale;
  const engine::Vector2 centre = ToPixel(place, x0 + w / 2, y0 + h / 2);
  const Clip& clip = clips.back();
  const float reach = upright ? 0 : 0.5f * std::sqrt(fw * fw + fh * fh) + 2;
  const float halfW = upright ? fw / 2 + 1 : reach, halfH = upright ? fh / 2 + 1 : reach;
  return centre.x + halfW < static_cast<float>(clip.x) || centre.x - halfW > static_cast<float>(clip.x + clip.w) ||
         centre.y + halfH < static_cast<float>(clip.y) || centre.y - halfH > static_cast<float>(clip.y + clip.h);
}

void SdlRenderer::PushClip(const Place& place, const engine::RectTransform& rect) {
  const engine::Vector2 size = rect.Size();
  const float x0 = -rect.pivot.x * size.x, y0 = -rect.pivot.y * size.y;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& c : {ToPixel(place, x0, y0), ToPixel(place, x0 + size.x, y0), ToPixel(place, x0, y0 + size.y),
                        ToPixel(place, x0 + size.x, y0 + size.y)}) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }
  const Clip& outer = clips.back();
  const int l = std::max(outer.x, static_cast<int>(std::floor(minX)));
  const int tp = std::max(outer.y, static_cast<int>(std::floor(minY)));
  const int r = std::min(outer.x + outer.w, static_cast<int>(std::ceil(maxX)));
  const int b = std::min(outer.y + outer.h, static_cast<int>(std::ceil(maxY)));
  clips.push_back({l, tp, std::max(0, r - l), std::max(0, b - tp)});
  const SDL_Rect sdl{clips.back().x, clips.back().y, clips.back().w, clips.back().h};
  if (software) compositor.SetClip(sdl.x, sdl.y, sdl.w, sdl.h);
  else SDL_RenderSetClipRect(renderer, &sdl);
}

void SdlRenderer::PopClip() {
  clips.pop_back();
  const SDL_Rect sdl{clips.back().x, clips.back().y, clips.back().w, clips.back().h};
  if (software) compositor.SetClip(sdl.x, sdl.y, sdl.w, sdl.h);
  else SDL_RenderSetClipRect(renderer, &sdl);
}

void SdlRenderer::DrawImage(const Place& place, const engine::RectTransform& rect, const engine::Image& image) {
  const SDL_Color color = ToSdl(image.color);
  if (color.a == 0) return;
  const bool filled = image.fillMethod != engine::Image::FillMethod::None && image.fillAmount < 1;
  if (filled && image.fillAmount <= 0) return;
  const engine::Vector2 size = rect.Size();
  float x0 = -rect.pivot.x * size.x, y0 = -rect.pivot.y * size.y, w = size.x, h = size.y;

  // Wholly outside the clip (a card of a long strip scrolled away): not drawn, and its picture
  // is not even made, so a strip of many pictures costs only those in view.
  if (OutsideClip(place, x0, y0, w, h)) return;

  SDL_Texture* texture = nullptr;
  const SpriteCache::Sprite* sprite = nullptr;
  if (!image.sprite.empty()) {
    sprite = &sprites->Get(image.sprite);
    texture = sprite->texture;
    if (sprite->Exists() && image.preserveAspect && w > 0 && h > 0) {
      // Shrinks the rectangle to the picture's proportions, keeping the pivot where it is.
      const float pictureAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
      if (pictureAspect > w / h) {
        const float nh = w / pictureAspect;
        y0 += (h - nh) * rect.pivot.y;
        h = nh;
      } else {
        const float nw = h * pictureAspect;
        x0 += (w - nw) * rect.pivot.x;
        w = nw;
      }
    }
  }
  const ScaledSprites::Copy* polygonCopy = nullptr;
  if (software && sprite && sprite->Exists()) {
    if (DrawCopy(place, *sprite, x0, y0, w, h, color, image, filled)) return;
    polygonCopy = UprightCopy(place, *sprite, w, h);
    if (!polygonCopy) return;
  }
  ++stats.images;
  if (software && !filled && Upright(place.degrees) && place.sx > 0 && place.sy > 0 && !polygonCopy) {
    // A plain colour: whole pixels, as SDL's software renderer fills a rectangle.
    const engine::Vector2 topLeft = ToPixel(place, x0, y0 + h), bottomRight = ToPixel(place, x0 + w, y0);
    compositor.Fill(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                    std::max(static_cast<int>(bottomRight.x - topLeft.x), 1),
                    std::max(static_cast<int>(bottomRight.y - topLeft.y), 1), TintOf(color));
    return;
  }

  if (!filled && Upright(place.degrees) && place.sx > 0 && place.sy > 0) {
    const engine::Vector2 topLeft = ToPixel(place, x0, y0 + h), bottomRight = ToPixel(place, x0 + w, y0);
    const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (texture) {
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer, &dst);
    }
    return;
  }

  // The shown part as a convex polygon in the rectangle's own 0..1 square, y up.
  std::array<engine::Vector2, 8> poly;
  int count = 0;
  const float amount = filled ? image.fillAmount : 1;
  switch (filled ? image.fillMethod : engine::Image::FillMethod::None) {
    case engine::Image::FillMethod::Radial360: {
      const float end = amount * 360;
      poly[count++] = {0.5f, 0.5f};
      poly[count++] = RadialEdge(0);
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) poly[count++] = RadialEdge(corner);
      poly[count++] = RadialEdge(end);
      break;
    }
    case engine::Image::FillMethod::Horizontal:
      poly = {engine::Vector2{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
      count = 4;
      break;
    case engine::Image::FillMethod::Vertical:
      poly = {engine::Vector2{0, 0}, {1, 0}, {1, amount}, {0, amount}};
      count = 4;
      break;
    case engine::Image::FillMethod::None:
      poly = {engine::Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      count = 4;
      break;
  }

  if (software) {
    DrawPolygon(place, poly.data(), count, x0, y0, w, h, color, polygonCopy ? &polygonCopy->image : nullptr);
    return;
  }
  std::array<SDL_Vertex, 8> vertices;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = ToPixel(place, x0 + poly[i].x * w, y0 + poly[i].y * h);
    vertices[i].position = {p.x, p.y};
    vertices[i].color = color;
    vertices[i].tex_coord = {poly[i].x, 1 - poly[i].y};
  }
  std::array<int, 18> indices;
  int n = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  if (texture && !software) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), count, indices.data(), n);
}

void SdlRenderer::DrawPolygon(const Place& place, const engine::Vector2* poly, int count, float x0, float y0, float w,
                              float h, SDL_Color color, const PixelImage* image) {
  std::array<Compositor::Point, 8> points;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = ToPixel(place, x0 + poly[i].x * w, y0 + poly[i].y * h);
    points[static_cast<size_t>(i)] = {p.x, p.y};
  }
  float map[6] = {0, 0, 0, 0, 0, 0};
  if (image) {
    // From a pixel of the output to a pixel of the copy: the copy's top-left corner is the
    // rectangle's top-left, its rows run down the rectangle.
    const engine::Vector2 a = ToPixel(place, x0, y0 + h), b = ToPixel(place, x0 + w, y0 + h), c = ToPixel(place, x0, y0);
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
  compositor.Polygon(points.data(), count, image, map, TintOf(color));
}

bool SdlRenderer::DrawCopy(const Place& place, const SpriteCache::Sprite& sprite, float x0, float y0, float w, float h,
                           SDL_Color color, const engine::Image& image, bool filled) {
  const bool upright = Upright(place.degrees);
  const bool mirrored = place.sx < 0 || place.sy < 0;
  if (filled && (!upright || mirrored || (image.fillMethod != engine::Image::FillMethod::Horizontal &&
                                          image.fillMethod != engine::Image::FillMethod::Vertical)))
    return false;
  const float unitX = std::fabs(place.sx) * Units * letterbox.scale, unitY = std::fabs(place.sy) * Units * letterbox.scale;
  const float fw = std::fabs(w) * unitX, fh = std::fabs(h) * unitY;
  if (fw < 0.5f || fh < 0.5f) return true;  // thinner than a pixel: nothing shows
  const int pw = static_cast<int>(std::lround(fw)), ph = static_cast<int>(std::lround(fh));
  const engine::Vector2 centre = ToPixel(place, x0 + w / 2, y0 + h / 2);

  // Nothing of it inside the clip: not drawn, and no copy made for it.
  if (OutsideClip(place, x0, y0, w, h)) return true;

  // A picture blown up far past the frame is copied at a bounded size and stretched by SDL
  // (slowly, but in bounded memory); a turned one sooner, as its turns need more room.
  const int longest = std::max(pw, ph), bound = upright ? MaxCopySide : MaxTurnedSide;
  const float shrink = longest > bound ? static_cast<float>(bound) / static_cast<float>(longest) : 1;
  const int cw = std::max(1, static_cast<int>(std::lround(static_cast<float>(pw) * shrink)));
  const int ch = std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * shrink)));
  ScaledSprites::Copy* copy = upright ? copies->Upright(sprite, cw, ch, place.sx < 0, place.sy < 0)
                                      : copies->Turned(sprite, cw, ch, place.sx < 0, place.sy < 0, place.degrees);
  if (!copy || copy->empty) return true;
  ++stats.images;
  if (copy->turnOnDraw) {
    compositor.Turned(copy->image, centre.x, centre.y, copy->degrees, TintOf(color), 1 / shrink);
    return true;
  }
  const int dw = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->width) / shrink)) : copy->width;
  const int dh = shrink < 1 ? static_cast<int>(std::lround(static_cast<float>(copy->height) / shrink)) : copy->height;
  SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(dw) / 2)),
               static_cast<int>(std::lround(centre.y - static_cast<float>(dh) / 2)), dw, dh};
  SDL_Rect src{0, 0, copy->width, copy->height};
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
  compositor.Copy(copy->image, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, TintOf(color));
  return true;
}

const ScaledSprites::Copy* SdlRenderer::UprightCopy(const Place& place, const SpriteCache::Sprite& sprite, float w,
                                                    float h) {
  const float unitX = std::fabs(place.sx) * Units * letterbox.scale, unitY = std::fabs(place.sy) * Units * letterbox.scale;
  const int pw = std::clamp(static_cast<int>(std::lround(std::fabs(w) * unitX)), 1, MaxCopySide);
  const int ph = std::clamp(static_cast<int>(std::lround(std::fabs(h) * unitY)), 1, MaxCopySide);
  return copies->Upright(sprite, pw, ph, false, false);
}

// A best-fit text that does not wrap fits its width too, and any best fit stops at the text's
// own floor.
void SdlRenderer::FitToBox(const engine::Text& text, float unitY, float width, TextStyle& style) {
  if (!text.bestFit) return;
  if (!text.wrap && width >= 1) style.fitWidth = static_cast<int>(width);
  if (text.minSize > 0) style.minPixelSize = std::max(2, static_cast<int>(std::lround(static_cast<float>(text.minSize) * unitY)));
}

TextStyle SdlRenderer::StyleOf(const Place& place, const engine::RectTransform& rect, const engine::Text& text,
                               float& width, float& height) const {
  // Output pixels per local unit of the object.
  const float unitX = std::fabs(place.sx) * Units * letterbox.scale;
  const float unitY = std::fabs(place.sy) * Units * letterbox.scale;
  const engine::Vector2 size = rect.Size();
  width = size.x * unitX;
  height = size.y * unitY;
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unitY));
  style.rgb = Rgb(text.color);
  style.bold = text.bold;
  style.outline = text.outline;
  style.outlineRgb = Rgb(text.outlineColor);
  style.outlinePixels = std::max(1, static_cast<int>(std::lround(1.5f * unitY)));
  style.align = HorizontalOf(text.alignment);
  style.wrapWidth = text.wrap && width >= 1 ? static_cast<int>(width) : 0;
  style.fitHeight = text.bestFit && height >= 1 ? static_cast<int>(height) : 0;
  FitToBox(text, unitY, width, style);
  return style;
}

void SdlRenderer::DrawText(const Place& place, const engine::RectTransform& rect, const engine::Text& text) {
  if (text.text.empty() || !texts->HasFont()) return;
  const SDL_Color color = ToSdl(text.color);
  if (color.a == 0) return;
  float width = 0, height = 0;
  TextStyle style = StyleOf(place, rect, text, width, height);

  const engine::Vector2 pivot = ToPixel(place, 0, 0);
  {
    // A text whose rectangle (turned any way about its pivot) is outside the clip is not even
    // rendered. A text may spill out of its rectangle: one rectangle more on every side.
    const Clip& clip = clips.back();
    const float reach = 2 * (std::fabs(width) + std::fabs(height)) + 8;
    if (pivot.x + reach < static_cast<float>(clip.x) || pivot.x - reach > static_cast<float>(clip.x + clip.w) ||
        pivot.y + reach < static_cast<float>(clip.y) || pivot.y - reach > static_cast<float>(clip.y + clip.h))
      return;
  }
  // Drawing in software, a text shown larger or smaller than its canvas size (a growing score
  // number) is rendered at the nearest quarter step of that zoom and scaled the rest of the way
  // as it is drawn, instead of being rendered anew at every size it passes through.
  float zoom = 1;
  const float shown = std::fabs(place.sy) * Units;
  if (software && std::fabs(shown - 1) > 0.02f) {
    const float stepped = std::max(0.25f, std::round(shown * 4) / 4);
    zoom = shown / stepped;
    const float renderY = shown * letterbox.scale / zoom;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * renderY));
    style.outlinePixels = std::max(1, static_cast<int>(std::lround(1.5f * renderY)));
    // (Rounded, so a step's size does not flicker between two whole pixels.)
    const float layoutWidth = std::round(width / zoom), layoutHeight = std::round(height / zoom);
    style.wrapWidth = text.wrap && layoutWidth >= 1 ? static_cast<int>(layoutWidth) : 0;
    style.fitHeight = text.bestFit && layoutHeight >= 1 ? static_cast<int>(layoutHeight) : 0;
    FitToBox(text, renderY, layoutWidth, style);
  }
  if (style.pixelSize < 2) return;
  const TextImage* image = texts->Get(text.text, style);
  if (!image) return;
  ++stats.texts;
  if (zoom != 1) {
    DrawZoomedText(place, rect, *image, style.align, text.alignment, width, height, zoom, color.a);
    return;
  }

  const float left = pivot.x - rect.pivot.x * width, top = pivot.y - (1 - rect.pivot.y) * height;
  const float contentW = static_cast<float>(image->width - 2 * image->pad);
  const float contentH = static_cast<float>(image->height - 2 * image->pad);
  float x = left, y = top;
  if (style.align == TextStyle::Align::Center) x += (width - contentW) / 2;
  else if (style.align == TextStyle::Align::Right) x += width - contentW;
  const int vertical = VerticalOf(text.alignment);
  if (vertical == 1) y += (height - contentH) / 2;
  else if (vertical == 2) y += height - contentH;
  SDL_FRect dst{std::round(x) - static_cast<float>(image->pad), std::round(y) - static_cast<float>(image->pad),
                static_cast<float>(image->width), static_cast<float>(image->height)};
  // A text that does not wrap is cut at the sides of its box, outline aside (upright texts:
  // the counters).
  SDL_Rect src{0, 0, image->width, image->height};
  if (!text.wrap && Upright(place.degrees)) {
    const float pad = static_cast<float>(image->pad);
    const float from = std::max(dst.x, std::round(left) - pad);
    const float to = std::min(dst.x + dst.w, std::round(left + width) + pad);
    if (to <= from) return;
    src.x = static_cast<int>(from - dst.x);
    src.w = static_cast<int>(to - from);
    dst.x = from;
    dst.w = to - from;
  }
  if (software) {
    const Tint fade{255, 255, 255, color.a};
    if (Upright(place.degrees)) {
      compositor.Copy(image->pixels, src.x, src.y, src.w, src.h, static_cast<int>(dst.x), static_cast<int>(dst.y), src.w,
                      src.h, fade);
    } else {
      // Turned about the pivot, as the text's rectangle is.
      const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
      const float dx = dst.x + dst.w / 2 - pivot.x, dy = dst.y + dst.h / 2 - pivot.y;
      compositor.Turned(image->pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade);
    }
    return;
  }
  if (image->alpha != color.a) {
    SDL_SetTextureAlphaMod(image->texture, color.a);
    image->alpha = color.a;
  }
  if (Upright(place.degrees)) {
    SDL_RenderCopyF(renderer, image->texture, &src, &dst);
  } else {
    const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(renderer, image->texture, nullptr, &dst, -place.degrees, &center, SDL_FLIP_NONE);
  }
}

void SdlRenderer::DrawZoomedText(const Place& place, const engine::RectTransform& rect, const TextImage& image,
                                 TextStyle::Align align, engine::Text::Alignment alignment, float width, float height,
                                 float zoom, uint8_t alpha) {
  const engine::Vector2 pivot = ToPixel(place, 0, 0);
  const float left = pivot.x - rect.pivot.x * width, top = pivot.y - (1 - rect.pivot.y) * height;
  const float contentW = static_cast<float>(image.width - 2 * image.pad) * zoom;
  const float contentH = static_cast<float>(image.height - 2 * image.pad) * zoom;
  float x = left, y = top;
  if (align == TextStyle::Align::Center) x += (width - contentW) / 2;
  else if (align == TextStyle::Align::Right) x += width - contentW;
  const int vertical = VerticalOf(alignment);
  if (vertical == 1) y += (height - contentH) / 2;
  else if (vertical == 2) y += height - contentH;
  // The image's centre, turned about the pivot as the text's rectangle is.
  const float dx = x + contentW / 2 - pivot.x, dy = y + contentH / 2 - pivot.y;
  const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  compositor.Turned(image.pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees,
                    {255, 255, 255, alpha}, zoom);
}

}  // namespace backend
