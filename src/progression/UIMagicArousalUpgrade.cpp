/*
 * Writes the arousal seconds into its own row and hands the same number to the upgrade manager, so
 * the two rows cannot disagree after a refresh. Its button, gold tracking and purchase depend on
 * HasMagicCritical.
 */
#include "progression/UIMagicArousalUpgrade.h"

#include "data/MyInfo.h"
#include "data/Upgrade.h"
#include "progression/UIUpgradeManager.h"

void UIMagicArousalUpgrade::UpdateDescription() {
  if (!upgrade) return;
  WriteDescription(upgrade->duration);
  // The arousal row names the same seconds.
  if (upgradeManager) upgradeManager->UpadateMagicArousal(upgrade->duration);
}

void UIMagicArousalUpgrade::UpdateButtonLabel() {
  if (myInfo && upgrade) SetButtonFor(myInfo->GetLevel(index), upgrade->maxLevel, HasMagicCritical());
}

void UIMagicArousalUpgrade::Update() { FollowGold(HasMagicCritical()); }

void UIMagicArousalUpgrade::OnClickUpgradeButton() {
  BuyIfPossible(HasMagicCritical(), Strings::Get().NotMagicCritical);
}
