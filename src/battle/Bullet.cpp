/*
 * Holds what flying shots share: the picture animation, frame-scaled speed and the two ways a
 * flight ends. A pooled shot leaves through ReturnToPool and keeps its object, while a display
 * copy leaves through DestroySelf. GetGame reaches the battle through the pool, so a shot without
 * a pool gets null.
 */
#include "battle/Bullet.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/ObjectPool.h"

float Bullet::GetSpeed(float speed) { return speed * 50.0f * engine::Time::deltaTime(); }

void Bullet::Animate() {
  if (sprites.size() != 2) return;
  if (aniTimer < 0.2f) aniTimer += engine::Time::deltaTime();
  if (aniTimer < 0.2f) return;
  aniTimer = 0;
  // Flips 0 to 1 and 1 to 0; the size check above keeps both indices valid.
  aniIndex = (aniIndex + 1) % 2;
  if (magicImage) magicImage->sprite = sprites[static_cast<size_t>(aniIndex)];
}

Game* Bullet::GetGame() const { return objectPool ? objectPool->game : nullptr; }

void Bullet::ReturnToPool() {
  GetTransform().SetPosition({0, 0, 0});
  if (GetObject()->ActiveSelf()) Release();
}

void Bullet::DestroySelf() {
  if (engine::Scene* scene = GetObject()->GetScene()) scene->Destroy(GetObject());
}

void Bullet::SpinPicture(float degrees) {
  if (magicImage) {
    engine::Transform& t = magicImage->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + degrees);
  }
}

void Bullet::ResetPictureRotation() {
  if (magicImage) magicImage->GetTransform().SetLocalRotation(0);
}

void Bullet::ScaleMagic(float s) {
  if (rectMagic) rectMagic->GetTransform().SetLocalScale({s, s, 1});
}
