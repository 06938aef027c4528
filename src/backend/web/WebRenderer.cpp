#include "backend/web/WebRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Scene.h"

namespace backend {
WebRenderer::WebRenderer(PictureSource pictures, PictureRelease forget, WebFonts& f)
    : sprites(std::move(pictures), std::move(forget)), fonts(f) {
  compositor.SetThreads(1);
}

WebRenderer::~WebRenderer() = default;

draw::Picture WebRenderer::Find(std::string_view name) {
  const SpriteCache::Sprite& sprite = sprites.Get(name);
  return {&sprite, sprite.width, sprite.height};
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
    if (item.kind == draw::DrawList::Kind::Image) {
      const draw::ImageItem& image = list.ImageOf(item);
      const auto* sprite = static_cast<const SpriteCache::Sprite*>(image.picture.handle);
      pictures.Draw(image, sprite && sprite->Exists() ? sprite : nullptr, list.Clips()[clip], copies);
    }
    else DrawText(list.TextOf(item));
  }
  compositor.Finish();
  copies.HoldEviction(false);
  fonts.HoldEviction(false);
  sprites.EndFrame();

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
