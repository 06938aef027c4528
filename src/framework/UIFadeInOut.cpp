#include "framework/UIFadeInOut.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Time.h"

namespace {
// The cover rises until the callback, holds a moment, then clears by the end.
constexpr float HoldEnd = 0.7f;
}

void UIFadeInOut::Awake() {
  animator = GetObject()->GetComponent<engine::Animator>();
  image = GetObject()->GetComponent<engine::Image>();
}

void UIFadeInOut::FadeInOut(std::function<void()> action) {
  if (!animator) Awake();
  if (animator) animator->Play("FadeInOut");
  timer = 0;
  callback = std::move(action);
  isRunCallBack = true;
  isStartFadeInOut = true;
  // The frame that starts the fade has already elapsed: count from the next one.
  startFrame = engine::Time::frameCount();
  ApplyCover();
}

void UIFadeInOut::Update() {
  if (!isStartFadeInOut || startFrame == engine::Time::frameCount()) return;
  timer += engine::Time::deltaTime();
  if (timer >= CallbackTime && isRunCallBack) {
    isRunCallBack = false;
    // The callback may start a new fade, which stores a callback of its own.
    std::function<void()> action = std::move(callback);
    callback = nullptr;
    if (action) action();
    if (startFrame == engine::Time::frameCount()) return;
  }
  if (timer >= EndTime) {
    isStartFadeInOut = false;
    timer = 0;
    GetObject()->SetActive(false);
    return;
  }
  ApplyCover();
}

void UIFadeInOut::ApplyCover() {
  if (!image) return;
  float a;
  if (timer < CallbackTime) a = timer / CallbackTime;
  else if (timer < HoldEnd) a = 1;
  else a = 1 - (timer - HoldEnd) / (EndTime - HoldEnd);
  image->color.a = a < 0 ? 0 : a > 1 ? 1 : a;
}
