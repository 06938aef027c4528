/*
 * Describes the arousal row with values from two upgrades: the touch value of its own and the
 * seconds of the data manager's magicArousalUpgrade. Its button, gold tracking and purchase depend
 * on HasMagicCritical.
 */
#include "progression/UIMagicArousal.h"

#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Upgrades.h"

void UIMagicArousal::UpdateDescription() {
  DataManager* data = DataManager::Instance();
  UpdateDuration(data && data->magicArousalUpgrade ? data->magicArousalUpgrade->duration : 0.0f);
}

void UIMagicArousal::UpdateDuration(float duration) {
  // A null upgrade or one of another type fails the cast, and the text stays as it was.
  if (const auto* arousal = dynamic_cast<const MagicArousal*>(upgrade)) WriteDescription(arousal->touch, duration);
}

void UIMagicArousal::UpdateButtonLabel() {
  if (myInfo && upgrade) SetButtonFor(myInfo->GetLevel(index), upgrade->maxLevel, HasMagicCritical());
}

void UIMagicArousal::Update() { FollowGold(HasMagicCritical()); }

void UIMagicArousal::OnClickUpgradeButton() { BuyIfPossible(HasMagicCritical(), Strings::Get().NotMagicCritical); }
