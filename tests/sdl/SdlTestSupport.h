#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace sdltest {

// Pixels are packed with red in the top byte and alpha in the lowest: 0x00FF00FF is opaque green.
inline uint8_t Red(uint32_t p) { return static_cast<uint8_t>(p >> 24); }
inline uint8_t Green(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
inline uint8_t Blue(uint32_t p) { return static_cast<uint8_t>(p >> 8); }

/// A canvas (scale 0.01, 1280x720) in a fresh scene, drawn offscreen.
struct CanvasScene {
  explicit CanvasScene(int width = 1280, int height = 720,
                       backend::SpriteCache::PictureSource pictures = nullptr,
                       const backend::FontFiles& fonts = backend::FontLocator::Find(),
                       backend::SdlRenderer::Drawing drawing = backend::SdlRenderer::Drawing::Auto)
      : target(width, height), drawer(target.Renderer(), std::move(pictures), fonts, nullptr, drawing) {
    drawer.background = {0, 0, 0.5f, 1};  // navy, told apart from the black bars
    canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
  }

  // Positions count from the parent's centre with y up: at the default size, an image at (200,
  // 100) on the canvas is centred on pixel (840, 260).
  engine::SceneObject* AddImage(const std::string& name, engine::Vector2 at, engine::Vector2 size, engine::Color color,
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = (parent ? parent : canvas)->CreateChild(name);
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    o->AddComponent<engine::Image>()->color = color;
    return o;
  }

  engine::Text* AddText(const std::string& name, engine::Vector2 at, engine::Vector2 size, const std::string& value) {
    engine::SceneObject* o = canvas->CreateChild(name);
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    auto* text = o->AddComponent<engine::Text>();
    text->text = value;
    return text;
  }

  void Draw() { drawer.Draw(scene, target.Width(), target.Height()); }
  uint32_t At(int x, int y) const { return target.Pixel(x, y); }
  // A blue of 0.5 is 127.5 out of 255, so both roundings, 0x7F and 0x80, are accepted.
  bool IsBackground(int x, int y) const { return At(x, y) == 0x00007FFFu || At(x, y) == 0x000080FFu; }

  /// Pixels in [x0, x1) x [y0, y1) that are not the canvas background.
  int CountDrawn(int x0, int y0, int x1, int y1) const {
    // Black bars count as drawn, as they are not navy.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += IsBackground(x, y) ? 0 : 1;
    return n;
  }

  engine::Scene scene;
  // Must stay declared before drawer, whose constructor takes this target's renderer.
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace sdltest
