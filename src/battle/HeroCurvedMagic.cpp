/*
 * Flies a shot along a quadratic Bezier curve with a randomly placed control point. Move sets the
 * whole flight state anew, because a pooled shot is launched many times, and Update then advances
 * along the curve. A battle shot returns to its pool, while a display shot destroys itself at the
 * target.
 */
#include "battle/HeroCurvedMagic.h"

#include <algorithm>

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void HeroCurvedMagic::Move(engine::Vector3 start, engine::Vector3 target, const core::Decimal& shotGold,
                           MagicType type, float scale) {
  GetTransform().SetPosition(start);
  startPosition = start;
  targetPosition = target;
  gold = shotGold;
  magicType = type;
  if (isRotation) ResetPictureRotation();
  ScaleMagic(std::min(scale, DataManager::HeroMaxScale));
  platform::RandomSource& random = BattleMath::Random();
  // The control point lies a third to two thirds of the way along x: from -2 to 4 with r = 2 it is
  // at 1.
  const float r = random.Range(1.5f, 3.0f);
  vBezier.x = startPosition.x + (targetPosition.x - startPosition.x) / r;
  vBezier.y = startPosition.y + random.Range(1.0f, 2.5f);
  GetObject()->SetActive(true);
  timer = 0;
  duration = 4;
}

void HeroCurvedMagic::Update() {
  Animate();
  engine::Transform& t = GetTransform();
  if (timer < duration) {
    timer += engine::Time::deltaTime();
    t.SetPosition(Easing::QuadBezInterp(startPosition, targetPosition, vBezier, timer));
    if (isRotation) SpinPicture(GetSpeed(-rotationSpeed));
    if (timer >= duration && isRealAttack) ReturnToPool();
  }
  const engine::Vector3 position = t.Position();
  if (!isRealAttack) {
    if (position.x >= targetPosition.x || position.y <= targetPosition.y) DestroySelf();
  } else if (position.x > 10.0f || position.y < -5.0f) {
    ReturnToPool();
  }
}
