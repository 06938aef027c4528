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

// A null renderer or a failed query counts as not software, which selects the SDL drawing path.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SpriteCache::PictureSource pictures, const FontFiles& fonts,
                         SpriteCache::PictureRelease release, Drawing drawing)
    : renderer(r),
      sprites(std::make_unique<SpriteCache>(r, std::move(pictures), drawing == Drawing::Auto && IsSoftwareRenderer(r),
                                            std::move(release))),
      software(drawing == Drawing::Auto && IsSoftwareRenderer(r)) {
  if (software) copies = std::make_unique<ScaledSprites>(r);
  glyphs.LoadFiles(fonts.regular, fonts.bold);
}

SdlRenderer::~SdlRenderer() {
  if (frame) SDL_DestroyTexture(frame);
  for (SDL_Texture* t : pageTextures)
    if (t) SDL_DestroyTexture(t);
}

draw::Picture SdlRenderer::Find(std::string_view name) {
  const SpriteCache::Sprite& sprite = sprites->Get(name);
  return {&sprite, sprite.width, sprite.height};
}

void SdlRenderer::Draw(engine::Scene& scene, int width, int height) {
  draw::DrawList::Options options;
  options.background = background;
  // A growing text is laid out at a few sizes only and its glyphs scaled between, so the
  // atlas keeps a few sizes of them rather than one for every frame.
  options.steppedTextZoom = true;
  list.Build(scene, width, height, *this, &glyphs, options);
  stats = {};
  glyphs.BeginFrame();
  texts.BeginFrame();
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
  BeginFrame(compositor, list, width, height);
  clip = 0;
  copies->HoldEviction(true);
  for (const draw::DrawList::Item& item : list.Items()) {
    SetClip(item.clip);
    if (item.kind == draw::DrawList::Kind::Image) DrawImage(list.ImageOf(item));
    else DrawText(list.TextOf(item));
  }
  compositor.Finish();
  copies->HoldEviction(false);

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
  if (!rect || !text || text->text.empty() || !glyphs.HasFont()) return false;
  const draw::TextStyle style = list.StyleOf(draw::DrawList::PlaceOf(object), *rect, *text, out.boxWidth, out.boxHeight);
  if (style.pixelSize < 2) return false;
  measured.clear();
  const draw::LaidOut layout = draw::LayOutText(text->text, style, glyphs, measured);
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
  if (software) {
    if (texts.Draw(text, list.Lines().data())) ++stats.texts;
    return;
  }
  placed.clear();
  if (!glyphs.Place(text, list.Lines().data(), placed)) return;
  ++stats.texts;
  // Each glyph a quad from its page's texture, tinted; the quads of one page go out together.
  const float a = text.place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const bool whole = text.zoom == 1 && text.place.Upright();
  uint32_t page = placed.front().image->page;
  quads.clear();
  quadIndices.clear();
  for (const PlacedGlyph& g : placed) {
    if (g.image->page != page) {
      FlushGlyphs(page);
      page = g.image->page;
    }
    const GlyphPage& p = glyphs.Page(page);
    const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
    const float u0 = static_cast<float>(g.image->x + g.sx) / pw, v0 = static_cast<float>(g.image->y + g.sy) / ph;
    const float u1 = static_cast<float>(g.image->x + g.sx + g.sw) / pw, v1 = static_cast<float>(g.image->y + g.sy + g.sh) / ph;
    const float hw = text.zoom * static_cast<float>(g.sw) / 2, hh = text.zoom * static_cast<float>(g.sh) / 2;
    float cx = g.x + hw, cy = g.y + hh;
    if (!whole) GlyphCache::TurnedCentre(text, g, cx, cy);
    const SDL_Color color{static_cast<Uint8>(g.rgb >> 16), static_cast<Uint8>(g.rgb >> 8), static_cast<Uint8>(g.rgb),
                          text.alpha};
    const float corners[4][4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
    const int first = static_cast<int>(quads.size());
    for (const auto& k : corners) {
      SDL_Vertex v;
      v.position = whole ? SDL_FPoint{cx + k[0], cy + k[1]} : SDL_FPoint{cx + k[0] * c + k[1] * s, cy - k[0] * s + k[1] * c};
      v.color = color;
      v.tex_coord = {k[2], k[3]};
      quads.push_back(v);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) quadIndices.push_back(first + i);
  }
  FlushGlyphs(page);
}

void SdlRenderer::FlushGlyphs(uint32_t page) {
  if (quads.empty()) return;
  if (SDL_Texture* texture = PageTexture(page))
    SDL_RenderGeometry(renderer, texture, quads.data(), static_cast<int>(quads.size()), quadIndices.data(),
                       static_cast<int>(quadIndices.size()));
  quads.clear();
  quadIndices.clear();
}

SDL_Texture* SdlRenderer::PageTexture(uint32_t index) {
  if (pageTextures.size() <= index) {
    pageTextures.resize(index + 1, nullptr);
    pageVersions.resize(index + 1, 0);
  }
  const GlyphPage& page = glyphs.Page(index);
  SDL_Texture*& texture = pageTextures[index];
  if (texture && pageVersions[index] == page.version) return texture;
  int w = 0, h = 0;
  if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != page.width || h != page.height)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (page.width <= 0 || page.height <= 0) return nullptr;
  if (!texture) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  // The page's premultiplied white as straight white, its alpha the coverage.
  upload.resize(page.pixels.size());
  for (size_t i = 0; i < upload.size(); ++i) upload[i] = (page.pixels[i] & 0xFF000000u) | 0x00FFFFFFu;
  SDL_UpdateTexture(texture, nullptr, upload.data(), page.width * 4);
  pageVersions[index] = page.version;
  return texture;
}

}  // namespace backend
