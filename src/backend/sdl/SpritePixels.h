#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Texture;

namespace art {
struct Picture;
}

namespace backend {

/// The pictures by sprite name as kept pixels, for renderers that draw copies of their own
/// making (see ScaledSprites): taken from the source on first use and kept within a byte bound.
/// Past the bound, the pixels of the pictures least recently asked for (never those of the
/// frame being drawn) are let go and taken from the source again when asked for; the sprite
/// itself (its size, id and opacity) stays, so what points at it stays valid and its scaled
/// copies stay good. Names the source does not know are remembered too (and logged once).
/// Needs no drawing library.
///
/// With a `release`, the source is told once a picture's pixels are kept here, so that the
/// full-size picture does not stay in memory twice.
class SpritePixels {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  using PictureRelease = std::function<void(std::string_view name)>;
  /// The heaviest battle draws about 8 MiB of pictures, its boss mode about 13.
  static constexpr size_t DefaultMaxBytes = size_t{24} << 20;
  struct Sprite {
    SDL_Texture* texture = nullptr;  // only a renderer that uploads its pictures sets it (SpriteCache)
    int width = 0, height = 0;       // 0: no such picture
    uint32_t id = 0;                 // unique per name
    bool opaque = false;             // every pixel is fully opaque
    std::vector<uint32_t> pixels;    // when kept: bytes R, G, B, A, rows from the top
    bool Exists() const { return width > 0; }
  };

  SpritePixels(PictureSource source, PictureRelease release, size_t maxBytes = DefaultMaxBytes);

  /// The sprite, with its pixels (taken again if they were let go). Valid until Clear.
  const Sprite& Get(std::string_view name);
  /// Whether Get would take nothing from the source: the pixels are kept, or there is no such
  /// picture.
  bool Holds(std::string_view name) const;
  /// Called once per frame, after drawing: lets go of the pixels of pictures not asked for in
  /// this frame, least recently asked for first, while the kept pixels pass the bound.
  void EndFrame();
  void Clear();
  size_t Count() const { return sprites.size(); }
  /// Bytes of kept pixels.
  size_t Bytes() const { return bytes; }
  size_t MaxBytes() const { return maxBytes; }
  /// How many times pictures were taken from the source (first uses and takes again).
  size_t Loads() const { return loads; }

  /// The size and opacity of `picture` into `sprite`; false, and nothing set, when there is no
  /// picture or it has fewer pixels than its size.
  static bool Measure(const art::Picture* picture, Sprite& sprite);

 private:
  struct Entry {
    Sprite sprite;
    uint64_t lastUse = 0;  // the frame it was last asked for in
  };
  bool Load(const std::string& name, Sprite& sprite);

  PictureSource source;
  PictureRelease release;
  size_t maxBytes, bytes = 0, loads = 0;
  uint64_t frame = 1;
  uint32_t lastId = 0;  // ids are never reused, even across Clear
  std::map<std::string, Entry, std::less<>> sprites;
  std::vector<Entry*> byUse;  // working list of EndFrame
};

}  // namespace backend
