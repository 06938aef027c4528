#pragma once
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Image;
}

/// The full-screen fade of the FadeInOut layer: covers the screen, runs its callback at the
/// half-way point (0.5 s), and hides its layer when done (1.2 s).
class UIFadeInOut : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIFadeInOut)

  static constexpr float CallbackTime = 0.5f;
  static constexpr float EndTime = 1.2f;

  /// Starts the fade, or restarts a running one; a callback not yet run is replaced.
  void FadeInOut(std::function<void()> callback);

  bool IsRunning() const { return isStartFadeInOut; }
  float Timer() const { return timer; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyCover();

  std::function<void()> callback;
  float timer = 0;
  bool isRunCallBack = false;
  bool isStartFadeInOut = false;
  int64_t startFrame = -1;
  engine::Animator* animator = nullptr;
  engine::Image* image = nullptr;
};
