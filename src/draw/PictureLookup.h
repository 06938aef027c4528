#pragma once
#include <string_view>

namespace draw {

/// A picture as a renderer knows it: its size in pixels (0 when it has no such picture) and
/// the renderer's own handle for it, handed back in the drawing item.
struct Picture {
  const void* handle = nullptr;
  int width = 0, height = 0;
  bool Exists() const { return width > 0 && height > 0; }
};

/// Finds the picture an image names. Asked only for images that are shown, so a renderer
/// can make its pictures as they are first drawn.
class PictureLookup {
 public:
  virtual ~PictureLookup() = default;
  virtual Picture Find(std::string_view name) = 0;
};

}  // namespace draw
