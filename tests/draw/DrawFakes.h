#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "draw/FontMetrics.h"
#include "draw/PictureLookup.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace drawtest {

/// Pictures by name with their sizes; remembers what it was asked for.
struct FakePictures : draw::PictureLookup {
  draw::Picture Find(std::string_view name) override {
    if (record) asked.emplace_back(name);
    auto found = sizes.find(name);
    if (found == sizes.end()) return {};
    return {&found->second, found->second.first, found->second.second};
  }
  std::map<std::string, std::pair<int, int>, std::less<>> sizes;
  std::vector<std::string> asked;
  bool record = true;
};

/// A font whose every letter (a UTF-8 code point) is half the glyph size wide; lines are the
/// glyph size and a quarter apart. Counts what it measured.
struct HalfWidthFont : draw::FontMetrics {
  bool HasFont() const override { return present; }
  int LineSkip(int pixelSize, bool) override { return pixelSize + pixelSize / 4; }
  int Width(std::string_view run, int pixelSize, bool bold) override {
    ++widths;
    int letters = 0;
    for (unsigned char c : run) letters += (c & 0xC0) != 0x80 ? 1 : 0;
    return letters * (pixelSize / 2) + (bold ? letters : 0);
  }
  bool present = true;
  int widths = 0;
};

/// A canvas (scale 0.01, 1280 x 720 units) in a fresh scene: one canvas unit is one output
/// pixel of a 1280 x 720 output, (0, 0) its centre.
struct Canvas {
  Canvas() {
    canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
  }
  engine::SceneObject* Add(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                           engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = (parent ? parent : canvas)->CreateChild(name);
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    return o;
  }
  engine::Scene scene;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace drawtest
