#pragma once
#include "battle/Magic.h"

/// The wizard's arcing shot: a quadratic curve whose parameter is the flight time itself, so
/// it passes the target after 1 s and runs on along the parabola until its 4 s are over.
class CurvedMagic : public Magic {
 public:
  ENGINE_COMPONENT(CurvedMagic)

  void Move(engine::Vector3 startPosition, engine::Vector3 targetPosition, const core::Decimal& gold,
            bool isCritical, MagicType magicType, float scale, int powerStone) override;

  bool isRotation = true;
  float rotationSpeed = 6;
  float timer = 0;
  float duration = 3;
  engine::Vector3 vBezier{};

 protected:
  void Update() override;
};
