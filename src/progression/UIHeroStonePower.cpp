/*
 * Shows the hero stone row, whose price line and button both end at completedLevel and not at the
 * upgrade's maxLevel.
 */
#include "progression/UIHeroStonePower.h"

#include "data/MyInfo.h"
#include "data/Upgrade.h"

void UIHeroStonePower::UpdateInfo() {
  if (!myInfo || !upgrade) return;
  const int level = myInfo->GetLevel(index);
  WriteLevel(Strings::Get().Level, level);
  // Level 9 still gives false here; level 10 is the first to give true.
  WritePrice(level >= completedLevel);
}

void UIHeroStonePower::UpdateDescription() {
  if (upgrade) WriteDescription(upgrade->duration);
}

void UIHeroStonePower::UpdateButtonLabel() {
  if (myInfo) SetButtonFor(myInfo->GetLevel(index), completedLevel, HasHero());
}

void UIHeroStonePower::Update() { FollowGold(HasHero()); }

void UIHeroStonePower::OnClickUpgradeButton() { BuyIfPossible(HasHero(), Strings::Get().NotHero); }
