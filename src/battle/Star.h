#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

/// A decorative star that spurts up from its rest position, falls and fades, over and over.
class Star : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Star)

  void Reset();
  static float GetSpeed(float speed);

  engine::Vector2 speed{};
  engine::Vector2 v{};
  engine::Vector2 selfPosition{};
  float gravity = 0.2f;
  float time = 0;
  engine::Image* image = nullptr;

 protected:
  void Start() override;
  void Update() override;
};
