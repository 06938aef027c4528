#pragma once
#include "engine/Behaviour.h"

/// The 0.2-second wobble of the object it sits on (the battlefield, the popup layer).
class Shake : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Shake)

  /// Starts a wobble; one started while another runs goes along with it.
  void Shaking();

  float shakeAngle = 0;
  /// Degrees of the wobble.
  float shakeLength = 1;

 private:
  engine::Routine Shaken();
};
