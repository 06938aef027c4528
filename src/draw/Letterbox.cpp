#include "draw/Letterbox.h"

#include <algorithm>

namespace draw {

Letterbox Letterbox::Fit(int width, int height) {
  Letterbox box;
  box.outputWidth = std::max(width, 1);
  box.outputHeight = std::max(height, 1);
  box.scale = std::min(box.outputWidth / CanvasWidth, box.outputHeight / CanvasHeight);
  box.offsetX = (box.outputWidth - CanvasWidth * box.scale) / 2;
  box.offsetY = (box.outputHeight - CanvasHeight * box.scale) / 2;
  return box;
}

}  // namespace draw
