#pragma once
#include "engine/Behaviour.h"

/// Plays the star sound when an animation of the scene asks for it.
class UIStarEffect : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIStarEffect)

  void OnPlayStarSound();
};
