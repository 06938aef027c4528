#include "backend/sdl/SpriteCache.h"

#include <SDL.h>

#include "backend/sdl/art/Picture.h"
#include "core/Log.h"

namespace backend {

SpriteCache::SpriteCache(SDL_Renderer* r, PictureSource s, bool keep)
    : renderer(r), source(std::move(s)), keepPixels(keep) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  for (auto& [name, sprite] : sprites)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  sprites.clear();
}

const SpriteCache::Sprite& SpriteCache::Get(const std::string& name) {
  auto it = sprites.find(name);
  if (it != sprites.end()) return it->second;
  Sprite sprite;
  sprite.id = ++lastId;
  const art::Picture* picture = source ? source(name) : nullptr;
  const size_t pixels = picture ? static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) : 0;
  if (picture && picture->width > 0 && picture->height > 0 && picture->rgba.size() >= pixels) {
    sprite.opaque = true;
    for (size_t i = 0; i < pixels && sprite.opaque; ++i) sprite.opaque = (picture->rgba[i] >> 24) == 0xFF;
    if (keepPixels) {
      sprite.pixels.assign(picture->rgba.begin(), picture->rgba.begin() + static_cast<std::ptrdiff_t>(pixels));
      sprite.width = picture->width;
      sprite.height = picture->height;
    } else {
      sprite.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width,
                                         picture->height);
      if (sprite.texture) {
        SDL_UpdateTexture(sprite.texture, nullptr, picture->rgba.data(), picture->width * 4);
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        sprite.width = picture->width;
        sprite.height = picture->height;
      } else {
        core::LogError("SpriteCache.Get():: cannot make a texture for " + name + ": " + SDL_GetError());
      }
    }
  } else {
    core::LogWarning("SpriteCache.Get():: no picture named " + name + "; drawing its colour instead");
  }
  return sprites.emplace(name, sprite).first->second;
}

}  // namespace backend
