#include "backend/web/WebGlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"
#include "engine/Scene.h"

namespace backend {
namespace {

// Keys of the page's textures: a picture's id, or a page of the glyph atlas.
constexpr uint64_t GlyphPageKeyBit = uint64_t{1} << 63;

// A picture's bytes on the page: its pixels and their smaller mipmaps.
size_t TextureBytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 * 4 / 3;
}

}  // namespace

WebGlRenderer::WebGlRenderer(PictureSource pictures, PictureRelease forget, GlyphCache& g, size_t maxTextureBytes)
    : source(std::move(pictures)), release(std::move(forget)), glyphs(g), textures(maxTextureBytes) {}

WebGlRenderer::~WebGlRenderer() = default;

draw::Picture WebGlRenderer::Find(std::string_view name) {
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    it = sprites.emplace(std::string(name), Sprite{}).first;
    Sprite& sprite = it->second;
    sprite.name = &it->first;
    sprite.id = ++lastId;
    const art::Picture* picture = source ? source(name) : nullptr;
    if (picture && picture->width > 0 && picture->height > 0 &&
        picture->rgba.size() >= static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height)) {
      sprite.width = picture->width;
      sprite.height = picture->height;
      sprite.hull = FindShownHull(picture->rgba.data(), picture->width, picture->height);
      sprite.opaque = std::all_of(picture->rgba.begin(), picture->rgba.end(), [](uint32_t p) { return (p >> 24) == 255; });
      // Its pixels go to the page in this frame; let go of once the page has them.
      if (release) fetched.push_back(it->first);
    } else {
      core::LogWarning("WebGlRenderer.Find():: no picture named " + std::string(name) +
                       "; drawing its colour instead");
    }
  }
  const Sprite& sprite = it->second;
  return {&sprite, sprite.width, sprite.height};
}

uint32_t WebGlRenderer::PictureTexture(const Sprite& sprite) {
  TextureLedger::Shape shape;
  uint64_t key = sprite.id;
  if (textures.Held(key, shape)) return textures.Take(key, 0).texture;
  const art::Picture* picture = source ? source(*sprite.name) : nullptr;
  if (!picture || picture->width != sprite.width || picture->height != sprite.height) return 0;
  const TextureLedger::Use use = textures.Take(key, TextureBytes(sprite.width, sprite.height));
  buffer.AddUpload(use.texture, sprite.width, sprite.height, picture->rgba.data(), DrawBuffer::Straight);
  if (release && std::find(fetched.begin(), fetched.end(), *sprite.name) == fetched.end())
    fetched.push_back(*sprite.name);
  return use.texture;
}

bool WebGlRenderer::CoversFrame(const draw::Letterbox& view, int width, int height, Corners& corners) {
  if (list.Items().empty()) return false;
  const draw::DrawList::Item& first = list.Items().front();
  if (first.kind == draw::DrawList::Kind::Text) return false;
  const draw::ClipRect& clip = list.Clips()[first.clip];
  if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < width || clip.y + clip.h < height) return false;
  const draw::ImageItem& image = list.ImageOf(first);
  const auto* sprite = static_cast<const Sprite*>(image.picture.handle);
  if (!sprite || sprite->width <= 0 || !sprite->opaque || image.color.a != 255) return false;
  if (PlaceImage(view, image, true, corners) != 4 || image.filled || !image.place.Upright()) return false;
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (size_t i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x), right = std::max(right, corners[i].x);
    top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
  }
  return left <= 0 && top <= 0 && right >= static_cast<float>(width) && bottom >= static_cast<float>(height);
}

void WebGlRenderer::Draw(const engine::Scene& scene, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (drawn) {
    // The page drew the last frame: the pictures it uploaded are its own now.
    for (std::string_view name : fetched) release(name);
    fetched.clear();
    dropped.clear();
  }
  textures.BeginFrame(drawn);
  drawn = false;
  buffer.Begin(width, height);
  draw::DrawList::Options options;
  options.background = background;
  options.steppedTextZoom = true;
  list.Build(scene, width, height, *this, &glyphs, options);
  glyphs.BeginFrame();

  const draw::Letterbox& view = list.View();
  Corners corners;
  // The bars and the background, unless the first item covers the whole frame opaquely (a
  // backdrop): nothing is drawn under it.
  const auto fills = [&] {
    buffer.AddFill({0, 0, width, height}, {0, 0, 0, 255});
    buffer.AddFill(list.Clips()[0], list.Background());
  };
  bool covered = CoversFrame(view, width, height, corners);
  if (!covered) fills();
  for (const draw::DrawList::Item& item : list.Items()) {
    buffer.SetClip(list.Clips()[item.clip]);
    if (item.kind == draw::DrawList::Kind::Text) {
      DrawText(list.TextOf(item));
      continue;
    }
    const draw::ImageItem& image = list.ImageOf(item);
    const auto* sprite = static_cast<const Sprite*>(image.picture.handle);
    const bool textured = sprite && sprite->width > 0;
    int count = PlaceImage(view, image, textured, corners);
    // A plain colour samples one white texel; a picture at its own size, its texels as they are.
    const bool exact = !textured || AtOwnSize(corners, count, sprite->width, sprite->height);
    const bool opaque = image.color.a == 255 && (!textured || sprite->opaque);
    if (textured) count = CutToHull(sprite->hull, corners, count);
    if (count == 0) continue;
    uint32_t texture = DrawBuffer::White;
    if (textured) {
      texture = PictureTexture(*sprite);
      if (texture == 0 && covered) fills();  // the backdrop's pixels could not be had
      covered = false;
      if (texture == 0) continue;
    }
    buffer.SetMode((exact ? DrawBuffer::Exact : 0u) | (opaque ? DrawBuffer::Opaque : 0u));
    buffer.AddPolygon(texture, corners.data(), count, image.color);
  }

  textures.EndFrame(dropped);
  for (uint32_t texture : dropped) buffer.AddDrop(texture);
}

uint32_t WebGlRenderer::PageTexture(uint32_t index) {
  if (pageVersions.size() <= index) pageVersions.resize(index + 1, 0);
  const GlyphPage& page = glyphs.Page(index);
  const uint64_t key = GlyphPageKeyBit | index;
  TextureLedger::Shape shape;
  if (textures.Held(key, shape) && pageVersions[index] == page.version) return textures.Take(key, 0).texture;
  // Not held, or glyphs were added since it went up: the page's pixels go (again) as they are.
  // Every channel of a premultiplied white is the coverage, so ARGB words read as RGBA bytes.
  const size_t bytes = static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4;
  const TextureLedger::Use use = textures.Take(key, bytes, {page.width, page.height, 0, {}});
  buffer.AddUpload(use.texture, page.width, page.height, page.pixels.data(), DrawBuffer::Premultiplied);
  pageVersions[index] = page.version;
  return use.texture;
}

void WebGlRenderer::DrawText(const draw::TextItem& text) {
  placed.clear();
  if (!glyphs.Place(text, list.Lines().data(), placed)) return;
  // Each glyph a quad of its atlas page, its white tinted by the text's colours; the quads of
  // one page and clip join into one draw.
  const float a = text.place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const bool whole = text.zoom == 1 && text.place.Upright();
  for (const PlacedGlyph& g : placed) {
    const uint32_t texture = PageTexture(g.image->page);
    const GlyphPage& page = glyphs.Page(g.image->page);
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    const float u0 = static_cast<float>(g.image->x + g.sx) / pw, v0 = static_cast<float>(g.image->y + g.sy) / ph;
    const float u1 = static_cast<float>(g.image->x + g.sx + g.sw) / pw;
    const float v1 = static_cast<float>(g.image->y + g.sy + g.sh) / ph;
    const draw::Rgba tint{static_cast<uint8_t>(g.rgb >> 16), static_cast<uint8_t>(g.rgb >> 8),
                          static_cast<uint8_t>(g.rgb), text.alpha};
    if (whole) {
      // At its own size on whole pixels: sampled nearest, the same pixels the filter gives.
      const float left = std::round(g.x), top = std::round(g.y);
      buffer.SetMode(DrawBuffer::Exact);
      buffer.AddRect(texture, left, top, left + static_cast<float>(g.sw), top + static_cast<float>(g.sh), u0, v0, u1,
                     v1, tint);
      continue;
    }
    const float hw = text.zoom * static_cast<float>(g.sw) / 2, hh = text.zoom * static_cast<float>(g.sh) / 2;
    float cx = g.x + hw, cy = g.y + hh;
    GlyphCache::TurnedCentre(text, g, cx, cy);
    const auto corner = [&](float ox, float oy, float u, float v) {
      return DrawBuffer::Corner{cx + ox * c + oy * s, cy - ox * s + oy * c, u, v};
    };
    const std::array<DrawBuffer::Corner, 4> corners = {corner(-hw, -hh, u0, v0), corner(hw, -hh, u1, v0),
                                                       corner(hw, hh, u1, v1), corner(-hw, hh, u0, v1)};
    buffer.SetMode(0);
    buffer.AddPolygon(texture, corners.data(), 4, tint);
  }
}

}  // namespace backend
