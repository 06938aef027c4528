#pragma once
#include "engine/Math.h"

namespace draw {

/// Fits the 1280x720 reference canvas into an output of any size, keeping 16:9 and centring
/// it between bars. Canvas positions are units from the canvas centre, y up; pixel positions
/// are from the output's top-left corner, y down.
struct Letterbox {
  static constexpr float CanvasWidth = 1280;
  static constexpr float CanvasHeight = 720;

  int outputWidth = 1280, outputHeight = 720;
  float scale = 1;              // output pixels per canvas unit
  float offsetX = 0, offsetY = 0;  // top-left corner of the canvas in output pixels

  static Letterbox Fit(int outputWidth, int outputHeight);

  engine::Vector2 CanvasToPixel(engine::Vector2 canvas) const {
    return {offsetX + (canvas.x + CanvasWidth / 2) * scale, offsetY + (CanvasHeight / 2 - canvas.y) * scale};
  }
  engine::Vector2 PixelToCanvas(engine::Vector2 pixel) const {
    return {(pixel.x - offsetX) / scale - CanvasWidth / 2, CanvasHeight / 2 - (pixel.y - offsetY) / scale};
  }
  engine::Vector2 WorldToPixel(engine::Vector2 world) const {
    return CanvasToPixel({world.x * engine::CanvasUnitsPerWorldUnit, world.y * engine::CanvasUnitsPerWorldUnit});
  }
  /// Width and height of the canvas area in output pixels.
  float ViewWidth() const { return CanvasWidth * scale; }
  float ViewHeight() const { return CanvasHeight * scale; }
};

}  // namespace draw
