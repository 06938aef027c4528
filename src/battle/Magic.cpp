/*
 * Launches and steers the wizard's straight shots, for battle as well as for display. Init
 * prepares a shot made outside a pool, Move sets its flight and makes it visible, and Update
 * carries it forward until a hit or the right edge ends it. isMove marks a shot in flight: it
 * gates both the movement and the payment.
 */
#include "battle/Magic.h"

#include <algorithm>
#include <string>

#include "battle/BattleMath.h"
#include "battle/Game.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

void Magic::Awake() {
  engine::SceneObject* o = GetObject();
  engine::SceneObject* magic = o->Find("Magic");
  rectMagic = magic ? magic->GetComponent<engine::RectTransform>() : nullptr;
  goCritical = o->Find("Critical");
  magicImage = o->GetComponentInChildren<engine::Image>(true);
  if (DataManager* data = DataManager::Instance()) magicBullet = data->magicBullet.get();
}

// With `move` true the shot stays hidden until Move activates it; with false it is shown at once
// and rests in place.
void Magic::Init(engine::SceneObject* parent, int index, bool move, bool realAttack, bool lobby) {
  engine::SceneObject* o = GetObject();
  o->SetName("Magic" + std::to_string(index));
  o->SetParent(parent);
  GetTransform().SetLocalPosition({0, 0, 0});
  GetTransform().SetLocalScale({1, 1, 1});
  o->SetActive(!move);
  if (goCritical) goCritical->SetActive(false);
  isMove = move;
  isRealAttack = realAttack;
  isLobby = lobby;
  isCritical = false;
}

void Magic::SetPosition(engine::Vector3 start, engine::Vector3 target) {
  // The start is set in the parent's space and read back in world space, so that it can be
  // compared with the world target.
  GetTransform().SetLocalPosition(start);
  startPosition = GetTransform().Position();
  targetPosition = target;
  targetPosition.y += BattleMath::Random().Range(-0.7f, 0.8f);
  distance = targetPosition.x - startPosition.x;
}

// Reads isCritical, so Move sets that flag first. A reused shot may still show the critical mark
// of its last flight, which is why the mark is also switched off here.
void Magic::SetScale(float scale) {
  const float s = std::min(scale, DataManager::MaxScale);
  if (isCritical) {
    if (goCritical) {
      goCritical->SetActive(true);
      const engine::Vector2 size = rectMagic ? rectMagic->Size() : engine::Vector2{};
      // The mark follows the scaled picture: at s = 1 and a size of 200 x 100 it sits at (50, 60).
      goCritical->GetTransform().SetLocalPosition({(s * size.x - 100.0f) * 0.5f, s * size.y * 0.5f + 10.0f, 0});
    }
  } else if (goCritical && goCritical->ActiveSelf()) {
    goCritical->SetActive(false);
  }
  ScaleMagic(s);
}

void Magic::Move(engine::Vector3 start, engine::Vector3 target, const core::Decimal& shotGold, bool critical,
                 MagicType type, float scale, int powerStone) {
  SetPosition(start, target);
  gold = shotGold;
  isCritical = critical;
  magicType = type;
  if (isLobby) {
    angle = BattleMath::Random().Range(-20.0f, 20.0f);
    GetTransform().SetRotation(angle);
  } else if (isRealAttack) {
    v = BattleMath::Normalized(targetPosition - GetTransform().Position());
    angle = BattleMath::Heading(v);
    // A power-stone pair gets exactly +10 and -10 degrees, without random spread, so the two shots
    // part evenly.
    if (powerStone != 0) {
      angle += static_cast<float>(powerStone) * 10.0f;
    } else {
      const float level = magicBullet ? static_cast<float>(magicBullet->level) : 0.0f;
      // The spread grows with the upgrade: level 25 gives b = 15 and a range of -15 to 16 degrees,
      // and from level 50 on b stays at 20.
      const float b = std::min(level / 5.0f + 10.0f, 20.0f);
      angle += BattleMath::Random().Range(-b, b + 1.0f);
    }
    GetTransform().SetRotation(angle);
  }
  SetScale(scale);
  GetObject()->SetActive(true);
  isMove = true;
}

void Magic::Update() {
  Animate();
  // A resting shot is still animated, but not moved.
  if (!isMove) return;
  engine::Transform& t = GetTransform();
  engine::Vector3 position = t.Position();
  if (isRealAttack) {
    if (position.x < targetPosition.x) {
      // The turning limit grows along the way, so the launch spread shows early and the aim
      // tightens later. With a distance of 8, x = -4 gives 0, x = 0 gives 0.5 and x = 4 gives 1.
      value = (position.x + distance * 0.5f) / distance;
      v = BattleMath::Normalized(targetPosition - position);
      angle = BattleMath::MoveTowardsAngle(t.Rotation(), BattleMath::Heading(v), value);
      t.SetRotation(angle);
    } else {
      t.SetRotation(0);
    }
  }
  position = position + BattleMath::Rotate({GetSpeed(speed), 0, 0}, t.Rotation());
  t.SetPosition(position);
  if (isRealAttack) {
    if (position.x > 9.0f) {
      isMove = false;
      ReturnToPool();
    }
  } else if (position.x > 4.0f) {
    DestroySelf();
  }
}

// Enter and stay contacts both arrive here. Clearing isMove makes the first one count and the
// later ones of the same flight do nothing.
void Magic::Hit() {
  if (!isRealAttack || !isMove) return;
  if (gold > core::Decimal()) {
    if (Game* game = GetGame()) game->AddGold(gold, isCritical, magicType, false);
  }
  isMove = false;
  ReturnToPool();
}

void Magic::OnTriggerEnter2D(engine::Collider2D&) { Hit(); }
void Magic::OnTriggerStay2D(engine::Collider2D&) { Hit(); }
