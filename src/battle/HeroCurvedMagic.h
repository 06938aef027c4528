#pragma once
#include "battle/HeroMagic.h"

/// A hero's arcing shot, timed like the wizard's curved shot.
class HeroCurvedMagic : public HeroMagic {
 public:
  ENGINE_COMPONENT(HeroCurvedMagic)

  void Move(engine::Vector3 startPosition, engine::Vector3 targetPosition, const core::Decimal& gold,
            MagicType magicType, float scale) override;

  bool isRotation = true;
  float rotationSpeed = 6;
  float timer = 0;
  float duration = 3;
  engine::Vector3 vBezier{};

 protected:
  void Update() override;
};
