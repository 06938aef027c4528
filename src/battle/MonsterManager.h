#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "framework/ManagerSingleton.h"

class Game;
class Monster;

/// Owns the battle's current monster: makes it from the stage number, says where to aim and
/// keeps the score numbers over it.
class MonsterManager : public ManagerSingleton<MonsterManager> {
 public:
  ENGINE_NAMED_COMPONENT(MonsterManager)

  /// The template number of a stage: 1 ... 150, then the same again.
  static int TemplateNumber(int stage);

  /// Replaces the current monster by a new one of stage `index`.
  void CreateMonster(int index);
  /// The current monster's target point, or (0, 0, 0) when there is none.
  engine::Vector3 GetTargetPosition() const;
  /// Puts the score pool over the current monster.
  void ResetScorePoolPosition();
  void ShowMonster();
  void HideMonster();
  /// Destroys the current monster.
  void RemoveMonster();
  /// The current monster, or nullptr (also once its death has begun to destroy it).
  Monster* CurrentMonster() const;

  void Dispose() override;

  engine::SceneObject* dieAnimator = nullptr;
  Monster* monster = nullptr;
  Game* game = nullptr;

 protected:
  void Start() override;

 private:
  engine::ObjectHandle monsterHandle;
  std::string pathBuffer;
};
