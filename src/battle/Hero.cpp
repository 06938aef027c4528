#include "battle/Hero.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/BattleMath.h"
#include "battle/Game.h"
#include "battle/HeroManager.h"
#include "battle/HeroMagic.h"
#include "battle/MonsterManager.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Trig.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "framework/AssetLoader.h"
#include "framework/ObjectPoolManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"

namespace {

constexpr float TwoPi = 6.28318530718f;
// The floating phase advances 0.7 pi per step.
constexpr float ShakeStep = 2.1991148f;
// Seconds between two steps of the floating motion.
constexpr float MoveStep = 0.1f;
constexpr float AttackPoseTime = 0.1f;

// The fliers float about their place.
bool IsHovering(int number) { return number == 6 || number == 7; }

// Describes one hero as scene data. The name is also the sprite name, so number 7 gives "Hero_07",
// with floating on and a shakeLength of 8.
nlohmann::json HeroObject(int number) {
  const std::string name = core::Format("Hero_{0:00}", number);
  return {{"name", name},
          {"rect", {150, 150}},
          {"components",
           {{{"type", "Image"}, {"sprite", name}, {"preserveAspect", true}, {"raycastTarget", false}},
            {{"type", "Hero"},
             {"isHover", IsHovering(number)},
             {"shakeLength", IsHovering(number) ? 8.0f : 1.0f},
             {"sprites", {name, name}}}}},
          // Shots leave from the hero's hands, in front of its body.
          {"children", {{{"name", "MagicPool"}, {"position", {48, 4}}}}}};
}

// Without a registered popup manager no popup counts as open, so the heroes keep firing.
bool PopupShown() {
  PopupManager* popups = PopupManager::Registered();
  return popups && popups->IsShowPopup();
}

}  // namespace

// Registers each hero under the path that HeroManager later instantiates. A hero that fails to
// build is logged and skipped, so the others still get their templates.
void Hero::AddTemplates() {
  for (int n = 1; n <= DataManager::TotalHeroCount; ++n) {
    const std::string path = core::Format("Prefabs/Hero_{0:00}", n);
    std::string error;
    auto built = engine::SceneLoader::BuildObject(HeroObject(n), path, &error);
    if (!built) {
      core::LogError("Hero.AddTemplates():: " + error);
      continue;
    }
    engine::Resources::Get().AddTemplate(path, std::move(built));
  }
}

void Hero::Awake() {
  engine::SceneObject* o = GetObject();
  magicStart = o->Find("MagicPool");
  const engine::Vector3 p = GetTransform().LocalPosition();
  selfPosition = {p.x, p.y};
  heroImage = o->GetComponent<engine::Image>();
  pathBuffer.reserve(32);
}

// The number becomes the pool type by a plain cast. HeroManager casts the same number when it
// creates the pool, and Attacking finds its shots only while the two agree.
void Hero::Init(HeroManager* manager, int number, bool realAttack) {
  heroManager = manager;
  type = static_cast<PoolType>(number);
  isRealAttack = realAttack;
  // A battle hero is placed before it is set up, so it floats about its place.
  const engine::Vector3 p = GetTransform().LocalPosition();
  selfPosition = {p.x, p.y};
  if (isRealAttack) {
    // Each hero its own phase, so they do not fire in step.
    offsetTimer = BattleMath::Random().Range(0.0f, 2.0f);
    // The offset counts as time already waited: with an offset of 1.5 s and a rhythm of 2 s the
    // first shot comes after 0.5 s.
    timer = offsetTimer;
    monsterManager = MonsterManager::Instance();
  } else {
    magicList.clear();
    magicList.reserve(4);
  }
  if (DataManager* data = DataManager::Instance()) {
    heroAutoAttack = data->heroAutoAttack.get();
    heroStonePower = data->heroStonePower.get();
  }
}

// During stone fire `timer` measures how long the stone has run and automaticFireTimer the gap
// between shots. Both start at zero, so a second stone restarts the full duration instead of
// adding to it.
void Hero::SetAutomaticFire() {
  isAutomaticFire = true;
  timer = 0;
  automaticFireTimer = 0;
}

// Stone fire is dropped on switching off as well as on. `timer` keeps its value, and the rhythm
// that follows continues from it.
void Hero::SetSuperAutoFire(bool on) {
  isSuperAutoFire = on;
  isAutomaticFire = false;
}

void Hero::Update() {
  const float dt = engine::Time::deltaTime();
  if (!isRealAttack) {
    // Shown inside a popup, so it does not pause for popups.
    if (!isAutomaticFire && timer < DisplayFireDuration) {
      timer += dt;
      if (timer >= DisplayFireDuration) {
        timer = 0;
        Attack();
      }
    }
    return;
  }
  if (PopupShown()) return;
  if (isHover) Float(dt);
  RunFireRhythm(dt);
}

void Hero::Float(float dt) {
  if (moveTimer < MoveStep) moveTimer += dt;
  if (moveTimer < MoveStep) return;
  moveTimer = 0;
  shakeAngle = std::fmod(shakeAngle + ShakeStep, TwoPi);
  GetTransform().SetLocalPosition({selfPosition.x, selfPosition.y + core::Sin(shakeAngle) * shakeLength, 0});
}

// Super automatic fire outranks stone fire, which outranks the hero's own rhythm. At most one shot
// leaves per frame, and time beyond the interval is dropped, so a slow frame does not cause a
// burst.
void Hero::RunFireRhythm(float dt) {
  if (isSuperAutoFire) {
    timer += dt;
    if (timer >= SuperAutoFireDuration) {
      timer = 0;
      Attack();
    }
    return;
  }
  if (isAutomaticFire) {
    // Missing stone data gives a duration of 0, which ends stone fire in this same call.
    const float duration = heroStonePower ? heroStonePower->duration : 0;
    if (timer < duration) {
      if (automaticFireTimer < automaticFireDuration) automaticFireTimer += dt;
      if (automaticFireTimer >= automaticFireDuration) {
        automaticFireTimer = 0;
        Attack();
      }
      timer += dt;
    }
    // Also ends a stone whose time was already over, which would otherwise silence the hero.
    if (timer >= duration) {
      isAutomaticFire = false;
      // Stone fire runs all heroes from zero together; going back to the drawn offset spreads them
      // out again.
      timer = offsetTimer;
    }
    return;
  }
  // Without upgrade data the duration is 0, so the timer is held at 0 and the hero does not fire.
  const float duration = heroAutoAttack ? heroAutoAttack->duration : 0;
  // If an upgrade cuts the rhythm from 2 s to 1.5 s while the timer stands at 1.8, the count
  // starts again from 0 without a shot.
  if (timer < duration) {
    timer += dt;
    if (timer >= duration) {
      timer = 0;
      Attack();
    }
  } else {
    // An upgrade shortened the rhythm below the time already counted.
    timer = 0;
  }
}

// The zero vector means "no target": Monster returns it when it has no target object, and a
// missing monster manager gives the same here. The position is stored in monsterTargetPos because
// the Attacking routine reads it from there.
void Hero::Attack() {
  if (!magicStart) magicStart = GetObject()->Find("MagicPool");
  engine::Vector3 target = DisplayTarget;
  if (isRealAttack) target = monsterManager ? monsterManager->GetTargetPosition() : engine::Vector3{};
  monsterTargetPos = target;
  if (target == engine::Vector3{}) return;
  StartRoutine(Attacking());
}

engine::Routine Hero::Attacking() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("HeroAttack", 0.3f, false);
  ShowSprite(1);
  const engine::Vector3 start = magicStart ? magicStart->GetTransform().Position() : GetTransform().Position();
  // Gold, kind and size are asked of the game at launch, so the shot carries the values of that
  // moment through its flight.
  if (isRealAttack) {
    Game* game = heroManager ? heroManager->game : nullptr;
    if (game)
      if (HeroMagic* shot = ObjectPoolManager::Instance().Spawn<HeroMagic>(type))
        shot->Move(start, monsterTargetPos, game->GetGold(WizardType::Hero, false),
                   game->GetMagicType(WizardType::Hero, false), game->GetScale(WizardType::Hero, false));
  } else {
    FireDisplayShot();
  }
  // The count is a field, so another attack during the pose sets it back to zero and the attack
  // sprite stays longer.
  attackTimer = 0;
  while (attackTimer < AttackPoseTime) {
    attackTimer += engine::Time::deltaTime();
    co_await engine::WaitForFrames{1};
  }
  ShowSprite(0);
}

// Makes a shot outside the pools. Init(false) makes it ignore hits and destroy itself at the end
// of its flight, and its gold is zero.
void Hero::FireDisplayShot() {
  core::FormatTo(pathBuffer, "Prefabs/HeroMagic_{0:00}", Number());
  engine::SceneObject* parent = magicStart ? magicStart : GetObject();
  HeroMagic* shot = AssetLoader::Instantiate<HeroMagic>(pathBuffer, parent);
  if (!shot) return;
  shot->GetTransform().SetLocalPosition({0, 0, 0});
  shot->GetTransform().SetLocalScale({1, 1, 1});
  shot->Init(false);
  shot->Move(parent->GetTransform().Position(), DisplayTarget, core::Decimal(), MagicType::Normal, 0.2f);
  // Shots that ended their flight destroyed themselves.
  if (engine::Scene* scene = GetObject()->GetScene())
    std::erase_if(magicList, [scene](engine::ObjectHandle h) { return scene->Resolve(h) == nullptr; });
  // A handle is kept rather than a pointer because the shot may destroy itself first; a handle to
  // a destroyed shot resolves to nullptr.
  magicList.push_back(shot->GetObject()->Handle());
}

void Hero::ShowSprite(size_t index) {
  if (heroImage && index < sprites.size()) heroImage->sprite = sprites[index];
}

// Takes along the display shots still in flight. A battle hero's list is empty, since its shots
// come from the pool.
void Hero::OnDestroy() {
  if (engine::Scene* scene = GetObject()->GetScene())
    for (engine::ObjectHandle h : magicList)
      if (engine::SceneObject* shot = scene->Resolve(h)) scene->Destroy(shot);
  magicList.clear();
}
