#pragma once
#include "engine/Math.h"

namespace engine {

/// The main camera. It is centred on the world's origin and shows the reference canvas, one
/// world unit to a hundred canvas units; its screen points are the ones pointer events carry
/// (canvas units from the centre of the reference canvas, y up), whatever the window's size.
struct Camera {
  /// The world point under a screen point, on the plane at depth 0.
  static Vector3 ScreenToWorldPoint(Vector2 screen) {
    return {screen.x / CanvasUnitsPerWorldUnit, screen.y / CanvasUnitsPerWorldUnit, 0};
  }
  /// The screen point a world point shows at.
  static Vector2 WorldToScreenPoint(Vector3 world) {
    return {world.x * CanvasUnitsPerWorldUnit, world.y * CanvasUnitsPerWorldUnit};
  }
};

}  // namespace engine
