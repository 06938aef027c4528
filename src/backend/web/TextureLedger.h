#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backend/web/DrawBuffer.h"

namespace backend {

/// What is kept of a held texture beside its number (the size of a text's image, say).
struct TextureShape {
  int width = 0, height = 0, extra = 0;
  ShownHull hull;
};

/// What textures the page holds for the module: each a key of the module's own (a picture, a
/// text image) with the page's texture number and its bytes, within a byte bound. A key asked
/// for that the page does not hold gets a new number and is to be uploaded; at the end of a
/// frame the least recently used are dropped while the bound is passed, never one the frame
/// drew. Numbers are never reused, so a dropped texture is never mistaken for a new one.
/// A frame the page never drew (a test stepping several frames at once, a resize) did not
/// upload anything: the next one starts by forgetting what it was to upload.
class TextureLedger {
 public:
  struct Use {
    uint32_t texture = 0;
    bool upload = false;  // the page does not hold it: hand it the pixels now
  };
  using Shape = TextureShape;

  explicit TextureLedger(size_t maxBytes) : maxBytes(maxBytes) {}

  /// Starts a frame: what it asks for is kept through its end. `lastDrawn`: the page drew the
  /// frame before (else the textures it was to upload are not held).
  void BeginFrame(bool lastDrawn);
  /// The texture of `key`, of `bytes` bytes; marks it used in this frame.
  Use Take(uint64_t key, size_t bytes, Shape shape = {});
  /// Whether the page holds `key`; its shape if so (and then marks it used, as Take does).
  bool Held(uint64_t key, Shape& shape);
  /// Drops the least recently used while the bound is passed (not those of this frame); the
  /// numbers dropped are appended to `dropped`.
  void EndFrame(std::vector<uint32_t>& dropped);
  /// Forgets everything (the page lost its textures); nothing is to be dropped.
  void Clear();

  size_t Bytes() const { return bytes; }
  size_t Count() const { return index.size(); }
  size_t Uploads() const { return uploads; }
  size_t MaxBytes() const { return maxBytes; }

 private:
  static constexpr uint32_t None = UINT32_MAX;
  struct Entry {
    uint64_t key = 0;
    uint32_t texture = 0;
    size_t bytes = 0;
    Shape shape;
    uint64_t lastFrame = 0;
    uint32_t newer = None, older = None;  // the list of use, newest first
  };
  void Unlink(uint32_t slot);
  void PushNewest(uint32_t slot);
  void Touch(uint32_t slot);
  void Remove(uint32_t slot);

  size_t maxBytes;
  size_t bytes = 0, uploads = 0;
  uint64_t frame = 0;
  uint32_t lastTexture = 0;  // 0 is the page's white texture
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::vector<uint64_t> fresh;  // the keys this frame uploads
  std::unordered_map<uint64_t, uint32_t> index;  // key -> slot
  uint32_t newest = None, oldest = None;
};

}  // namespace backend
