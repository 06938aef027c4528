#pragma once
#include <string>
#include <vector>

#include "battle/MagicType.h"
#include "core/Decimal.h"
#include "engine/Math.h"
#include "framework/PoolBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine
class Game;

/// Base of every shot: the value it carries (damage dealt and gold paid at once), its flight
/// data and the two-picture animation. A battle shot lives in a pool; a display shot is a
/// plain copy that destroys itself at the end of its flight.
class Bullet : public PoolBehaviour {
 public:
  /// speed x 50 x the frame time: speeds are distances per fiftieth of a second.
  static float GetSpeed(float speed);
  /// Alternates the picture every 0.2 s when the shot has exactly two.
  void Animate();

  std::vector<std::string> sprites;
  engine::RectTransform* rectMagic = nullptr;
  engine::SceneObject* goCritical = nullptr;
  engine::Vector3 startPosition{};
  engine::Vector3 targetPosition{};
  engine::Vector3 v{};
  bool isRealAttack = true;
  float value = 0;
  engine::Vector3 endPosition{10, -1.5f, 40};
  engine::Vector3 vSpeed{};
  core::Decimal gold;
  engine::Image* magicImage = nullptr;
  float aniTimer = 0;
  int aniIndex = 0;
  MagicType magicType = MagicType::Normal;

 protected:
  Bullet() = default;
  Bullet(const Bullet&) = default;

  /// The battle the shot's pool was made for.
  Game* GetGame() const;
  /// Back to world (0, 0, 0) and into the pool; a second call in the same launch does nothing,
  /// so a shot is never handed out twice.
  void ReturnToPool();
  /// Ends a display shot.
  void DestroySelf();
  /// The rotation of the picture, which curved shots spin.
  void SpinPicture(float degrees);
  void ResetPictureRotation();
  void ScaleMagic(float s);
};
