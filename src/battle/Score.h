#pragma once
#include <string>

#include "battle/MagicType.h"
#include "core/Decimal.h"
#include "engine/Math.h"
#include "framework/PoolBehaviour.h"

namespace engine {
class Text;
}

/// The gold number that jumps out of the monster on a paying hit, rises, falls back and fades
/// out within a second; the special kinds grow while they fade.
class Score : public PoolBehaviour {
 public:
  ENGINE_COMPONENT(Score)
  /// Shows a new number: red when critical, black for a hero's hit, blue otherwise.
  void Set(const core::Decimal& gold, bool isCritical, MagicType magicType, bool isHero);
  /// Restarts the flight; the kind chooses how much the number grows.
  void Reset(MagicType magicType);
  static float GetSpeed(float speed);

  engine::Vector2 speed{};
  engine::Vector2 v{};
  engine::Vector2 selfPosition{};
  float gravity = 0.35f;
  bool isShow = true;
  float timer = 0;
  engine::Text* text = nullptr;
  bool isCritical = false;
  float scale = 1;
  engine::Vector3 vScale{1, 1, 1};

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string textBuffer;
};
