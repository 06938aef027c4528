#pragma once
#include <cmath>

#include "core/Trig.h"
#include "engine/Math.h"
#include "platform/RandomSource.h"

/// Small vector and angle helpers of the battle's motion, and its one random source.
struct BattleMath {
  static constexpr float Rad2Deg = 57.29578f;

  /// The platform's random source (a seeded stand-in before the services are wired).
  static platform::RandomSource& Random();

  static engine::Vector3 Normalized(engine::Vector3 v) {
    const float m = v.Magnitude();
    return m > 1e-5f ? engine::Vector3{v.x / m, v.y / m, v.z / m} : engine::Vector3{};
  }
  /// Heading of a direction in degrees.
  static float Heading(engine::Vector3 v) { return std::atan2(v.y, v.x) * Rad2Deg; }
  /// v turned by `degrees` about the screen normal.
  static engine::Vector3 Rotate(engine::Vector3 v, float degrees) {
    float s = 0, c = 0;
    core::SinCos(degrees * engine::Deg2Rad, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
  }
  /// Shortest signed difference from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  /// Turns `current` towards `target` the shorter way by at most `maxDelta` degrees; a step
  /// larger than the difference lands on it, a negative one turns away.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    const float goal = current + d;
    if (std::fabs(goal - current) <= maxDelta) return goal;
    return current + (goal > current ? maxDelta : -maxDelta);
  }
};
