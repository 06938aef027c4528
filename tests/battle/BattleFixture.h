#pragma once
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Game.h"
#include "battle/Magic.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "data/DataManager.h"
#include "framework/GUIManager.h"
#include "framework/ObjectPool.h"
#include "support/GameHarness.h"

/// The whole game booted headless with the battle on screen, after its first frame.
class BattleFixture : public ::testing::Test {
 protected:
  void Boot(const std::function<void(LocalData&)>& player = {}) {
    if (player) game.SetPlayer(player);
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
    game.Frame();
    battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->isStart);
    info = DataManager::Instance()->myInfo.get();
  }

  void TapBattlefield() { ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/TapArea")); }

  Monster* CurrentMonster() const { return MonsterManager::Instance()->CurrentMonster(); }

  int ShotsInFlight() const {
    const ObjectPool* pool = battle->MagicPool();
    return static_cast<int>(pool->objectList.size() - pool->list.size());
  }

  /// Frames of 1/60 s until `done` holds, at most `seconds`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      game.Frame();
    }
    return done();
  }

  /// The shots of the magic pool that are out, in the order the pool made them.
  std::vector<Magic*> FlyingShots() const {
    std::vector<Magic*> shots;
    for (const auto& p : battle->MagicPool()->objectList)
      if (p.object->ActiveSelf()) shots.push_back(dynamic_cast<Magic*>(p.behaviour));
    return shots;
  }

  /// A shot from the magic pool sent from the monster's target point itself, so it touches
  /// the monster in the next physics step.
  Magic* ShotAtMonster(const core::Decimal& gold) {
    const engine::Vector3 target = MonsterManager::Instance()->GetTargetPosition();
    Magic* shot = battle->MagicPool()->Get<Magic>();
    const engine::Vector3 local = battle->MagicPoolObject()->GetTransform().InverseTransformPoint(target);
    shot->Move(local, target, gold, false, MagicType::Normal, 0.2f, 0);
    return shot;
  }

  GameHarness game;
  Game* battle = nullptr;
  MyInfo* info = nullptr;
};
