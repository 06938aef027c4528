#pragma once
#include <string>
#include <string_view>

namespace engine {

/// A picture decoded from bytes, drawn by the renderer under `sprite` (an Image's sprite name).
struct Texture {
  std::string name;
  std::string sprite;
  int width = 0, height = 0;
};

/// Turns an encoded picture (a picture file's bytes) into one the renderer can draw. The
/// backend provides it; the scene hands it to game code.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  /// Decodes `bytes` and keeps the picture under `key`, cut to the rectangle of `width` by
  /// `height` pixels from its lower left corner (0, or more than the picture has: all of
  /// it). Sets `width` and `height` to the size kept. False with the reason when the bytes are
  /// not a picture this decoder reads.
  virtual bool Decode(const std::string& key, std::string_view bytes, int& width, int& height, std::string* error) = 0;
  /// Forgets the picture kept under `key`.
  virtual void Release(const std::string& key) = 0;
};

}  // namespace engine
