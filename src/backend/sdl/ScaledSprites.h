#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/SpritePixels.h"

struct SDL_Renderer;

namespace backend {

/// For renderers that draw in software (with the Compositor): copies of each picture made once
/// at the exact pixel size, mirroring and turn (to a fraction of a degree) they are drawn with,
/// so a draw is a plain copy of pixels, in premultiplied alpha with the shown part of each row
/// known. Copies are filtered (area average down, bilinear up, in premultiplied alpha). The
/// least recently used copies are dropped once the copies pass a byte bound.
class ScaledSprites {
 public:
  struct Copy {
    PixelImage image;
    int width = 0, height = 0;  // for a turned copy, the box around the picture
    bool opaque = false;        // no pixel lets anything through: drawn without blending
    bool empty = false;         // no pixel shows: nothing to draw
    /// A large picture is turned as it is drawn: `image` is its upright copy, to be turned by
    /// `degrees` (Compositor::Turned).
    bool turnOnDraw = false;
    float degrees = 0;
  };

  explicit ScaledSprites(SDL_Renderer* renderer, size_t maxBytes = DefaultMaxBytes);
  /// The bound of the kept copies' bytes, unless another is given.
  static constexpr size_t DefaultMaxBytes = size_t{32} << 20;
  ~ScaledSprites();
  ScaledSprites(const ScaledSprites&) = delete;
  ScaledSprites& operator=(const ScaledSprites&) = delete;

  /// The sprite at `width` x `height` pixels, mirrored as asked; nullptr when the sprite has no
  /// pixels or the copy cannot be made. Valid until the next call.
  Copy* Upright(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX, bool mirrorY);
  /// The same turned `degrees` counterclockwise about its centre, in a box of the copy's size
  /// centred where the picture's centre is. Small pictures come from kept copies at the nearest
  /// of a ladder of sizes and turns (sparks spin by the dozen; all the turns of a size are made
  /// when the first is asked for, so once each size has shown no copy is made); larger ones are
  /// turned anew from their upright copy as they are drawn (`turnOnDraw`). Valid until the next
  /// call.
  Copy* Turned(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX, bool mirrorY, float degrees);
  void Clear();
  /// While held, no copy is dropped (a frame's drawing calls point at its copies until they are
  /// drawn); letting go drops what passes the bound.
  void HoldEviction(bool hold);

  size_t Count() const { return entries.size(); }
  size_t ByteCount() const { return bytes; }
  /// How many copies were made so far (look-ups that missed), and how many pictures were
  /// handed out to be turned as they are drawn.
  size_t MadeCount() const { return made; }
  /// Bytes of the copies kept.
  size_t Bytes() const { return bytes; }
  size_t TurnedCount() const { return turnedAnew; }

 private:
  struct Key {
    uint32_t sprite;
    uint16_t width, height;
    uint8_t mirror;
    int32_t turn;  // step index; 0 upright
    bool operator==(const Key& o) const {
      return sprite == o.sprite && width == o.width && height == o.height && mirror == o.mirror && turn == o.turn;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Copy copy;
    PixelStore pixels;
    size_t bytes = 0;
  };

  Entry* Find(const SpritePixels::Sprite& sprite, const Key& key, float turnDegrees);
  void Make(const SpritePixels::Sprite& sprite, const Key& key, float turnDegrees, Entry& out);
  /// Filters the sprite to `width` x `height`: into `scaled` (premultiplied floats) when
  /// `toFloats`, else straight into `packed`. Only the few filtered source rows an output row
  /// needs are held at a time, so a large picture costs no working buffer of its whole size.
  void Scale(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX, bool mirrorY, bool toFloats);
  void Turn(int width, int height, float degrees, int& boxWidth, int& boxHeight);
  void Evict();

  size_t maxBytes, bytes = 0, made = 0, turnedAnew = 0;
  bool held = false;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
  Copy turning;  // what the last Turned call handed out to be turned on drawing
  // Working buffers, kept between copies.
  std::vector<float> across, scaled, turned;  // premultiplied RGBA, 0..255
  std::vector<int> acrossRows;  // the source row each row of `across` holds (-1: none)
  std::vector<uint32_t> packed;
  struct Tap {
    int first = 0, count = 0;
    size_t weights = 0;  // offset into `weights`
  };
  std::vector<Tap> tapsX, tapsY;
  std::vector<float> weightsX, weightsY;
};

}  // namespace backend
