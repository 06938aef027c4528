#pragma once
#include "engine/Math.h"
#include "framework/PoolBehaviour.h"

namespace engine {
class Image;
}

/// A spark thrown off a hit monster: spins, falls and fades within a second. Lives in a ring
/// pool, so a new spark may restart one still flying.
class Spark : public PoolBehaviour {
 public:
  ENGINE_COMPONENT(Spark)

  void Set() { Reset(); }
  void Reset();
  static float GetSpeed(float speed);

  engine::Vector2 speed{};
  engine::Vector2 v{};
  engine::Vector2 selfPosition{};
  float gravity = 0.4f;
  bool isShow = true;
  float timer = 0;
  float alpha = 1;
  engine::Image* sparkImage = nullptr;

 protected:
  void Awake() override;
  void Update() override;
};
