#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "framework/PoolType.h"

namespace engine {
class Image;
}  // namespace engine
class HeroAutoAttack;
class HeroManager;
class HeroStonePower;
class MonsterManager;

/// One hero: on the battlefield it stands at its place, may float, and fires at the monster
/// at the rhythm of the hero automatic-attack upgrade, every 0.3 s under a hero stone and every
/// 0.1 s under super automatic fire; it stands still while a popup is open. As a display
/// figure (in the completion popup) it fires a harmless shot once a second.
class Hero : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Hero)

  /// Seconds between shots under a hero stone.
  static constexpr float automaticFireDuration = 0.3f;
  /// Seconds between shots under super automatic fire.
  static constexpr float SuperAutoFireDuration = 0.1f;
  /// Seconds between a display figure's shots.
  static constexpr float DisplayFireDuration = 1.0f;
  /// Where a display figure aims, in world units.
  static constexpr engine::Vector3 DisplayTarget{5.4f, 0.4f, 40};

  /// Adds (again) the generated templates "Prefabs/Hero_01" ... "Prefabs/Hero_10".
  static void AddTemplates();

  /// `type` is the hero's number 1 ... 10; a battle hero draws its own phase of 0 ... 2 s.
  void Init(HeroManager* heroManager, int type, bool isRealAttack);
  /// Fires at the monster (a display figure at its fixed point); nothing without a monster.
  void Attack();
  /// Hero-stone fire for the hero stone's duration, then back to the own rhythm and phase.
  void SetAutomaticFire();
  /// Super automatic fire on or off; it replaces a running hero-stone fire.
  void SetSuperAutoFire(bool on);

  // Set in the template.
  bool isHover = false;
  /// [0] resting, [1] attacking.
  std::vector<std::string> sprites;
  float shakeLength = 1;

  engine::SceneObject* magicStart = nullptr;
  engine::Vector3 monsterTargetPos{};
  engine::Image* heroImage = nullptr;
  engine::Vector2 selfPosition{};
  float moveTimer = 0;
  float timer = 0;
  float offsetTimer = 0;
  float attackTimer = 0;
  float automaticFireTimer = 0;
  float shakeAngle = 0;
  PoolType type = PoolType::Hero1;
  bool isAutomaticFire = false;
  bool isSuperAutoFire = false;
  bool isRealAttack = true;
  /// A display figure's shots, which destroy themselves at the end of their flight.
  std::vector<engine::ObjectHandle> magicList;
  HeroManager* heroManager = nullptr;
  MonsterManager* monsterManager = nullptr;
  HeroAutoAttack* heroAutoAttack = nullptr;
  HeroStonePower* heroStonePower = nullptr;

  int Number() const { return static_cast<int>(type); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Attacking();
  void Float(float dt);
  void RunFireRhythm(float dt);
  void ShowSprite(size_t index);
  void FireDisplayShot();

  std::string pathBuffer;
};
