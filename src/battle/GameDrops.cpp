// The battle's item drops: the item manager on the child "Items" rolls the drops of every hit
// and kill, releases a kill's drops one after another and keeps their list for the result
// popup. Collected items pay through AddItem. Without the manager nothing drops.
#include "battle/Game.h"
#include "data/ItemManager.h"
#include "engine/SceneObject.h"

static_assert(static_cast<int>(Game::DropType::MonsterAttack) == static_cast<int>(ItemManager::CreateType::MonsterAttack) &&
              static_cast<int>(Game::DropType::BossAttack) == static_cast<int>(ItemManager::CreateType::BossAttack) &&
              static_cast<int>(Game::DropType::MonsterDeath) == static_cast<int>(ItemManager::CreateType::MonsterDeath));

void Game::InitItems() {
  engine::SceneObject* items = GetObject()->Find("Items");
  itemManager = items ? items->GetComponent<ItemManager>() : nullptr;
  if (itemManager) itemManager->game = this;
}

void Game::DropItems(DropType type) {
  if (itemManager) itemManager->Create(static_cast<ItemManager::CreateType>(type));
}

const std::vector<ItemData>& Game::GetDropList() const {
  static const std::vector<ItemData> none;
  return itemManager ? itemManager->GetAllItems() : none;
}
