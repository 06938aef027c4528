#pragma once
#include <vector>

#include "battle/BattleFixture.h"
#include "data/Item.h"
#include "data/ItemManager.h"
#include "engine/SceneObject.h"

/// The battle booted with the item manager on its child "Items" and no monster, so nothing
/// but the test makes drops.
class ItemFixture : public BattleFixture {
 protected:
  void BootItems(const std::function<void(LocalData&)>& player = {}) {
    Boot(player);
    Item::AddTemplates();
    MonsterManager::Instance()->RemoveMonster();
    goItems = game.Find("Canvas2d/3_Game/Game/Items");
    ASSERT_NE(goItems, nullptr);
    items = goItems->GetComponent<ItemManager>();
    if (!items) items = goItems->AddComponent<ItemManager>();
    ASSERT_EQ(items->game, battle);
  }

  /// The items under the manager that are not being destroyed, in the order they were made.
  std::vector<Item*> Dropped() const {
    std::vector<Item*> found;
    for (size_t i = 0; i < goItems->ChildCount(); ++i) {
      engine::SceneObject* o = goItems->Child(i);
      if (o->IsDestroyed()) continue;
      if (Item* item = o->GetComponent<Item>()) found.push_back(item);
    }
    return found;
  }

  /// Frames of 1/60 s until `done` holds, at most `seconds`; the seconds it took, or -1.
  double SecondsUntil(const std::function<bool()>& done, double seconds) {
    double elapsed = 0;
    while (!done()) {
      if (elapsed > seconds) return -1;
      game.Frame();
      elapsed += GameHarness::DefaultStep;
    }
    return elapsed;
  }

  engine::SceneObject* goItems = nullptr;
  ItemManager* items = nullptr;
};
