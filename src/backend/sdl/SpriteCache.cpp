#include "backend/sdl/SpriteCache.h"

#include <algorithm>

#include <SDL.h>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"

namespace backend {

SpriteCache::SpriteCache(SDL_Renderer* r, PictureSource s, bool keep, PictureRelease forget, size_t maxBytes)
    : renderer(r), source(std::move(s)), keepPixels(keep), release(std::move(forget)), maxPixelBytes(maxBytes) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  for (auto& [name, entry] : sprites)
    if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
  sprites.clear();
  pixelBytes = 0;
}

const SpriteCache::Sprite& SpriteCache::Get(std::string_view wanted) {
  auto it = sprites.find(wanted);
  if (it != sprites.end()) {
    Entry& e = it->second;
    e.lastUse = frame;
    // Pixels let go while the picture was not drawn: fetched again.
    if (keepPixels && e.sprite.Exists() && e.sprite.pixels.empty()) Load(it->first, e.sprite);
    return e.sprite;
  }
  const std::string name(wanted);
  Entry entry;
  entry.sprite.id = ++lastId;
  entry.lastUse = frame;
  if (!Load(name, entry.sprite))
    core::LogWarning("SpriteCache.Get():: no picture named " + name + "; drawing its colour instead");
  return sprites.emplace(name, std::move(entry)).first->second.sprite;
}

bool SpriteCache::Load(const std::string& name, Sprite& sprite) {
  const art::Picture* picture = source ? source(name) : nullptr;
  const size_t pixels = picture ? static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) : 0;
  if (!picture || picture->width <= 0 || picture->height <= 0 || picture->rgba.size() < pixels) return false;
  sprite.opaque = true;
  for (size_t i = 0; i < pixels && sprite.opaque; ++i) sprite.opaque = (picture->rgba[i] >> 24) == 0xFF;
  if (keepPixels) {
    sprite.pixels.assign(picture->rgba.begin(), picture->rgba.begin() + static_cast<std::ptrdiff_t>(pixels));
    sprite.width = picture->width;
    sprite.height = picture->height;
    pixelBytes += pixels * 4;
  } else {
    sprite.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width,
                                       picture->height);
    if (!sprite.texture) {
      core::LogError("SpriteCache.Get():: cannot make a texture for " + name + ": " + SDL_GetError());
      return false;
    }
    SDL_UpdateTexture(sprite.texture, nullptr, picture->rgba.data(), picture->width * 4);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    sprite.width = picture->width;
    sprite.height = picture->height;
  }
  if (release) release(name);
  return true;
}

void SpriteCache::EndFrame() {
  ++frame;
  if (!keepPixels || pixelBytes <= maxPixelBytes) return;
  byUse.clear();
  for (auto& [name, entry] : sprites)
    if (!entry.sprite.pixels.empty() && entry.lastUse + 1 < frame) byUse.push_back(&entry);
  std::sort(byUse.begin(), byUse.end(), [](const Entry* a, const Entry* b) { return a->lastUse < b->lastUse; });
  for (Entry* e : byUse) {
    if (pixelBytes <= maxPixelBytes) break;
    pixelBytes -= e->sprite.pixels.size() * 4;
    std::vector<uint32_t>().swap(e->sprite.pixels);
  }
}

}  // namespace backend
