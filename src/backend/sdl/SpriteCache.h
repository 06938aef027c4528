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
/// serve a renderer that draws copies of its own making (see ScaledSprites); those are held
/// within a byte bound: the pixels of pictures not drawn lately are let go once the bound is
/// passed and fetched again from the source when asked for.
///
/// With a `release`, the source is told once a picture's pixels are kept here, so that the
/// full-size picture does not stay in memory twice.
class SpriteCache {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  using PictureRelease = std::function<void(std::string_view name)>;
  /// The bound of kept pixels, unless another is given.
  static constexpr size_t DefaultMaxPixelBytes = size_t{24} << 20;
  struct Sprite {
    SDL_Texture* texture = nullptr;  // nullptr: no such picture, or its pixels are kept instead
    int width = 0, height = 0;       // 0: no such picture
    uint32_t id = 0;                 // unique per name
    bool opaque = false;             // every pixel is fully opaque
    std::vector<uint32_t> pixels;    // when kept: bytes R, G, B, A, rows from the top
    bool Exists() const { return width > 0; }
  };

  SpriteCache(SDL_Renderer* renderer, PictureSource source, bool keepPixels = false, PictureRelease release = nullptr,
              size_t maxPixelBytes = DefaultMaxPixelBytes);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// The sprite, with its pixels when they are kept (fetched again if they were let go).
  const Sprite& Get(std::string_view name);
  size_t Count() const { return sprites.size(); }
  void Clear();
  /// Called once per frame: lets go of the pixels of pictures not drawn in this frame, least
  /// recently drawn first, while the kept pixels pass the bound.
  void EndFrame();
  /// Bytes of kept pixels.
  size_t PixelBytes() const { return pixelBytes; }

 private:
  struct Entry {
    Sprite sprite;
    uint64_t lastUse = 0;  // the frame it was last asked for in
  };
  bool Load(const std::string& name, Sprite& sprite);

  SDL_Renderer* renderer;
  PictureSource source;
  bool keepPixels;
  PictureRelease release;
  size_t maxPixelBytes, pixelBytes = 0;
  uint64_t frame = 1;
  uint32_t lastId = 0;  // ids are never reused, even across Clear
  std::map<std::string, Entry, std::less<>> sprites;
  std::vector<Entry*> byUse;  // working list of EndFrame
};

}  // namespace backend
