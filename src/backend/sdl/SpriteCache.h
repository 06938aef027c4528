#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/sdl/SpritePixels.h"

struct SDL_Renderer;

namespace backend {

/// Textures of the pictures by sprite name, made on first use and kept. Names the picture
/// source does not know are remembered too (and logged once). Kept pixels instead of textures
/// serve a renderer that draws copies of its own making (see ScaledSprites); those are held
/// within a byte bound (SpritePixels): the pixels of pictures not drawn lately are let go once
/// the bound is passed and fetched again from the source when asked for.
///
/// With a `release`, the source is told once a picture's pixels are kept here, so that the
/// full-size picture does not stay in memory twice.
class SpriteCache {
 public:
  using PictureSource = SpritePixels::PictureSource;
  using PictureRelease = SpritePixels::PictureRelease;
  /// The bound of kept pixels, unless another is given.
  static constexpr size_t DefaultMaxPixelBytes = SpritePixels::DefaultMaxBytes;
  /// `texture` is nullptr when there is no such picture, or its pixels are kept instead.
  using Sprite = SpritePixels::Sprite;

  SpriteCache(SDL_Renderer* renderer, PictureSource source, bool keepPixels = false, PictureRelease release = nullptr,
              size_t maxPixelBytes = DefaultMaxPixelBytes);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// The sprite, with its pixels when they are kept (fetched again if they were let go).
  const Sprite& Get(std::string_view name);
  /// Whether Get would take nothing from the source (the picture is kept or known missing).
  bool Holds(std::string_view name) const;
  size_t Count() const { return keepPixels ? pixels.Count() : textures.size(); }
  void Clear();
  /// Called once per frame: lets go of the pixels of pictures not drawn in this frame, least
  /// recently drawn first, while the kept pixels pass the bound.
  void EndFrame();
  /// Bytes of kept pixels.
  size_t PixelBytes() const { return pixels.Bytes(); }

 private:
  bool MakeTexture(const std::string& name, Sprite& sprite);

  SDL_Renderer* renderer;
  bool keepPixels;
  SpritePixels pixels;  // when pixels are kept
  // When textures are made:
  PictureSource source;
  PictureRelease release;
  uint32_t lastId = 0;  // ids are never reused, even across Clear
  std::map<std::string, Sprite, std::less<>> textures;
};

}  // namespace backend
