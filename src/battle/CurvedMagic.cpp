/*
 * Flies a shot along a randomly bent arc. Move sets the end points, control point and clock before
 * it activates the object, and Update then advances the clock and places the shot. A real attack
 * returns to the pool when its time is up or x passes 9; a display shot destroys itself on
 * reaching its target's x or sinking to its y.
 */
#include "battle/CurvedMagic.h"

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void CurvedMagic::Move(engine::Vector3 start, engine::Vector3 target, const core::Decimal& shotGold, bool critical,
                       MagicType type, float scale, int powerStone) {
  const bool popup = !isRealAttack && !isLobby;
  if (isLobby) target = {5, -3, 0};
  else if (popup) target = {5, 0.3f, 0};
  SetPosition(start, target);
  if (isRotation) ResetPictureRotation();
  isCritical = critical;
  gold = shotGold;
  magicType = type;
  platform::RandomSource& random = BattleMath::Random();
  const float r = random.Range(1.8f, 3.0f);
  // With start x 0 and target x 9, r = 3 puts the control point at 3 and r = 1.8 puts it at 5.
  vBezier.x = startPosition.x + (targetPosition.x - startPosition.x) / r;
  float h = popup ? random.Range(2.0f, 2.5f) : random.Range(3.0f, 5.5f);
  if (powerStone != 0) h += static_cast<float>(powerStone);
  vBezier.y = startPosition.y + h;
  timer = 0;
  duration = 4;
  SetScale(scale);
  GetObject()->SetActive(true);
  isMove = true;
}

void CurvedMagic::Update() {
  Animate();
  const float dt = engine::Time::deltaTime();
  if (!isMove) {
    if (isRotation) SpinPicture(-3.0f * 50.0f * dt);
    return;
  }
  engine::Transform& t = GetTransform();
  if (timer < duration) {
    timer += dt;
    t.SetPosition(Easing::QuadBezInterp(startPosition, targetPosition, vBezier, timer));
    if (isRotation) SpinPicture(-rotationSpeed * 50.0f * dt);
    // ReturnToPool moves the shot to the origin, so the x test below reads 0 and does not release
    // it again.
    if (timer >= duration && isRealAttack) ReturnToPool();
  }
  const engine::Vector3 position = t.Position();
  if (isRealAttack) {
    if (position.x > 9.0f) {
      isMove = false;
      ReturnToPool();
    }
  } else if (position.x >= targetPosition.x || position.y <= targetPosition.y) {
    DestroySelf();
  }
}
