#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class Game;
class MonsterManager;

/// The battle's wizard figure: swings its staff on every shot, grows an energy ball while the
/// automatic attack charges and wears an aura while every shot is critical. It does not fire;
/// the battle launches the shot itself.
class DoctorStress : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DoctorStress)

  void Init(Game* game);
  /// Shows the energy ball.
  void Reset();
  /// Sizes the energy ball for a charge `timer` seconds old: 0.3 at rest, 1.0 when full.
  void Spell(float timer);
  void SetCritical(bool active);
  /// Starts a swing.
  void Attack();

  std::vector<std::string> iosWizardSprites;
  engine::Image* magicImage = nullptr;
  engine::SceneObject* criticalAnimator = nullptr;
  engine::SceneObject* goIdle = nullptr;
  engine::SceneObject* goAttack = nullptr;
  MonsterManager* monsterManager = nullptr;
  float timer = 0;
  bool isCritical = false;
  Game* game = nullptr;

 protected:
  void Awake() override;

 private:
  engine::Routine Attacking();
};
