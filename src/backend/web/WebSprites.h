#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sdl/SpriteCache.h"

namespace art {
struct Picture;
}

namespace backend {

/// The page's pictures by sprite name, as pixels for its compositor: drawn by the source on
/// first use, kept within a byte bound. Past the bound, the pixels of the pictures least
/// recently drawn (never those of the frame being drawn) are let go and drawn again by the
/// source when asked for; the sprite itself (its size, id and opacity) stays, so what points
/// at it stays valid and its scaled copies stay good. Names the source does not know are
/// remembered too (and logged once). The source is told (release) once a picture's pixels are
/// kept here, so the full-size picture does not stay in memory twice.
class WebSprites {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  using PictureRelease = std::function<void(std::string_view name)>;
  using Sprite = SpriteCache::Sprite;
  /// The heaviest battle draws about 8 MiB of pictures, its boss mode about 13; what a screen
  /// left behind (the title's story pages, the lobby's backgrounds) is let go past this, and
  /// the page's memory, which never shrinks, stays that much smaller.
  static constexpr size_t DefaultMaxBytes = size_t{16} << 20;

  WebSprites(PictureSource source, PictureRelease release, size_t maxBytes = DefaultMaxBytes);

  /// The sprite, with its pixels (drawn again if they were let go). Valid while the store lives.
  const Sprite& Get(std::string_view name);
  /// Called once per frame, after drawing: lets go of the pixels of pictures not asked for in
  /// this frame, least recently asked for first, while the kept pixels pass the bound.
  void EndFrame();
  /// Bytes of kept pixels.
  size_t Bytes() const { return bytes; }
  size_t MaxBytes() const { return maxBytes; }
  /// How many times pictures were drawn by the source (first uses and draws again).
  size_t Loads() const { return loads; }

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
  uint32_t lastId = 0;
  std::map<std::string, Entry, std::less<>> sprites;
  std::vector<Entry*> byUse;  // working list of EndFrame
};

}  // namespace backend
