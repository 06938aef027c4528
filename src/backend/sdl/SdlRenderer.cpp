#include "backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace backend {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;
// The largest copy of a picture, upright and turned, on its longest side.
constexpr int MaxCopySide = 4096;
constexpr int MaxTurnedSide = 1600;

SDL_Color ToSdl(draw::Rgba c) { return {c.r, c.g, c.b, c.a}; }
Tint TintOf(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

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
}

SdlRenderer::~SdlRenderer() {
  if (frame) SDL_DestroyTexture(frame);
}

draw::Picture SdlRenderer::Find(std::string_view name) {
  const SpriteCache::Sprite& sprite = sprites->Get(name);
  return {&sprite, sprite.width, sprite.height};
}

void SdlRenderer::Draw(engine::Scene& scene, int width, int height) {
  draw::DrawList::Options options;
  options.background = background;
  // Texts drawn in software are kept as pixels: a growing one is rendered at a few sizes only.
  options.steppedTextZoom = software;
  list.Build(scene, width, height, *this, texts.get(), options);
  stats = {};
  if (software) DrawInMemory(width, height);
  else DrawAccelerated();
  sprites->EndFrame();
}

void SdlRenderer::SetClip(uint32_t index) {
  if (index == clip) return;
  clip = index;
  const draw::ClipRect& c = list.Clips()[index];
  if (software) {
    compositor.SetClip(c.x, c.y, c.w, c.h);
  } else {
    const SDL_Rect sdl{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer, &sdl);
  }
}

void SdlRenderer::DrawAccelerated() {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);

  const draw::ClipRect& v = list.Clips()[0];
  const draw::Rgba bg = list.Background();
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
  const SDL_Rect view{v.x, v.y, v.w, v.h};
  SDL_RenderFillRect(renderer, &view);
  SDL_RenderSetClipRect(renderer, &view);
  clip = 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  for (const draw::DrawList::Item& item : list.Items()) {
    SetClip(item.clip);
    if (item.kind == draw::DrawList::Kind::Image) DrawImage(list.ImageOf(item));
    else DrawText(list.TextOf(item));
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::DrawInMemory(int width, int height) {
  compositor.Begin(width, height);
  compositor.Fill(0, 0, width, height, {0, 0, 0, 255});
  const draw::ClipRect& v = list.Clips()[0];
  const draw::Rgba bg = list.Background();
  compositor.Fill(v.x, v.y, v.w, v.h, {bg.r, bg.g, bg.b, 255});
  compositor.SetClip(v.x, v.y, v.w, v.h);
  clip = 0;
  copies->HoldEviction(true);
  texts->HoldEviction(true);
  for (const draw::DrawList::Item& item : list.Items()) {
    SetClip(item.clip);
    if (item.kind == draw::DrawList::Kind::Image) DrawImage(list.ImageOf(item));
    else DrawText(list.TextOf(item));
  }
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

bool SdlRenderer::LayOutText(const engine::SceneObject& object, TextLayout& out) {
  out = {};
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* text = object.GetComponent<engine::Text>();
  if (!rect || !text || text->text.empty() || !texts->HasFont()) return false;
  const TextStyle style = list.StyleOf(draw::DrawList::PlaceOf(object), *rect, *text, out.boxWidth, out.boxHeight);
  if (style.pixelSize < 2) return false;
  measured.clear();
  const draw::LaidOut layout = draw::LayOutText(text->text, style, *texts, measured);
  if (layout.width <= 0) return false;
  out.width = layout.width;
  out.height = layout.Height();
  out.askedPixels = style.pixelSize;
  out.pixels = layout.pixelSize;
  return true;
}

void SdlRenderer::DrawImage(const draw::ImageItem& image) {
  const draw::Place& place = image.place;
  const SDL_Color color = ToSdl(image.color);
  const bool filled = image.filled;
  const float x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
  const auto* sprite = static_cast<const SpriteCache::Sprite*>(image.picture.handle);
  SDL_Texture* texture = sprite ? sprite->texture : nullptr;
  const ScaledSprites::Copy* polygonCopy = nullptr;
  if (software && sprite && sprite->Exists()) {
    if (DrawCopy(image, *sprite, color)) return;
    polygonCopy = UprightCopy(place, *sprite, w, h);
    if (!polygonCopy) return;
  }
  ++stats.images;
  if (software && !filled && place.Upright() && place.sx > 0 && place.sy > 0 && !polygonCopy) {
    // A plain colour: whole pixels, as SDL's software renderer fills a rectangle.
    const engine::Vector2 topLeft = list.ToPixel(place, x0, y0 + h), bottomRight = list.ToPixel(place, x0 + w, y0);
    compositor.Fill(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                    std::max(static_cast<int>(bottomRight.x - topLeft.x), 1),
                    std::max(static_cast<int>(bottomRight.y - topLeft.y), 1), TintOf(color));
    return;
  }

  if (!filled && place.Upright() && place.sx > 0 && place.sy > 0) {
    const engine::Vector2 topLeft = list.ToPixel(place, x0, y0 + h), bottomRight = list.ToPixel(place, x0 + w, y0);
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

  // The shown part, a convex polygon in the rectangle's own 0..1 square.
  const engine::Vector2* poly = image.shape.data();
  const int count = image.shapeCount;
  if (software) {
    DrawPolygon(place, poly, count, x0, y0, w, h, color, polygonCopy ? &polygonCopy->image : nullptr);
    return;
  }
  std::array<SDL_Vertex, 8> vertices;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = list.ToPixel(place, x0 + poly[i].x * w, y0 + poly[i].y * h);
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
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), count, indices.data(), n);
}

void SdlRenderer::DrawPolygon(const draw::Place& place, const engine::Vector2* poly, int count, float x0, float y0,
                              float w, float h, SDL_Color color, const PixelImage* image) {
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
  compositor.Polygon(points.data(), count, image, map, TintOf(color));
}

bool SdlRenderer::DrawCopy(const draw::ImageItem& image, const SpriteCache::Sprite& sprite, SDL_Color color) {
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
  if (list.OutsideClip(place, x0, y0, w, h, list.Clips()[clip])) return true;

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

const ScaledSprites::Copy* SdlRenderer::UprightCopy(const draw::Place& place, const SpriteCache::Sprite& sprite,
                                                    float w, float h) {
  const float scale = list.View().scale;
  const float unitX = std::fabs(place.sx) * Units * scale, unitY = std::fabs(place.sy) * Units * scale;
  const int pw = std::clamp(static_cast<int>(std::lround(std::fabs(w) * unitX)), 1, MaxCopySide);
  const int ph = std::clamp(static_cast<int>(std::lround(std::fabs(h) * unitY)), 1, MaxCopySide);
  return copies->Upright(sprite, pw, ph, false, false);
}

void SdlRenderer::DrawText(const draw::TextItem& text) {
  const TextImage* image = texts->Get(text.text, text.style, text.layout, list.Lines().data());
  if (!image) return;
  ++stats.texts;
  if (text.zoom != 1) {
    DrawZoomedText(text, *image);
    return;
  }
  const draw::Place& place = text.place;
  const engine::Vector2 pivot = text.pivot;
  const SDL_FRect dst{std::round(text.left) - static_cast<float>(image->pad),
                      std::round(text.top) - static_cast<float>(image->pad), static_cast<float>(image->width),
                      static_cast<float>(image->height)};
  if (software) {
    const Tint fade{255, 255, 255, text.alpha};
    if (place.Upright()) {
      compositor.Copy(image->pixels, 0, 0, image->width, image->height, static_cast<int>(dst.x), static_cast<int>(dst.y),
                      image->width, image->height, fade);
    } else {
      // Turned about the pivot, as the text's rectangle is.
      const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
      const float dx = dst.x + dst.w / 2 - pivot.x, dy = dst.y + dst.h / 2 - pivot.y;
      compositor.Turned(image->pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade);
    }
    return;
  }
  if (image->alpha != text.alpha) {
    SDL_SetTextureAlphaMod(image->texture, text.alpha);
    image->alpha = text.alpha;
  }
  if (place.Upright()) {
    SDL_RenderCopyF(renderer, image->texture, nullptr, &dst);
  } else {
    const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(renderer, image->texture, nullptr, &dst, -place.degrees, &center, SDL_FLIP_NONE);
  }
}

void SdlRenderer::DrawZoomedText(const draw::TextItem& text, const TextImage& image) {
  const engine::Vector2 pivot = text.pivot;
  const float contentW = static_cast<float>(image.width - 2 * image.pad) * text.zoom;
  const float contentH = static_cast<float>(image.height - 2 * image.pad) * text.zoom;
  // The image's centre, turned about the pivot as the text's rectangle is.
  const float dx = text.left + contentW / 2 - pivot.x, dy = text.top + contentH / 2 - pivot.y;
  const float a = text.place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  compositor.Turned(image.pixels, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, text.place.degrees,
                    {255, 255, 255, text.alpha}, text.zoom);
}

}  // namespace backend
