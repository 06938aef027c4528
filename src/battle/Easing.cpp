#include "battle/Easing.h"
#include "core/Trig.h"

#include <algorithm>
#include <cmath>

engine::Vector3 Easing::QuadBezInterp(engine::Vector3 start, engine::Vector3 end, engine::Vector3 ctrl, float t) {
  const float u = 1.0f - t;
  const float a = u * u, b = 2.0f * u * t, c = t * t;
  return {a * start.x + b * ctrl.x + c * end.x, a * start.y + b * ctrl.y + c * end.y,
          a * start.z + b * ctrl.z + c * end.z};
}

float Easing::Linear(float start, float end, float value) {
  return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

// Four parabolas of the same steepness. At v = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and so
// touches end; the later ones dip to 0.75, 0.9375 and 0.984375 of the way and come back.
float Easing::EaseOutBounce(float start, float end, float value) {
  const float c = end - start;
  float v = value;
  if (v < 1.0f / 2.75f) return c * (7.5625f * v * v) + start;
  if (v < 2.0f / 2.75f) {
    v -= 1.5f / 2.75f;
    return c * (7.5625f * v * v + 0.75f) + start;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return c * (7.5625f * v * v + 0.9375f) + start;
  }
  v -= 2.625f / 2.75f;
  return c * (7.5625f * v * v + 0.984375f) + start;
}

float Easing::EaseInBounce(float start, float end, float value) {
  const float c = end - start;
  // EaseOutBounce mirrored in time and value: at 0 the whole of c is subtracted, leaving start,
  // and at 1 nothing is, leaving end.
  return c - EaseOutBounce(0.0f, c, 1.0f - value) + start;
}

float Easing::EaseOutElastic(float start, float end, float value) {
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  constexpr float Period = 0.3f, Shift = 0.075f, TwoPi = 6.28318530718f;
  const float c = end - start;
  return c * std::pow(2.0f, -10.0f * value) * core::Sin((value - Shift) * TwoPi / Period) + c + start;
}
