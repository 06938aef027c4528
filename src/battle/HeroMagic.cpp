/*
 * Steers a straight shot frame by frame and ends it on a hit or at the edge of the field. Move
 * sets the flight state and activates the object; Update then recomputes heading and step from the
 * current position. isRealAttack decides the ending: a battle shot pays and returns to its pool, a
 * display shot only destroys itself at the target's x.
 */
#include "battle/HeroMagic.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleMath.h"
#include "battle/Game.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

void HeroMagic::Awake() {
  engine::SceneObject* o = GetObject();
  engine::SceneObject* magic = o->Find("Magic");
  rectMagic = magic ? magic->GetComponent<engine::RectTransform>() : nullptr;
  magicImage = o->GetComponentInChildren<engine::Image>(true);
}

void HeroMagic::Init(bool realAttack) { isRealAttack = realAttack; }

void HeroMagic::Move(engine::Vector3 start, engine::Vector3 target, const core::Decimal& shotGold, MagicType type,
                     float scale) {
  platform::RandomSource& random = BattleMath::Random();
  targetPosition = target;
  // Scatters the aim in height, so shots at one monster do not all follow the same line.
  targetPosition.y += random.Range(-0.7f, 0.8f);
  gold = shotGold;
  magicType = type;
  GetTransform().SetPosition(start);
  startPosition = start;
  ScaleMagic(std::min(scale, DataManager::HeroMaxScale));
  v = BattleMath::Normalized(targetPosition - GetTransform().Position());
  angle = BattleMath::Heading(v);
  // The spread leans back towards the horizontal: a heading of 10 degrees becomes something from
  // -5 to 15. It holds until the first Update, which sets the rotation anew.
  angle += angle >= 0 ? random.Range(-15.0f, 5.0f) : random.Range(-5.0f, 15.0f);
  GetTransform().SetRotation(angle);
  GetObject()->SetActive(true);
}

void HeroMagic::Update() {
  Animate();
  engine::Transform& t = GetTransform();
  engine::Vector3 position = t.Position();
  if (position.x < targetPosition.x) {
    v = BattleMath::Normalized(targetPosition - position);
    angle = BattleMath::Heading(v);
    if (std::fabs(angle) > 45.0f) angle = 0;
    t.SetRotation(angle);
  } else {
    v = BattleMath::Normalized(endPosition - position);
    t.SetRotation(0);
  }
  vSpeed = v * GetSpeed(speed);
  // Keeps a forward part in the step; with a target straight above or below, v.x is 0 and the shot
  // would not advance along its own x axis.
  if (vSpeed.x < 0.1f) vSpeed.x = 0.1f;
  // The step is taken in the shot's own axes, as the heading above was set.
  position = position + BattleMath::Rotate(vSpeed, t.Rotation());
  t.SetPosition(position);
  if (isRealAttack) {
    if (position.x > 10.0f || position.y < -5.0f) ReturnToPool();
  } else if (position.x >= targetPosition.x) {
    DestroySelf();
  }
}

// A shot without gold still ends on contact, but adds nothing to the score.
void HeroMagic::Hit() {
  if (!isRealAttack) return;
  if (gold > core::Decimal()) {
    if (Game* game = GetGame()) game->AddGold(gold, false, magicType, true);
  }
  ReturnToPool();
}

void HeroMagic::OnTriggerEnter2D(engine::Collider2D&) { Hit(); }
void HeroMagic::OnTriggerStay2D(engine::Collider2D&) { Hit(); }
