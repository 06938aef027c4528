#include "backend/sdl/SpritePixels.h"

#include <algorithm>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"

namespace backend {

SpritePixels::SpritePixels(PictureSource s, PictureRelease r, size_t bound)
    : source(std::move(s)), release(std::move(r)), maxBytes(bound) {}

void SpritePixels::Clear() {
  sprites.clear();
  bytes = 0;
}

const SpritePixels::Sprite& SpritePixels::Get(std::string_view wanted) {
  auto it = sprites.find(wanted);
  if (it != sprites.end()) {
    Entry& e = it->second;
    e.lastUse = frame;
    if (e.sprite.Exists() && e.sprite.pixels.empty()) Load(it->first, e.sprite);
    return e.sprite;
  }
  const std::string name(wanted);
  Entry entry;
  entry.sprite.id = ++lastId;
  entry.lastUse = frame;
  if (!Load(name, entry.sprite))
    core::LogWarning("SpritePixels.Get():: no picture named " + name + "; drawing its colour instead");
  return sprites.emplace(name, std::move(entry)).first->second.sprite;
}

bool SpritePixels::Holds(std::string_view name) const {
  auto it = sprites.find(name);
  return it != sprites.end() && (!it->second.sprite.Exists() || !it->second.sprite.pixels.empty());
}

bool SpritePixels::Measure(const art::Picture* picture, Sprite& sprite) {
  const size_t count = picture ? static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) : 0;
  if (!picture || picture->width <= 0 || picture->height <= 0 || picture->rgba.size() < count) return false;
  sprite.opaque = true;
  for (size_t i = 0; i < count && sprite.opaque; ++i) sprite.opaque = (picture->rgba[i] >> 24) == 0xFF;
  sprite.width = picture->width;
  sprite.height = picture->height;
  return true;
}

bool SpritePixels::Load(const std::string& name, Sprite& sprite) {
  const art::Picture* picture = source ? source(name) : nullptr;
  if (!Measure(picture, sprite)) return false;
  ++loads;
  const size_t count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
  sprite.pixels.assign(picture->rgba.begin(), picture->rgba.begin() + static_cast<std::ptrdiff_t>(count));
  bytes += count * sizeof(uint32_t);
  if (release) release(name);
  return true;
}

void SpritePixels::EndFrame() {
  ++frame;
  if (bytes <= maxBytes) return;
  byUse.clear();
  for (auto& [name, entry] : sprites)
    if (!entry.sprite.pixels.empty() && entry.lastUse + 1 < frame) byUse.push_back(&entry);
  std::sort(byUse.begin(), byUse.end(), [](const Entry* a, const Entry* b) { return a->lastUse < b->lastUse; });
  for (Entry* e : byUse) {
    if (bytes <= maxBytes) break;
    bytes -= e->sprite.pixels.size() * sizeof(uint32_t);
    std::vector<uint32_t>().swap(e->sprite.pixels);
  }
}

}  // namespace backend
