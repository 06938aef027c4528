#pragma once
#include "engine/Behaviour.h"

/// A behaviour with nothing of its own, which a scene may attach to a game screen's object.
class UIGame : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIGame)
};
