#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace art {
struct Picture;
}

namespace backend {

/// Textures of the pictures by sprite name, made on first use and kept. Names the picture
/// source does not know are remembered too (and logged once).
class SpriteCache {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  struct Sprite {
    SDL_Texture* texture = nullptr;  // nullptr: no such picture
    int width = 0, height = 0;
  };

  SpriteCache(SDL_Renderer* renderer, PictureSource source);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  const Sprite& Get(const std::string& name);
  size_t Count() const { return sprites.size(); }
  void Clear();

 private:
  SDL_Renderer* renderer;
  PictureSource source;
  std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace backend
