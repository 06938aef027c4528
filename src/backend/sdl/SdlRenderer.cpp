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

SDL_Color ToSdl(draw::Rgba c) { return {c.r, c.g, c.b, c.a}; }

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
  out.floorPixels = text->bestFit ? std::min(style.minPixelSize, style.pixelSize) : style.pixelSize;
  out.lines = static_cast<int>(layout.lineCount);
  out.clipped = !text->wrap && static_cast<float>(out.width) > out.boxWidth + 1;
  return true;
}

void SdlRenderer::DrawImage(const draw::ImageItem& image) {
  const draw::Place& place = image.place;
  const SDL_Color color = ToSdl(image.color);
  const bool filled = image.filled;
  const float x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
  const auto* sprite = static_cast<const SpriteCache::Sprite*>(image.picture.handle);
  SDL_Texture* texture = sprite ? sprite->texture : nullptr;
  if (software) {
    if (pictures.Draw(image, sprite && sprite->Exists() ? sprite : nullptr, list.Clips()[clip], *copies) ==
        CompositorPictures::Drawn::Something)
      ++stats.images;
    return;
  }
  ++stats.images;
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
  SDL_FRect dst{std::round(text.left) - static_cast<float>(image->pad), std::round(text.top) - static_cast<float>(image->pad),
                static_cast<float>(image->width), static_cast<float>(image->height)};
  // A text that does not wrap is cut at the sides of its box, outline aside (upright texts:
  // the counters).
  SDL_Rect src{0, 0, image->width, image->height};
  if (text.cutAtBox && place.Upright()) {
    const float pad = static_cast<float>(image->pad);
    const float from = std::max(dst.x, std::round(text.boxLeft) - pad);
    const float to = std::min(dst.x + dst.w, std::round(text.boxLeft + text.boxWidth) + pad);
    if (to <= from) return;
    src.x = static_cast<int>(from - dst.x);
    src.w = static_cast<int>(to - from);
    dst.x = from;
    dst.w = to - from;
  }
  if (software) {
    const Tint fade{255, 255, 255, text.alpha};
    if (place.Upright()) {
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
  if (image->alpha != text.alpha) {
    SDL_SetTextureAlphaMod(image->texture, text.alpha);
    image->alpha = text.alpha;
  }
  if (place.Upright()) {
    SDL_RenderCopyF(renderer, image->texture, &src, &dst);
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
