/*
 * Gives the magics popup its title and its number of open cards, which is the player's
 * MagicUpgrade level, or 0 without player data.
 */
#include "progression/UIMagicManager.h"

#include "data/DataManager.h"
#include "data/Strings.h"
#include "data/UpgradeType.h"

int UIMagicManager::OpenCount() {
  DataManager* data = DataManager::Instance();
  const MyInfo* info = data ? data->myInfo.get() : nullptr;
  return info ? info->GetLevel(static_cast<int>(UpgradeType::MagicUpgrade)) : 0;
}

const std::string& UIMagicManager::Title() { return Strings::Get().MagicsTitle; }

static_assert(UIMagicManager::CardCount == DataManager::TotalMagicCount);
