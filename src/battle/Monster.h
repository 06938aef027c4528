#pragma once
#include "core/Decimal.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class Game;
class MyInfo;

/// The monster of the current stage. Its health is the player's HealthPoint, worn down by the
/// gold of every shot that touches it; at zero it squashes and hands over to the battle. The
/// same class shows the monsters of the collection, without a battle.
class Monster : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Monster)

  /// Sets up a copy of a monster template: for the battle when `game` is given, for the
  /// collection otherwise.
  void Init(Game* game, engine::SceneObject* parent, engine::Vector3 position, int index);
  /// Sets up a monster placed in the scene beforehand (the space monster).
  void Init(Game* game);
  /// The health bar's fill: remaining over full health, never below 0.
  float GetGaugeValue() const;
  /// World position of the child "Target", or (0, 0, 0) without one.
  engine::Vector3 GetTargetPosition() const;
  /// Starts the flinch.
  virtual void Shock();
  /// Throws one to three sparks from the spark pool.
  void Sparkle();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::SceneObject* target = nullptr;
  core::Decimal baseHealth;
  MyInfo* myInfo = nullptr;
  float timer = 0;
  engine::Image* monsterImage = nullptr;
  Game* game = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  engine::Routine Live();
  engine::Routine Flinch();
  engine::Routine Die();
  void Tint(float grey);

  bool isDying = false;
};
