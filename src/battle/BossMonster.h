#pragma once
#include <string>
#include <vector>

#include "battle/Monster.h"

/// The space monster of the boss mode: no health, never dies, drops items on every hit.
class BossMonster : public Monster {
 public:
  ENGINE_COMPONENT(BossMonster)

  void Shock() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// [0] the normal look, [1] the hit look.
  std::vector<std::string> sprites;

 protected:
  void Awake() override;
  engine::Routine BossFlinch();
};
