#include "backend/web/WebRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Scene.h"

namespace backend {
WebRenderer::WebRenderer(PictureSource pictures, PictureRelease forget, GlyphCache& g)
    : sprites(std::move(pictures), std::move(forget), PictureBytes), glyphs(g) {
  compositor.SetThreads(1);
}

WebRenderer::~WebRenderer() = default;

draw::Picture WebRenderer::Find(std::string_view name) {
  const SpritePixels::Sprite& sprite = sprites.Get(name);
  return {&sprite, sprite.width, sprite.height};
}

void WebRenderer::Draw(const engine::Scene& scene, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  draw::DrawList::Options options;
  options.background = background;
  options.steppedTextZoom = true;
  list.Build(scene, width, height, *this, &glyphs, options);
  glyphs.BeginFrame();
  texts.BeginFrame();

  BeginFrame(compositor, list, width, height);
  clip = 0;
  copies.HoldEviction(true);
  for (const draw::DrawList::Item& item : list.Items()) {
    SetClip(item.clip);
    if (item.kind == draw::DrawList::Kind::Image) {
      const draw::ImageItem& image = list.ImageOf(item);
      const auto* sprite = static_cast<const SpritePixels::Sprite*>(image.picture.handle);
      pictures.Draw(image, sprite && sprite->Exists() ? sprite : nullptr, list.Clips()[clip], copies);
    }
    else texts.Draw(list.TextOf(item), list.Lines().data());
  }
  compositor.Finish();
  copies.HoldEviction(false);
  sprites.EndFrame();

  // ARGB words to the canvas's R, G, B, A bytes, in place: the frame is opaque and the next one
  // starts with a fill of all of it, so no second frame of pixels is kept for the page.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint32_t* p = compositor.Pixels();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t argb = p[i];
    p[i] = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
  }
}

void WebRenderer::SetClip(uint32_t index) {
  if (index == clip) return;
  clip = index;
  const draw::ClipRect& c = list.Clips()[index];
  compositor.SetClip(c.x, c.y, c.w, c.h);
}

}  // namespace backend
