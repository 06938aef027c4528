/*
 * Runs a monster from its appearance to its death. Its health is kept in MyInfo, and each hit
 * lowers it there, updates the gauge and starts the flinch, the sparks and the item drop; the hit
 * that reaches zero starts Die, which reports to the game and destroys the object. A monster set
 * up without a game is a still figure for a collection. Live, Flinch and Die share the field
 * `timer`.
 */
#include "battle/Monster.h"

#include <algorithm>
#include <string>

#include "battle/BattleMath.h"
#include "battle/Bullet.h"
#include "battle/Easing.h"
#include "battle/Game.h"
#include "battle/Spark.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/ObjectPoolManager.h"
#include "framework/SoundManager.h"

namespace {

void PlaySound(const char* name, float volume) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal(name, volume, false);
}

}  // namespace

void Monster::Awake() {
  engine::SceneObject* image = GetObject()->Find("Image");
  monsterImage = image ? image->GetComponent<engine::Image>() : GetObject()->GetComponentInChildren<engine::Image>(true);
}

void Monster::Init(Game* battle, engine::SceneObject* parent, engine::Vector3 position, int index) {
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  // Needed before the gauge is first drawn below, because the gauge divides by it.
  baseHealth = myInfo ? core::Decimal::FromUInt64(myInfo->GetBaseHealthPoint()) : core::Decimal();
  game = battle;
  engine::SceneObject* o = GetObject();
  o->SetName(std::to_string(index));
  o->SetParent(parent);
  GetTransform().SetLocalPosition(position);
  o->SetActive(true);
  target = o->Find("Target");
  if (game) {
    // Starts flat, and Live raises it to full height. This comes after SetActive because OnEnable
    // sets the full size once the game is known.
    GetTransform().SetLocalScale({1, 0, 1});
    if (myInfo) game->UpdateMonsterGauge(GetGaugeValue(), myInfo->HealthPoint());
    StartRoutine(Live(), "Live");
  } else {
    GetTransform().SetLocalScale(index >= 90 ? engine::Vector3{0.9f, 0.9f, 1} : engine::Vector3{1, 1, 1});
    // A collection's monster is only looked at: shots flying over the battle behind the popup
    // must neither pay nor hurt it.
    if (auto* collider = o->GetComponent<engine::Collider2D>()) collider->enabled = false;
  }
}

void Monster::Init(Game* battle) {
  game = battle;
  target = GetObject()->Find("Target");
}

// Health as a share of the base: 30 of 120 gives 0.25. A zero base returns 0 instead of dividing,
// and the result has no upper limit here.
float Monster::GetGaugeValue() const {
  if (!myInfo || baseHealth.IsZero()) return 0;
  const float value = (myInfo->HealthPoint() / baseHealth).ToFloat();
  return value <= 0 ? 0 : value;
}

// The zero vector stands for "no target", and Hero::Attack holds its fire on it.
engine::Vector3 Monster::GetTargetPosition() const {
  return target ? target->GetTransform().Position() : engine::Vector3{};
}

void Monster::OnEnable() {
  // Routines stop while the monster is hidden (the boss mode hides it): shown again, it stands
  // at rest, and a death the hiding cut short is played again so the battle goes on.
  if (!game) return;
  GetTransform().SetLocalScale({1, 1, 1});
  Tint(1);
  if (isDying) StartRoutine(Die(), "Die");
}

void Monster::Tint(float grey) {
  if (monsterImage) monsterImage->color = {grey, grey, grey, 1};
}

void Monster::OnTriggerEnter2D(engine::Collider2D& other) {
  PlaySound("MonHit", 1);
  // A monster already at zero only makes the hit sound, so shots landing while it dies cannot
  // start a second death or drop more items.
  if (!myInfo || !(myInfo->HealthPoint() > core::Decimal())) return;
  const Bullet* bullet = other.GetObject()->GetComponent<Bullet>();
  core::Decimal health = myInfo->HealthPoint();
  // The gold a shot carries is also its damage. With 5 health left, a shot of 8 gives -3, which
  // the next line raises to 0.
  if (bullet) health -= bullet->gold;
  if (health < core::Decimal()) health = core::Decimal();
  myInfo->SetHealthPoint(health);
  if (game) game->UpdateMonsterGauge(GetGaugeValue(), myInfo->HealthPoint());
  Shock();
  Sparkle();
  if (myInfo->HealthPoint() > core::Decimal()) {
    if (game) game->DropItems(Game::DropType::MonsterAttack);
  } else {
    if (game) game->DropItems(Game::DropType::MonsterDeath);
    // Set before the routine starts, so OnEnable can tell an interrupted death from a plain return
    // to view.
    isDying = true;
    StartRoutine(Die(), "Die");
  }
}

void Monster::Shock() { StartRoutine(Flinch(), "Shock"); }

// The loop includes n, so even a draw of 0 asks for one spark; if the pool gives none, that spark
// is left out.
void Monster::Sparkle() {
  const int n = BattleMath::Random().Range(0, 3);
  for (int i = 0; i <= n; ++i)
    if (Spark* spark = ObjectPoolManager::Instance().Spawn<Spark>(PoolType::Spark)) spark->Set();
}

engine::Routine Monster::Live() {
  timer = 0;
  while (timer < 0.5f) {
    // Capped at 0.5 so that timer * 2 ends at exactly 1 and the last frame shows the end of the
    // easing.
    timer = std::min(timer + engine::Time::deltaTime(), 0.5f);
    GetTransform().SetLocalScale({1, Easing::EaseInBounce(0.95f, 1, timer * 2), 1});
    co_await engine::WaitForFrames{1};
  }
}

engine::Routine Monster::Flinch() {
  timer = 0;
  Tint(145.0f / 255.0f);
  while (timer < 0.2f) {
    timer += engine::Time::deltaTime();
    const float s = Easing::EaseOutElastic(0.9f, 1, timer / 0.2f);
    GetTransform().SetLocalScale({s, s, 1});
    co_await engine::WaitForFrames{1};
  }
  // The last frame can overshoot 0.2 s, so exact size and full colour are restored by hand.
  GetTransform().SetLocalScale({1, 1, 1});
  Tint(1);
}

engine::Routine Monster::Die() {
  PlaySound("MonDie", 1);
  if (game) game->Shake();
  timer = 0;
  while (timer < 0.5f) {
    timer += engine::Time::deltaTime();
    GetTransform().SetLocalScale({1, Easing::EaseOutElastic(1.1f, 1, timer * 2), 1});
    co_await engine::WaitForFrames{1};
  }
  // Cleared once the animation has run through, so a later OnEnable does not play the death again.
  // The game is told before the object is destroyed.
  isDying = false;
  if (game) game->DieMonster();
  if (engine::Scene* scene = GetObject()->GetScene()) scene->Destroy(GetObject());
}
