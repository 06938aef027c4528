#pragma once
#include <cstdint>

namespace engine {

/// The frame clock. Elapsed time per frame is clamped so a stall never moves the game by more
/// than a third of a second.
struct FrameClock {
  static constexpr double MaxDeltaTime = 1.0 / 3.0;

  float deltaTime = 0;           // scaled, clamped
  float unscaledDeltaTime = 0;   // clamped
  float timeScale = 1;
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;
  int64_t frameCount = 0;

  void Advance(double elapsedSeconds) {
    double dt = elapsedSeconds < 0 ? 0 : elapsedSeconds;
    if (dt > MaxDeltaTime) dt = MaxDeltaTime;
    unscaledDeltaTime = static_cast<float>(dt);
    deltaTime = static_cast<float>(dt * timeScale);
    unscaledTime += dt;
    time += dt * timeScale;
    ++frameCount;
  }
};

}  // namespace engine
