#include "battle/Shake.h"

#include <cmath>

#include "core/Trig.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void Shake::Shaking() { StartRoutine(Shaken(), "Shaking"); }

engine::Routine Shake::Shaken() {
  float timer = 0;
  shakeAngle = 0;
  while (timer < 0.2f) {
    timer += engine::Time::deltaTime();
    shakeAngle = std::fmod(shakeAngle + 2.1991148f, 6.2831853f);
    GetTransform().SetLocalRotation(core::Sin(shakeAngle) * shakeLength);
    co_await engine::WaitForFrames{1};
  }
  GetTransform().SetLocalRotation(0);
}
