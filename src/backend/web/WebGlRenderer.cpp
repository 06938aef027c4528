#include "backend/web/WebGlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"
#include "engine/Scene.h"

namespace backend {
namespace {

// Text images are keyed apart from pictures (whose keys are small numbers).
constexpr uint64_t TextKeyBit = uint64_t{1} << 63;

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
  return hash;
}
template <typename T>
uint64_t MixValue(uint64_t hash, T value) {
  return Mix(hash, &value, sizeof value);
}

// What a text's image depends on: its bytes, its style and where its lines break.
uint64_t TextKey(const draw::TextItem& text, const draw::TextLine* lines) {
  uint64_t h = 0xCBF29CE484222325ull;
  h = Mix(h, text.text.data(), text.text.size());
  const draw::TextStyle& s = text.style;
  h = MixValue(h, s.pixelSize);
  h = MixValue(h, s.rgb);
  h = MixValue(h, s.bold);
  h = MixValue(h, s.outline);
  h = MixValue(h, s.outlineRgb);
  h = MixValue(h, s.outlinePixels);
  h = MixValue(h, s.align);
  h = MixValue(h, s.wrapWidth);
  h = MixValue(h, text.layout.pixelSize);
  h = MixValue(h, text.layout.lineSkip);
  for (uint32_t i = 0; i < text.layout.lineCount; ++i) {
    const draw::TextLine& line = lines[text.layout.firstLine + i];
    h = MixValue(h, line.begin);
    h = MixValue(h, line.length);
  }
  return h | TextKeyBit;
}

// A picture's bytes on the page: its pixels and their smaller mipmaps.
size_t TextureBytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 * 4 / 3;
}

}  // namespace

WebGlRenderer::WebGlRenderer(PictureSource pictures, PictureRelease forget, WebFonts& f, size_t maxTextureBytes)
    : source(std::move(pictures)), release(std::move(forget)), fonts(f), textures(maxTextureBytes) {}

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
  textPixels.clear();
  textUploads.clear();
  draw::DrawList::Options options;
  options.background = background;
  options.steppedTextZoom = true;
  list.Build(scene, width, height, *this, &fonts, options);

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
  fonts.HoldEviction(true);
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
  fonts.HoldEviction(false);

  textures.EndFrame(dropped);
  for (uint32_t texture : dropped) buffer.AddDrop(texture);
  for (const auto& [word, offset] : textUploads) buffer.PatchPointer(word, textPixels.data() + offset);
}

bool WebGlRenderer::TextTexture(const draw::TextItem& text, uint32_t& texture, TextureLedger::Shape& shape) {
  const uint64_t key = TextKey(text, list.Lines().data());
  if (textures.Held(key, shape)) {
    texture = textures.Take(key, 0).texture;
    return true;
  }
  const WebTextImage* image = fonts.Get(text.text, text.style, text.layout, list.Lines().data());
  if (!image || image->width <= 0 || image->height <= 0) return false;
  const PixelImage& pixels = image->pixels;
  shape = {image->width, image->height, image->pad,
           FindShownHull(pixels.pixels, image->width, image->height, pixels.stride)};
  const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  const TextureLedger::Use use = textures.Take(key, count * 4, shape);
  texture = use.texture;
  // Premultiplied ARGB words, rows `stride` apart, to premultiplied R, G, B, A bytes.
  const size_t offset = textPixels.size();
  textPixels.resize(offset + count * 4);
  uint8_t* out = textPixels.data() + offset;
  for (int y = 0; y < image->height; ++y) {
    const uint32_t* row = pixels.pixels + static_cast<ptrdiff_t>(y) * pixels.stride;
    for (int x = 0; x < image->width; ++x, out += 4) {
      const uint32_t p = row[x];
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = static_cast<uint8_t>(p >> 24);
    }
  }
  const size_t word = buffer.AddUpload(texture, image->width, image->height, nullptr, DrawBuffer::Premultiplied);
  textUploads.emplace_back(word, offset);
  return true;
}

void WebGlRenderer::DrawText(const draw::TextItem& text) {
  uint32_t texture = 0;
  TextureLedger::Shape shape;
  if (!TextTexture(text, texture, shape)) return;
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const float pad = static_cast<float>(shape.extra);
  const draw::Place& place = text.place;
  const engine::Vector2 pivot = text.pivot;
  const draw::Rgba fade{255, 255, 255, text.alpha};
  // Where the compositor would put it: upright texts on whole pixels, others about their
  // centre, turned counterclockwise by the place's degrees.
  float cx, cy, halfW, halfH;
  if (text.zoom != 1) {
    const float contentW = (w - 2 * pad) * text.zoom, contentH = (h - 2 * pad) * text.zoom;
    const float dx = text.left + contentW / 2 - pivot.x, dy = text.top + contentH / 2 - pivot.y;
    const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
    cx = pivot.x + dx * c + dy * s;
    cy = pivot.y - dx * s + dy * c;
    halfW = w * text.zoom / 2;
    halfH = h * text.zoom / 2;
  } else {
    const float left = std::round(text.left) - pad, top = std::round(text.top) - pad;
    if (place.Upright()) {
      Corners corners;
      corners[0] = {left, top, 0, 0};
      corners[1] = {left + w, top, 1, 0};
      corners[2] = {left + w, top + h, 1, 1};
      corners[3] = {left, top + h, 0, 1};
      buffer.SetMode(AtOwnSize(corners, 4, shape.width, shape.height) ? DrawBuffer::Exact : 0u);
      const int count = CutToHull(shape.hull, corners, 4);
      buffer.AddPolygon(texture, corners.data(), count, fade);
      return;
    }
    const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float dx = left + w / 2 - pivot.x, dy = top + h / 2 - pivot.y;
    cx = pivot.x + dx * c + dy * s;
    cy = pivot.y - dx * s + dy * c;
    halfW = w / 2;
    halfH = h / 2;
  }
  const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const auto corner = [&](float ox, float oy, float u, float v) {
    return DrawBuffer::Corner{cx + ox * c + oy * s, cy - ox * s + oy * c, u, v};
  };
  Corners corners;
  corners[0] = corner(-halfW, -halfH, 0, 0);
  corners[1] = corner(halfW, -halfH, 1, 0);
  corners[2] = corner(halfW, halfH, 1, 1);
  corners[3] = corner(-halfW, halfH, 0, 1);
  buffer.SetMode(0);
  const int count = CutToHull(shape.hull, corners, 4);
  buffer.AddPolygon(texture, corners.data(), count, fade);
}

}  // namespace backend
