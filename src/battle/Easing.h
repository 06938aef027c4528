#pragma once
#include "engine/Math.h"

/// Easing curves in the start/end/value form of Penner's equations, for curved flights,
/// bounces and fades.
class Easing {
 public:
  /// (1 - t)^2 start + 2 (1 - t) t ctrl + t^2 end per component; t is not clamped, so t > 1
  /// runs on along the same parabola.
  static engine::Vector3 QuadBezInterp(engine::Vector3 start, engine::Vector3 end, engine::Vector3 ctrl, float t);
  /// value clamped to [0, 1].
  static float Linear(float start, float end, float value);
  static float EaseInBounce(float start, float end, float value);
  static float EaseOutBounce(float start, float end, float value);
  /// Exactly start at 0 and end at 1; period 0.3 in between.
  static float EaseOutElastic(float start, float end, float value);
};
