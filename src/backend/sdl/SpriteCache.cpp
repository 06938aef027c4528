#include "backend/sdl/SpriteCache.h"

#include <SDL.h>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"

namespace backend {

SpriteCache::SpriteCache(SDL_Renderer* r, PictureSource s, bool keep, PictureRelease forget, size_t maxBytes)
    : renderer(r),
      keepPixels(keep),
      pixels(keep ? std::move(s) : nullptr, keep ? std::move(forget) : nullptr, maxBytes),
      source(keep ? nullptr : std::move(s)),
      release(keep ? nullptr : std::move(forget)) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  for (auto& [name, sprite] : textures)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  textures.clear();
  pixels.Clear();
}

const SpriteCache::Sprite& SpriteCache::Get(std::string_view wanted) {
  if (keepPixels) return pixels.Get(wanted);
  auto it = textures.find(wanted);
  if (it != textures.end()) return it->second;
  const std::string name(wanted);
  Sprite sprite;
  sprite.id = ++lastId;
  if (!MakeTexture(name, sprite))
    core::LogWarning("SpriteCache.Get():: no picture named " + name + "; drawing its colour instead");
  return textures.emplace(name, std::move(sprite)).first->second;
}

bool SpriteCache::Holds(std::string_view name) const {
  return keepPixels ? pixels.Holds(name) : textures.find(name) != textures.end();
}

bool SpriteCache::MakeTexture(const std::string& name, Sprite& sprite) {
  const art::Picture* picture = source ? source(name) : nullptr;
  if (!SpritePixels::Measure(picture, sprite)) return false;
  sprite.texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width, picture->height);
  if (!sprite.texture) {
    core::LogError("SpriteCache.Get():: cannot make a texture for " + name + ": " + SDL_GetError());
    sprite.width = sprite.height = 0;
    return false;
  }
  SDL_UpdateTexture(sprite.texture, nullptr, picture->rgba.data(), picture->width * 4);
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  if (release) release(name);
  return true;
}

void SpriteCache::EndFrame() {
  if (keepPixels) pixels.EndFrame();
}

}  // namespace backend
