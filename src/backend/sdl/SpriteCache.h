#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace art {
struct Picture;
}

namespace backend {

/// Textures of the pictures by sprite name, made on first use and kept. Names the picture
/// source does not know are remembered too (and logged once). Kept pixels instead of textures
/// serve a renderer that draws copies of its own making (see ScaledSprites).
class SpriteCache {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  struct Sprite {
    SDL_Texture* texture = nullptr;  // nullptr: no such picture, or its pixels are kept instead
    int width = 0, height = 0;       // 0: no such picture
    uint32_t id = 0;                 // unique per name
    bool opaque = false;             // every pixel is fully opaque
    std::vector<uint32_t> pixels;    // when kept: bytes R, G, B, A, rows from the top
    bool Exists() const { return width > 0; }
  };

  SpriteCache(SDL_Renderer* renderer, PictureSource source, bool keepPixels = false);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  const Sprite& Get(const std::string& name);
  size_t Count() const { return sprites.size(); }
  void Clear();

 private:
  SDL_Renderer* renderer;
  PictureSource source;
  bool keepPixels;
  uint32_t lastId = 0;  // ids are never reused, even across Clear
  std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace backend
