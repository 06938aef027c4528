/*
 * Gives the monsters popup its title and its number of open cards, taken from the player's current
 * stage, or 0 without player data.
 */
#include "progression/UIMonsterManager.h"

#include "data/DataManager.h"
#include "data/Strings.h"

int UIMonsterManager::OpenCount() {
  DataManager* data = DataManager::Instance();
  const MyInfo* info = data ? data->myInfo.get() : nullptr;
  return info ? info->Monster() : 0;
}

const std::string& UIMonsterManager::Title() { return Strings::Get().MonstersTitle; }

static_assert(UIMonsterManager::CardCount == DataManager::TotalMonsterCount);
